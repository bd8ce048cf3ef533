#pragma once

// The first lookup dialog: the caller writes the dialog's statement itself, with a parameter
// :WordSearch that the search fills with the typed text ("Conteúdo", "Iniciado por",
// "Finalizado por"). Every column of the chosen row stays readable after it closes.

#include "forms/C_PesquisaBase.h"

#include <QVariant>
#include <QVariantList>

class QLineEdit;
class QRadioButton;

class TF_PesquisaGlobal : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    // Set by the caller before Open: the statement (in Query1->SQL), the 1-based column to
    // return and the parameter's first value (empty: every row).
    int ResultField = 1;
    QString WordSearch;

    // The chosen column; Null when cancelled.
    QVariant Open();
    // A column of the chosen row, 1-based; Null when nothing was chosen.
    QVariant GetResults(int index) const;

    QToolButton* B_Pesquisar;
    QLineEdit* Word_Search;
    QRadioButton* rdbConteudo;
    QRadioButton* rdbIniciado;
    QRadioButton* rdbFinalizado;

    void B_PesquisarClick();
    void DBGrid1TitleClick(int column);

protected:
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void traduzTextos();
    void abre(const QString& valor);
    QVariantList m_results;
    QString m_ordem;
    bool m_descendente = false;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

namespace forms {
using ::F_PesquisaGlobal;
using ::TF_PesquisaGlobal;
} // namespace forms
