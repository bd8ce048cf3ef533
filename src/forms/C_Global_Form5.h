#pragma once

// Root of the module's screens: a dialog with the white toolbar panel on top and a client
// area below it for the screen's own controls. Form-level keys (key preview) come through
// an application event filter, so the form sees the keys of all its controls before they do.

#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QToolButton;

// The frame every base form shares: the white toolbar panel on top and the client area for
// the screen's own controls below it. The forms inherit it, so the parts keep the names the
// screens know.
struct ToolBarParts {
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    // The screen's own controls go here.
    QWidget* ClientArea = nullptr;
    QHBoxLayout* ToolBarButtons = nullptr;
};
// Lays the frame out inside `form`; buttonSize is the size of the toolbar's buttons.
ToolBarParts buildToolBarFrame(QWidget* form, QSize buttonSize);

// A flat toolbar button: navy bold caption, hint shown, never takes the focus.
QToolButton* addToolButton(const ToolBarParts& bar, QSize size, const QString& name, const QString& caption,
                           const QString& hint);
void addToolDivider(const ToolBarParts& bar);

// Key preview for a form: while enabled, keys for any control of the form go first to
// the form's handler, which returns true to swallow the key.
class TFormKeyPreview : public QObject {
public:
    using Handler = std::function<bool(QWidget* target, QKeyEvent* event)>;
    TFormKeyPreview(QWidget* form, Handler handler);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_form;
    Handler m_handler;
    bool m_enabled = false;
};

// The preview of the base dialogs: keyDown sees every key first (function keys and the
// like), keyPress the keys that type a character or Enter.
TFormKeyPreview* formKeyPreview(QWidget* form, TFormKeyPreview::Handler keyDown,
                                TFormKeyPreview::Handler keyPress);

class TF_Global_Form5 : public QDialog, public ToolBarParts {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    bool KeyPreview() const;
    void SetKeyPreview(bool on);

    // The modal run as the screens know it: shows the form and returns its ModalResult.
    int ShowModal();
    // Closing through the window's own close box reports Cancel, as the screens expect.
    void reject() override;

protected:
    QToolButton* AddToolButton(const QString& name, const QString& caption, const QString& hint);
    void AddToolDivider();
    // Form-level keys; return true to swallow the key. FormKeyDown sees every key first
    // (function keys and the like), FormKeyPress the keys that type a character or Enter.
    virtual bool FormKeyDown(QWidget* target, QKeyEvent* event);
    virtual bool FormKeyPress(QWidget* target, QKeyEvent* event);

    QSize m_buttonSize{70, 26};

private:
    TFormKeyPreview* m_keyPreview;
};

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::TF_Global_Form5;
} // namespace forms
