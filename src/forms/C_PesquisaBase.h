#pragma once

// What every lookup dialog shares: the caption, "&OK" and "&Cancela" on the toolbar, and the
// read-only grid over the dialog's query at the bottom of the client area, where a double
// click is OK. Each dialog puts its own search controls above the grid.

#include "forms/C_Global_Form5.h"

class QEvent;
class QVBoxLayout;
class TDBGrid;

namespace platform::db {
class TQuery;
}

class TPesquisaBase : public TF_Global_Form5 {
    Q_OBJECT
public:
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    platform::db::TQuery* Query1;
    TDBGrid* DBGrid1;

    void B_OKClick();
    void B_CancelaClick();

protected:
    explicit TPesquisaBase(QWidget* parent);
    // The lookup dialogs are built when the library loads, before the host sets the language:
    // each class of them puts its own texts into the new language when it changes.
    void changeEvent(QEvent* event) override;
    // The client area's column; the search controls go in above the grid (index 0).
    QVBoxLayout* m_coluna;

private:
    void traduzTextos();
};
