/*
 * Gives a form its ways out and its Enter-key navigation. Esc triggers Sair1, which clicks B_Sair,
 * whose handler closes the form, so button, menu and shortcut share one route. Enter reaches
 * FormKeyPress through the key preview and moves the selected grid column or the focus.
 */
#include "forms/C_Form5.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

using platform::ui::guarded;

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    // Replaces the whole flag set of the base form. It has no maximize button, so a subclass that
    // wants one adds the flag after this constructor has run.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);

    B_Sair = AddToolButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));
    connect(B_Sair, &QToolButton::clicked, this, guarded(this, &TF_Single_Form5::B_SairClick));

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(tr("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1); // the shortcut works without the menu being open
    connect(Sair1, &QAction::triggered, this, guarded(this, &TF_Single_Form5::Sair1Click));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            guarded([this](const QPoint& pos) { PopupMenu3->popup(mapToGlobal(pos)); }));

    SetKeyPreview(true);
}

void TF_Single_Form5::B_SairClick() {
    close();
}

void TF_Single_Form5::Sair1Click() {
    // click() does nothing on a disabled button, so disabling B_Sair also blocks Esc and the menu
    // item.
    B_Sair->click();
}

void TF_Single_Form5::FormCreate() {
    QCoreApplication::processEvents();
}

TDBGrid* TF_Single_Form5::gridOf(QWidget* control, QWidget* form) {
    // The focus may sit on an editor inside the grid, hence the walk up the parents; it stops
    // before the form itself.
    for (QWidget* w = control; w && w != form; w = w->parentWidget())
        if (auto* g = qobject_cast<TDBGrid*>(w))
            return g;
    return nullptr;
}

void TF_Single_Form5::nextGridColumn(TDBGrid* grid) {
    const int count = grid->ColumnCount();
    if (count == 0)
        return;
    // With three columns, 0 goes to 1 and 2 goes back to 0.
    const int next = grid->SelectedIndex() + 1;
    grid->SetSelectedIndex(next < count ? next : 0);
}

bool TF_Single_Form5::FormKeyPress(QWidget* target, QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!target)
        return false;
    // Tested before the grid, so a multi-line editor inside a grid keeps its Enter.
    if (qobject_cast<QTextEdit*>(target) || qobject_cast<QPlainTextEdit*>(target))
        return false; // a new line
    if (TDBGrid* grid = gridOf(target, this)) {
        nextGridColumn(grid);
        return true;
    }
    focusNextChild();
    return true;
}
