/*
 * Builds and runs a weighing screen for pieces hung on a hook: its controls, its start-up from the
 * production line's parameters, its keys and its closing. The constructor creates the scale
 * parser, the queries, the controls and the connections in that order, and the first show loads
 * the parameters and opens the devices. From then on F1 switches between an open and a closed
 * weighing, and F6, the hook box and the opening itself each start a new pallet number. Scale
 * texts come from the serial packet or the socket through m_leitura into LeituraGenerica, and
 * SetPesando decides whether they count. Two separate locks guard the entry fields: read-only
 * follows the open weighing, enabled follows the order being active. Closing turns weighing off
 * first, then closes the ports and stores the printer port.
 */
#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"

#include "weighing/IListaPesagem.h"

#include "forms/NumEdit.h"
#include "forms/U_Mensagem.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/db/Database.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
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
const QString kPlayerOK = QStringLiteral("c:\\work\\ok.wav");

// True for a variant that holds no value at all; an empty string or a 0 is still a value here.
bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Stricter than nulo: text made of blanks also counts as missing, so a parameter stored as "  "
// gets the same message as one never filled in.
bool vazio(const QVariant& v) {
    return nulo(v) || v.toString().trimmed().isEmpty();
}

void bindFloat(TQuery* q, const QString& nome, const QVariant& v) {
    if (nulo(v))
        q->ParamByName(nome).Clear();
    else
        q->ParamByName(nome).SetAsFloat(v.toDouble());
}

// Takes the font by value and hands back the changed copy, so the family and the other attributes
// of the widget's own font are kept.
QFont negrito(QFont f, int pontos) {
    f.setBold(true);
    f.setPointSize(pontos);
    return f;
}

// Colours through the WindowText and Window roles, the ones labels and plain widgets use. A child
// widget does not fill its own background by default, so without setAutoFillBackground the second
// colour would not show.
void cores(QWidget* w, const QColor& frente, const QColor& fundo) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, frente);
    p.setColor(QPalette::Window, fundo);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Sets the Base role, the one entry fields paint their background with; the Window role used by
// cores would not change them.
void corDeFundo(QWidget* w, const QColor& fundo) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, fundo);
    w->setPalette(p);
}

// An empty format leaves DisplayFormat empty, as for the text columns; the weight and date columns
// pass one.
platform::ui::TDBGridColumn coluna(const QString& campo, const QString& titulo, const QString& formato = {}) {
    platform::ui::TDBGridColumn c;
    c.FieldName = campo;
    c.Caption = titulo;
    c.DisplayFormat = formato;
    return c;
}

// The button takes no focus, so clicking it does not pull the focus out of the field it searches
// for.
QToolButton* botaoBusca(const QString& nome, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------

TF_PesagemGancheiraDetalheCorteMenor::TF_PesagemGancheiraDetalheCorteMenor(IListaPesagem& lista,
                                                                           QWidget* parent)
    : TF_Single_Form5(parent), m_lista(lista) {
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalheCorteMenor"));
    setWindowTitle(tr("Detalhes da Pesagem Gancheira Corte Menor"));
    // Wide enough for the longest toolbar caption ("Ctrl+F3-Última Etiqueta").
    m_buttonSize = QSize(146, 40);

    // Comes first because conecta connects to its signals, and SetPesando and Pesando use it
    // without testing the pointer.
    m_leitura = new TLeituraBalanca(objBalanca, this);
    // Must run before criaControles, which hands Q_Enderecamento, Q_Rastreabilidade, Q_Pallet and
    // Q_PesagemGancheira to the controls as their data sources.
    criaConsultas();
    criaControles();
    conecta();
    CriaProduto();
    // Inside a constructor a virtual call stops at this class, so an override of FormCreate in a
    // derived class would not run from here.
    runGuarded([this] { FormCreate(); });
}

TF_PesagemGancheiraDetalheCorteMenor::~TF_PesagemGancheiraDetalheCorteMenor() {
    // An exception leaving a destructor ends the program, so the clean-up goes through runGuarded
    // instead of being called directly.
    runGuarded([this] { FormDestroy(); });
}

// Creates widgets and devices and lays them out from top to bottom: order and product, weights and
// confirmation, message bar, grid. No port is opened here; FormShow does that once the terminal's
// settings are known.
void TF_PesagemGancheiraDetalheCorteMenor::criaControles() {
    // Toolbar.
    btnAbrirPesagem = AddToolButton(QStringLiteral("btnAbrirPesagem"), tr("F1-&Abrir Pesagem"),
                                    tr("Inicia Leitura de Pesos da Balança"));
    btnEstorno =
        AddToolButton(QStringLiteral("btnEstorno"), tr("Ctrl+F2-&E&storno"), tr("Estorna última Pesagem"));
    btnEtiquetaPallet = AddToolButton(QStringLiteral("btnEtiquetaPallet"), tr("F9-&Etiqueta Pallet"),
                                      tr("Imprimir Etiqueta Pallet"));
    btnUltimaEtiqueta = AddToolButton(QStringLiteral("btnUltimaEtiqueta"), tr("Ctrl+F3-&Última Etiqueta"),
                                      tr("Imprimir Ultima Etiqueta"));
    btnSegundaViaGarrao = AddToolButton(QStringLiteral("btnSegundaViaGarrao"), tr("F10-2ª Via Etiq.&Garrão"),
                                        tr("2ª Via Etiq. Garrão"));
    btnSegundaVia = AddToolButton(QStringLiteral("btnSegundaVia"), tr("F11-2ª &Via Etiq.Estoque"),
                                  tr("2ª Via Etiq. Estoque"));
    btnImpressora =
        AddToolButton(QStringLiteral("btnImpressora"), tr("&Impressora"), tr("Configurar Porta Impressora"));

    auto* raiz = new QVBoxLayout(ClientArea);
    raiz->setContentsMargins(6, 6, 6, 6);

    // The weighing: order, address, product, piece control.
    grpPesagem = new QGroupBox(tr("Pesagem"), ClientArea);
    grpPesagem->setObjectName(QStringLiteral("grpPesagem"));
    auto* gp = new QGridLayout(grpPesagem);

    auto* lblOrdem = new QLabel(tr("Ordem Produção <F2>:"), grpPesagem);
    edtOrdemProducao = new QLineEdit(grpPesagem);
    edtOrdemProducao->setObjectName(QStringLiteral("edtOrdemProducao"));
    edtOrdemProducao->setFont(negrito(edtOrdemProducao->font(), 12));
    btnOrdemProducao = botaoBusca(QStringLiteral("btnOrdemProducao"), grpPesagem);
    lblOrdem->setBuddy(edtOrdemProducao);

    auto* lblEnd = new QLabel(tr("&Endereçamento <F4>:"), grpPesagem);
    cbxEnderecamento = new TDBLookupComboBox(grpPesagem);
    cbxEnderecamento->setObjectName(QStringLiteral("cbxEnderecamento"));
    // Lists the addresses but stores their ID_ENDERECO_ALMOXARIFADO, the key FormShow sets from
    // the line's record.
    cbxEnderecamento->SetListSource(Q_Enderecamento);
    cbxEnderecamento->SetKeyField(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    cbxEnderecamento->SetListField(QStringLiteral("DESCRICAO"));
    lblEnd->setBuddy(cbxEnderecamento);

    auto* lblProd = new QLabel(tr("Produto <F3>:"), grpPesagem);
    edtProduto = new QLineEdit(grpPesagem);
    edtProduto->setObjectName(QStringLiteral("edtProduto"));
    edtProduto->setFont(negrito(edtProduto->font(), 12));
    btnProduto = botaoBusca(QStringLiteral("btnProduto"), grpPesagem);
    lblProd->setBuddy(edtProduto);

    gp->addWidget(lblOrdem, 0, 0);
    gp->addWidget(edtOrdemProducao, 0, 1);
    gp->addWidget(btnOrdemProducao, 0, 2);
    gp->addWidget(lblEnd, 1, 0);
    gp->addWidget(cbxEnderecamento, 1, 1, 1, 2);
    gp->addWidget(lblProd, 2, 0);
    gp->addWidget(edtProduto, 2, 1);
    gp->addWidget(btnProduto, 2, 2);

    gbRastreabilidadePc = new QGroupBox(tr("Rastreabilidade Peças"), grpPesagem);
    gbRastreabilidadePc->setObjectName(QStringLiteral("gbRastreabilidadePc"));
    auto* gr = new QGridLayout(gbRastreabilidadePc);
    // These two lists are paired by position: index 1 puts "Restante" above
    // QUANTIDADE_PC_RESTANTE. The loop counts by rotulos, so a caption added without its field
    // would read past the end of campos.
    const QStringList rotulos{tr("Produzidas"), tr("Restante"), tr("Peças Totais"), tr("Produzidas Grupo")};
    const QStringList campos{
        QStringLiteral("QUANTIDADE_PC_SAIDA_PRODUTO"), QStringLiteral("QUANTIDADE_PC_RESTANTE"),
        QStringLiteral("QUANTIDADE_PC_ENTRADA_CONV"), QStringLiteral("QUANTIDADE_PC_SAIDA_GRUPO")};
    for (int i = 0; i < rotulos.size(); ++i) {
        gr->addWidget(new QLabel(rotulos[i], gbRastreabilidadePc), 0, i, Qt::AlignCenter);
        auto* t = new TDBText(gbRastreabilidadePc);
        // The object name is built from the field, for example txtQUANTIDADE_PC_RESTANTE, so
        // renaming a field here also renames the widget.
        t->setObjectName(QStringLiteral("txt") + campos[i]);
        t->SetDataSource(Q_Rastreabilidade);
        t->SetDataField(campos[i]);
        t->setFont(negrito(t->font(), 12));
        t->setAlignment(Qt::AlignCenter);
        gr->addWidget(t, 1, i);
    }
    // Starts hidden; btnAbrirPesagemClick ends with AtualizaControlePecas on opening and on
    // closing.
    gbRastreabilidadePc->hide();
    // Takes column 3 beside the three entry rows, 0 to 2; the product name then spans all four
    // columns in row 3.
    gp->addWidget(gbRastreabilidadePc, 0, 3, 3, 1);
    gp->setColumnStretch(1, 1);
    gp->setColumnStretch(3, 1);

    txtProduto = new QLabel(grpPesagem);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setAlignment(Qt::AlignCenter);
    txtProduto->setFont(negrito(txtProduto->font(), 18));
    gp->addWidget(txtProduto, 3, 0, 1, 4);
    raiz->addWidget(grpPesagem);

    // Weights, tare, Confirm and the hook controls.
    auto* linhaPeso = new QHBoxLayout;
    raiz->addLayout(linhaPeso);

    auto* colModo = new QVBoxLayout;
    chkPesagemAuto = new QCheckBox(tr("Pesagem Automática"), ClientArea);
    chkPesagemAuto->setObjectName(QStringLiteral("chkPesagemAuto"));
    chkGancheira = new QCheckBox(tr("Gancheira"), ClientArea);
    chkGancheira->setObjectName(QStringLiteral("chkGancheira"));
    // The screen starts in hook mode. setChecked does not emit clicked, the signal conecta listens
    // to, so FormShow calls chkGancheiraClick itself.
    chkGancheira->setChecked(true);
    btnGancheira = new QPushButton(tr("<F6> - &Iniciar Nova Pesagem"), ClientArea);
    btnGancheira->setObjectName(QStringLiteral("btnGancheira"));
    btnGancheira->setMinimumHeight(44);
    btnGancheira->setFont(negrito(btnGancheira->font(), 11));
    colModo->addWidget(chkPesagemAuto);
    colModo->addWidget(chkGancheira);
    colModo->addWidget(btnGancheira);
    colModo->addStretch(1);
    linhaPeso->addLayout(colModo);

    pnlPeso = new QWidget(ClientArea);
    pnlPeso->setObjectName(QStringLiteral("pnlPeso"));
    cores(pnlPeso, Qt::green, Qt::black);
    pnlPeso->setMinimumHeight(100);
    auto* gpeso = new QGridLayout(pnlPeso);
    // The first two parameters are references to the member pointers, so one call both creates the
    // caption and its value and stores them in the class. The caption goes to row 0 and the value
    // to row 1 of the given column.
    const auto peso = [&](QLabel*& rotulo, QLabel*& valor, const QString& nomeRotulo, const QString& titulo,
                          const QString& nome, int col) {
        rotulo = new QLabel(titulo, pnlPeso);
        rotulo->setObjectName(nomeRotulo);
        valor = new QLabel(pnlPeso);
        valor->setObjectName(nome);
        // The labels sit on the black panel but carry their own palette, so both get the same
        // green on black.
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
    peso(lblPesoLiquido, txtPesoLiquido, QStringLiteral("lblPesoLiquido"), tr("Peso Peça"),
         QStringLiteral("txtPesoLiquido"), 2);
    // Kept out of the grid layout on purpose of its use: it has to cover all three weights at
    // once, so btnAbrirPesagemClick gives it its size and raises it when weighing closes.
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
    // Three decimals, the same precision as the "0.000" the weight labels show when a weighing
    // opens.
    edtTara->SetDecimals(3);
    edtTara->SetShowSeparator(true);
    edtTara->SetValue(0);
    lblTaraEdit->setBuddy(edtTara);
    colTara->addWidget(lblTaraEdit);
    colTara->addWidget(edtTara);
    auto* linhaConfirma = new QHBoxLayout;
    btnConfirma = new QPushButton(tr("  <F5> - &Confirma"), ClientArea);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setMinimumHeight(40);
    btnConfirma->setFont(negrito(btnConfirma->font(), 11));
    LedConfirma = new TLed(ClientArea);
    LedConfirma->setObjectName(QStringLiteral("LedConfirma"));
    linhaConfirma->addWidget(btnConfirma, 1);
    linhaConfirma->addWidget(LedConfirma);
    colTara->addLayout(linhaConfirma);
    colTara->addStretch(1);
    linhaPeso->addLayout(colTara);

    lblMensagem = new QLabel(ClientArea);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setMinimumHeight(34);
    cores(lblMensagem, Qt::yellow, Qt::black);
    lblMensagem->setFont(negrito(lblMensagem->font(), 14));
    raiz->addWidget(lblMensagem);

    // The day's pallets of the line and order, and under each its labels.
    grdPesagem = new TDBGrid(ClientArea);
    grdPesagem->setObjectName(QStringLiteral("grdPesagem"));
    // The grid only displays; its rows change when the queries behind it are opened again.
    grdPesagem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesagem->SetDataSource(Q_Pallet);
    grdPesagem->SetColumns(
        {coluna(QStringLiteral("ID_PALLET"), tr("Pallet")), coluna(QStringLiteral("QTD_PECAS"), tr("Peças")),
         coluna(QStringLiteral("PESO_LIQUIDO"), tr("Peso Líquido"), QStringLiteral("##,###,##0.0"))});
    // The footer adds up pieces and net weight over the pallet rows, not over the label rows below
    // them.
    grdPesagem->SetFooterSummary(QStringLiteral("QTD_PECAS"), platform::ui::FooterKind::Sum);
    grdPesagem->SetFooterSummary(QStringLiteral("PESO_LIQUIDO"), platform::ui::FooterKind::Sum,
                                 QStringLiteral("##,###,##0.0"));
    // The second level takes its rows from Q_PesagemGancheira and ties ID_PALLET of the pallet row
    // to PALLET of the label row. Both queries must keep those column names for the levels to
    // match.
    grdPesagem->SetDetailLevel(Q_PesagemGancheira, QStringLiteral("ID_PALLET"), QStringLiteral("PALLET"),
                               {coluna(QStringLiteral("HORA"), tr("Hora")),
                                coluna(QStringLiteral("ETIQUETA"), tr("Etiqueta")),
                                coluna(QStringLiteral("CODIGO_PRODUTO"), tr("Produto")),
                                coluna(QStringLiteral("DESCRICAO"), tr("Descrição")),
                                coluna(QStringLiteral("PESO"), tr("Peso"), QStringLiteral("##,###,##0.0")),
                                coluna(QStringLiteral("PECAS"), tr("Peças")),
                                coluna(QStringLiteral("DATA_IMPRESSAO"), tr("Data Impressão"),
                                       QStringLiteral("dd/mm/yyyy hh:nn:ss"))});
    raiz->addWidget(grdPesagem, 1);

    // Devices.
    auto& fabrica = platform::io::TDeviceFactory::instance();
    // Ports, packets and socket all come from the factory and get this screen as their parent;
    // they are created closed and later opened according to parametroPeriferico.
    ComPortBalanca = fabrica.CreateComPort(this);
    ComPortBalanca->setObjectName(QStringLiteral("ComPortBalanca"));
    ComDataPacketBalanca = fabrica.CreateComDataPacket(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    ComDataPacketBalanca->SetComPort(ComPortBalanca);
    // Set for the scale's packets and not for the reader's: the scale text keeps its start and
    // stop strings when it is handed on to the parser.
    ComDataPacketBalanca->SetIncludeStrings(true);
    ssClientBalanca = fabrica.CreateClientSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    ComPortLeitor = fabrica.CreateComPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = fabrica.CreateComDataPacket(this);
    ComDataPacketLeitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);

    resize(1200, 760);
}

// Must run after criaControles, since it uses the widgets and devices. The handlers are wrapped in
// guarded, and the keys that call click() in FormKeyDown reach them through these same
// connections.
void TF_PesagemGancheiraDetalheCorteMenor::conecta() {
    using F = TF_PesagemGancheiraDetalheCorteMenor;
    connect(btnAbrirPesagem, &QToolButton::clicked, this, guarded(this, &F::btnAbrirPesagemClick));
    connect(btnEstorno, &QToolButton::clicked, this, guarded(this, &F::btnEstornoClick));
    connect(btnEtiquetaPallet, &QToolButton::clicked, this, guarded(this, &F::btnEtiquetaPalletClick));
    connect(btnUltimaEtiqueta, &QToolButton::clicked, this, guarded(this, &F::btnUltimaEtiquetaClick));
    connect(btnSegundaViaGarrao, &QToolButton::clicked, this, guarded(this, &F::btnSegundaViaGarraoClick));
    connect(btnSegundaVia, &QToolButton::clicked, this, guarded(this, &F::btnSegundaViaClick));
    connect(btnImpressora, &QToolButton::clicked, this, guarded(this, &F::btnImpressoraClick));
    connect(btnGancheira, &QPushButton::clicked, this, guarded(this, &F::btnGancheiraClick));
    // Listens to clicked and not to toggled, so setChecked from code does not start a new pallet;
    // a click by the operator does.
    connect(chkGancheira, &QCheckBox::clicked, this, guarded(this, &F::chkGancheiraClick));
    connect(btnConfirma, &QPushButton::clicked, this, guarded(this, &F::btnConfirmaClick));
    connect(ComDataPacketLeitor, &platform::io::TComDataPacket::Packet, this,
            guarded(this, &F::ComDataPacketLeitorPacket));
    // Typing in the product field stops the weighing until a product is accepted.
    edtProduto->installEventFilter(this);

    // Scale texts reach the cycle one at a time, in the order they arrived.
    m_leitura->ConectaPacote(ComDataPacketBalanca);
    // Serial packets and socket texts are both connected, whichever the terminal uses. abreBalanca
    // opens one of the two at most, so the other stays silent, and both end in the same
    // TextoBalanca signal.
    m_leitura->ConectaSocket(ssClientBalanca);
    connect(m_leitura, &TLeituraBalanca::TextoBalanca, this, guarded(this, &F::LeituraGenerica));
}

// Watches the product field's key presses and passes them on, so the typed character still reaches
// the field. While the field is read-only, keys cannot change the product and the weighing is left
// as it is.
bool TF_PesagemGancheiraDetalheCorteMenor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtProduto && event->type() == QEvent::KeyPress && !edtProduto->isReadOnly()) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // A key counts as an edit when it carries text: a digit or Backspace does, an arrow key
        // does not. Enter, Tab and Esc carry text too but do not edit the field, so they are
        // excluded by name.
        const bool edita = !k->text().isEmpty() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter &&
                           k->key() != Qt::Key_Tab && k->key() != Qt::Key_Escape;
        if (edita)
            SetPesando(false);
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Creation, show, close.

void TF_PesagemGancheiraDetalheCorteMenor::FormCreate() {
    // The base class sets itself up first; the settings and the printer dialog of this screen are
    // added after it.
    TF_Single_Form5::FormCreate();
    AjustaSeparadores();
    // Created here so that it exists for both users: FormShow loads the stored port into it and
    // FormClose stores the port from it. As a child of the screen it is deleted with it.
    F_Impressora = new TF_PesagemGancheiraImpressora(this);
    F_Impressora->hide();
}

void TF_PesagemGancheiraDetalheCorteMenor::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    // Qt also sends a show event when a minimized window is restored. The flag keeps such an event
    // from loading the parameters again, reopening the ports and taking another pallet number.
    if (m_mostrado)
        return;
    // Set before FormShow runs, because message boxes opened in there process events and a further
    // show event must find the flag already up.
    m_mostrado = true;
    m_fechado = false;
    runGuarded([this] { FormShow(); });
}

void TF_PesagemGancheiraDetalheCorteMenor::done(int r) {
    // The flag is set before FormClose is called, so a second done(), even one arriving while the
    // first is still closing, does not close the ports or store the printer port again.
    if (!m_fechado) {
        m_fechado = true;
        runGuarded([this] { FormClose(); });
    }
    TF_Single_Form5::done(r);
}

// Loads the line's settings, puts the screen in its closed state, then opens the devices and
// grids. A missing setting is told to the operator and the rest of the set-up still runs, so the
// variable it feeds keeps the value it had.
void TF_PesagemGancheiraDetalheCorteMenor::FormShow() {
    utilizaControlePC = false;
    ProcessoEtiqueta = true;

    // The address list depends on this warehouse code: without one the query stays closed and the
    // combo has no rows.
    const QVariant almoxarifado = m_lista.CampoLinha(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
    if (vazio(almoxarifado)) {
        CaixaErro(tr("É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! "));
    } else {
        Q_Enderecamento->Close();
        bindFloat(Q_Enderecamento, QStringLiteral("codigo_almoxarifado"), almoxarifado);
        Q_Enderecamento->Open();
    }

    const QVariant endereco = m_lista.CampoLinha(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
    if (vazio(endereco)) {
        CaixaErro(tr("É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! "));
    } else {
        // The id is taken from the line before it is checked. The query below then looks for it
        // among active addresses and is the source of codigo_almox; with no row found,
        // codigo_almox is not changed.
        id_endereco_almox = endereco.toDouble();
        // Set after Q_Enderecamento has been opened, so the key can find its description in the
        // list.
        cbxEnderecamento->SetKeyValue(id_endereco_almox);
        TQuery q(kDataBase);
        q.SQL = {
            QStringLiteral("SELECT /*PRG#7794*/ e.codigo_almoxarifado, e.id_endereco_almoxarifado"),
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
    data_movimento = m_lista.DataMovimento();

    const double limite = m_lista.Parametro(QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO")).toDouble();
    if (limite <= 0) {
        MostraMensagemLinhas(tr("Limite de Peso Mínimo muito baixo (%1) informado nos Parâmetros de "
                                "Produção(Pesagem Quarteio)!\rA abertura de Novas Pesagens pode demorar "
                                "mais tempo com valores baixos.")
                                 .arg(FormatFloat(QStringLiteral("##0.00 %"), limite)),
                             18);
        erro = true;
        SetPesando(false);
    }

    const QVariant entrada = m_lista.Parametro(QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"));
    if (vazio(entrada)) {
        CaixaErro(tr("É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro "
                     "de Parâmetros de Produção! "));
    } else {
        // The movement type and its kind are read together; when the type is missing,
        // especie_movimento is not read either.
        tipo_movimento_entrada = entrada.toDouble();
        especie_movimento = m_lista.Parametro(QStringLiteral("ESPECIE_MOV_ENTRADA")).toString();
    }
    const QVariant saida = m_lista.Parametro(QStringLiteral("TIPO_MOV_QUARTEIO_SAIDA"));
    if (vazio(saida))
        CaixaErro(tr("É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de "
                     "Parâmetros de Produção! "));
    else
        tipo_movimento_saida = saida.toDouble();

    // Three outcomes: no layout, a layout whose ATIVO_GANCHEIRA is 0 or empty, and an active one.
    // Only the last sets id_layout; the inactive case names the layout number in its message.
    const QVariant layout = m_lista.Parametro(QStringLiteral("LAYOUT_GANCHEIRA"));
    if (vazio(layout))
        CaixaErro(tr("É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de "
                     "Parâmetros de Produção! "));
    else if (m_lista.Parametro(QStringLiteral("ATIVO_GANCHEIRA")).toDouble() != 0)
        id_layout = layout.toDouble();
    else
        CaixaErro(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()));

    // Shows the order the list was opened on. Setting the text from code sends no key press, so it
    // has no effect on the weighing.
    edtOrdemProducao->setText(QString::number(m_lista.IdTabelaPcp()));
    LimpaPesagem();

    nomeTerminal = NomeTerminal();
    const QVariant empresa = m_lista.CampoLinha(QStringLiteral("CODIGO_EMPRESA"));
    // The device settings are looked up by company, terminal name and scale item, so nomeTerminal
    // has to be set first. Everything below that opens a port reads this structure.
    parametroPeriferico = CarregaParametrizacaoPeriferico(
        empresa.toInt(), nomeTerminal,
        m_lista.ParametroBalanca(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt());
    // The parser and the packet component get their settings before abreBalanca opens the port, so
    // the first text that arrives is already read with them.
    m_leitura->Configura(parametroPeriferico, ComDataPacketBalanca);

    // The visibility decided here has further effects: Ctrl+F3 tests btnUltimaEtiqueta, and the
    // printer dialog at the end of this method opens by itself when btnImpressora is visible.
    const bool etiquetas = ProcessoEtiqueta && m_lista.Ativa();
    btnUltimaEtiqueta->setVisible(etiquetas);
    btnSegundaVia->setVisible(etiquetas);
    btnImpressora->setVisible(etiquetas);

    lblMensagem->show();
    Mensagem(QString());
    LedConfirma->SetActive(false);
    LedConfirma->setEnabled(false);
    Estorno = false;
    // From here to SetPesando the screen is put in the closed state. m_pesagemAberta has to be
    // false by the time SetPesando is called, as that is what it checks.
    PesoMinimoNovaPesagem = 0;
    Nova_Pesagem = true;
    txtProduto->clear();
    btnConfirma->setEnabled(false);
    btnGancheira->setEnabled(false);
    chkPesagemAuto->setEnabled(false);
    edtTara->setEnabled(false);
    m_pesagemAberta = false;
    btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
    btnAbrirPesagem->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    // Makes the product and order read-only until F1. The chkGancheiraClick call further down
    // enables the fields for an active order, but it does not lift read-only, so nothing can be
    // typed yet.
    entradaEditavel(false);
    if (edtProduto->isEnabled())
        edtProduto->setFocus();
    SetPesando(false);

    // This test covers the socket scale as well as the serial one: with any value other than 0,
    // neither is opened.
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        abreBalanca();
    AbreLeitorTela();

    // The port is stored under the screen's object name, and FormClose saves it under the same
    // one. Changing the object name would lose the stored choice.
    F_Impressora->CarregaPorta(objectName(), false);

    // Closed before the company is bound, so that Open runs the statement with the new value.
    Q_ParametroNumeroEtiqueta->Close();
    bindFloat(Q_ParametroNumeroEtiqueta, QStringLiteral("codigo_empresa"), empresa);
    Q_ParametroNumeroEtiqueta->Open();
    reabrePallets();

    // Brings F6 and the pallet label in line with the box, and takes a pallet number even though
    // weighing is closed. Opening with F1 takes another: if this call gets 100, the first F1 gets
    // 101 and 100 is left unused.
    chkGancheiraClick();
    // The printer is chosen once the screen is up, as the operator sees it.
    if (btnImpressora->isVisible())
        QTimer::singleShot(0, this, guarded(this, &TF_PesagemGancheiraDetalheCorteMenor::btnImpressoraClick));
}

// "I" opens the socket and then checks the connection; "S" opens the serial port and then runs the
// port detection. With any other value no scale is opened and no message is shown here.
void TF_PesagemGancheiraDetalheCorteMenor::abreBalanca() {
    if (parametroPeriferico.balancaComunicacao == QStringLiteral("I")) {
        AbrePortaBalanca(ssClientBalanca, parametroPeriferico);
        VerificaConexaoBalanca(ssClientBalanca);
    } else if (parametroPeriferico.balancaComunicacao == QStringLiteral("S")) {
        AbrePortaBalanca(ComPortBalanca, parametroPeriferico);
        DetectaPortaSerial(parametroPeriferico, ComPortBalanca);
    }
}

// Only reader type "S" has a port to open; for other types this does nothing, and FechaLeitorTela
// makes the same test so that the two stay paired.
void TF_PesagemGancheiraDetalheCorteMenor::AbreLeitorTela() {
    if (parametroPeriferico.TipoLeitor == QStringLiteral("S"))
        AbrePortaLeitor(ComPortLeitor, ComDataPacketLeitor, parametroPeriferico);
}

void TF_PesagemGancheiraDetalheCorteMenor::FechaLeitorTela() {
    if (parametroPeriferico.TipoLeitor == QStringLiteral("S"))
        FechaPorta(ComPortLeitor);
}

void TF_PesagemGancheiraDetalheCorteMenor::FormClose() {
    // Comes first, so a text arriving while the ports are being closed is no longer used and
    // waiting ones are dropped.
    SetPesando(false);
    // Closing follows TerminalSemPortaSerial and not the kind of scale, so FechaPorta also gets a
    // serial port that was not opened when the scale is on the socket.
    if (parametroPeriferico.TerminalSemPortaSerial == 0)
        FechaPorta(ComPortBalanca);
    if (parametroPeriferico.balancaComunicacao == QStringLiteral("I"))
        FechaPorta(ssClientBalanca);
    FechaLeitorTela();
    try {
        F_Impressora->GravaPorta(objectName());
    } catch (...) {
        // A port that cannot be stored is chosen again next time.
    }
}

// Runs from the destructor, also when the screen is destroyed without passing through done().
// After a normal close it calls FechaPorta on the ports a second time. The body of the destructor
// runs before Qt deletes the child objects, so the ports still exist here.
void TF_PesagemGancheiraDetalheCorteMenor::FormDestroy() {
    SetPesando(false);
    // The ports close with their components; the printer dialog goes with the screen.
    for (QObject* porta : {static_cast<QObject*>(ComPortBalanca), static_cast<QObject*>(ssClientBalanca),
                           static_cast<QObject*>(ComPortLeitor)})
        FechaPorta(porta);
}

// ---------------------------------------------------------------------------------------------
// Keys.

bool TF_PesagemGancheiraDetalheCorteMenor::FormKeyDown(QWidget* target, QKeyEvent* event) {
    // Returning true means the key has been used up; false lets it go on to the focused widget.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Moves the focus only to a field that can take it, so a shortcut for a disabled field leaves
    // the focus where it is.
    const auto foca = [](QWidget* w) {
        if (w->isEnabled() && w->isVisible())
            w->setFocus();
    };
    switch (event->key()) {
    case Qt::Key_F1:
        btnAbrirPesagem->click();
        return true;
    case Qt::Key_F2:
        // Ctrl+F2 runs the reversal and then, like plain F2, goes on to put the focus in the order
        // field.
        if (ctrl)
            btnEstorno->click();
        foca(edtOrdemProducao);
        return true;
    case Qt::Key_F3:
        // Plain F3 in the product or order field belongs to the field: it opens its search.
        if (!ctrl && (target == edtProduto || target == edtOrdemProducao))
            return false;
        // Reached by Ctrl+F3 and by F3 pressed outside those two fields. The product gets the
        // focus in both cases.
        foca(edtProduto);
        // click() works on a hidden button, so the visibility set in FormShow has to be tested
        // here to keep the shortcut off when the button is not offered.
        if (ctrl && btnUltimaEtiqueta->isVisible())
            btnUltimaEtiqueta->click();
        return true;
    case Qt::Key_F4:
        foca(cbxEnderecamento);
        return true;
    case Qt::Key_F5:
        // With the button disabled the key is still used up, so F5 does nothing else while no
        // weight is ready to confirm.
        if (btnConfirma->isEnabled())
            btnConfirma->click();
        return true;
    case Qt::Key_F6:
        // click() does nothing on a disabled button, so F6 follows the enabled state that F1 and
        // the hook box give it.
        btnGancheira->click();
        return true;
    case Qt::Key_F8:
        foca(edtTara);
        return true;
    case Qt::Key_F9:
        // The pallet label is there for a hook already weighed, whatever the mode.
        btnEtiquetaPalletClick();
        return true;
    case Qt::Key_F10:
        btnSegundaViaGarrao->click();
        return true;
    case Qt::Key_F11:
        btnSegundaVia->click();
        return true;
    default:
        // Keys without a meaning of their own on this screen keep the behaviour of the base form.
        return TF_Single_Form5::FormKeyDown(target, event);
    }
}

// ---------------------------------------------------------------------------------------------
// F1, F6 and the hook mode.

bool TF_PesagemGancheiraDetalheCorteMenor::PesagemAberta() const {
    // The flag is the state; the caption and colour of the F1 button are set beside it and are not
    // read back.
    return m_pesagemAberta;
}

// Read-only is the lock of the open weighing, apart from the enabled state set by
// HabilitaEntradaPesagem: a read-only field can still take the focus. The search buttons are
// enabled here without asking whether the order is active, so a call that opens the entry has to
// be followed by HabilitaEntradaPesagem.
void TF_PesagemGancheiraDetalheCorteMenor::entradaEditavel(bool editavel) {
    const QColor fundo = editavel ? QColor(Qt::white) : palette().color(QPalette::Button);
    for (QLineEdit* e : {edtProduto, edtOrdemProducao}) {
        e->setReadOnly(!editavel);
        corDeFundo(e, fundo);
    }
    btnProduto->setEnabled(editavel);
    btnOrdemProducao->setEnabled(editavel);
}

// One button for both directions, chosen by PesagemAberta(). Either way the product is emptied and
// scale texts are switched off, so a weighing never goes on with the product of the one before.
void TF_PesagemGancheiraDetalheCorteMenor::btnAbrirPesagemClick() {
    if (!btnAbrirPesagem->isEnabled())
        return;
    chkPesagemAuto->setEnabled(true);
    edtTara->setEnabled(true);
    edtProduto->clear();
    edtProduto->setFocus();
    const QList<QLabel*> rotulos{lblPesoBruto, lblTara, lblPesoLiquido};
    const QList<QLabel*> valores{txtPesoBruto, txtTara, txtPesoLiquido};
    if (PesagemAberta()) {
        // Changed before SetPesando and AtualizaControlePecas are called, so that they see the new
        // state.
        m_pesagemAberta = false;
        btnAbrirPesagem->setText(tr("F1-&Abrir Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
        Nova_Pesagem = false;
        SetPesando(false);
        lblPesagemDesativada->setText(tr("Pesagem Desativada"));
        // Covers the panel less a margin of 2 pixels on each side: a panel of 600 by 100 gives a
        // label of 596 by 96 at (2, 2). It is computed at each closing because the panel's width
        // follows the window.
        lblPesagemDesativada->setGeometry(2, 2, pnlPeso->width() - 4, pnlPeso->height() - 4);
        lblPesagemDesativada->show();
        lblPesagemDesativada->raise();
        // Captions and values are emptied together, which is why the opening branch has to write
        // the three captions again.
        for (QLabel* l : rotulos + valores)
            l->clear();
        entradaEditavel(false);
        btnGancheira->setEnabled(false);
        // Takes back a confirmation that was ready, so that a piece weighed before the closing
        // cannot be recorded after it.
        desarma();
    } else {
        m_pesagemAberta = true;
        btnAbrirPesagem->setText(tr("F1-E&ncerrar Pesagem"));
        btnAbrirPesagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        Nova_Pesagem = true;
        // Opening does not start the reading of weights yet: it stays off until a product is
        // accepted, and the flag set above is what will let SetPesando(true) through then.
        SetPesando(false);
        lblPesagemDesativada->clear();
        lblPesagemDesativada->hide();
        lblPesoBruto->setText(tr("Peso Bruto"));
        lblTara->setText(tr("Tara Gancheira"));
        lblPesoLiquido->setText(tr("Peso Peça"));
        for (QLabel* l : valores)
            l->setText(QStringLiteral("0.000"));
        // Must come before IniciaNovoPallet, whose HabilitaEntradaPesagem looks at read-only to
        // decide on the search buttons. In the reverse order they would end up enabled even for an
        // inactive order.
        entradaEditavel(true);
        IniciaNovoPallet();
        // With the hook box cleared, F6 stays off although the weighing is open; ticking the box
        // later enables it through chkGancheiraClick.
        btnGancheira->setEnabled(chkGancheira->isChecked());
    }
    AtualizaControlePecas();
}

void TF_PesagemGancheiraDetalheCorteMenor::btnGancheiraClick() {
    // A disabled button sends no click; the test covers a direct call of this method.
    if (!btnGancheira->isEnabled())
        return;
    IniciaNovoPallet();
}

void TF_PesagemGancheiraDetalheCorteMenor::IniciaNovoPallet() {
    // The number is taken from the sequence at once and kept in id_pallet; no pallet row is
    // written here. Each start uses up a number, so pallet numbers can have gaps.
    id_pallet = ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_PALLET"));
    // Both flags mark the pallet as not yet begun. Estorno and erro are cleared with them, so a
    // reversal or a refusal on the hook before does not carry over.
    IniciandoNovoPallet = true;
    pesandoNovoPallet = true;
    Estorno = false;
    erro = false;
    HabilitaEntradaPesagem(true);
}

void TF_PesagemGancheiraDetalheCorteMenor::chkGancheiraClick() {
    // F6 belongs to an open weighing in hook mode; the pallet label to hook mode.
    btnGancheira->setEnabled(chkGancheira->isChecked() && PesagemAberta());
    // Follows the mode and the order, not the open weighing, so a pallet label can be printed
    // while weighing is closed.
    btnEtiquetaPallet->setEnabled(chkGancheira->isChecked() && m_lista.Ativa());
    // Changing the mode in either direction starts a new pallet, so pieces weighed in the two
    // modes do not share a number.
    IniciaNovoPallet();
}

void TF_PesagemGancheiraDetalheCorteMenor::HabilitaEntradaPesagem(bool habilita) {
    // Opened for an order that is not active, the screen only shows: nothing of the entry
    // opens, whatever starts a new pallet.
    habilita = habilita && m_lista.Ativa();
    // Chosen after the order's state has been taken into account, so fields that stay disabled for
    // an inactive order also look it.
    const QColor fundo = habilita ? QColor(Qt::white) : palette().color(QPalette::Button);
    // The widgets are of different types, and a braced list needs one common type to loop over,
    // hence the casts.
    for (QWidget* w : {static_cast<QWidget*>(cbxEnderecamento), static_cast<QWidget*>(edtProduto),
                       static_cast<QWidget*>(edtTara), static_cast<QWidget*>(edtOrdemProducao)}) {
        w->setEnabled(habilita);
        corDeFundo(w, fundo);
    }
    // The searches write into the fields: only while those can be typed in.
    btnProduto->setEnabled(habilita && !edtProduto->isReadOnly());
    btnOrdemProducao->setEnabled(habilita && !edtOrdemProducao->isReadOnly());
    // Entry being opened means a product is still to be chosen, so the old name goes. When entry
    // is closed the name stays readable.
    if (habilita)
        txtProduto->clear();
}

// ---------------------------------------------------------------------------------------------
// State, messages, reader.

bool TF_PesagemGancheiraDetalheCorteMenor::Pesando() const {
    return m_leitura->Pesando();
}

// The one gate for scale texts. A request for true while the weighing is closed ends as false, so
// callers need not check PesagemAberta() first.
void TF_PesagemGancheiraDetalheCorteMenor::SetPesando(bool pesando) {
    // Scale texts count only in an open weighing, however a product was accepted.
    m_leitura->SetPesando(pesando && PesagemAberta());
    // Asks the parser for the resulting state instead of testing the argument, so a refused
    // request also empties the queue. Texts left in it would otherwise be read as weights of the
    // next piece.
    if (!m_leitura->Pesando())
        m_fila.Limpa();
}

void TF_PesagemGancheiraDetalheCorteMenor::AjustaSeparadores() {
    TLeituraBalanca::AjustaSeparadores();
}

// Reloads the grids and takes back the confirmation: lamp off, button disabled, erro cleared. The
// weighing state and the pallet number are left alone.
void TF_PesagemGancheiraDetalheCorteMenor::LimpaPesagem() {
    Atualiza_Grids();
    AjustaSeparadores();
    // Called from FormShow as well, where the field may not be able to take the focus yet.
    if (edtProduto->isEnabled() && edtProduto->isVisible())
        edtProduto->setFocus();
    erro = false;
    LedConfirma->SetActive(false);
    btnConfirma->setEnabled(false);
}

// An empty text clears the bar; it has no timer here, so a message stays until the next call.
void TF_PesagemGancheiraDetalheCorteMenor::Mensagem(const QString& texto) {
    lblMensagem->setText(texto);
}

void TF_PesagemGancheiraDetalheCorteMenor::CaixaMensagem(const QString& texto, int fonte) {
    // The dialog has the screen as parent but is owned here: it is deleted on return, also when
    // ShowModal raises, and does not pile up under the screen.
    auto m = std::make_unique<TF_Mensagem>(this);
    m->Panel1->SetCaption(texto);
    QFont f = m->Panel1->font();
    f.setPointSize(fonte);
    m->Panel1->setFont(f);
    // The dialog has three buttons; leaving just the first gives the operator a single answer, so
    // no result has to be read after ShowModal.
    m->SpeedButton2->hide();
    m->SpeedButton3->hide();
    m->SpeedButton1->show();
    m->ShowModal();
}

void TF_PesagemGancheiraDetalheCorteMenor::CaixaErro(const QString& texto) {
    platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(), texto);
}

void TF_PesagemGancheiraDetalheCorteMenor::SomOK() {
    try {
        platform::ui::SoundService::PlayFile(kPlayerOK);
    } catch (...) {
        // A sound that cannot play is not worth stopping a weighing for.
    }
}

void TF_PesagemGancheiraDetalheCorteMenor::ComDataPacketLeitorPacket(const QString& texto) {
    // Stored before the focus moves, so that whatever runs when the field is left finds the new
    // reading. Trimming removes line ends and blanks sent along with the code.
    CodBarra = texto.trimmed();
    if (CodBarra.isEmpty())
        return;
    // Placed after the empty test: a blank packet returns with the port untouched, and from here
    // on the guard below undoes the suspension on every way out.
    SuspendeLeitor();
    // The reader is given back its normal handling even when moving the focus raises.
    const auto libera = qScopeGuard([this] { LiberaLeitor(); });
    // Acts like Tab: the focus goes to the next control, which ends the entry in the current one.
    focusNextChild();
    // While a reversal is flagged its message stays on the bar; otherwise the reading clears the
    // text of the one before.
    if (!Estorno)
        Mensagem(QString());
}

// Changes a setting of the open port instead of closing it, so the reader stays connected during
// the handling. A port that refuses the change does not stop the reading.
void TF_PesagemGancheiraDetalheCorteMenor::SuspendeLeitor() {
    if (parametroPeriferico.TipoLeitor != QStringLiteral("S"))
        return;
    try {
        ComPortLeitor->SetDiscardNull(true);
    } catch (const std::exception&) {
    }
}

// The counterpart of SuspendeLeitor, with the same test of the reader type, so both act on the
// port or neither does.
void TF_PesagemGancheiraDetalheCorteMenor::LiberaLeitor() {
    if (parametroPeriferico.TipoLeitor != QStringLiteral("S"))
        return;
    try {
        // Drops what the reader sent while the last code was being handled, so a label read twice
        // in quick succession is not taken as a second entry. A port that is not connected has no
        // buffer to clear.
        if (ComPortLeitor->Connected())
            ComPortLeitor->ClearBuffer(true, true);
        ComPortLeitor->SetDiscardNull(false);
    } catch (const std::exception&) {
    }
}
