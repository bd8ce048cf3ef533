/*
 * Builds a query window on top of the single form and lets the user sort its grid by clicking a
 * column title. A title click goes through the guard to CliqueTitulo, which rewrites the tail of
 * the query's SQL and reopens it. The SQL text itself carries the current sort, so the form keeps
 * no sorting state.
 */
#include "forms/C_Consult_Form5.h"

#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QToolButton>

using platform::ui::guarded;

const QString TF_Consult_Form5::WhereMarker = QStringLiteral("/* Clausula WHERE */");
// Both markers are SQL comments, so the database ignores them, while CliqueTitulo finds the start
// of the previous sort by this exact text.
const QString TF_Consult_Form5::OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(tr("Fechar a janela"));
    AddToolDivider();
    B_Localiza = AddToolButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    b_detalhe = AddToolButton(QStringLiteral("b_detalhe"), tr("&Detalhes"),
                              tr("Exibir detalhes do item selecionado"));
    b_imprime =
        AddToolButton(QStringLiteral("b_imprime"), tr("&Imprime"), tr("Imprimir os dados da consulta"));
    b_grafico =
        AddToolButton(QStringLiteral("b_grafico"), tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    b_grafico->hide();
    connect(B_Localiza, &QToolButton::clicked, this, guarded(this, &TF_Consult_Form5::B_LocalizaClick));
}

QPrintDialog* TF_Consult_Form5::PrintDialog1() {
    if (!m_printDialog) {
        m_printDialog = new QPrintDialog(this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick() {
    // Toolbar buttons take no focus when clicked, so an editor could still hold unfinished input
    // at this point.
    if (QWidget* w = focusWidget())
        w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(TDBGrid* grid, int column) {
    platform::db::TQuery* q = grid ? grid->DataSource() : nullptr;
    if (!q || column < 0 || column >= grid->ColumnCount())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Open may throw on a bad statement; the scope guard still pops the override cursor, which
    // would otherwise stay busy across the application.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The name as the dataset knows it: a quoted identifier must match the result column's
    // own spelling on backends that keep letter case.
    QString field = grid->Column(column).FieldName;
    if (const int i = q->FieldIndex(field); i >= 0)
        field = q->Columns()[size_t(i)].sqlName();
    qsizetype marker = -1;
    for (qsizetype i = q->SQL.size() - 1; i >= 0; --i) {
        if (q->SQL[i].contains(OrderByMarker)) {
            marker = i;
            break;
        }
    }
    if (marker >= 0)
        q->SQL.erase(q->SQL.begin() + marker, q->SQL.end());
    else
        q->SQL << WhereMarker;
    q->SQL << OrderByMarker << QStringLiteral("ORDER BY ") + platform::db::Dialect::quoteIdentifier(field);
    q->Close();
    q->Open();
}

void TF_Consult_Form5::ConnectTitleClick(TDBGrid* grid) {
    connect(grid, &TDBGrid::TitleClick, this,
            guarded([this, grid](int column) { CliqueTitulo(grid, column); }));
}
