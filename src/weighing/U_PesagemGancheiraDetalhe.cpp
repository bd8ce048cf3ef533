/*
 * Runs the screen on which pieces are weighed onto a hook: it builds the widgets, opens the scale,
 * the label reader and the queries, and keeps the state of the hook in progress. The first show
 * loads the line, warehouse, movement and label settings through IListaPesagem, and closing gives
 * the ports back. Scale texts travel from the serial packet or the socket through m_leitura to
 * LeituraGenerica, while F1 opens or closes weighing and F6 takes a new hook or resumes the last
 * one. SetPesando is the switch these steps share, and turning it off also empties m_fila. The
 * terminal name and the peripheral parameters have to be loaded before a port is opened.
 */
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Produto.h"

#include "forms/NumEdit.h"
#include "forms/U_Mensagem.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/db/Database.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using platform::db::TQuery;
using platform::text::FormatFloat;
using platform::ui::guarded;
using platform::ui::runGuarded;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
// An absolute path on the terminal's own disk, not relative to the program's folder. SomOK
// tolerates a terminal that does not have the sound.
const QString kPlayerOK = QStringLiteral("c:\\work\\ok.wav");

// Covers both a QVariant that was never filled and one that holds a database null. A blank text
// can still pass as a value here; vazio is the check that rejects it.
bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Used for settings that must be filled in: null, "" and blanks count as missing. The number 0
// does not, since its text is "0", so a setting stored as 0 passes as configured.
bool vazio(const QVariant& v) {
    return nulo(v) || v.toString().trimmed().isEmpty();
}

void bindFloat(TQuery* q, const QString& nome, const QVariant& v) {
    if (nulo(v))
        q->ParamByName(nome).Clear();
    else
        q->ParamByName(nome).SetAsFloat(v.toDouble());
}

// The font comes in by value, so the widget keeps its family and other traits and changes only
// when the caller passes the result to setFont.
QFont negrito(QFont f, int pontos) {
    f.setBold(true);
    f.setPointSize(pontos);
    return f;
}

// Without setAutoFillBackground a child label lets its parent show through, and the Window colour
// set here would not be painted.
void cores(QWidget* w, const QColor& frente, const QColor& fundo) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, frente);
    p.setColor(QPalette::Window, fundo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Line edits and similar fields paint their background with the Base role, so the Window role used
// by cores would not colour their text area.
void corDeFundo(QWidget* w, const QColor& fundo) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fundo);
    w->setPalette(p);
}

platform::ui::TDBGridColumn coluna(const QString& campo, const QString& titulo, const QString& formato = {}) {
    platform::ui::TDBGridColumn c;
    c.FieldName = campo;
    c.Caption = titulo;
    c.DisplayFormat = formato;
    return c;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TLed::TLed(QWidget* parent) : QWidget(parent) {
    // Fixed in both directions, so the layout that sets the LED beside btnConfirma gives spare
    // room to the button and does not stretch the LED.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Setting the state it already has costs no repaint, so callers can set it on each reading without
// checking first.
void TLed::SetActive(bool on) {
    if (m_active == on)
        return;
    m_active = on;
    update();
}

// Three looks come out of two flags: bright green when on and enabled, pale green when on but
// disabled, and dark green when off, whether enabled or not.
void TLed::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor aceso = isEnabled() ? QColor(0, 230, 0) : QColor(120, 200, 120);
    p.setBrush(m_active ? aceso : QColor(0, 70, 0));
    p.setPen(QPen(Qt::darkGray, 1));
    // The circle takes the shorter side less 2 pixels, which leaves room for the outline, and is
    // centred. A widget of 24 x 20 gives d = 18 at x = (24 - 18) / 2 = 3 and y = (20 - 18) / 2 =
    // 1.
    const int d = qMin(width(), height()) - 2;
    p.drawEllipse(QRect((width() - d) / 2, (height() - d) / 2, d, d));
}

// ---------------------------------------------------------------------------------------------

QString TF_PesagemGancheiraDetalhe::TextoAbrirPesagem() {
    // This caption is also the state of the button: btnAbrirPesagemClick compares the button's
    // text with it to tell whether weighing is open. Set the caption only through this method and
    // TextoEncerrarPesagem, or the toggle takes the wrong branch.
    return tr("F1-&Abrir Pesagem");
}

QString TF_PesagemGancheiraDetalhe::TextoEncerrarPesagem() {
    return tr("F1-E&ncerrar Pesagem");
}

// The order matters. m_leitura comes first because conecta wires it and SetPesando works through
// it, and the queries come before the controls because criaControles hands them over as data
// sources. FormCreate runs last, when the widgets exist.
TF_PesagemGancheiraDetalhe::TF_PesagemGancheiraDetalhe(IListaPesagem& lista, QWidget* parent)
    : TF_Single_Form5(parent), m_lista(lista) {
    // The object name is also the key under which FormShow loads the printer port and FormClose
    // stores it. With another name, the port saved under this one would no longer be found.
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalhe"));
    setWindowTitle(tr("Detalhes da Pesagem Gancheira"));
    m_buttonSize = QSize(118, 40);

    m_leitura = new TLeituraBalanca(objBalanca, this);
    criaConsultas();
    criaControles();
    conecta();
    CriaLeitura();
    CriaProduto();
    runGuarded([this] { FormCreate(); });
}

// Closes the ports also when the screen is destroyed without having gone through done(), for
// example when it was created but not shown.
TF_PesagemGancheiraDetalhe::~TF_PesagemGancheiraDetalhe() {
    runGuarded([this] { FormDestroy(); });
}

// The keys named in the captions are only text here. FormKeyDown is what acts on them, so a
// shortcut has to be changed in both places.
void TF_PesagemGancheiraDetalhe::criaControles() {
    // Toolbar.
    btnAbrirPesagem = AddToolButton(QStringLiteral("btnAbrirPesagem"), TextoAbrirPesagem(),
                                    tr("Inicia Leitura de Pesos da Balança"));
    btnEstorno =
        AddToolButton(QStringLiteral("btnEstorno"), tr("Ctrl+F2-&E&storno"), tr("Estorna última Pesagem"));
    btnEtiquetaPallet = AddToolButton(QStringLiteral("btnEtiquetaPallet"), tr("F9-&Etiqueta Pallet"),
                                      tr("Imprimir Etiqueta Pallet"));
    btnUltimaEtiqueta = AddToolButton(QStringLiteral("btnUltimaEtiqueta"), tr("Ctrl+F3-&Última Etiqueta"),
                                      tr("Imprimir Ultima Etiqueta"));
    btnSegundaViaGarrao = AddToolButton(QStringLiteral("btnSegundaViaGarrao"), tr("F10-2ª Via Etiq.&Garrão"),
                                        tr("F2ª Via Etiq. Garrão"));
    btnSegundaVia = AddToolButton(QStringLiteral("btnSegundaVia"), tr("F11-2ª &Via Etiq.Estoque"),
                                  tr("2ª Via Etiq. Estoque"));
    btnImpressora =
        AddToolButton(QStringLiteral("btnImpressora"), tr("&Impressora"), tr("Configurar Porta Impressora"));

    auto* raiz = new QVBoxLayout(ClientArea);
    raiz->setContentsMargins(6, 6, 6, 6);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);

    // Carcass label.
    grpEtiquetaCarcaca = new QGroupBox(tr("Etiqueta Carcaça <F2>"), ClientArea);
    grpEtiquetaCarcaca->setObjectName(QStringLiteral("grpEtiquetaCarcaca"));
    auto* ge = new QGridLayout(grpEtiquetaCarcaca);
    chkManual = new QCheckBox(tr("<F7>&Manual ID"), grpEtiquetaCarcaca);
    chkManual->setObjectName(QStringLiteral("chkManual"));
    edtManualID = new QLineEdit(grpEtiquetaCarcaca);
    edtManualID->setObjectName(QStringLiteral("edtManualID"));
    edtManualID->setFont(negrito(edtManualID->font(), 12));
    ge->addWidget(chkManual, 0, 0);
    ge->addWidget(edtManualID, 0, 1, 1, 3);
    // Places a caption and its bound value side by side: logical column col takes grid columns col
    // * 2 and col * 2 + 1, so col 1 lands in 2 and 3. That makes four grid columns, which is why
    // edtManualID and txtProdutoCarcaca start in column 1 and span 3.
    const auto dado = [&](const QString& nome, const QString& rotulo, const QString& campo, int linha,
                          int col) {
        auto* l = new QLabel(rotulo, grpEtiquetaCarcaca);
        auto* t = new TDBText(grpEtiquetaCarcaca);
        t->setObjectName(nome);
        // The carcass data is shown straight from the query, with no copy in the labels. Closing
        // Q_DadosEtiqueta, as LimpaLeituraEtiqueta does, is therefore how these texts are reset.
        t->SetDataSource(Q_DadosEtiqueta);
        t->SetDataField(campo);
        t->setFont(negrito(t->font(), t->font().pointSize()));
        ge->addWidget(l, linha, col * 2);
        ge->addWidget(t, linha, col * 2 + 1);
        return t;
    };
    DBText1 = dado(QStringLiteral("DBText1"), tr("Espécie:"), QStringLiteral("DESCRICAO_ESPECIE"), 1, 0);
    DBText2 = dado(QStringLiteral("DBText2"), tr("Banda:"), QStringLiteral("BANDA"), 1, 1);
    DBText3 = dado(QStringLiteral("DBText3"), tr("Tipo:"), QStringLiteral("DESCRICAO_TIPO"), 2, 0);
    DBText4 = dado(QStringLiteral("DBText4"), tr("Data Abate:"), QStringLiteral("DATA_ABATE"), 2, 1);
    DBText5 = dado(QStringLiteral("DBText5"), tr("Lote:"), QStringLiteral("ID_LOTE_ABATE"), 3, 0);
    DBText6 = dado(QStringLiteral("DBText6"), tr("Seq. Abate:"), QStringLiteral("SEQUENCIA_ABATE"), 3, 1);
    auto* lblProdutoCarcaca = new QLabel(tr("Produto:"), grpEtiquetaCarcaca);
    txtProdutoCarcaca = new TDBText(grpEtiquetaCarcaca);
    txtProdutoCarcaca->setObjectName(QStringLiteral("txtProdutoCarcaca"));
    txtProdutoCarcaca->SetDataSource(Q_DadosEtiqueta);
    txtProdutoCarcaca->SetDataField(QStringLiteral("DESCRICAO_PRODUTO_ESTOQUE"));
    ge->addWidget(lblProdutoCarcaca, 4, 0);
    ge->addWidget(txtProdutoCarcaca, 4, 1, 1, 3);
    topo->addWidget(grpEtiquetaCarcaca, 3);

    // Hook, order, terminal.
    auto* colunaPallet = new QVBoxLayout;
    auto* grpPallet = new QGroupBox(tr("Pallet"), ClientArea);
    auto* gp = new QHBoxLayout(grpPallet);
    // The pair reads as hook number / pieces hung. btnGancheiraClick starts the counter at 0 for a
    // new hook and at the stored QTD_PECAS for a resumed one.
    lblPallet = new QLabel(grpPallet);
    lblPallet->setObjectName(QStringLiteral("lblPallet"));
    lblContador = new QLabel(QStringLiteral("0"), grpPallet);
    lblContador->setObjectName(QStringLiteral("lblContador"));
    lblPallet->setFont(negrito(lblPallet->font(), 16));
    lblContador->setFont(negrito(lblContador->font(), 16));
    auto* barra = new QLabel(QStringLiteral("/"), grpPallet);
    barra->setFont(negrito(barra->font(), 16));
    gp->addWidget(lblPallet, 1, Qt::AlignRight);
    gp->addWidget(barra);
    gp->addWidget(lblContador, 1, Qt::AlignLeft);
    colunaPallet->addWidget(grpPallet);
    btnGancheira = new QPushButton(tr("<F6> - &Iniciar Nova Pesagem"), ClientArea);
    btnGancheira->setObjectName(QStringLiteral("btnGancheira"));
    btnGancheira->setMinimumHeight(48);
    btnGancheira->setFont(negrito(btnGancheira->font(), 12));
    colunaPallet->addWidget(btnGancheira);
    auto* info = new QGridLayout;
    txtOrdemProducao = new QLabel(ClientArea);
    txtOrdemProducao->setObjectName(QStringLiteral("txtOrdemProducao"));
    txtTerminal = new QLabel(ClientArea);
    txtTerminal->setObjectName(QStringLiteral("txtTerminal"));
    info->addWidget(new QLabel(tr("Ordem Produção:"), ClientArea), 0, 0);
    info->addWidget(txtOrdemProducao, 0, 1);
    info->addWidget(new QLabel(tr("Terminal:"), ClientArea), 1, 0);
    info->addWidget(txtTerminal, 1, 1);
    colunaPallet->addLayout(info);
    topo->addLayout(colunaPallet, 2);

    // Address, product, piece control.
    auto* meio = new QGridLayout;
    raiz->addLayout(meio);
    auto* lblEnd = new QLabel(tr("&Endereçamento <F4>:"), ClientArea);
    cbxEnderecamento = new TDBLookupComboBox(ClientArea);
    cbxEnderecamento->setObjectName(QStringLiteral("cbxEnderecamento"));
    cbxEnderecamento->SetListSource(Q_Enderecamento);
    // The box works with the address id and displays DESCRICAO. FormShow opens Q_Enderecamento
    // before it sets the key, so that the id of the line has a row to match.
    cbxEnderecamento->SetKeyField(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    cbxEnderecamento->SetListField(QStringLiteral("DESCRICAO"));
    cbxEnderecamento->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    lblEnd->setBuddy(cbxEnderecamento);
    auto* lblProd = new QLabel(tr("Produto <F3>:"), ClientArea);
    edtProduto = new QLineEdit(ClientArea);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setFont(negrito(edtProduto->font(), 12));
    btnProduto = new QToolButton(ClientArea);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    btnProduto->setText(QStringLiteral("..."));
    // A click on this button leaves the keyboard focus where it was, so the product field does not
    // lose it.
    btnProduto->setFocusPolicy(Qt::NoFocus);
    lblProd->setBuddy(edtProduto);
    meio->addWidget(lblEnd, 0, 0);
    meio->addWidget(cbxEnderecamento, 0, 1, 1, 2);
    meio->addWidget(lblProd, 1, 0);
    meio->addWidget(edtProduto, 1, 1);
    meio->addWidget(btnProduto, 1, 2);

    gbRastreabilidadePc = new QGroupBox(tr("Rastreabilidade Peças"), ClientArea);
    gbRastreabilidadePc->setObjectName(QStringLiteral("gbRastreabilidadePc"));
    auto* gr = new QGridLayout(gbRastreabilidadePc);
    // rotulos and campos are read with the same index, and the loop is bounded by rotulos alone.
    // Add or remove entries in both lists together, or campos[i] runs past its end or a caption
    // stands over the wrong figure.
    const QStringList rotulos{tr("Peças Totais"), tr("Produzidas"), tr("Produzidas Grupo"), tr("Restante")};
    const QStringList campos{
        QStringLiteral("QUANTIDADE_PC_ENTRADA_CONV"), QStringLiteral("QUANTIDADE_PC_SAIDA_PRODUTO"),
        QStringLiteral("QUANTIDADE_PC_SAIDA_GRUPO"), QStringLiteral("QUANTIDADE_PC_RESTANTE")};
    for (int i = 0; i < rotulos.size(); ++i) {
        gr->addWidget(new QLabel(rotulos[i], gbRastreabilidadePc), 0, i, Qt::AlignCenter);
        auto* t = new TDBText(gbRastreabilidadePc);
        // The object name is built from the field, for example txtQUANTIDADE_PC_RESTANTE, so
        // renaming a field also renames its label for findChild and style sheets.
        t->setObjectName(QStringLiteral("txt") + campos[i]);
        t->SetDataSource(Q_Rastreabilidade);
        t->SetDataField(campos[i]);
        t->setFont(negrito(t->font(), 12));
        t->setAlignment(Qt::AlignCenter);
        gr->addWidget(t, 1, i);
    }
    // Stays hidden until AtualizaControlePeca finds that the order in use works with piece
    // control.
    gbRastreabilidadePc->hide();
    meio->addWidget(gbRastreabilidadePc, 0, 3, 2, 1);
    meio->setColumnStretch(1, 1);
    meio->setColumnStretch(3, 1);

    txtProduto = new QLabel(ClientArea);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setAlignment(Qt::AlignCenter);
    txtProduto->setFont(negrito(txtProduto->font(), 18));
    raiz->addWidget(txtProduto);

    // Weights.
    auto* linhaPeso = new QHBoxLayout;
    raiz->addLayout(linhaPeso);
    chkPesagemAuto = new QCheckBox(tr("Pesagem Automática"), ClientArea);
    chkPesagemAuto->setObjectName(QStringLiteral("chkPesagemAuto"));
    linhaPeso->addWidget(chkPesagemAuto);
    pnlPeso = new QWidget(ClientArea);
    pnlPeso->setObjectName(QStringLiteral("pnlPeso"));
    cores(pnlPeso, Qt::green, Qt::black);
    pnlPeso->setMinimumHeight(90);
    auto* gpeso = new QGridLayout(pnlPeso);
    // Takes the member pointers by reference, so the call both creates the two labels and stores
    // them in the class. The title label is kept as a member as well because closing the weighing
    // clears it and opening it writes it again.
    const auto peso = [&](QLabel*& rotulo, QLabel*& valor, const QString& nomeRotulo, const QString& titulo,
                          const QString& nome, int col) {
        rotulo = new QLabel(titulo, pnlPeso);
        rotulo->setObjectName(nomeRotulo);
        valor = new QLabel(pnlPeso);
        valor->setObjectName(nome);
        for (QLabel* l : {rotulo, valor}) {
            cores(l, QColor(0, 255, 0), Qt::black);
            l->setAlignment(Qt::AlignCenter);
        }
        rotulo->setFont(negrito(rotulo->font(), 12));
        valor->setFont(negrito(valor->font(), 28));
        gpeso->addWidget(rotulo, 0, col);
        gpeso->addWidget(valor, 1, col);
    };
    peso(lblPesoBruto, txtPesoBruto, QStringLiteral("lblPesoBruto"), tr("Peso Bruto"),
         QStringLiteral("txtPesoBruto"), 0);
    peso(lblTara, txtTara, QStringLiteral("lblTara"), tr("Tara Gancheira"), QStringLiteral("txtTara"), 1);
    peso(lblPesoPeca, txtPesoLiquido, QStringLiteral("lblPesoPeca"), tr("Peso Peça"),
         QStringLiteral("txtPesoLiquido"), 2);
    // Not added to gpeso on purpose: it lies over the whole panel, and btnAbrirPesagemClick gives
    // it its size and raises it. In the grid it would take a cell beside the weights.
    lblPesagemDesativada = new QLabel(pnlPeso);
    lblPesagemDesativada->setObjectName(QStringLiteral("lblPesagemDesativada"));
    lblPesagemDesativada->setAlignment(Qt::AlignCenter);
    cores(lblPesagemDesativada, QColor(0, 255, 0), Qt::black);
    lblPesagemDesativada->setFont(negrito(lblPesagemDesativada->font(), 28));
    lblPesagemDesativada->hide();
    linhaPeso->addWidget(pnlPeso, 1);

    auto* colTara = new QVBoxLayout;
    auto* lblTaraEdit = new QLabel(tr("Tara <F8>:"), ClientArea);
    edtTara = new TNumEdit(ClientArea);
    edtTara->setObjectName(QStringLiteral("edtTara"));
    // Three decimals let the tare be entered to the gram, the unit in which btnGancheiraClick also
    // compares weights.
    edtTara->SetDecimals(3);
    edtTara->SetShowSeparator(true);
    edtTara->SetValue(0);
    lblTaraEdit->setBuddy(edtTara);
    colTara->addWidget(lblTaraEdit);
    colTara->addWidget(edtTara);
    auto* linhaConfirma = new QHBoxLayout;
    btnConfirma = new QPushButton(tr("<F5> - &Confirma"), ClientArea);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setMinimumHeight(40);
    btnConfirma->setFont(negrito(btnConfirma->font(), 11));
    LedConfirma = new TLed(ClientArea);
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
    linhaConfirma->addWidget(btnConfirma, 1);
    linhaConfirma->addWidget(LedConfirma);
    colTara->addLayout(linhaConfirma);
    linhaPeso->addLayout(colTara);

    // Hooks of the day and their weighings.
    grdPesagemQuarteio = new TDBGrid(ClientArea);
    grdPesagemQuarteio->setObjectName(QStringLiteral("grdPesagemQuarteio"));
    grdPesagemQuarteio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesagemQuarteio->SetDataSource(Q_Pallet);
    grdPesagemQuarteio->SetColumns(
        {coluna(QStringLiteral("ID_PALLET"), tr("Pallet")), coluna(QStringLiteral("QTD_PECAS"), tr("Peças")),
         coluna(QStringLiteral("PESO_LIQUIDO"), tr("Peso Líquido"), QStringLiteral("##,###,##0.0"))});
    grdPesagemQuarteio->SetFooterSummary(QStringLiteral("QTD_PECAS"), platform::ui::FooterKind::Sum);
    grdPesagemQuarteio->SetFooterSummary(QStringLiteral("PESO_LIQUIDO"), platform::ui::FooterKind::Sum,
                                         QStringLiteral("##,###,##0.0"));
    // The grid shows two queries as one tree: under each hook of Q_Pallet go the rows of
    // Q_PesagemGancheira whose PALLET equals its ID_PALLET. Both must be reopened together, as
    // AtualizaGrid does, or the totals and the weighings under them drift apart.
    grdPesagemQuarteio->SetDetailLevel(
        Q_PesagemGancheira, QStringLiteral("ID_PALLET"), QStringLiteral("PALLET"),
        {coluna(QStringLiteral("HORA"), tr("Hora"), QStringLiteral("hh:nn:ss")),
         coluna(QStringLiteral("ETIQUETA"), tr("Etiqueta")),
         coluna(QStringLiteral("CODIGO_PRODUTO"), tr("Produto")),
         coluna(QStringLiteral("DESCRICAO"), tr("Descrição")),
         coluna(QStringLiteral("PESO"), tr("Peso"), QStringLiteral("##,###,##0.0")),
         coluna(QStringLiteral("PECAS"), tr("Peças")),
         coluna(QStringLiteral("DATA_IMPRESSAO"), tr("Data Impressão"), QStringLiteral("dd/mm/yyyy"))});
    raiz->addWidget(grdPesagemQuarteio, 1);

    lblMensagem = new QLabel(tr("Mensagem de Leitura"), ClientArea);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setMinimumHeight(34);
    cores(lblMensagem, Qt::yellow, Qt::black);
    lblMensagem->setFont(negrito(lblMensagem->font(), 14));
    raiz->addWidget(lblMensagem);

    tmMensagem = new QTimer(this);
    tmMensagem->setObjectName(QStringLiteral("tmMensagem"));
    // A message stays for 5 seconds after the timer is started; then tmMensagemTimer replaces it
    // once. Being single shot, the timer has to be started again for each message.
    tmMensagem->setInterval(5000);
    tmMensagem->setSingleShot(true);

    // Devices.
    auto& fabrica = platform::io::TDeviceFactory::instance();
    ComPortBalanca = fabrica.CreateComPort(this);
    ComPortBalanca->setObjectName(QStringLiteral("ComPortBalanca"));
    ComDataPacketBalanca = fabrica.CreateComDataPacket(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    ComDataPacketBalanca->SetComPort(ComPortBalanca);
    ComDataPacketBalanca->SetIncludeStrings(true);
    ssClientBalanca = fabrica.CreateClientSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    ComPortLeitor = fabrica.CreateComPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = fabrica.CreateComDataPacket(this);
    ComDataPacketLeitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);

    resize(1000, 720);
}

// Handlers can throw, as btnGancheiraClick does when the weight text does not convert, and Qt does
// not support an exception leaving a slot. Connect new handlers through guarded as well.
void TF_PesagemGancheiraDetalhe::conecta() {
    using F = TF_PesagemGancheiraDetalhe;
    connect(btnAbrirPesagem, &QToolButton::clicked, this, guarded(this, &F::btnAbrirPesagemClick));
    connect(btnEstorno, &QToolButton::clicked, this, guarded(this, &F::btnEstornoClick));
    connect(btnEtiquetaPallet, &QToolButton::clicked, this, guarded(this, &F::btnEtiquetaPalletClick));
    connect(btnUltimaEtiqueta, &QToolButton::clicked, this, guarded(this, &F::btnUltimaEtiquetaClick));
    connect(btnSegundaViaGarrao, &QToolButton::clicked, this, guarded(this, &F::btnSegundaViaGarraoClick));
    connect(btnSegundaVia, &QToolButton::clicked, this, guarded(this, &F::btnSegundaViaClick));
    connect(btnImpressora, &QToolButton::clicked, this, guarded(this, &F::btnImpressoraClick));
    connect(btnGancheira, &QPushButton::clicked, this, guarded(this, &F::btnGancheiraClick));
    connect(btnConfirma, &QPushButton::clicked, this, guarded(this, &F::btnConfirmaClick));
    connect(tmMensagem, &QTimer::timeout, this, guarded(this, &F::tmMensagemTimer));
    connect(cbxEnderecamento, &TDBLookupComboBox::CloseUp, this, guarded(this, &F::cbxEnderecamentoCloseUp));
    connect(edtTara, &TNumEdit::Exit, this, guarded(this, &F::edtTaraExit));

    // Scale texts reach the cycle one at a time, in the order they arrived.
    m_leitura->ConectaPacote(ComDataPacketBalanca);
    m_leitura->ConectaSocket(ssClientBalanca);
    connect(m_leitura, &TLeituraBalanca::TextoBalanca, this, guarded(this, &F::LeituraGenerica));
}

// ---------------------------------------------------------------------------------------------
// Creation, show, close.

void TF_PesagemGancheiraDetalhe::FormCreate() {
    TF_Single_Form5::FormCreate();
    AjustaSeparadores();
    // The printer dialog is made once and kept hidden, because FormShow loads its port and
    // FormClose saves it even when the operator does not open it.
    F_Impressora = new TF_PesagemGancheiraImpressora(this);
    F_Impressora->hide();
}

// A window gets a show event again when it is hidden and shown or restored. m_mostrado limits
// FormShow to the first one; otherwise restoring the window would reset the hook in progress and
// open the ports a second time.
void TF_PesagemGancheiraDetalhe::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    m_fechado = false;
    runGuarded([this] { FormShow(); });
}

// Accepting, rejecting and closing a QDialog all end here, so this is the single place to shut
// down from. m_fechado is set before FormClose runs, which keeps a second call from closing
// everything again.
void TF_PesagemGancheiraDetalhe::done(int r) {
    if (!m_fechado) {
        m_fechado = true;
        runGuarded([this] { FormClose(); });
    }
    TF_Single_Form5::done(r);
}

// One parameter drives two flags that are never both true: 1 sets ProcessoEtiqueta, 2 sets
// ProcessoEtiquetaProduto, and null or any other value leaves both off. A missing
// DESMONTAR_GANCHEIRA_AUTOMATIC reads as 0.
void TF_PesagemGancheiraDetalhe::carregaParametrosTela() {
    const QVariant tipoEtiqueta = m_lista.Parametro(QStringLiteral("IMPRIME_ETIQ_ESTOQUE_QUARTOS"));
    ProcessoEtiqueta = !nulo(tipoEtiqueta) && tipoEtiqueta.toDouble() == 1;
    ProcessoEtiquetaProduto = !nulo(tipoEtiqueta) && tipoEtiqueta.toDouble() == 2;
    desmontar_automatico = m_lista.Parametro(QStringLiteral("DESMONTAR_GANCHEIRA_AUTOMATIC")).toDouble();
}

// Loads the settings first, then opens the devices, then the lists. A missing setting is reported
// but does not stop the method: the member concerned keeps its previous value and the next checks
// still run, so the operator learns of all the gaps in one go.
void TF_PesagemGancheiraDetalhe::FormShow() {
    utilizaControlePC = false;
    carregaParametrosTela();
    lblPallet->clear();
    lblContador->setText(QStringLiteral("0"));

    // The warehouse limits the addresses offered. Without it the list is not opened, since the
    // query would run with no warehouse to filter by.
    const QVariant almoxarifado = m_lista.CampoLinha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    if (vazio(almoxarifado)) {
        CaixaErro(tr("É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! "));
    } else {
        Q_Enderecamento->Close();
        bindFloat(Q_Enderecamento, QStringLiteral("codigo_almoxarifado"), almoxarifado);
        Q_Enderecamento->Open();
    }

    // Needed this early: the peripheral parameters are looked up by this name, and reabrePallets
    // binds it in the queries for the hooks.
    nome_Terminal = NomeTerminal();

    const QVariant endereco = m_lista.CampoLinha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    if (vazio(endereco)) {
        CaixaErro(tr("É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! "));
    } else {
        id_endereco_almox = endereco.toDouble();
        cbxEnderecamento->SetKeyValue(id_endereco_almox);
        // Finds the warehouse that owns the address and at the same time checks that the address
        // is active. codigo_almox therefore comes from the address and not from the line's
        // CODIGO_ALMOXARIFADO_PRODUCAO, and it is left unchanged when no active row is found.
        TQuery q(kDataBase);
        q.SQL = {
            QStringLiteral("SELECT a.codigo_almoxarifado, e.id_endereco_almoxarifado"),
            QStringLiteral("  FROM kovra_mat.almoxarifado a"),
            QStringLiteral(
                "  JOIN kovra_mat.endereco_almoxarifado e ON e.codigo_almoxarifado = a.codigo_almoxarifado"),
            QStringLiteral(" WHERE e.ativo = 1"),
            QStringLiteral("   AND e.id_endereco_almoxarifado = :id_endereco_almoxarifado"),
        };
        q.ParamByName(QStringLiteral("id_endereco_almoxarifado")).SetAsFloat(id_endereco_almox);
        q.Open();
        if (q.IsEmpty())
            CaixaErro(tr("Endereço do Almoxarifado Inválido"));
        else
            codigo_almox = q.FieldByName(QStringLiteral("codigo_almoxarifado")).AsFloat();
    }

    id_linha_producao = m_lista.CampoLinha(QStringLiteral("ID_LINHA_PRODUCAO")).toDouble();
    // Taken from DataServidor() and not from the terminal's clock, which may be set wrong. It is
    // kept as a day number.
    data_abertura = platform::text::DateTimeToDayNumber(DataServidor());

    // A parameter that is missing converts to 0, so it gets this message just as a zero or
    // negative limit does. The screen stays open afterwards.
    const double limite = m_lista.Parametro(QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO")).toDouble();
    if (limite <= 0) {
        MostraMensagemLinhas(tr("Limite de Peso Mínimo muito baixo (%1) informado nos Parâmetros de "
                                "Produção(Pesagem Quarteio)!\rA abertura de Novas Pesagens pode demorar mais "
                                "tempo com valores baixos.")
                                 .arg(FormatFloat(QStringLiteral("##0.00 %"), limite)),
                             18);
        erro = true;
        SetPesando(false);
    }

    // Entry and exit types are checked separately, so one missing type does not keep the other
    // from being loaded. especie_movimento is read only together with a valid entry type.
    const QVariant entrada = m_lista.Parametro(QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"));
    if (vazio(entrada)) {
        CaixaErro(tr("É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de "
                     "Parâmetros de Produção! "));
    } else {
        tipo_movimento_entrada = entrada.toDouble();
        especie_movimento = m_lista.Parametro(QStringLiteral("ESPECIE_MOV_ENTRADA")).toString();
    }
    const QVariant saida = m_lista.Parametro(QStringLiteral("TIPO_MOV_QUARTEIO_SAIDA"));
    if (vazio(saida))
        CaixaErro(tr("É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de "
                     "Parâmetros de Produção! "));
    else
        tipo_movimento_saida = saida.toDouble();

    // id_layout is set only for a layout that is both chosen and active. A null ATIVO_GANCHEIRA
    // converts to 0 and so counts as inactive.
    const QVariant layout = m_lista.Parametro(QStringLiteral("LAYOUT_GANCHEIRA"));
    if (vazio(layout))
        CaixaErro(tr("É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de "
                     "Produção! "));
    else if (m_lista.Parametro(QStringLiteral("ATIVO_GANCHEIRA")).toDouble() == 0)
        CaixaErro(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()));
    else
        id_layout = layout.toDouble();

    // Called with false because the lists are not to be refreshed yet; reabrePallets opens them at
    // the end, with the parameters of this show.
    LimpaLeituraEtiqueta(false);
    txtOrdemProducao->setText(QString::number(m_lista.IdTabelaPcp()));
    txtTerminal->setText(nome_Terminal);

    const QVariant empresa = m_lista.CampoLinha(QStringLiteral("CODIGO_EMPRESA"));
    // Everything below that touches a device depends on this result: the set-up of m_leitura, the
    // kind of scale connection, the kind of reader and the manual entry box. A null scale item
    // converts to 0.
    parametroPeriferico = CarregaParametrizacaoPeriferico(
        empresa.toInt(), nome_Terminal,
        m_lista.ParametroBalanca(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt());
    m_leitura->Configura(parametroPeriferico, ComDataPacketBalanca);

    // Label buttons need both a label process in the parameters and an active list. With the
    // parameter at 0 they stay hidden whatever Ativa() says.
    const bool etiquetas = (ProcessoEtiqueta || ProcessoEtiquetaProduto) && m_lista.Ativa();
    btnUltimaEtiqueta->setVisible(etiquetas);
    btnSegundaVia->setVisible(etiquetas);
    // isVisible() is true only when the parents are visible too, so this test relies on running
    // from showEvent, after the toolbar has been shown.
    btnImpressora->setVisible(etiquetas || btnEtiquetaPallet->isVisible());

    lblMensagem->show();
    Mensagem(QString());
    LedConfirma->SetActive(false);
    LedConfirma->setEnabled(false);
    Estorno = false;
    PesoMinimoNovaPesagem = 0;
    Nova_Pesagem = true;
    txtProduto->clear();
    btnConfirma->setEnabled(false);
    chkPesagemAuto->setEnabled(false);
    edtTara->setEnabled(false);
    // With the opening caption in place, the first F1 takes the branch that opens weighing. Until
    // then chkPesagemAuto and edtTara stay disabled.
    btnAbrirPesagem->setText(TextoAbrirPesagem());
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    edtManualID->setFocus();
    etiqueta_lida = false;
    SetPesando(false);

    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        abreBalanca();

    // Reader type L means that the label is typed, so the manual box is both ticked and unlocked.
    // setChecked() does not emit clicked(), so the handler is called by hand to bring edtManualID
    // into line.
    const bool digitado = parametroPeriferico.TipoLeitor == QStringLiteral("L");
    chkManual->setEnabled(digitado);
    chkManual->setChecked(digitado);
    chkManualClick();
    abreLeitor();

    F_Impressora->CarregaPorta(objectName(), true);

    Q_ParametroNumeroEtiqueta->Close();
    bindFloat(Q_ParametroNumeroEtiqueta, QStringLiteral("codigo_empresa"), empresa);
    Q_ParametroNumeroEtiqueta->Open();

    reabrePallets();
}

void TF_PesagemGancheiraDetalhe::abreBalanca() {
    if (parametroPeriferico.balancaComunicacao == QStringLiteral("I")) {
        AbrePortaBalanca(ssClientBalanca, parametroPeriferico);
        VerificaConexaoBalanca(ssClientBalanca);
    } else if (parametroPeriferico.balancaComunicacao == QStringLiteral("S")) {
        AbrePortaBalanca(ComPortBalanca, parametroPeriferico);
        DetectaPortaSerial(parametroPeriferico, ComPortBalanca);
    }
}

// Only a serial reader has a port of its own. With type L the label comes through edtManualID.
void TF_PesagemGancheiraDetalhe::abreLeitor() {
    if (parametroPeriferico.TipoLeitor == QStringLiteral("S"))
        AbrePortaLeitor(ComPortLeitor, ComDataPacketLeitor, parametroPeriferico);
}

// Binds company, line, terminal and day in all three queries but opens only two. Q_UltimoPallet
// merely gets its parameters here; btnGancheiraClick opens it when the last hook is needed, so
// this method must have run before F6.
void TF_PesagemGancheiraDetalhe::reabrePallets() {
    const QDate dia = m_lista.DataMovimento();
    for (TQuery* q : {Q_Pallet, Q_PesagemGancheira, Q_UltimoPallet}) {
        q->Close();
        bindFloat(q, QStringLiteral("codigo_empresa"), m_lista.CampoLinha(QStringLiteral("CODIGO_EMPRESA")));
        bindFloat(q, QStringLiteral("linha_producao"),
                  m_lista.CampoLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
        q->ParamByName(QStringLiteral("nome_terminal")).SetAsString(nome_Terminal);
        if (dia.isValid()) {
            q->ParamByName(QStringLiteral("dia_inicio")).SetAsDateTime(dia.startOfDay());
            // The day is passed as two midnights: for 10 March, 10 March 00:00 and 11 March 00:00.
            // This covers times up to the last instant of the day, which an end of 23:59:59 would
            // cut short. Without a valid date both bounds go in as NULL.
            q->ParamByName(QStringLiteral("dia_fim")).SetAsDateTime(dia.addDays(1).startOfDay());
        } else {
            q->ParamByName(QStringLiteral("dia_inicio")).Clear();
            q->ParamByName(QStringLiteral("dia_fim")).Clear();
        }
        // The last hook is looked up without regard to the production order, so the operator can
        // resume one that was started under another order.
        if (q != Q_UltimoPallet)
            q->ParamByName(QStringLiteral("id_tabela_pcp")).SetAsFloat(m_lista.IdTabelaPcp());
    }
    Q_PesagemGancheira->Open();
    Q_Pallet->Open();
}

// Weighing is switched off first, so that no scale text is handled while the ports go down. The
// tests repeat the settings that FormShow used to open the devices; change them on both sides
// together.
void TF_PesagemGancheiraDetalhe::FormClose() {
    SetPesando(false);
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        FechaPorta(ComPortBalanca);
    if (parametroPeriferico.balancaComunicacao == QStringLiteral("I"))
        FechaPorta(ssClientBalanca);
    if (parametroPeriferico.TipoLeitor == QStringLiteral("S"))
        FechaPorta(ComPortLeitor);
    try {
        F_Impressora->GravaPorta(objectName());
    } catch (...) {
        // A port that cannot be stored is chosen again next time.
    }
}

// Closes all three ports without looking at parametroPeriferico, which is not loaded when the
// screen was never shown. After a normal close it runs as a second pass over ports that FormClose
// has already dealt with.
void TF_PesagemGancheiraDetalhe::FormDestroy() {
    SetPesando(false);
    // The ports close with their components; the printer dialog goes with the screen.
    for (QObject* porta : {static_cast<QObject*>(ComPortBalanca), static_cast<QObject*>(ssClientBalanca),
                           static_cast<QObject*>(ComPortLeitor)})
        FechaPorta(porta);
}

// ---------------------------------------------------------------------------------------------
// Keys, F1, F6.

bool TF_PesagemGancheiraDetalhe::FormKeyDown(QWidget* target, QKeyEvent* event) {
    // True means that the key is used up and false lets the focused widget have it. Ctrl is tested
    // only for F2 and F3; the other keys act the same with or without it. QAbstractButton::click()
    // does nothing on a disabled button, so most cases need no check of their own.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A control that is disabled or hidden is passed over, and the focus then stays where the
    // operator is typing.
    const auto foca = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    switch (event->key()) {
    case Qt::Key_F1:
        btnAbrirPesagem->click();
        return true;
    case Qt::Key_F2:
        // The focus moves before the reversal is started. When chkManual can take it, a tare still
        // being edited is first stored by edtTaraExit.
        foca(chkManual);
        if (ctrl)
            btnEstorno->click();
        return true;
    case Qt::Key_F3:
        // Plain F3 already in the product field belongs to the field: it opens the search.
        if (!ctrl && target == edtProduto)
            return false;
        foca(edtProduto);
        if (ctrl)
            btnUltimaEtiqueta->click();
        return true;
    case Qt::Key_F4:
        foca(cbxEnderecamento);
        return true;
    case Qt::Key_F5:
        if (btnConfirma->isEnabled())
            btnConfirma->click();
        return true;
    case Qt::Key_F6:
        btnGancheira->click();
        return true;
    case Qt::Key_F7:
        foca(edtManualID);
        return true;
    case Qt::Key_F8:
        foca(edtTara);
        return true;
    case Qt::Key_F9:
        btnEtiquetaPallet->click();
        return true;
    case Qt::Key_F10:
        btnSegundaViaGarrao->click();
        return true;
    case Qt::Key_F11:
        btnSegundaVia->click();
        return true;
    default:
        return TF_Single_Form5::FormKeyDown(target, event);
    }
}

// Toggles the weighing by the caption on the button. Both branches call SetPesando(false), so a
// new session does not begin with texts left in the queue, and opening does not itself switch
// reading on.
void TF_PesagemGancheiraDetalhe::btnAbrirPesagemClick() {
    if (!btnAbrirPesagem->isEnabled())
        return;
    chkPesagemAuto->setEnabled(true);
    edtTara->setEnabled(true);
    edtManualID->clear();
    edtManualID->setFocus();
    const QList<QLabel*> rotulos{lblPesoBruto, lblTara, lblPesoPeca};
    const QList<QLabel*> valores{txtPesoBruto, txtTara, txtPesoLiquido};
    if (btnAbrirPesagem->text() != TextoAbrirPesagem()) {
        btnAbrirPesagem->setText(TextoAbrirPesagem());
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
        Nova_Pesagem = false;
        SetPesando(false);
        lblPesagemDesativada->setText(tr("Pesagem Desativada"));
        // The cover is measured at each closing because the panel may have been resized: a panel
        // of 400 x 90 gets a cover of 396 x 86 placed at 2, 2. raise() then puts it above the
        // labels.
        lblPesagemDesativada->setGeometry(2, 2, pnlPeso->width() - 4, pnlPeso->height() - 4);
        lblPesagemDesativada->show();
        lblPesagemDesativada->raise();
        for (QLabel* l : rotulos + valores)
            l->clear();
    } else {
        btnAbrirPesagem->setText(TextoEncerrarPesagem());
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        Nova_Pesagem = true;
        SetPesando(false);
        lblPesagemDesativada->clear();
        lblPesagemDesativada->hide();
        lblPesoBruto->setText(tr("Peso Bruto"));
        lblTara->setText(tr("Tara Gancheira"));
        lblPesoPeca->setText(tr("Peso Peça"));
        // A zero that converts, not just decoration: btnGancheiraClick reads txtPesoLiquido, and
        // it is the empty text left by closing the weighing that keeps F6 from starting a hook.
        for (QLabel* l : valores)
            l->setText(QStringLiteral("0.000"));
    }
    chkManualClick();
}

// Decides between a new hook and the last one by comparing the weight on display with the stored
// weight of the last hook. Without a match a new hook starts at once; with a match the operator is
// asked.
void TF_PesagemGancheiraDetalhe::btnGancheiraClick() {
    if (edtManualID->isEnabled() && edtManualID->isVisible())
        edtManualID->setFocus();
    // Runs before the weight is converted and before the question, so the product and the label
    // data are cleared even when the operator answers No.
    HabilitaEntradaPesagem(true);

    // Opened anew at each press, because pieces weighed since the last time change the weight and
    // the count of the last hook. The parameters are still those bound by reabrePallets.
    Q_UltimoPallet->Close();
    Q_UltimoPallet->Open();
    Q_UltimoPallet->First();

    // A closed weighing shows no weight: the text does not convert and nothing starts.
    const double w = platform::text::StrToFloat(txtPesoLiquido->text());
    const double p = Q_UltimoPallet->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat();
    // The last hook is still on the scale when the scale shows its weight, give or take 0.1 kg.
    // Compared in grams: a tenth of a kilogram is not exact in binary.
    const auto gramas = [](double kg) { return qRound64(kg * 1000.0); };
    // With 85.4 on the scale the stored weight may lie from 85300 to 85500 g: 85.3 gives 85300 and
    // matches, 85.2 gives 85200 and does not. The first two tests keep an empty scale, or a day
    // without hooks, from matching a weight of 0.
    const bool continua = !Q_UltimoPallet->IsEmpty() && w > double(PesoMinimoNovaPesagem) &&
                          gramas(p) >= gramas(w) - 100 && gramas(p) <= gramas(w) + 100;
    if (!continua) {
        // The number is drawn from the sequence at the press, so a hook that is started and then
        // left without pieces still uses one up.
        id_pallet = ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_PALLET"));
        // QString::number on a double keeps six significant digits, so hook 1234567 would show as
        // 1.23457e+06. Going through qint64 prints the whole number.
        lblPallet->setText(QString::number(qint64(id_pallet)));
        lblContador->setText(QStringLiteral("0"));
        IniciandoNovoPallet = true;
        pesandoNovoPallet = true;
        Estorno = false;
        pesoGancheiraOLD = 0;
        // Puts back the tare the operator last entered, so that it need not be typed for each
        // hook. Zero means that none was entered, and the field is left as it is.
        if (valor_tara > 0)
            edtTara->SetValue(valor_tara);
        return;
    }
    const int resposta =
        platform::ui::showMessage(platform::ui::MessageKind::Confirmation, windowTitle(),
                                  tr("Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?"),
                                  platform::ui::mbYes | platform::ui::mbNo);
    // Any answer but Yes leaves id_pallet, the counter and the flags untouched, so the hook chosen
    // before remains the current one.
    if (resposta != platform::ui::mrYes)
        return;
    id_pallet = Q_UltimoPallet->FieldByName(QStringLiteral("ID_PALLET")).AsFloat();
    lblPallet->setText(QString::number(qint64(id_pallet)));
    lblContador->setText(
        QString::number(qint64(Q_UltimoPallet->FieldByName(QStringLiteral("QTD_PECAS")).AsFloat())));
    IniciandoNovoPallet = false;
    pesandoNovoPallet = false;
    Estorno = false;
    // The load already on the scale is taken as the starting point: a tare of 12.5 and a displayed
    // weight of 85.4 give 97.9. A new hook starts from 0 instead.
    pesoGancheiraOLD = edtTara->Value() + w;
}

// ---------------------------------------------------------------------------------------------
// State.

bool TF_PesagemGancheiraDetalhe::Pesando() const {
    return m_leitura->Pesando();
}

// Change the state through this method and not on m_leitura directly: stopping also has to drop
// what waits in m_fila, or old texts would be handled once weighing resumes. Starting leaves the
// queue alone.
void TF_PesagemGancheiraDetalhe::SetPesando(bool pesando) {
    m_leitura->SetPesando(pesando);
    if (!pesando)
        m_fila.Limpa();
}

void TF_PesagemGancheiraDetalhe::AjustaSeparadores() {
    TLeituraBalanca::AjustaSeparadores();
}

// The two directions are not mirror images. Enabling also clears the product and closes its query
// and the label data, ready for a new entry; disabling only locks the fields and keeps what they
// show.
void TF_PesagemGancheiraDetalhe::HabilitaEntradaPesagem(bool habilita) {
    const QColor fundo = habilita ? QColor(Qt::white) : palette().color(QPalette::Button);
    cbxEnderecamento->setEnabled(habilita);
    // Read-only and not disabled, so a locked product field can still take the focus and have its
    // text selected.
    edtProduto->setReadOnly(!habilita);
    edtTara->setEnabled(habilita);
    for (QWidget* w : {static_cast<QWidget*>(cbxEnderecamento), static_cast<QWidget*>(edtProduto),
                       static_cast<QWidget*>(edtTara)})
        corDeFundo(w, fundo);
    if (habilita) {
        edtProduto->setEnabled(true);
        edtProduto->clear();
        txtProduto->clear();
        btnProduto->setEnabled(true);
        Q_Produto->Close();
        Q_DadosEtiqueta->Close();
    } else {
        btnProduto->setEnabled(false);
    }
}

// Forgets the carcass read last, so that the next weighing cannot be booked against it, and locks
// btnConfirma, which makes F5 do nothing until the button is enabled again. refresh reloads the
// grid as well.
void TF_PesagemGancheiraDetalhe::LimpaLeituraEtiqueta(bool refresh) {
    if (refresh)
        AtualizaGrid();
    id_carcaca_pesagem = 0;
    id_registro_abate = 0;
    banda = 0;
    tipo_peca = 0;
    historico_estoque.clear();
    // An invalid QVariant is what nulo reports as missing; a default date would look like a real
    // slaughter date.
    data_abate = QVariant();
    AjustaSeparadores();
    // The cursor goes back to the label field only where labels are typed. With another reader
    // type the focus stays where the operator left it.
    if (edtManualID->isVisible() && edtManualID->isEnabled() && !edtManualID->isReadOnly() &&
        parametroPeriferico.TipoLeitor == QStringLiteral("L"))
        edtManualID->setFocus();
    Q_DadosEtiqueta->Close();
    erro = false;
    LedConfirma->SetActive(false);
    btnConfirma->setEnabled(false);
}

// Rereads both levels with the parameters already bound. When the detail query is not open there
// is nothing to refresh, so the call is harmless before reabrePallets has run.
void TF_PesagemGancheiraDetalhe::AtualizaGrid() {
    if (!Q_PesagemGancheira->Active())
        return;
    Q_PesagemGancheira->Close();
    Q_PesagemGancheira->Open();

    // Closing the query loses the current row, so the hook in focus is noted first and located
    // again afterwards. Here 0 stands for no row, and a hook that has disappeared leaves the
    // cursor where Open() put it.
    const QVariant focado =
        Q_Pallet->Active() ? Q_Pallet->FieldByName(QStringLiteral("ID_PALLET")).Value() : QVariant();
    const double idFocado = nulo(focado) ? 0 : focado.toDouble();
    Q_Pallet->Close();
    Q_Pallet->Open();
    if (idFocado != 0)
        Q_Pallet->Locate(QStringLiteral("ID_PALLET"), idFocado);

    // Comes last because it reads the first row of Q_PesagemGancheira, which has just been
    // reopened.
    AtualizaControlePeca();
}

// Takes the first weighing in the list as the sample: its order decides whether piece control
// applies, and its item and product select the counters. The cursor of Q_PesagemGancheira is left
// on that row.
void TF_PesagemGancheiraDetalhe::AtualizaControlePeca() {
    try {
        Q_PesagemGancheira->First();
        // With no weighing, or with a first row whose OPERACAO is not P, the previous answer is
        // kept; after FormShow that is false.
        if (!Q_PesagemGancheira->IsEmpty() &&
            Q_PesagemGancheira->FieldByName(QStringLiteral("OPERACAO")).AsString() == QStringLiteral("P"))
            utilizaControlePC = weighing::produto::UtilizaControlePeca(
                Q_PesagemGancheira->FieldByName(QStringLiteral("ID_ORDEM_VENDA")).Value(), m_lista);
    } catch (const std::exception&) {
        // If the check fails the box is hidden, which is better than showing counters that may not
        // apply.
        utilizaControlePC = false;
    }

    gbRastreabilidadePc->setVisible(utilizaControlePC);
    if (!utilizaControlePC)
        return;
    try {
        weighing::produto::AbreRastreabilidade(
            *Q_Rastreabilidade, Q_PesagemGancheira->FieldByName(QStringLiteral("ID_ITEM_TABELA_PCP")).Value(),
            Q_PesagemGancheira->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString());
    } catch (const std::exception&) {
        // The counters are a help to the operator; a failure leaves them empty.
    }
}

// While a reversal is under way its message stays on the screen. Otherwise the prompt for the next
// piece appears only if weighing is on and no error is pending, and in the remaining cases the
// line is blanked.
void TF_PesagemGancheiraDetalhe::tmMensagemTimer() {
    if (!Estorno)
        Mensagem(Pesando() && !erro ? tr("Aguardando Pesagem Produto...") : QString());
    tmMensagem->stop();
}

void TF_PesagemGancheiraDetalhe::cbxEnderecamentoCloseUp() {
    if (edtProduto->isEnabled() && edtProduto->isVisible())
        edtProduto->setFocus();
}

// Stored when the operator leaves the field and not at each keystroke, so a half-typed tare is not
// kept. btnGancheiraClick gives this value to the next new hook.
void TF_PesagemGancheiraDetalhe::edtTaraExit() {
    valor_tara = edtTara->Value();
}

void TF_PesagemGancheiraDetalhe::Mensagem(const QString& texto) {
    lblMensagem->setText(texto);
}

// Turns the three-button dialog into a plain notice by hiding two buttons, in a font size the
// caller chooses so it can be read from a distance. It blocks until it is closed, and the
// unique_ptr then frees it at once instead of leaving it to its parent.
void TF_PesagemGancheiraDetalhe::CaixaMensagem(const QString& texto, int fonte) {
    auto m = std::make_unique<TF_Mensagem>(this);
    m->Panel1->SetCaption(texto);
    QFont f = m->Panel1->font();
    f.setPointSize(fonte);
    m->Panel1->setFont(f);
    m->SpeedButton2->hide();
    m->SpeedButton3->hide();
    m->SpeedButton1->show();
    m->ShowModal();
}

void TF_PesagemGancheiraDetalhe::CaixaErro(const QString& texto) {
    platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(), texto);
}

void TF_PesagemGancheiraDetalhe::SomOK() {
    try {
        platform::ui::SoundService::PlayFile(kPlayerOK);
    } catch (...) {
        // A sound that cannot play is not worth stopping a weighing for.
    }
}
