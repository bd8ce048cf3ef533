#pragma once

// "Montagem Pallet Gancheira": puts boxes weighed and labelled on the hook rail onto an empty
// pallet and stores the pallet at an address of a cold chamber. The operator reads the pallet
// label, then the box labels one by one into a list that lives only on the screen; the
// confirmation allocates the pallet and adds every listed box in one transaction.

#include "devices/Rotinas.h"
#include "forms/C_Form5.h"

#include <QString>
#include <QVariant>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class TDBGrid;
class TNumEdit;
class TF_ImpressaoEtiquetasMensagem;

namespace platform::db {
class TDatabase;
class TQuery;
} // namespace platform::db
namespace platform::io {
class TComPort;
class TComDataPacket;
} // namespace platform::io

class TF_PesagemGancheiraMontagemPallet : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `banco` names the connection every statement of the screen runs on.
    explicit TF_PesagemGancheiraMontagemPallet(QWidget* parent = nullptr,
                                               const QString& banco = QStringLiteral("Data_Base"));
    ~TF_PesagemGancheiraMontagemPallet() override;

    QString DadosEntrada;
    double v_id_pallet = 0;
    QVariant V_ID_CAMARA;
    TParametrizacaoPeriferico parametroPeriferico;
    QString nomeTerminal;
    QVariant codigoEmpresa;

    // How a manual barcode is asked for (title, prompt); empty text = nothing typed.
    std::function<QString(const QString& titulo, const QString& prompt)> PerguntaCodigo;

    QLineEdit* edtPallet;
    QLineEdit* EdtCodBar;
    QWidget* pnlCamara;
    TNumEdit* nEdtCamara;
    QLabel* lblCamara;
    QToolButton* b_Camara;
    TNumEdit* nEdtEndereco;
    QLabel* lblEndereco;
    QToolButton* b_endereco;
    TDBGrid* grdEndPallet;
    QToolButton* b_confirma;
    QToolButton* B_CodBarManual;
    QToolButton* btnConfigurar;

    platform::db::TQuery* Q_Parametros;
    platform::db::TQuery* Q_BuscaPallet;
    platform::db::TQuery* Q_ParametoCodigoBarras;
    platform::db::TQuery* Q_LoteEntrada;
    platform::db::TQuery* Q_Endereco;
    platform::db::TQuery* Q_EnderecamentoPallet;
    platform::io::TComPort* ComPort3;
    platform::io::TComDataPacket* ComDataPacketLeitor;

    void FormShow();
    void ComDataPacketLeitorPacket(const QString& texto);
    void edtPalletExit();
    void ValidaPallet();
    void EdtCodBarExit();
    void LeEtiquetaCaixa();
    void nEdtCamaraExit();
    void nEdtEnderecoExit();
    void b_CamaraClick();
    void b_enderecoClick();
    // False (after telling the operator) when the chamber and address on screen cannot take
    // the pallet.
    bool ValidaEndereco();
    void b_confirmaClick();
    // The all-or-nothing write of the confirmation; refusals and failures roll it back.
    void GravaMontagem();
    void btnConfigurarClick();
    void B_CodBarManualClick();
    void LimpaListaCaixas();
    void ReabreListaCaixas();
    void SuspendeLeitor();
    void LiberaLeitor();

    int InformaCamaraEnderecamento() const;
    // True once a pallet label was accepted: only then are boxes read and confirmed.
    bool PalletAceito() const { return m_palletAceito; }
    // The pallet id of the pallet query (0 when none is open).
    double IdPalletSelecionado() const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;

private:
    platform::db::TDatabase& banco() const;
    // The alert of the screen: headline and body, only its OK button.
    void alerta(const QString& cabecalho, const QString& corpo);
    void recusaPallet(const QString& cabecalho, const QString& corpo);
    void recusaCaixa(const QString& cabecalho, const QString& corpo);
    void LocalizaParametroCodigoBarras(const QString& coluna, int tamanho);
    void processaLeitura(const QString& texto);
    void manual(const QString& titulo, const QString& prompt);
    QString perguntaCodigoPadrao(const QString& titulo, const QString& prompt);
    QVariant pesquisa(const QString& sql, int campoPadrao);
    void fechaLeitor();
    // Inside the confirmation's transaction: takes the address and refuses it when another
    // station has allocated it since it was checked.
    void reservaEndereco(double idEndereco);
    double valorEndereco() const;

    QString m_banco;
    bool m_mostrado = false;
    bool m_palletAceito = false;
    bool m_listaAberta = false;
    bool m_processando = false;
    bool m_alertaProprio = false;
    TF_ImpressaoEtiquetasMensagem* m_alerta = nullptr;
};

namespace weighing {
using ::TF_PesagemGancheiraMontagemPallet;
} // namespace weighing
