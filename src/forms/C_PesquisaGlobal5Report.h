#pragma once

// The lookup dialog of the report screens: configured through a record, it narrows the rows
// by the word search of TF_PesquisaGlobal5 and by an active column ("Ativos" / "Inativos"),
// and can return several rows marked in a check column SEL (the statement's first column).

#include "forms/C_PesquisaGlobal5.h"
#include "platform/ui/DataSetModel.h"

#include <QStringList>

#include <optional>

class QCheckBox;

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // The texts of the chosen rows' result column; none when cancelled.
    std::optional<QStringList> Open();

    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;

    void btnSelecionarTodosClick();
    void btnDesmarcarTodosClick();
    void btnInverterSelecaoClick();
    void DBGrid1DblClick();
    // The active column in use ("" when the statement has none).
    QString campoAtivo() const;

protected:
    bool podePesquisar() override;
    QStringList condicoesExtras() const override;
    bool offeredInSearch(const QString& column) const override;
    void afterQueryOpen() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void traduzTextos();
    void marca(int mode); // 0 clear, 1 set, 2 invert
    // Marked rows white on dark blue, inactive rows red.
    platform::ui::RowColors coresLinha(int row) const;
    bool m_searchedOnShow = false;
    bool m_multiplaSelecao = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

namespace forms {
using ::F_PesquisaGlobal5Report;
using ::TF_PesquisaGlobal5Report;
using ::TParametrosPesquisa;
} // namespace forms
