#pragma once

// The weighing screen of hook-rail lines. Quarters hang on a hook carrier that stays on the
// scale; each piece is identified by its carcass label, given a product, weighed as the rise
// of the hook's weight and recorded under the hook's pallet.
//
// One class, several files by concern:
//   U_PesagemGancheiraDetalhe.cpp          controls, set-up and closing, keys, F1, F6, grids
//   U_PesagemGancheiraDetalhe_Consultas.cpp the display queries
//   U_PesagemGancheiraDetalhe_Balanca.cpp  scale texts and the weighing cycle
//   U_PesagemGancheiraDetalhe_Leitura.cpp  label and hook-identity reading
//   U_PesagemGancheiraDetalhe_Produto.cpp  product choice, tares, reason lists
//   U_PesagemGancheiraDetalhe_Barra.cpp    toolbar: reversal, reprints, second copies, printer port
//   U_PesagemGancheiraDetalhe_Confirma.cpp confirmation: checks, the weighing's transaction, labels

#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "forms/C_Form5.h"
#include "labels/ITelaImpressao.h"
#include "weighing/ITelaPesagemEstorno.h"
#include "weighing/PesagemComum_Balanca.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class IListaPesagem;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QTimer;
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

// The on/off lamp beside the confirmation button.
class TLed : public QWidget {
    Q_OBJECT
public:
    explicit TLed(QWidget* parent = nullptr);
    bool Active() const { return m_active; }
    void SetActive(bool on);
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_active = false;
};

class TF_PesagemGancheiraDetalhe : public TF_Single_Form5, public ITelaPesagemEstorno, public ITelaImpressao {
    Q_OBJECT
public:
    TF_PesagemGancheiraDetalhe(IListaPesagem& lista, QWidget* parent = nullptr);
    ~TF_PesagemGancheiraDetalhe() override;

    // The two captions of the F1 button in the active language; the caption it shows tells
    // whether weighing is open.
    static QString TextoAbrirPesagem();
    static QString TextoEncerrarPesagem();

    // --- controls ---
    QToolButton* btnAbrirPesagem;
    QToolButton* btnEstorno;
    QToolButton* btnEtiquetaPallet;
    QToolButton* btnUltimaEtiqueta;
    QToolButton* btnSegundaViaGarrao;
    QToolButton* btnSegundaVia;
    QToolButton* btnImpressora;
    QGroupBox* grpEtiquetaCarcaca;
    QCheckBox* chkManual;
    QLineEdit* edtManualID;
    TDBText* DBText1; // DESCRICAO_ESPECIE
    TDBText* DBText2; // BANDA
    TDBText* DBText3; // DESCRICAO_TIPO
    TDBText* DBText4; // DATA_ABATE
    TDBText* DBText5; // ID_LOTE_ABATE
    TDBText* DBText6; // SEQUENCIA_ABATE
    TDBText* txtProdutoCarcaca;
    QLabel* lblPallet;
    QLabel* lblContador;
    QPushButton* btnGancheira;
    QLabel* txtOrdemProducao;
    QLabel* txtTerminal;
    TDBLookupComboBox* cbxEnderecamento;
    QLineEdit* edtProduto;
    QToolButton* btnProduto;
    QGroupBox* gbRastreabilidadePc;
    QLabel* txtProduto;
    QCheckBox* chkPesagemAuto;
    QLabel* lblPesoBruto; // caption "Peso Bruto"
    QLabel* lblTara;      // caption "Tara Gancheira"
    QLabel* lblPesoPeca;  // caption "Peso Peça"
    QLabel* txtPesoBruto;
    QLabel* txtTara;
    QLabel* txtPesoLiquido;
    QLabel* lblPesagemDesativada;
    QWidget* pnlPeso; // the weight panel lblPesagemDesativada spans
    TNumEdit* edtTara;
    QPushButton* btnConfirma;
    TLed* LedConfirma;
    TDBGrid* grdPesagemQuarteio;
    QLabel* lblMensagem;
    QTimer* tmMensagem;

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
    platform::db::TQuery* Q_UltimoPallet;
    platform::db::TQuery* Q_ParametroNumeroEtiqueta;
    platform::db::TQuery* Q_Rastreabilidade;
    // Created here (the data labels and the cycle read them); their statements and the
    // opening belong to label reading and product choice.
    platform::db::TQuery* Q_DadosEtiqueta;
    platform::db::TQuery* Q_Produto;

    // --- state of the screen ---
    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    bool Nova_Pesagem = true;
    bool Estorno = false;
    bool erro = false;
    bool erro_codigo_barras = false;
    bool ProcessoEtiqueta = false;
    bool ProcessoEtiquetaProduto = false;
    bool produtoImprimeEtiqueta = false;
    bool utilizaControlePC = false;
    bool IniciandoNovoPallet = false;
    bool pesandoNovoPallet = false;
    Extended PesoMinimoNovaPesagem = 0;
    double pesoGancheiraOLD = 0;
    double valor_tara = 0;
    double tara_produto = 0;
    double tara_embalagem = 0;
    double tara_caixa = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    double id_pallet = 0;
    double id_endereco_almox = 0;
    double codigo_almox = 0;
    double tipo_movimento_entrada = 0;
    double tipo_movimento_saida = 0;
    QString especie_movimento;
    double id_layout = 0;
    double id_especie = 0;
    double id_linha_abate = 0;
    QString descricao_especie;
    QString descricao_linha;
    QString CodBarra;
    QString nome_Terminal;

    double peso_liquido = 0;
    double id_linha_producao = 0;
    double data_abertura = 0; // day number
    double desmontar_automatico = 0;
    qint64 id_registro_abate = 0; // 13 digits on the label: wider than an int
    int banda = 0;
    int tipo_peca = 0;
    int id_carcaca_pesagem = 0;
    int dias_validade = 0;
    QVariant data_abate;
    bool etiqueta_lida = false;
    QString numero_etiqueta;
    QString codigo_fabrica;
    QString historico_estoque;
    QString sexo_carcaca;
    QString produto_anterior;
    QString produto_atual;

    // Scale texts are handled only while weighing; switching it off also drops texts that
    // are still waiting their turn.
    bool Pesando() const;
    void SetPesando(bool pesando);

    // The list this screen was opened from.
    IListaPesagem& Lista() const { return m_lista; }

    // --- set-up and state ---
    void FormCreate() override;
    void FormShow();
    void FormClose();
    void FormDestroy();
    void btnAbrirPesagemClick();
    void btnGancheiraClick();
    void AtualizaGrid();
    void LimpaLeituraEtiqueta(bool refresh);
    void HabilitaEntradaPesagem(bool habilita);
    void tmMensagemTimer();
    void cbxEnderecamentoCloseUp();
    void edtTaraExit();
    void AjustaSeparadores();
    // The message bar.
    void Mensagem(const QString& texto);
    // Message box at font size `fonte`, OK only.
    void CaixaMensagem(const QString& texto, int fonte);
    // Error box with the OK button.
    void CaixaErro(const QString& texto);
    // The OK sound: the player when its file exists, else the beep; errors ignored.
    void SomOK();
    // The piece-control box: visible while utilizaControlePC.
    void AtualizaControlePeca();

    // --- scale and weighing cycle ---
    // A text as it arrives from the scale: it is handled after every text before it, never
    // inside another's handling.
    void TrataLeituraBalanca(const QString& texto);
    // One text through the cycle.
    void LeituraGenerica(const QString& vString);
    // The cycle's part of a successful confirmation: the piece joins the hook's reference
    // weight and the same weight cannot arm again until the scale comes back to the hook.
    void PecaConfirmada();
    // Texts that reached the cycle, and those of them read while weighing.
    qint64 TextosRecebidos() const { return m_textosRecebidos; }
    qint64 TextosProcessados() const { return m_textosProcessados; }

    // --- toolbar and confirmation ---
    void btnConfirmaClick();
    void btnEstornoClick();
    void btnEtiquetaPalletClick();
    void btnUltimaEtiquetaClick();
    void btnSegundaViaGarraoClick();
    void btnSegundaViaClick();
    void btnImpressoraClick();

    // --- label reading, product and tare ---
    // Creates the statements of label reading and connects its handlers (called once, from
    // the constructor, after the controls exist).
    void CriaLeitura();
    // Creates the statements of product choice and connects its handlers (likewise).
    void CriaProduto();
    // Switches between reader and typed identities (set-up and F1 call it).
    void chkManualClick();

    platform::db::TQuery* Q_ParametoCodigoBarras = nullptr;
    platform::db::TQuery* Q_Tara = nullptr;
    platform::db::TQuery* Q_MotivoDesclassificacaoProduto = nullptr;
    platform::db::TQuery* Q_ParametroQuarteioProdutoMotivo = nullptr;
    platform::db::TQuery* Q_ParametroRendimento = nullptr;

    // A complete packet from the reader port.
    void ComDataPacketLeitorPacket(const QString& texto);
    void ComPortLeitorAfterOpen();
    void SuspendeLeitor();
    void LiberaLeitor();
    // Hands CodBarra to the product field (a product barcode) or the hook identity.
    void DistribuiLeitura();
    // Completes a typed identity and checks the label it names.
    void edtManualIDExit();
    // The checks made when a label is entered; sets `erroEtiqueta` when one refuses it.
    void ValidaEtiquetaRastreabilidade(QLineEdit* edit, const QString& codigo, bool& erroEtiqueta);
    // Reopens the barcode layout row of a reading length and column.
    void LocalizaParametros(double campo_chave, const QString& coluna_relacionada);
    // Decodes the hook identity at confirmation and repeats the carcass checks; leaves `erro`
    // true when one refuses it.
    void LerEtiqueta();
    // Product piece types that go with a label's piece type, as an SQL list ("" when none).
    static QString TiposPecaPermitidos(int tipo);
    // The weighing message's multi-line layer, OK only.
    void MostraAviso(int fonte, int fonteLinha, const QString& texto);

    void edtProdutoEnter();
    // The search button, and F3 pressed in edtProduto: for F3 to get there, FormKeyDown lets
    // F3 through (returns false) when the product field already has the focus.
    void btnProdutoClick();
    void edtProdutoExit();
    void CalculaTara();
    // The product-against-carcass checks of a confirmation; leaves `erro` true on a refusal.
    void ValidaProdutoEtiqueta();
    // SEQUENCIAL_PRODUTO of a product code; 0 when there is none.
    static int SequencialProduto(const QString& codigo);

    // A reader packet is being handled: the identity it filled has been checked already, so
    // the focus leaving the field must not check it a second time.
    bool m_leituraEmCurso = false;
    // --- end of label reading, product and tare ---

    // --- confirmation ---
    // Prints the stock label of an entry lot through the label generator. With
    // p_setar2Via = 1 it is a second copy of the box of Q_PesagemGancheira's current row,
    // recorded with the reason p_idMotivo2Via.
    void Imprime_Etiquetas(double p_id_lote_entrada, double p_id_idioma, double p_setar2Via,
                           double p_idMotivo2Via) override;
    // Prints the hook label of a pallet.
    void ImprimeEtiquetaPallet(double p_id_pallet) override;
    // The checks of a confirmation, in their order; each refusal is told and sets `erro`.
    // True when every one passed.
    bool VerificaConfirmacao();
    // The stock label number of a new piece: the hook identity, or the company's numbering
    // with the line's factory code. Raises when the factory code is not a number.
    QString NumeroEtiqueta();
    // Writes the weighing in one transaction (the hook's pallet row for its first piece, the
    // quartering record, the entry lot) and prints its labels. False, after telling the
    // operator, when nothing was written.
    bool GravaPesagem();
    // The statements of the weighing, inside GravaPesagem's transaction: the hook's pallet row
    // when `inseriPallet`, the quartering record, the entry lot and their link.
    void GravaDados(bool inseriPallet);
    // The labels of a recorded weighing: the hook label (for the hook's first piece, when the
    // company asks for it) and the stock label, or the message bar when there is none.
    void ImprimeEtiquetasPesagem(bool etiquetaGancheira);
    // What follows every confirmation that reached the checks: the screen ready for the next
    // piece.
    void FinalizaConfirmacao();
    // Whether the pallet may take its place at the address; tells the operator why not.
    bool ValidaEnderecoPallet(double p_id_pallet, double p_produto, double p_id_endereco);
    // The same check without telling: the refusal text, "" when the address takes it.
    static QString MotivoEnderecoPallet(double p_id_pallet, double p_produto, double p_id_endereco);
    // A PA piece and the hindquarter of the same side exclude each other.
    bool ValidaQuartoTraseiro(int p_tipo_peca, int p_banda, double p_produto, double p_id_registro_abate);
    // id_idioma of a layout; 0 when none.
    static double IdiomaLayout(double p_id_layout);
    // The weight limits of the order's item and the product: false when they do not apply.
    // A limit of 0 is no limit.
    bool LimitesPeso(double sequencial, double& minimo, double& maximo) const;

    double sequencial_produto = 0;
    double id_parametro_lote = 0;
    double id_item_tabela_pcp = 0;
    double id_quarteio = 0;
    double id_lote_entrada = 0;
    // The confirmation is running: a click that arrives meanwhile (a second F5, an automatic
    // confirmation from a scale text read while a message is open) is not a second piece.
    bool m_confirmando = false;
    // --- end of confirmation ---

    // --- toolbar ---
    // The user's last stock label of the day on this line (Ctrl+F3); created on first use.
    platform::db::TQuery* Q_UltimaEtiqueta = nullptr;
    // Reopens Q_UltimaEtiqueta for the database user, the list's movement date and line.
    void ReabreUltimaEtiqueta();
    // Seconds since the label of Q_UltimaEtiqueta's row was made, on the database clock.
    double LimiteSegundosEtiqueta() const;
    // The employee with this database user may print second copies of labels.
    static bool PermiteSegundaVia(const QString& usuario);
    // Runs a dialog that reads barcodes itself: the screen's serial reader port is closed
    // before and reopened after, also when the dialog raises; scale texts are not used
    // meanwhile and what the scale sent in that time is dropped.
    void ComLeitorEntregue(const std::function<void()>& dialogo);
    // What follows the reversal dialog, whether it ended normally or raised.
    void RetomaAposEstorno(bool confirmado);

    QString OrigemEstorno() const override;
    TParametrizacaoPeriferico ParametroPerifericoEstorno() const override;
    QStringList SqlUltimoPeso() const override;
    QStringList SqlVerificaEtiqueta() const override;
    void AtualizaGridsEstorno() override;

    bool LocalizaCaixa(double idLoteEntrada) override;
    QString OrigemQuarteio() const override;
    QString TipoLeitor() const override;
    bool AbreLeitor(platform::io::TComPort* porta, platform::io::TComDataPacket* pacote) override;
    void FechaLeitor(platform::io::TComPort* porta) override;
    // --- end of toolbar ---

signals:
    // A scale text went through the parser while weighing (in arrival order).
    void TextoProcessado(const QString& texto);

protected:
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every way out (Sair, Esc, the close box) ends here: the ports close and the printer
    // port is stored once.
    void done(int r) override;

private:
    void criaControles();
    void criaConsultas();
    void conecta();
    void abreBalanca();
    void abreLeitor();
    void carregaParametrosTela();
    void reabrePallets();
    void mostraPesos(Extended bruto, double liquido);
    void desarma();
    void leituraGenerica(const QString& vString);

    IListaPesagem& m_lista;
    TLeituraBalanca* m_leitura;
    bool m_mostrado = false;
    bool m_fechado = false;
    pesagem::TFilaLeitura m_fila;
    qint64 m_textosRecebidos = 0;
    qint64 m_textosProcessados = 0;
};

namespace weighing {
using ::TF_PesagemGancheiraDetalhe;
} // namespace weighing
