/*
 * Assembles a pallet from label readings: a pallet label selects the pallet, and each box label
 * accepted after it adds a row to a list held in memory. Reader packets and the manual prompt meet
 * in processaLeitura, which picks the pallet or box path by the first letter, while typed text
 * reaches the same exit handlers through the fields' own signals. ValidaPallet must accept a
 * pallet before LeEtiquetaCaixa takes a box, and v_id_pallet with m_palletAceito carry that
 * decision between them. FormShow loads the company, parameters and reader settings that the
 * handlers rely on.
 */
#include "weighing/U_PesagemGancheiraMontagemPallet.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using platform::EAbort;
using platform::db::FieldType;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::guarded;
using platform::ui::MessageKind;

namespace {

// Kept in the temporary directory: FormShow loads the port settings from it and fechaLeitor writes
// them back.
const QString kArquivoPortas = u"PORT.INI"_s;

// Writes whole numbers without exponent or decimals: 1234567 gives "1234567", where the plain
// double conversion, with its six digits, would give "1.23457e+06". A value such as 12.5 stays
// "12.5", and null gives an empty text.
QString textoNumero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return {};
    const double v = valor.toDouble();
    return v == qint64(v) ? QString::number(qint64(v)) : QString::number(v);
}

QVariant comoFloat(const QVariant& valor) {
    return valor.isNull() || !valor.isValid() ? QVariant() : QVariant(valor.toDouble());
}

// An address is free when it holds many pallets or holds one and has none.
const QString kEnderecoLivre = u"   AND ((E.UNICO = 1 AND E.ALOCADO = 0) OR E.UNICO = 0)"_s;

} // namespace

// Builds the widgets, the queries and the reader, and connects the signals last, when everything
// the handlers touch exists. No statement is opened here; that starts in FormShow, once the
// company is known.
TF_PesagemGancheiraMontagemPallet::TF_PesagemGancheiraMontagemPallet(QWidget* parent, const QString& banco)
    : TF_Single_Form5(parent), m_banco(banco) {
    setObjectName(u"F_PesagemGancheiraMontagemPallet"_s);
    setWindowTitle(tr("Montagem Pallet Gancheira"));
    B_Sair->setText(tr("<F1> &Sair"));
    b_confirma = AddToolButton(u"b_confirma"_s, tr("<F5> Confirma"), tr("Confirma a montagem do pallet"));
    B_CodBarManual = AddToolButton(u"B_CodBarManual"_s, tr("CodBar &Manual"), tr("Código de barras manual"));
    btnConfigurar =
        AddToolButton(u"btnConfigurar"_s, tr("<F8> Configurar"), tr("Configura a porta do leitor"));
    for (QToolButton* b : {b_confirma, B_CodBarManual, btnConfigurar}) {
        b->setMinimumWidth(100);
        // AddToolButton has already placed the buttons, so they are taken out of the layout before
        // going back in at the front, in the order confirm, manual code, configure.
        ToolBarButtons->removeWidget(b);
    }
    ToolBarButtons->insertWidget(0, b_confirma);
    ToolBarButtons->insertWidget(1, B_CodBarManual);
    ToolBarButtons->insertWidget(2, btnConfigurar);

    auto* v = new QVBoxLayout(ClientArea);
    v->setContentsMargins(8, 8, 8, 8);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(tr("<F2> Pallet"), ClientArea), 0, 0);
    edtPallet = new QLineEdit(ClientArea);
    edtPallet->setObjectName(u"edtPallet"_s);
    g->addWidget(edtPallet, 0, 1);
    g->addWidget(new QLabel(tr("<F7> Código de Barras"), ClientArea), 1, 0);
    EdtCodBar = new QLineEdit(ClientArea);
    EdtCodBar->setObjectName(u"EdtCodBar"_s);
    g->addWidget(EdtCodBar, 1, 1, 1, 3);
    v->addLayout(g);

    // The chamber's label, field and button sit in a widget of their own so that FormShow can hide
    // them together.
    pnlCamara = new QWidget(ClientArea);
    pnlCamara->setObjectName(u"pnlCamara"_s);
    auto* hc = new QHBoxLayout(pnlCamara);
    hc->setContentsMargins(0, 0, 0, 0);
    hc->addWidget(new QLabel(tr("<F4> Câmara"), pnlCamara));
    nEdtCamara = new TNumEdit(pnlCamara);
    nEdtCamara->setObjectName(u"nEdtCamara"_s);
    nEdtCamara->SetDecimals(0);
    nEdtCamara->setMaximumWidth(100);
    hc->addWidget(nEdtCamara);
    b_Camara = new QToolButton(pnlCamara);
    b_Camara->setObjectName(u"b_Camara"_s);
    b_Camara->setText(u"..."_s);
    b_Camara->setToolTip(tr("F4-Consulta"));
    // Without focus of its own, the button can be clicked while the cursor stays in the number
    // field, so the click does not count as leaving that field.
    b_Camara->setFocusPolicy(Qt::NoFocus);
    hc->addWidget(b_Camara);
    lblCamara = new QLabel(pnlCamara);
    lblCamara->setObjectName(u"lblCamara"_s);
    hc->addWidget(lblCamara, 1);
    v->addWidget(pnlCamara);

    auto* he = new QHBoxLayout;
    he->addWidget(new QLabel(tr("<F6> Endereço"), ClientArea));
    nEdtEndereco = new TNumEdit(ClientArea);
    nEdtEndereco->setObjectName(u"nEdtEndereco"_s);
    nEdtEndereco->SetDecimals(0);
    nEdtEndereco->setMaximumWidth(100);
    he->addWidget(nEdtEndereco);
    b_endereco = new QToolButton(ClientArea);
    b_endereco->setObjectName(u"b_endereco"_s);
    b_endereco->setText(u"..."_s);
    b_endereco->setToolTip(tr("F4-Consulta"));
    b_endereco->setFocusPolicy(Qt::NoFocus);
    he->addWidget(b_endereco);
    lblEndereco = new QLabel(ClientArea);
    lblEndereco->setObjectName(u"lblEndereco"_s);
    he->addWidget(lblEndereco, 1);
    v->addLayout(he);

    // Has no statement: its rows live only in memory, with the fields declared here.
    // LeEtiquetaCaixa appends values by position, so a change in this order must be made there as
    // well.
    Q_EnderecamentoPallet = new TQuery(m_banco, this);
    Q_EnderecamentoPallet->setObjectName(u"Q_EnderecamentoPallet"_s);
    Q_EnderecamentoPallet->AddLocalField(u"ID_PALLET"_s, FieldType::Float);
    Q_EnderecamentoPallet->AddLocalField(u"TIPO"_s, FieldType::Text);
    Q_EnderecamentoPallet->AddLocalField(u"PRODUTO"_s, FieldType::Text);
    Q_EnderecamentoPallet->AddLocalField(u"QTDE_PALLET"_s, FieldType::Float);
    Q_EnderecamentoPallet->AddLocalField(u"PESO"_s, FieldType::Float);
    Q_EnderecamentoPallet->AddLocalField(u"QUANTIDADE"_s, FieldType::Float);
    Q_EnderecamentoPallet->AddLocalField(u"NUMERO_CAIXA"_s, FieldType::Text);
    Q_EnderecamentoPallet->AddLocalField(u"ID_LOTE_ENTRADA"_s, FieldType::Float);
    Q_EnderecamentoPallet->CreateDataSet();

    grdEndPallet = new TDBGrid(ClientArea);
    grdEndPallet->setObjectName(u"grdEndPallet"_s);
    grdEndPallet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEndPallet->SetDataSource(Q_EnderecamentoPallet);
    // The columns have an order of their own, independent of the data set's. QTDE_PALLET and
    // ID_LOTE_ENTRADA stay in the rows without being shown.
    grdEndPallet->SetColumns({
        {u"ID_PALLET"_s, tr("Pallet"), u"0"_s},
        {u"NUMERO_CAIXA"_s, tr("Etiqueta")},
        {u"TIPO"_s, tr("Tipo")},
        {u"PRODUTO"_s, tr("Produto")},
        {u"QUANTIDADE"_s, tr("Peças"), u"0"_s},
        {u"PESO"_s, tr("Peso Líquido"), u"###0.000"_s},
    });
    grdEndPallet->SetFooterSummary(u"QUANTIDADE"_s, platform::ui::FooterKind::Sum, u"0"_s);
    grdEndPallet->SetFooterSummary(u"PESO"_s, platform::ui::FooterKind::Sum, u"###0.000"_s);
    v->addWidget(grdEndPallet, 1);
    resize(760, 520);

    Q_Parametros = new TQuery(m_banco, this);
    Q_Parametros->setObjectName(u"Q_Parametros"_s);
    Q_Parametros->SQL = {
        u"SELECT /*PRG# 6312*/ mensagem_automatica, imp_etiqueta_montagem_pallet, informa_camara_enderecamento"_s,
        u"  FROM kovra_pcp.parametros"_s,
        u" WHERE codigo_empresa = :codigo_empresa"_s,
    };
    // The subquery gives 1 as soon as one box carries the pallet and NULL when none does.
    // ValidaPallet refuses the pallet on 1.
    Q_BuscaPallet = new TQuery(m_banco, this);
    Q_BuscaPallet->setObjectName(u"Q_BuscaPallet"_s);
    Q_BuscaPallet->SQL = {
        u"SELECT /*PRG# 6304*/ p.*,"_s,
        u"       (SELECT MAX(1) FROM kovra_pcp.lote_entrada l WHERE l.id_pallet = p.id_pallet) AS situacao_pallet,"_s,
        u"       CASE WHEN p.tipo = 'N' THEN 'Normal' ELSE 'Misto' END AS descricao_tipo"_s,
        u"  FROM kovra_pcp.pallet p"_s,
        u" WHERE p.id_pallet = :id_pallet"_s,
    };
    Q_ParametoCodigoBarras = new TQuery(m_banco, this);
    Q_ParametoCodigoBarras->setObjectName(u"Q_ParametoCodigoBarras"_s);
    Q_ParametoCodigoBarras->SQL = {
        u"SELECT /*PRG# 6312*/ i.*, p.*"_s,
        u"  FROM kovra_pcp.item_parametro_codigo_barras i"_s,
        u"  JOIN kovra_pcp.parametro_codigo_barras p"_s,
        u"    ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras"_s,
        u" WHERE p.campo_chave = :campo_chave"_s,
        u"   AND (i.coluna_relacionada = :coluna_relacionada OR COALESCE(:coluna_relacionada, '') = '')"_s,
    };
    // Boxes of the current company only: a box kept in another company's store cannot go on
    // this company's pallet. Shipped boxes come last, whatever the backend does with NULLs.
    Q_LoteEntrada = new TQuery(m_banco, this);
    Q_LoteEntrada->setObjectName(u"Q_LoteEntrada"_s);
    Q_LoteEntrada->SQL = {
        u"SELECT /*PRG# 6312*/ l.numero_caixa, l.data_producao, p.codigo_produto, TRIM(p.codigo_produto) AS cod_produto,"_s,
        u"       p.descricao, p.sequencial_produto, l.id_lote_entrada, l.id_pallet, t.id_ordem_venda,"_s,
        u"       COALESCE(l.cancelado, 0) AS cancelado, l.liberado, l.id_item_pedido_lote, l.expedido,"_s,
        u"       ov.id_destino_abate, l.quantidade, l.peso"_s,
        u"  FROM kovra_pcp.lote_entrada l"_s,
        u"  JOIN kovra_ven.produto p ON p.sequencial_produto = l.sequencial_produto"_s,
        u"  LEFT JOIN kovra_ven.ordem_venda ov ON ov.id_ordem_venda = l.id_ordem_venda"_s,
        u"  LEFT JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = l.id_tabela_pcp"_s,
        u" WHERE l.numero_caixa = :numero_caixa"_s,
        u"   AND (l.codigo_almoxarifado IS NULL OR EXISTS (SELECT 1 FROM kovra_mat.almoxarifado a"_s,
        u"         WHERE a.codigo_almoxarifado = l.codigo_almoxarifado AND a.codigo_empresa = :codigo_empresa))"_s,
        u" ORDER BY CASE WHEN l.id_item_pedido_lote IS NULL THEN 0 ELSE 1 END, l.id_item_pedido_lote DESC"_s,
    };
    // Lists the addresses of one chamber that are free, limited to stores of the current company.
    Q_Endereco = new TQuery(m_banco, this);
    Q_Endereco->setObjectName(u"Q_Endereco"_s);
    Q_Endereco->SQL = {
        u"SELECT E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO"_s,
        u"  FROM KOVRA_MAT.ENDERECO_ALMOXARIFADO E"_s,
        u"  JOIN KOVRA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"_s,
        u"  JOIN KOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"_s,
        u" WHERE C.CODIGO_CAMARA = :CODIGO_CAMARA"_s,
        u"   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA"_s,
        kEnderecoLivre,
        u" ORDER BY E.DESCRICAO"_s,
    };

    auto& fabrica = platform::io::TDeviceFactory::instance();
    ComPort3 = fabrica.CreateComPort(this);
    ComPort3->setObjectName(u"ComPort3"_s);
    // Starting values for the port; FormShow replaces them with the workstation's stored settings
    // before opening it.
    ComPort3->SetPort(u"COM1"_s);
    ComPort3->SetBaudRate(9600);
    ComPort3->SetDataBits(8);
    ComPort3->SetParity(platform::io::TParityBits::prNone);
    ComPort3->SetStopBits(platform::io::TStopBits::sbOneStopBit);
    ComPort3->SetFlowControl(platform::io::TFlowControl::fcHardware);
    ComDataPacketLeitor = fabrica.CreateComDataPacket(this);
    ComDataPacketLeitor->setObjectName(u"ComDataPacketLeitor"_s);
    ComDataPacketLeitor->SetComPort(ComPort3);

    // The alert is shared with the other pallet screens; this screen frees only the one it made.
    m_alerta = F_ImpressaoEtiquetasMensagem;
    if (!m_alerta) {
        m_alerta = TF_ImpressaoEtiquetasMensagem::CreateShared(this);
        m_alertaProprio = true;
    }
    // The prompt is held as a callable, so the way of asking for a code can be exchanged without
    // touching manual().
    PerguntaCodigo = [this](const QString& t, const QString& p) { return perguntaCodigoPadrao(t, p); };

    // A dialog shown while an exit is processed takes the focus and would end the edit again.
    const auto saida = [this](void (TF_PesagemGancheiraMontagemPallet::*f)()) {
        // Wraps an exit handler so that it cannot start inside another one. The scope guard lowers
        // the flag even when the handler throws, as a refused box does; a flag left raised would
        // make every later exit do nothing.
        return guarded([this, f] {
            if (m_processando)
                return;
            m_processando = true;
            const auto fim = qScopeGuard([this] { m_processando = false; });
            (this->*f)();
        });
    };
    // editingFinished comes on Enter as well as on loss of focus, so both confirm the typed label.
    connect(edtPallet, &QLineEdit::editingFinished, this,
            saida(&TF_PesagemGancheiraMontagemPallet::edtPalletExit));
    connect(EdtCodBar, &QLineEdit::editingFinished, this,
            saida(&TF_PesagemGancheiraMontagemPallet::EdtCodBarExit));
    connect(nEdtCamara, &TNumEdit::Exit, this, saida(&TF_PesagemGancheiraMontagemPallet::nEdtCamaraExit));
    connect(nEdtEndereco, &TNumEdit::Exit, this, saida(&TF_PesagemGancheiraMontagemPallet::nEdtEnderecoExit));
    connect(b_Camara, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraMontagemPallet::b_CamaraClick));
    connect(b_endereco, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraMontagemPallet::b_enderecoClick));
    connect(b_confirma, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraMontagemPallet::b_confirmaClick));
    connect(B_CodBarManual, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraMontagemPallet::B_CodBarManualClick));
    connect(btnConfigurar, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraMontagemPallet::btnConfigurarClick));
    // Packets do not go through the wrapper above, because processaLeitura raises the flag itself.
    connect(ComDataPacketLeitor, &platform::io::TComDataPacket::Packet, this,
            guarded(this, &TF_PesagemGancheiraMontagemPallet::ComDataPacketLeitorPacket));
}

TF_PesagemGancheiraMontagemPallet::~TF_PesagemGancheiraMontagemPallet() {
    // The edits lose the focus while the window's children are torn down, after this part
    // of the screen is gone: their exit handlers must not run then.
    for (QObject* campo : {static_cast<QObject*>(edtPallet), static_cast<QObject*>(EdtCodBar),
                           static_cast<QObject*>(nEdtCamara), static_cast<QObject*>(nEdtEndereco)})
        campo->disconnect(this);
    // An exception must not leave a destructor. The port is still alive here, since child objects
    // are deleted only after this body ends.
    platform::ui::runGuarded([this] { fechaLeitor(); });
    // The alert is deleted only while the shared pointer still refers to it; if that has changed,
    // it is no longer this screen's to free.
    if (m_alertaProprio && F_ImpressaoEtiquetasMensagem == m_alerta)
        delete m_alerta;
}

// The connection is looked up by name on each call and no reference is kept.
TDatabase& TF_PesagemGancheiraMontagemPallet::banco() const {
    return TDatabase::byName(m_banco);
}

// A window can receive several show events, for instance after being hidden and shown again. The
// flag makes FormShow run only for the first, so a pallet in progress is not reset.
void TF_PesagemGancheiraMontagemPallet::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    platform::ui::runGuarded([this] { FormShow(); });
}

// Frees the serial port as soon as the dialog ends, without waiting for the object to be
// destroyed. The destructor calls fechaLeitor again, which then finds the port closed and does
// nothing.
void TF_PesagemGancheiraMontagemPallet::done(int result) {
    platform::ui::runGuarded([this] { fechaLeitor(); });
    TF_Single_Form5::done(result);
}

// Settings are stored only for a port that was open, so one that failed to open does not overwrite
// the file.
void TF_PesagemGancheiraMontagemPallet::fechaLeitor() {
    if (!ComPort3->Connected())
        return;
    ComPort3->Close();
    ComPort3->StoreSettings(QDir(DiretorioTemporario()).filePath(kArquivoPortas));
}

// Gives 0, which hides the chamber panel, when the parameters are not loaded or the company has no
// row.
int TF_PesagemGancheiraMontagemPallet::InformaCamaraEnderecamento() const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty())
        return 0;
    return int(Q_Parametros->FieldByName(u"informa_camara_enderecamento"_s).AsInteger());
}

// Reads the id from the open pallet query, so it falls back to 0 once recusaPallet has closed that
// query.
double TF_PesagemGancheiraMontagemPallet::IdPalletSelecionado() const {
    if (!Q_BuscaPallet->Active() || Q_BuscaPallet->IsEmpty())
        return 0;
    return Q_BuscaPallet->FieldByName(u"id_pallet"_s).AsFloat();
}

double TF_PesagemGancheiraMontagemPallet::valorEndereco() const {
    return nEdtEndereco->Value();
}

// The order matters: the company comes first because the device settings and the parameters are
// looked up by it, and the chamber panel is decided only after the parameters are open.
void TF_PesagemGancheiraMontagemPallet::FormShow() {
    nomeTerminal = NomeTerminal();
    codigoEmpresa = EmpresaAtual();
    parametroPeriferico = CarregaParametrizacaoPeriferico(codigoEmpresa.toInt(), nomeTerminal);

    Q_Parametros->Close();
    Q_Parametros->ParamByName(u"codigo_empresa"_s).SetValue(comoFloat(codigoEmpresa));
    Q_Parametros->Open();

    // With a serial reader the box field is read-only and codes are entered by hand through the
    // manual prompt. Otherwise the field takes typing, and the manual and port buttons are hidden.
    const bool serial = parametroPeriferico.TipoLeitor == u"S"_s;
    EdtCodBar->setReadOnly(serial);
    EdtCodBar->setStyleSheet(serial ? u"background-color: palette(button);"_s
                                    : u"background-color: palette(base);"_s);
    B_CodBarManual->setVisible(serial);
    btnConfigurar->setVisible(serial);
    if (!serial) {
        EdtCodBar->clear();
    } else {
        // Settings of the port come from the workstation's file; one packet is one line.
        fechaLeitor();
        ComPort3->LoadSettings(QDir(DiretorioTemporario()).filePath(kArquivoPortas));
        // Changes are made on a copy, so parametroPeriferico keeps the workstation's own values.
        // SuspendeLeitor and LiberaLeitor go on reading the reader type from it.
        TParametrizacaoPeriferico p = parametroPeriferico;
        p.Parametrizado = false;
        p.StringInicioLeitor.clear();
        p.StringFimLeitor = u"\r\n"_s;
        // The routine warns on its own about a missing device; the screen tells it once, in
        // its own words.
        const bool aberta =
            PortaSerialExiste(ComPort3->Port()) && AbrePortaLeitor(ComPort3, ComDataPacketLeitor, p);
        // A port that cannot be opened is reported but does not end the screen: the manual prompt
        // still works.
        if (!aberta) {
            m_alerta->montagem_pallet = false;
            m_alerta->Label1->clear();
            m_alerta->Panel1->SetCaption(
                tr("Não foi possível iniciar o leitor na porta: %1").arg(ComPort3->Port()));
            m_alerta->SpeedButton1->setVisible(true);
            m_alerta->SpeedButton2->setVisible(false);
            m_alerta->SpeedButton3->setVisible(false);
            m_alerta->ShowModal();
        }
    }
    edtPallet->setFocus();
    DadosEntrada.clear();
    // Must follow the opening of Q_Parametros, since the answer is read from its row.
    pnlCamara->setVisible(InformaCamaraEnderecamento() != 0);
    LimpaClausulaIn(1);
}

// Returns true for a key dealt with here; the rest goes to the base form. F4, F5 and F6 count as
// dealt with even when their target is hidden or disabled, so the base form does not act on them
// instead.
bool TF_PesagemGancheiraMontagemPallet::FormKeyDown(QWidget* target, QKeyEvent* event) {
    // Only Shift, Ctrl and Alt are compared. Other flags, such as the keypad's, would otherwise
    // stop a shortcut from matching.
    const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (event->key() == Qt::Key_E && mods == (Qt::ShiftModifier | Qt::ControlModifier)) {
        manual(tr("CodBar Manual - Código de Barras"), tr("Código de Barras:"));
        return true;
    }
    // Function keys count only when pressed alone. Without this test, Alt+F4 would be taken for F4
    // and move to the chamber field.
    if (mods != Qt::NoModifier)
        return TF_Single_Form5::FormKeyDown(target, event);
    switch (event->key()) {
    case Qt::Key_F1:
        B_Sair->click();
        return true;
    case Qt::Key_F2:
        edtPallet->setFocus();
        return true;
    case Qt::Key_F4:
        if (pnlCamara->isVisible() && nEdtCamara->isEnabled())
            nEdtCamara->setFocus();
        return true;
    case Qt::Key_F6:
        if (nEdtEndereco->isVisible() && nEdtEndereco->isEnabled())
            nEdtEndereco->setFocus();
        return true;
    case Qt::Key_F7:
        EdtCodBar->setFocus();
        return true;
    case Qt::Key_F5:
        if (b_confirma->isEnabled())
            b_confirma->click();
        return true;
    case Qt::Key_F8:
        btnConfigurar->click();
        return true;
    case Qt::Key_F3:
        // F3 opens the lookup of the field that has the cursor, chamber or address. In other
        // fields it falls through to the base form.
        if (target == nEdtCamara) {
            if (b_Camara->isEnabled())
                b_Camara->click();
            return true;
        }
        if (target == nEdtEndereco) {
            b_endereco->click();
            return true;
        }
        break;
    default:
        break;
    }
    return TF_Single_Form5::FormKeyDown(target, event);
}

// Called before a reading is processed or a box refused, and does nothing without a serial reader.
// Port errors are swallowed so that a device fault does not stop the handling of the label.
void TF_PesagemGancheiraMontagemPallet::SuspendeLeitor() {
    if (parametroPeriferico.TipoLeitor != u"S"_s)
        return;
    try {
        ComPort3->SetDiscardNull(true);
    } catch (...) {
    }
}

// Counterpart of SuspendeLeitor. The buffers are cleared before the setting is put back, so that
// what arrived during processing is dropped and not taken as the next label.
void TF_PesagemGancheiraMontagemPallet::LiberaLeitor() {
    if (parametroPeriferico.TipoLeitor != u"S"_s)
        return;
    try {
        if (ComPort3->Connected())
            ComPort3->ClearBuffer(true, true);
        ComPort3->SetDiscardNull(false);
    } catch (...) {
    }
}

// Blocks until the operator closes the alert. Every part of it is set each time, because other
// screens share the window and may have left other texts or buttons on it. Either text may be
// empty.
void TF_PesagemGancheiraMontagemPallet::alerta(const QString& cabecalho, const QString& corpo) {
    m_alerta->montagem_pallet = false;
    m_alerta->Label1->setText(cabecalho);
    m_alerta->Panel1->SetCaption(corpo);
    m_alerta->SpeedButton1->setVisible(true);
    m_alerta->SpeedButton2->setVisible(false);
    m_alerta->SpeedButton3->setVisible(false);
    m_alerta->ShowModal();
}

void TF_PesagemGancheiraMontagemPallet::ComDataPacketLeitorPacket(const QString& texto) {
    processaLeitura(texto);
}

// Pallet labels begin with P or E; box labels with R. Both kinds of pallet label go to the
// pallet box, so a pallet read by the reader is never taken for a box.
void TF_PesagemGancheiraMontagemPallet::processaLeitura(const QString& texto) {
    // Upper case lets a code typed as "p123" in the manual prompt count as the pallet label
    // "P123".
    DadosEntrada = texto.trimmed().toUpper();
    if (DadosEntrada.isEmpty())
        return;
    SuspendeLeitor();
    // Runs however the method ends, including the exception of a refused box, so the reader does
    // not stay suspended.
    const auto fim = qScopeGuard([this] {
        LiberaLeitor();
        DadosEntrada.clear();
    });
    // The handlers below move the focus and may show an alert, which could end an edit and start
    // its exit handler again. The raised flag makes those exits do nothing until this reading is
    // finished.
    m_processando = true;
    const auto livre = qScopeGuard([this] { m_processando = false; });
    const QChar primeiro = DadosEntrada.at(0);
    if (primeiro == u'P' || primeiro == u'E') {
        edtPallet->setText(DadosEntrada);
        edtPalletExit();
    } else {
        // Whatever is not a pallet label goes this way, so an unknown letter ends in the box path,
        // where LeEtiquetaCaixa refuses anything not beginning with R.
        EdtCodBar->setText(DadosEntrada);
        EdtCodBarExit();
    }
}

// A blank answer, which is also what a cancelled prompt gives, leaves the screen as it was.
void TF_PesagemGancheiraMontagemPallet::manual(const QString& titulo, const QString& prompt) {
    const QString lido = PerguntaCodigo ? PerguntaCodigo(titulo, prompt) : QString();
    if (!lido.trimmed().isEmpty())
        processaLeitura(lido);
}

QString TF_PesagemGancheiraMontagemPallet::perguntaCodigoPadrao(const QString& titulo,
                                                                const QString& prompt) {
    QInputDialog caixa(this);
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(prompt);
    platform::ui::MessageRequest r;
    r.kind = MessageKind::Custom;
    r.form = u"InputBox"_s;
    r.caption = titulo;
    r.text = prompt;
    r.buttons = platform::ui::mbOK | platform::ui::mbCancel;
    r.parent = this;
    // The service decides when to run the dialog through this callback, which holds a reference to
    // the local dialog. That holds because show returns its result before this method ends.
    r.exec = [&caixa] {
        return caixa.exec() == QDialog::Accepted ? int(platform::ui::mrOk) : int(platform::ui::mrCancel);
    };
    if (platform::ui::DialogService::instance().show(r) != platform::ui::mrOk)
        return {};
    return caixa.textValue();
}

void TF_PesagemGancheiraMontagemPallet::B_CodBarManualClick() {
    manual(tr("Código de Barras - Manual"), tr("Código de Barras"));
}

// ---- pallet label ------------------------------------------------------------------------

void TF_PesagemGancheiraMontagemPallet::edtPalletExit() {
    ValidaPallet();
}

void TF_PesagemGancheiraMontagemPallet::recusaPallet(const QString& cabecalho, const QString& corpo) {
    // A refused pallet takes no boxes and cannot be confirmed: nothing of it stays selected.
    v_id_pallet = 0;
    // The state is dropped before the alert opens, so nothing that runs while it is on screen
    // finds the refused pallet selected. The listed boxes are left alone, which lets the right
    // pallet be read again without losing them.
    m_palletAceito = false;
    Q_BuscaPallet->Close();
    alerta(cabecalho, corpo);
    edtPallet->setFocus();
    edtPallet->clear();
}

void TF_PesagemGancheiraMontagemPallet::ValidaPallet() {
    // Cleared first, so that every early return, including the one for an empty field, leaves no
    // pallet for boxes to go on.
    v_id_pallet = 0;
    DadosEntrada = edtPallet->text().trimmed().toUpper();
    if (DadosEntrada.isEmpty())
        return;
    LimpaClausulaIn(1);
    const QString primeiro = DadosEntrada.left(1);
    if (primeiro != u"P"_s && primeiro != u"E"_s) {
        recusaPallet(tr("Etiqueta fora do Padrão de Pallet!\rA 1° posição deve ser \"P\" e foi lido \"%1\"")
                         .arg(primeiro),
                     QString());
        return;
    }
    // The rest of the label is the pallet number, and leading zeros do not matter: "P000123" gives
    // "000123" here and 123 as the id.
    const QString resto = DadosEntrada.mid(1).trimmed();
    bool ok = false;
    const double numero = resto.toDouble(&ok);
    if (!ok || resto.isEmpty()) {
        recusaPallet(tr("Etiqueta fora do Padrão de Pallet!\rO N° do Pallet lido \"%1\" deve ser numérico!")
                         .arg(resto),
                     QString());
        return;
    }
    // Set before the pallet is known to exist, so the number alone does not prove that it was
    // accepted; m_palletAceito does that.
    v_id_pallet = numero;
    Q_BuscaPallet->Close();
    Q_BuscaPallet->ParamByName(u"id_pallet"_s).SetAsFloat(numero);
    try {
        Q_BuscaPallet->Open();
    } catch (const platform::db::EDatabaseError&) {
        Q_BuscaPallet->Close();
    }
    if (!Q_BuscaPallet->Active() || Q_BuscaPallet->IsEmpty()) {
        recusaPallet(QString(), tr("Pallet \"%1\" não encontrado!").arg(resto));
        return;
    }
    if (Q_BuscaPallet->FieldByName(u"situacao_pallet"_s).AsInteger() == 1) {
        recusaPallet(QString(), tr("Operação não permitida! Etiqueta %1 já está montada!").arg(resto));
        return;
    }
    m_palletAceito = true;
    // Boxes listed for another pallet must not be confirmed onto this one; a pallet read
    // again (after a misread, say) keeps its own.
    if (!Q_EnderecamentoPallet->IsEmpty()) {
        // The first row speaks for all of them: boxes are added under the selected pallet, and the
        // list is emptied when a different one is accepted.
        Q_EnderecamentoPallet->First();
        if (Q_EnderecamentoPallet->FieldByName(u"ID_PALLET"_s).AsFloat() != IdPalletSelecionado())
            ReabreListaCaixas();
    }
}

// ---- box label ---------------------------------------------------------------------------

void TF_PesagemGancheiraMontagemPallet::EdtCodBarExit() {
    // An empty field is ignored. It is the normal state after each box, because the guard below
    // clears the text.
    if (EdtCodBar->text().trimmed().isEmpty())
        return;
    DadosEntrada = EdtCodBar->text().trimmed();
    // Runs after a refused box as well, so the field is empty and ready for the next label
    // whatever happened to this one.
    const auto limpa = qScopeGuard([this] {
        EdtCodBar->clear();
        EdtCodBar->setFocus();
    });
    LeEtiquetaCaixa();
}

// The rule is chosen by the length of the reading and the column wanted. Both uses share one
// query, so what the first result holds must be copied out before the second call.
void TF_PesagemGancheiraMontagemPallet::LocalizaParametroCodigoBarras(const QString& coluna, int tamanho) {
    Q_ParametoCodigoBarras->Close();
    Q_ParametoCodigoBarras->ParamByName(u"campo_chave"_s).SetAsFloat(tamanho);
    Q_ParametoCodigoBarras->ParamByName(u"coluna_relacionada"_s).SetAsString(coluna);
    Q_ParametoCodigoBarras->Open();
}

// Never returns: after the alert it throws EAbort, which is why the checks in LeEtiquetaCaixa have
// no return after calling it. Code added after such a call in the same branch would not run.
void TF_PesagemGancheiraMontagemPallet::recusaCaixa(const QString& cabecalho, const QString& corpo) {
    SuspendeLeitor();
    alerta(cabecalho, corpo);
    throw EAbort();
}

// Cuts the box number out of the reading, checks the box and adds it to the list. The checks come
// before the list is touched, so a refused box leaves it unchanged.
void TF_PesagemGancheiraMontagemPallet::LeEtiquetaCaixa() {
    const QString leitura = DadosEntrada.trimmed();
    const int n = int(leitura.size());
    LocalizaParametroCodigoBarras(u"NUMERO_CAIXA"_s, n);
    int digitos = 0;
    int inicio = 0;
    if (!Q_ParametoCodigoBarras->IsEmpty()) {
        Q_ParametoCodigoBarras->First();
        digitos = int(Q_ParametoCodigoBarras->FieldByName(u"qtd_digitos"_s).AsInteger());
        inicio = int(Q_ParametoCodigoBarras->FieldByName(u"posicao"_s).AsInteger());
    }
    // Replaces the rule just read. When the company prints its code on labels, the digits of this
    // second rule lengthen the box number while its start stays the same.
    LocalizaParametroCodigoBarras(u"CODIGO_FABRICA"_s, n);
    {
        TQuery q(m_banco);
        q.SQL = {u"SELECT /*PRG# 6312*/ imprime_empresa FROM kovra_pcp.parametro_numero_etiqueta"_s,
                 u" WHERE codigo_empresa = :codigo_empresa"_s};
        q.ParamByName(u"codigo_empresa"_s).SetValue(comoFloat(codigoEmpresa));
        q.Open();
        if (!q.IsEmpty() && q.FieldByName(u"imprime_empresa"_s).AsInteger() == 1 &&
            !Q_ParametoCodigoBarras->IsEmpty()) {
            Q_ParametoCodigoBarras->First();
            digitos += int(Q_ParametoCodigoBarras->FieldByName(u"qtd_digitos"_s).AsInteger());
        }
    }
    // The stored position counts from 1 and mid counts from 0. With position 2, 9 digits and 2
    // more for the company, it takes 11 characters from index 1. qMax turns a position of 0 into
    // the first character.
    const QString caixa = leitura.mid(qMax(inicio, 1) - 1, digitos);
    // A reading cut short is a bad scan: the next one will do.
    if (caixa.size() < digitos)
        return;

    if (leitura.left(1) != u"R"_s)
        recusaCaixa(QString(), tr("A etiqueta lida não é uma Etiqueta Garrão!"));
    // Both are tested because v_id_pallet is filled before the pallet is looked up, and is cleared
    // when the pallet field is left empty.
    if (v_id_pallet == 0 || !m_palletAceito)
        recusaCaixa(QString(), tr("É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!"));

    Q_LoteEntrada->Close();
    Q_LoteEntrada->ParamByName(u"numero_caixa"_s).SetAsString(caixa.trimmed());
    Q_LoteEntrada->ParamByName(u"codigo_empresa"_s).SetValue(comoFloat(codigoEmpresa));
    Q_LoteEntrada->Open();
    // A box kept in another company's store is filtered out by the statement, so it gets this
    // message too.
    if (Q_LoteEntrada->IsEmpty())
        recusaCaixa(QString(), tr("Etiqueta não localizada!"));
    // Only the first row is used, so for a number found more than once the statement's order
    // decides, with boxes not yet shipped in front.
    Q_LoteEntrada->First();
    const QVariant pallet = Q_LoteEntrada->FieldByName(u"id_pallet"_s).Value();
    // A box that already has a pallet is refused either way. The two tests only choose the
    // message: another pallet here, the selected one below.
    if (!pallet.isNull() && pallet.isValid() && pallet.toDouble() != v_id_pallet)
        recusaCaixa(
            tr("Esta Etiqueta pertence ao Pallet \"%1\" que já esta montado!").arg(textoNumero(pallet)),
            QString());
    if (!pallet.isNull() && pallet.isValid())
        recusaCaixa(QString(), tr("Esta Etiqueta já pertence ao Pallet %1!").arg(textoNumero(pallet)));
    if (Q_LoteEntrada->FieldByName(u"expedido"_s).AsInteger() == 1)
        recusaCaixa(QString(), tr("Esta etiqueta está expedida no sistema !"));
    if (Q_LoteEntrada->FieldByName(u"cancelado"_s).AsInteger() == 1)
        recusaCaixa(QString(), tr("Esta etiqueta está cancelada no sistema !"));
    // The number as the database holds it, not as it was scanned, serves both the search for
    // duplicates and the new row, so the two compare alike.
    const QString numeroCaixa = Q_LoteEntrada->FieldByName(u"numero_caixa"_s).AsString();
    // The database does not yet link this box to the pallet, so a second reading of the same label
    // can be noticed only in the list in memory.
    if (m_listaAberta && Q_EnderecamentoPallet->Locate(u"NUMERO_CAIXA"_s, numeroCaixa))
        recusaCaixa(QString(), tr("Etiqueta já Lida neste Pallet!"));

    if (!m_listaAberta)
        ReabreListaCaixas();
    // Values follow the order of the fields declared in the constructor. The empty one stands for
    // QTDE_PALLET, and a null weight or quantity stays null instead of becoming 0. The description
    // is cut to 33 characters.
    Q_EnderecamentoPallet->Append({
        Q_BuscaPallet->FieldByName(u"id_pallet"_s).AsFloat(),
        // The type's name is a caption, in the operator's language, not the statement's text.
        Q_BuscaPallet->FieldByName(u"tipo"_s).AsString().trimmed() == u"N"_s ? tr("Normal") : tr("Misto"),
        Q_LoteEntrada->FieldByName(u"descricao"_s).AsString().left(33),
        QVariant(),
        comoFloat(Q_LoteEntrada->FieldByName(u"peso"_s).Value()),
        comoFloat(Q_LoteEntrada->FieldByName(u"quantidade"_s).Value()),
        numeroCaixa,
        Q_LoteEntrada->FieldByName(u"id_lote_entrada"_s).AsFloat(),
    });
}

// Also undoes any transaction still open on the connection, which ReabreListaCaixas alone does not
// do. Changes that must be kept have to be committed before this is called.
void TF_PesagemGancheiraMontagemPallet::LimpaListaCaixas() {
    TDatabase& db = banco();
    if (db.InTransaction())
        db.Rollback();
    ReabreListaCaixas();
}

// Empties the list and marks it ready for boxes. The rows exist only in memory, so nothing is
// deleted from the database.
void TF_PesagemGancheiraMontagemPallet::ReabreListaCaixas() {
    Q_EnderecamentoPallet->EmptyDataSet();
    m_listaAberta = true;
}
