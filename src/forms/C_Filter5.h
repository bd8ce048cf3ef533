#pragma once

// The filter dialog: a small modal dialog with "&OK" and "&Cancela" on its toolbar, key
// preview on and Enter moving through the controls.

#include "forms/C_Global_Form5.h"

class TFilter5 : public QDialog, public ToolBarParts {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);

    QToolButton* SpeedButton2; // "&OK"
    QToolButton* SpeedButton1; // "&Cancela"

    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();

    int ShowModal() { return exec(); }
    bool KeyPreview() const { return m_keyPreview->enabled(); }
    void SetKeyPreview(bool on) { m_keyPreview->setEnabled(on); }
    // The window's close box cancels.
    void reject() override;

protected:
    QToolButton* AddToolButton(const QString& name, const QString& caption, const QString& hint);
    virtual bool FormKeyDown(QWidget* target, QKeyEvent* event);
    virtual bool FormKeyPress(QWidget* target, QKeyEvent* event);
    // Esc has no meaning of its own in a filter dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFormKeyPreview* m_keyPreview;
};

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::TFilter5;
} // namespace forms
