/*
 * Configures the search of TF_PesquisaGlobal5 with its own operator order and flags, and opens it
 * without a sort column.
 */
#include "forms/C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGlobal5(
          Traits{{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                  QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                  QStringLiteral(">="), QStringLiteral("<>")},
                 false,
                 true,
                 false},
          parent) {}

// DefaultOperator counts in this class's list: 1 is "Contendo", 2 "Iniciado", 4 "=".
QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style) {
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}
