#pragma once

// The single form: the root form with a "&Sair" button, Esc closing the form through it
// (pop-up menu item with the Esc shortcut), key preview on and Enter moving through the
// controls like Tab (in a data grid it moves the selected column; in a memo it is a line
// break).

#include "forms/C_Global_Form5.h"

class QAction;
class QMenu;

class TDBGrid;

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();
    void Sair1Click();
    // Lets pending window messages run; screens call it first from their own creation.
    virtual void FormCreate();

    // The grid a control belongs to (the control itself or one of its parents), or nullptr.
    static TDBGrid* gridOf(QWidget* control, QWidget* form);
    // Moves a grid's selected column one to the right, from the last back to the first.
    static void nextGridColumn(TDBGrid* grid);

protected:
    bool FormKeyPress(QWidget* target, QKeyEvent* event) override;
};

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::TF_Single_Form5;
} // namespace forms
