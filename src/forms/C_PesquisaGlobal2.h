#pragma once

// The older lookup dialog: the word search of TF_PesquisaGlobal5 without an order column,
// with "Contendo" first among the operators; a single row found is not chosen by itself and
// ROWID is shown and offered like any column.

#include "forms/C_PesquisaGlobal5.h"

class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

namespace forms {
using ::F_PesquisaGlobal2;
using ::TF_PesquisaGlobal2;
} // namespace forms
