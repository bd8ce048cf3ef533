#pragma once

// The weighing screen of deboning lines (process type other than 'T'). Smaller cuts are
// weighed one at a time for a production order: either each piece alone, or pieces hung one
// after another on the same hook, each weighed as the rise of the hook's weight. Every piece
// becomes a quartering record of origin 'C' with its own production label.
//
// One class, several files by concern:
//   U_PesagemGancheiraDetalheCorteMenor.cpp           controls, set-up and closing, keys, F1, F6,
//                                                     reader, single-piece and hook modes
//   U_PesagemGancheiraDetalheCorteMenor_Consultas.cpp the display queries and lists
//   U_PesagemGancheiraDetalheCorteMenor_Balanca.cpp   scale texts and the weighing cycle
//   U_PesagemGancheiraDetalheCorteMenor_Produto.cpp   product, order and tare entry, piece control
//   U_PesagemGancheiraDetalheCorteMenor_Barra.cpp     toolbar: reversal, reprints, copies, printer
//   U_PesagemGancheiraDetalheCorteMenor_Confirma.cpp  confirmation: checks, transaction, label
//
// The constructor creates the controls and the screen's queries, then calls CriaProduto()
// (product, order and tare statements and handlers) before FormCreate(). The toolbar buttons
// and Confirm are connected by the screen to the handlers named in the two blocks below.

#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "forms/C_Form5.h"
#include "labels/ITelaImpressao.h"
#include "weighing/ITelaPesagemEstorno.h"
#include "weighing/PesagemComum_Balanca.h"
#include "weighing/U_PesagemGancheiraDetalhe.h" // TLed

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class IListaPesagem;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QToolButton;
class TDBGrid;
class TDBLookupComboBox;
class TDBText;
class TF_PesagemGancheiraImpressora;
class TNumEdit;

namespace platform::db {
class TQuery;
}
namespace platform::io {
class TComPort;
class TComDataPacket;
class TClientSocket;
} // namespace platform::io

class TF_PesagemGancheiraDetalheCorteMenor : public TF_Single_Form5,
                                             public ITelaPesagemEstorno,
                                             public ITelaImpressao {
    Q_OBJECT
public:
    TF_PesagemGancheiraDetalheCorteMenor(IListaPesagem& lista, QWidget* parent = nullptr);
    ~TF_PesagemGancheiraDetalheCorteMenor() override;

    // --- controls ---
    QToolButton* btnAbrirPesagem;
    QToolButton* btnEstorno;
    QToolButton* btnEtiquetaPallet;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnSegundaViaGarrao;
    QToolButton* btnSegundaVia;
    QToolButton* btnImpressora;
    QGroupBox* grpPesagem;
    QLineEdit* edtOrdemProducao;
    QToolButton* btnOrdemProducao;
    TDBLookupComboBox* cbxEnderecamento;
    QLineEdit* edtProduto;
    QToolButton* btnProduto;
    QGroupBox* gbRastreabilidadePc; // "Rastreabilidade Peças", fed by Q_Rastreabilidade
    QLabel* txtProduto;
    TNumEdit* edtTara;
    QPushButton* btnConfirma;
    TLed* LedConfirma;
    QCheckBox* chkPesagemAuto;
    QCheckBox* chkGancheira;
    QPushButton* btnGancheira;
    QWidget* pnlPeso;       // the weight panel lblPesagemDesativada spans
    QLabel* lblPesoBruto;   // caption "Peso Bruto"
    QLabel* lblTara;        // caption "Tara Gancheira"
    QLabel* lblPesoLiquido; // caption "Peso Peça"
    QLabel* txtPesoBruto;
    QLabel* txtTara;
    QLabel* txtPesoLiquido;
    QLabel* lblPesagemDesativada;
    QLabel* lblMensagem;
    TDBGrid* grdPesagem; // pallets, and under each its labels

    platform::io::TComPort* ComPortBalanca;
    platform::io::TComDataPacket* ComDataPacketBalanca;
    platform::io::TClientSocket* ssClientBalanca;
    platform::io::TComPort* ComPortLeitor;
    platform::io::TComDataPacket* ComDataPacketLeitor;
    TF_PesagemGancheiraImpressora* F_Impressora;

    // --- queries ---
    platform::db::TQuery* Q_Enderecamento;
    platform::db::TQuery* Q_Pallet;
    platform::db::TQuery* Q_PesagemGancheira;
    platform::db::TQuery* Q_PesagemQuarteio;
    platform::db::TQuery* Q_ParametroNumeroEtiqueta;
    // Created here (the cycle and the piece-control box read them); their statements and
    // their opening belong to product entry.
    platform::db::TQuery* Q_Produto;
    platform::db::TQuery* Q_Rastreabilidade;

    // --- state of the screen ---
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    Extended PesoMinimoNovaPesagem = 0;
    bool Nova_Pesagem = true;
    bool ProcessoEtiqueta = true;
    bool IniciandoNovoPallet = false;
    bool pesandoNovoPallet = false;
    bool utilizaControlePC = false;
    bool Estorno = false;
    bool erro = false;
    double pesoGancheiraOLD = 0;
    double valor_tara = 0;
    double tara_produto = 0;
    double tara_embalagem = 0;
    double tara_caixa = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    double id_endereco_almox = 0;
    double codigo_almox = 0;
    double tipo_movimento_entrada = 0;
    double tipo_movimento_saida = 0;
    QString especie_movimento;
    double id_layout = 0;
    double id_pallet = 0;
    QString nomeTerminal;
    QString CodBarra;
    // Taken from the production list when the screen is shown.
    double id_linha_producao = 0;
    QDate data_movimento;
    // The net weight of the last scale reading (what a confirmation records).
    double peso_liquido = 0;

    // Scale texts are handled only while weighing; switching it off also drops texts that
    // are still waiting their turn.
    bool Pesando() const;
    void SetPesando(bool pesando);
    // F1 has opened a weighing (the button offers to close it).
    bool PesagemAberta() const;

    // The list this screen was opened from.
    IListaPesagem& Lista() const { return m_lista; }

    // --- set-up, modes and lists ---
    void FormCreate() override;
    void FormShow();
    void FormClose();
    void FormDestroy();
    void btnAbrirPesagemClick();
    void btnGancheiraClick();
    void chkGancheiraClick();
    // A new pallet number for the next piece; its row is written with that piece.
    void IniciaNovoPallet();
    void HabilitaEntradaPesagem(bool habilita);
    // The order of the order field, or the list's when the field holds no number.
    double OrdemAtual() const;
    // Reopens the day's weighings of the line and order (Q_PesagemQuarteio).
    void Atualiza_Grids();
    // Reopens the labels and pallets, keeping the pallet row in view, then the piece control.
    void AtualizaPallets();
    // The screen ready for the next reading: lists refreshed, product focused, Confirm off.
    void LimpaPesagem();
    void AjustaSeparadores();
    // The message line.
    void Mensagem(const QString& texto);
    // Message box at font size `fonte`, OK only.
    void CaixaMensagem(const QString& texto, int fonte);
    // Error box with the OK button.
    void CaixaErro(const QString& texto);
    // The OK sound: the player when its file exists, else the beep; errors ignored.
    void SomOK();

    // --- reader ---
    // A complete packet from the reader port: the reader only moves the focus on.
    void ComDataPacketLeitorPacket(const QString& texto);
    void SuspendeLeitor();
    void LiberaLeitor();
    // Closes and reopens the screen's serial reader (a dialog that reads barcodes itself
    // takes the port meanwhile). Nothing happens for other reader types.
    void FechaLeitorTela();
    void AbreLeitorTela();

    // --- scale and weighing cycle ---
    // A text as it arrives from the scale: handled after every text before it, never inside
    // another's handling.
    void TrataLeituraBalanca(const QString& texto);
    // One text through the cycle.
    void LeituraGenerica(const QString& vString);
    // A product has been accepted: the cycle may arm.
    bool ProdutoInformado() const;
    // The cycle's part of a recorded piece: in hook mode the piece joins the hook's total,
    // in single-piece mode a new pallet is drawn; either way the same steady weight cannot
    // arm again until the scale has come back.
    void PecaConfirmada();
    // Texts that reached the cycle, and those of them read while weighing.
    qint64 TextosRecebidos() const { return m_textosRecebidos; }
    qint64 TextosProcessados() const { return m_textosProcessados; }

    // --- product, order, tare and toolbar ---
    // Creates the statements of product, order and tare entry and connects their handlers
    // (called once, from the constructor, after the controls exist).
    void CriaProduto();
    void AtualizaControlePecas();

    void btnEstornoClick();
    void btnEtiquetaPalletClick();
    void btnUltimaEtiquetaClick();
    void btnSegundaViaGarraoClick();
    void btnSegundaViaClick();
    void btnImpressoraClick();

    void Imprime_Etiquetas(double p_id_lote_entrada, double p_id_idioma, double p_setar2Via,
                           double p_idMotivo2Via) override;
    void ImprimeEtiquetaPallet(double p_id_pallet) override;
    bool LocalizaCaixa(double idLoteEntrada) override;
    QString OrigemQuarteio() const override;
    QString TipoLeitor() const override;
    bool AbreLeitor(platform::io::TComPort* porta, platform::io::TComDataPacket* pacote) override;
    void FechaLeitor(platform::io::TComPort* porta) override;

    QString OrigemEstorno() const override;
    TParametrizacaoPeriferico ParametroPerifericoEstorno() const override;
    QStringList SqlUltimoPeso() const override;
    QStringList SqlVerificaEtiqueta() const override;
    void AtualizaGridsEstorno() override;

    // Product, order and tare entry. The handlers run on the fields' focus changes (a focus
    // lost to another window is not an exit) and on F3 inside the product and order fields.
    void edtProdutoEnter();
    void edtProdutoExit();
    // The search button, and F3 inside edtProduto: the order's products.
    void btnProdutoClick();
    void CalculaTara();
    void edtOrdemProducaoEnter();
    void edtOrdemProducaoExit();
    // The search button, and F3 inside edtOrdemProducao: the line's active orders.
    void btnOrdemProducaoClick();
    void cbxEnderecamentoExit();
    void edtTaraExit();
    void AtualizaRastreabilidade();
    // The order number in edtOrdemProducao; 0 when blank.
    int OrdemProducao() const;
    platform::db::TQuery* Q_Tara = nullptr;
    // The product code on entry to the product field, the code last left in it, and the
    // order number on entry to the order field.
    QString produto_anterior;
    QString produto_atual;
    int ordem_anterior = 0;
    int dias_validade = 0;

    // The toolbar.
    // The user's last production label of the order (Ctrl+F3); created on first use.
    platform::db::TQuery* Q_UltimaEtiqueta = nullptr;
    void ReabreUltimaEtiqueta();
    // The employee with this user name may print second copies of labels.
    static bool PermiteSegundaVia(const QString& usuario);
    // Runs a dialog that reads barcodes itself: the screen's serial reader is closed before
    // and reopened after, also when the dialog raises; scale texts are set aside meanwhile.
    void ComLeitorEntregue(const std::function<void()>& dialogo);
    // What follows the reversal dialog, whether it ended normally or raised.
    void RetomaAposEstorno(bool confirmado);
    // --- end of product, order, tare and toolbar ---

    // --- confirmation ---
    // F5, the Confirm button and the automatic mode: checks the piece, writes it and asks
    // for its label; leaves `erro` true when a check refused it or the write failed.
    void btnConfirmaClick();
    // The checks of a confirmation, in their order; each refusal is told and sets `erro`.
    // Also takes the product key and its order item. True when every one passed.
    bool VerificaConfirmacao();
    // The product typed is one the order may produce.
    void ValidaProduto();
    // With piece control on, a remainder of exactly 0 pieces refuses the piece.
    void VerificaControlePecas();
    // Whether the pallet may take its place at the address; tells the operator why not.
    bool ValidaEnderecoPallet(double p_id_pallet, double p_produto, double p_id_endereco);
    // SEQUENCIAL_PRODUTO of a product code; 0 when none.
    static int SequencialProduto(const QString& codigo);
    // id_idioma of a layout; 0 when none.
    static double IdiomaLayout(double p_id_layout);
    // Takes the box number and writes the piece in one transaction (the hook's pallet row
    // for its first piece, the quartering record, the label row, their link), then asks for
    // the label. False, after telling the operator, when nothing was written.
    bool GravaPesagem();
    // The statements of the piece, inside GravaPesagem's transaction.
    void GravaDados(bool inseriPallet);

    // The box number of the last piece recorded on this screen, and the line's factory code
    // it was made with.
    QString numero_etiqueta;
    QString codigo_fabrica;
    double sequencial_produto = 0;
    double id_parametro_lote = 0;
    double id_item_tabela_pcp = 0;
    double id_quarteio = 0;
    double id_lote_entrada = 0;
    // The confirmation is running: a click that arrives meanwhile is the same weight.
    bool m_confirmando = false;
    // --- end of confirmation ---

signals:
    // A scale text went through the parser while weighing (in arrival order).
    void TextoProcessado(const QString& texto);

protected:
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every way out (Sair, Esc, the close box) ends here: the ports close and the printer
    // port is stored once.
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaControles();
    void criaConsultas();
    void conecta();
    void abreBalanca();
    // Product and order fields typed in (an open weighing) or read-only, with their searches.
    void entradaEditavel(bool editavel);
    void bindDia(platform::db::TQuery* q) const;
    void reabrePallets();
    void mostraPesos(Extended bruto, double liquido);
    void desarma();
    void leituraGenerica(const QString& vString);

    IListaPesagem& m_lista;
    TLeituraBalanca* m_leitura;
    pesagem::TFilaLeitura m_fila;
    bool m_mostrado = false;
    bool m_fechado = false;
    // Held apart from F1's caption, whose text depends on the language.
    bool m_pesagemAberta = false;
    qint64 m_textosRecebidos = 0;
    qint64 m_textosProcessados = 0;
};

namespace weighing {
using ::TF_PesagemGancheiraDetalheCorteMenor;
} // namespace weighing
