#pragma once

// The consult form: a single form with a search toolbar ("&Localizar", "&Detalhes",
// "&Imprime", "&Gráfico") and CliqueTitulo, which re-sorts a grid's query by a clicked column.

#include "forms/C_Form5.h"

class QPrintDialog;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;
    QPrintDialog* PrintDialog1(); // created when first needed

    // Finishes an edit in progress by taking the focus away; screens call it first.
    virtual void B_LocalizaClick();

    // Re-sorts the query behind the grid by the clicked column: everything from the last
    // ORDER BY marker line on is replaced by the marker and one ORDER BY line (the WHERE
    // marker is added first when the statement has no ORDER BY marker), then the query is
    // reopened. Errors of the reopened statement propagate.
    void CliqueTitulo(TDBGrid* grid, int column);
    // Routes the grid's title clicks to CliqueTitulo.
    void ConnectTitleClick(TDBGrid* grid);

    static const QString WhereMarker;
    static const QString OrderByMarker;

private:
    QPrintDialog* m_printDialog = nullptr;
};

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::TF_Consult_Form5;
} // namespace forms
