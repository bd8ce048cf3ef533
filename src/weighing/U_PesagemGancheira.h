#pragma once

// The production list of the hook-rail station: per production order and product, what was
// quartered and hung on hooks on the chosen line and day. It is the door to the weighing
// screens and holds, for all of them, the selected line, the production parameters of the
// line's company, the station's scale row, the reversal rights and the active order.

#include "forms/C_Consult_Form5.h"
#include "weighing/IListaPesagem.h"

#include <QDate>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class TDBGrid;
class TDBLookupComboBox;

namespace platform::db {
class TQuery;
}

class TF_PesagemGancheira : public TF_Consult_Form5, public IListaPesagem {
    Q_OBJECT
public:
    // Runs FormCreate; when the stock-control version refuses the station the form closes
    // itself as soon as events run (closedOnCreate()).
    explicit TF_PesagemGancheira(QWidget* parent = nullptr);
    ~TF_PesagemGancheira() override;

    // State read by the weighing screens.
    QString nomeTerminal;
    int id_tabela_pcp = 0;
    int id_familia = 0;
    QString codigo_familia;
    QString descricao_familia;
    bool ativa = false;

    platform::db::TQuery* Q_Linha;
    platform::db::TQuery* Q_LinhaPadrao;
    platform::db::TQuery* Q_Quarteio;
    platform::db::TQuery* Q_Parametros;
    platform::db::TQuery* Q_Parametro_Balanca;
    platform::db::TQuery* Q_DireitosUsuarioEstorno;
    platform::db::TQuery* Q_GRF;

    TDBLookupComboBox* cmbLinha;
    QLineEdit* edtDataMovimento;
    QToolButton* btnPesagem;
    QToolButton* btnMontarGancheira;
    QToolButton* btnCarregarGRF;
    QAction* Localizar1;
    QAction* Pesagem1;
    TDBGrid* grdQuarteio;

    void FormCreate() override;
    void FormShow();
    void B_LocalizaClick() override;
    void btnPesagemClick();
    void btnMontarGancheiraClick();
    void btnCarregarGRFClick();
    void cmbLinhaCloseUp();
    void Localizar1Click();
    void Pesagem1Click();
    void Q_GRFBeforeOpen();
    // False (after telling the operator) when the storage address is blocked.
    bool F_ValidaEnderecamentoBloqueado(double id_endereco_almoxarifado);

    // What the weighing screens read from the list.
    QVariant CampoLinha(const QString& campo) const override;
    QVariant Parametro(const QString& campo) const override;
    void ReabreParametros() override { reabreParametros(); }
    QVariant ParametroBalanca(const QString& campo) const override;
    QString TipoPermissaoEstorno() override;
    bool ValidaEnderecamentoBloqueado(double id_endereco_almoxarifado) override {
        return F_ValidaEnderecamentoBloqueado(id_endereco_almoxarifado);
    }
    int IdTabelaPcp() const override { return id_tabela_pcp; }
    void SetIdTabelaPcp(int id) override { id_tabela_pcp = id; }
    int IdFamilia() const override { return id_familia; }
    QString CodigoFamilia() const override { return codigo_familia; }
    QString DescricaoFamilia() const override { return descricao_familia; }
    bool Ativa() const override { return ativa; }
    QDate DataMovimento() const override;

    bool closedOnCreate() const { return m_closedOnCreate; }
    // DataMovimento() is the date of edtDataMovimento; invalid when it shows no (valid) date.
    void SetDataMovimento(const QDate& date);
    // The class of the weighing screen the last weighing start chose ("" when none).
    QString telaPesagem() const { return m_telaPesagem; }

    // Screens this list opens are created through factories registered by class name
    // ("TF_PesagemGancheiraDetalhe", "TF_PesagemGancheiraDetalheCorteMenor",
    // "TF_PesagemGancheiraMontagemPallet", "TF_ImpressaoEtiquetaInternaGRF"); a screen without
    // one is reported as not available in this version. The hook-rail weighing screen is built
    // in; a factory registered under its name takes its place.
    using FabricaTela = std::function<QDialog*(QWidget* owner)>;
    static void RegistraTela(const QString& classe, FabricaTela fabrica);

    static const QString MarcadorSemData;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reabreParametros();
    void abreQ_GRF();
    // Shows a screen modally and frees it; false when the screen is not available.
    void abreTela(const QString& classe, QWidget* owner, const std::function<void(QDialog*)>& prepara);
    [[noreturn]] void recusaSemData(const QString& texto);

    bool m_closedOnCreate = false;
    QString m_telaPesagem;
};

extern TF_PesagemGancheira* F_PesagemGancheira;

namespace weighing {
using ::F_PesagemGancheira;
using ::TF_PesagemGancheira;
} // namespace weighing
