/*
 * Gives the lookup dialogs their common frame: two toolbar buttons, a query and a grid that shows
 * it. B_OK, B_Cancela and a double click on a row end in done(), whose result ShowModal hands to
 * the dialog's opener. The query gets no statement here; the derived dialogs open it.
 */
#include "forms/C_PesquisaBase.h"

#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::TQuery;
using platform::ui::guarded;

TPesquisaBase::TPesquisaBase(QWidget* parent) : TF_Global_Form5(parent) {
    resize(640, 420);
    B_OK = AddToolButton(QStringLiteral("B_OK"), QString(), QString());
    B_Cancela = AddToolButton(QStringLiteral("B_Cancela"), QString(), QString());
    AddToolDivider();
    // The buttons are created without text, so the first captions and those after a language
    // change come from the same place. It must follow both AddToolButton calls.
    traduzTextos();

    m_coluna = new QVBoxLayout(ClientArea);
    Query1 = new TQuery(platform::db::kDataBase, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DBGrid1 = new TDBGrid(ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(Query1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Stretch 1 gives the grid the spare height.
    m_coluna->addWidget(DBGrid1, 1);

    connect(B_OK, &QToolButton::clicked, this, guarded(this, &TPesquisaBase::B_OKClick));
    connect(B_Cancela, &QToolButton::clicked, this, guarded(this, &TPesquisaBase::B_CancelaClick));
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded(this, &TPesquisaBase::B_OKClick));
    SetKeyPreview(true);
}

void TPesquisaBase::traduzTextos() {
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_OK->setToolTip(tr("Confirma"));
    B_Cancela->setText(tr("&Cancela"));
    B_Cancela->setToolTip(tr("Cancela"));
}

void TPesquisaBase::changeEvent(QEvent* event) {
    TF_Global_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        traduzTextos();
}

void TPesquisaBase::B_OKClick() {
    done(platform::ui::mrOk);
}

void TPesquisaBase::B_CancelaClick() {
    done(platform::ui::mrCancel);
}
