/*
 * Reverses a weighing by stamping a date and a user on its row, either the last weighing or the
 * one behind a label number. Estorna runs the dialog modally, and FormShow takes the origin, the
 * check queries and the reader settings from the calling screen. Both choices end in
 * MostraDadosEtiqueta, which fills the details, enables OK and sets idQuarteio. OK then asks for
 * permission and confirmation, opens the check queries, applies the time limit to a last weighing,
 * and leaves the remaining checks and the write to estornaPesagem and gravaEstorno.
 */
#include "weighing/U_PesagemGancheiraDetalheEstorno.h"

#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "forms/U_Mensagem.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"
#include "weighing/IListaPesagem.h"
#include "weighing/ITelaPesagemEstorno.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using platform::EAbort;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::guarded;
using platform::ui::MessageKind;

namespace {

const QString kDataBase = u"Data_Base"_s;
// Translated where they are shown: the translator is installed only after statics are built.
const char* const kNaoEncontrada =
    QT_TRANSLATE_NOOP("TF_PesagemGancheiraDetalheEstorno", "Número de Etiqueta inexistente ou já expedida!");
const char* const kAtencao = QT_TRANSLATE_NOOP("TF_PesagemGancheiraDetalheEstorno", "Atenção");
const char* const kSemPermissaoUltima = QT_TRANSLATE_NOOP(
    "TF_PesagemGancheiraDetalheEstorno",
    "ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção.");
const char* const kSemPermissaoEtiqueta = QT_TRANSLATE_NOOP(
    "TF_PesagemGancheiraDetalheEstorno",
    "ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção.");

// A time of exactly midnight is taken as a date without a time and shown without one; an invalid
// or null value gives an empty text.
QString textoData(const QVariant& valor) {
    const QDateTime d = valor.toDateTime();
    if (!d.isValid())
        return {};
    if (d.time() == QTime(0, 0))
        return d.toString(u"dd/MM/yyyy"_s);
    return d.toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

// A null weight is shown as 0.000. The decimal sign is a point whatever the locale: 12.5 becomes
// 12.500.
QString textoPeso(const QVariant& valor) {
    return QString::number(valor.toDouble(), 'f', 3);
}

// A whole number goes through qint64 so that 1234567 is not shown in exponent form. 12.0 gives 12,
// 12.5 gives 12.5 and null gives an empty text.
QString textoNumero(const QVariant& valor) {
    if (valor.isNull() || !valor.isValid())
        return {};
    const double v = valor.toDouble();
    return v == qint64(v) ? QString::number(qint64(v)) : QString::number(v);
}

// "00000" as the label's product codes are shown; codes that are not numbers stay as stored.
QString codigoProduto(const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    // The width is a minimum and cuts nothing: 42 becomes 00042 and 1234567 stays as it is.
    return ok ? u"%1"_s.arg(n, 5, 10, QChar(u'0')) : texto;
}

QLabel* valor(QWidget* parent, const QString& nome) {
    auto* l = new QLabel(parent);
    l->setObjectName(nome);
    l->setMinimumWidth(160);
    return l;
}

} // namespace

// Builds the widgets, the queries and the reader objects. Q_UltimoPeso and Q_VerificaEtiqueta stay
// without a text until FormShow gets it from the calling screen, and the reader port is configured
// but not opened.
TF_PesagemGancheiraDetalheEstorno::TF_PesagemGancheiraDetalheEstorno(IListaPesagem& lista,
                                                                     ITelaPesagemEstorno& tela,
                                                                     QWidget* parent)
    : TFilter5(parent), m_lista(lista), m_tela(tela) {
    setObjectName(u"F_PesagemGancheiraDetalheEstorno"_s);
    setWindowTitle(tr("Estorno Pesagem"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    btnConfigurar = AddToolButton(u"btnConfigurar"_s, tr("<F8> Con&figurar"), QString());

    auto* v = new QVBoxLayout(ClientArea);
    v->setContentsMargins(6, 6, 6, 6);

    auto* entrada = new QGroupBox(tr("Forma de Entrada"), ClientArea);
    auto* he = new QHBoxLayout(entrada);
    rdbEntradaLeitor = new QRadioButton(tr("Leitor"), entrada);
    rdbEntradaLeitor->setObjectName(u"rdbEntradaLeitor"_s);
    rdbEntradaManual = new QRadioButton(tr("Manual"), entrada);
    rdbEntradaManual->setObjectName(u"rdbEntradaManual"_s);
    he->addWidget(rdbEntradaLeitor);
    he->addWidget(rdbEntradaManual);
    he->addStretch(1);
    v->addWidget(entrada);

    auto* alvo = new QWidget(ClientArea);
    auto* ha = new QHBoxLayout(alvo);
    ha->setContentsMargins(0, 0, 0, 0);
    rdbUltimaPesagem = new QRadioButton(tr("<F2> Última Pesagem"), alvo);
    rdbUltimaPesagem->setObjectName(u"rdbUltimaPesagem"_s);
    rdbEtiqueta = new QRadioButton(tr("<F3> Etiqueta"), alvo);
    rdbEtiqueta->setObjectName(u"rdbEtiqueta"_s);
    edtEtiqueta = new QLineEdit(alvo);
    edtEtiqueta->setObjectName(u"edtEtiqueta"_s);
    btnPesquisar = new QToolButton(alvo);
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnPesquisar->setText(u"..."_s);
    ha->addWidget(rdbUltimaPesagem);
    ha->addWidget(rdbEtiqueta);
    ha->addWidget(edtEtiqueta, 1);
    ha->addWidget(btnPesquisar);
    v->addWidget(alvo);
    // The two panels are separate choices: each pair is exclusive on its own.
    auto* grupoEntrada = new QButtonGroup(this);
    grupoEntrada->addButton(rdbEntradaLeitor);
    grupoEntrada->addButton(rdbEntradaManual);
    auto* grupoAlvo = new QButtonGroup(this);
    grupoAlvo->addButton(rdbUltimaPesagem);
    grupoAlvo->addButton(rdbEtiqueta);

    grpDetalhes = new QGroupBox(tr("Detalhes da Etiqueta"), ClientArea);
    auto* f = new QFormLayout(grpDetalhes);
    lblProduto = valor(grpDetalhes, u"lblProduto"_s);
    lblDataProducao = valor(grpDetalhes, u"lblDataProducao"_s);
    lblQuantidade = valor(grpDetalhes, u"lblQuantidade"_s);
    lblSerie = valor(grpDetalhes, u"lblSerie"_s);
    lblPesoBruto = valor(grpDetalhes, u"lblPesoBruto"_s);
    lblTara = valor(grpDetalhes, u"lblTara"_s);
    lblPesoLiquido = valor(grpDetalhes, u"lblPesoLiquido"_s);
    lblLote = valor(grpDetalhes, u"lblLote"_s);
    lblUsuario = valor(grpDetalhes, u"lblUsuario"_s);
    f->addRow(tr("Produto"), lblProduto);
    f->addRow(tr("Data de Produção"), lblDataProducao);
    f->addRow(tr("Quantidade"), lblQuantidade);
    f->addRow(tr("Número de Série"), lblSerie);
    f->addRow(tr("Peso Bruto"), lblPesoBruto);
    f->addRow(tr("Tara"), lblTara);
    f->addRow(tr("Peso Líquido"), lblPesoLiquido);
    f->addRow(tr("Lote"), lblLote);
    f->addRow(tr("Usuário"), lblUsuario);
    v->addWidget(grpDetalhes, 1);
    resize(520, 420);

    Q_UltimoPeso = new TQuery(kDataBase, this);
    Q_UltimoPeso->setObjectName(u"Q_UltimoPeso"_s);
    Q_VerificaEtiqueta = new TQuery(kDataBase, this);
    Q_VerificaEtiqueta->setObjectName(u"Q_VerificaEtiqueta"_s);
    Q_Etiqueta = new TQuery(kDataBase, this);
    Q_Etiqueta->setObjectName(u"Q_Etiqueta"_s);
    // Its text is put together anew by each rdbUltimaPesagemClick, because the conditions depend
    // on the order and the line.
    Q_UltimaEtiqueta = new TQuery(kDataBase, this);
    Q_UltimaEtiqueta->setObjectName(u"Q_UltimaEtiqueta"_s);

    // Labels this dialog may still reverse: a weighing unreversed, of its origin and line, and
    // the label neither shipped nor tied to a hook or an order item. The key offered is the
    // label's latest weighing of any origin, so a label moved on by shipping or receiving is
    // sent there by the checks of the reversal.
    Q_Etiqueta->SQL = {
        u"SELECT l.id_lote_entrada, p.codigo_produto, p.descricao, pl.numero_lote, l.data_producao,"_s,
        u"       l.quantidade, l.numero_caixa, COALESCE(l.peso, 0) + COALESCE(l.tara_total, 0) AS peso_bruto,"_s,
        u"       l.tara_total, l.peso AS peso_liquido, q.usuario_criacao, l.cancelado,"_s,
        u"       m.codigo_almoxarifado,"_s,
        u"       (SELECT MAX(qm.id_quarteio) FROM kovra_pcp.quarteio qm"_s,
        u"         WHERE qm.id_lote_entrada = l.id_lote_entrada) AS id_quarteio"_s,
        u"  FROM kovra_pcp.lote_entrada l"_s,
        u"  JOIN kovra_ven.produto p ON p.sequencial_produto = l.sequencial_produto"_s,
        u"  LEFT JOIN kovra_mat.material m ON m.codigo_material = p.codigo_material"_s,
        u"  LEFT JOIN kovra_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote"_s,
        u"  JOIN kovra_pcp.quarteio q ON q.id_lote_entrada = l.id_lote_entrada"_s,
        u" WHERE l.numero_caixa = :numero_caixa"_s,
        u"   AND q.data_estorno IS NULL"_s,
        u"   AND q.origem = :origem"_s,
        u"   AND COALESCE(l.expedido, 0) = 0"_s,
        u"   AND l.id_gancheira IS NULL"_s,
        u"   AND l.id_item_pedido_lote IS NULL"_s,
        u"   AND q.id_linha_producao = :id_linha"_s,
    };

    // One alert window serves both places that find no label to reverse; its caption and buttons
    // are set before each showing.
    F_Alerta = new TF_ImpressaoEtiquetasMensagem(this);
    F_Alerta->setObjectName(u"F_Alerta"_s);
    id_linha_producao = 0;
    // The time limit is measured through this function, with the time from DataServidor and not
    // the station's own clock, so a station that runs fast or slow does not shift the limit.
    Relogio = [] { return DataServidor(); };

    auto& fabrica = platform::io::TDeviceFactory::instance();
    ComPortLeitor = fabrica.CreateComPort(this);
    ComPortLeitor->setObjectName(u"ComPortLeitor"_s);
    // These are starting values; FormShow opens the port, and only for a reader of type S, passing
    // the calling screen's settings along.
    ComPortLeitor->SetPort(u"COM2"_s);
    ComPortLeitor->SetBaudRate(9600);
    ComPortLeitor->SetDataBits(8);
    ComDataPacketLeitor = fabrica.CreateComDataPacket(this);
    ComDataPacketLeitor->setObjectName(u"ComDataPacketLeitor"_s);
    ComDataPacketLeitor->SetComPort(ComPortLeitor);

    // The signal is clicked and not toggled, so setChecked from code runs no handler. The methods
    // that check a button therefore call its handler themselves.
    connect(rdbEntradaLeitor, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::rdbEntradaLeitorClick));
    connect(rdbEntradaManual, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::rdbEntradaManualClick));
    connect(rdbUltimaPesagem, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::rdbUltimaPesagemClick));
    connect(rdbEtiqueta, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::rdbEtiquetaClick));
    // editingFinished comes with the Enter key as well as with the loss of focus, so both lead to
    // the same handler.
    connect(edtEtiqueta, &QLineEdit::editingFinished, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::edtEtiquetaExit));
    connect(btnPesquisar, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::btnPesquisarClick));
    connect(btnConfigurar, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::btnConfigurarClick));
    connect(ComDataPacketLeitor, &platform::io::TComDataPacket::Packet, this,
            guarded(this, &TF_PesagemGancheiraDetalheEstorno::ComDataPacketLeitorPacket));
    rdbEntradaLeitor->installEventFilter(this);
    rdbEntradaManual->installEventFilter(this);
}

// Runs the dialog to its end and tells the caller whether a weighing was reversed. The line must
// be set before ShowModal, because showing the dialog runs FormShow, which already searches the
// line's last weighing.
bool TF_PesagemGancheiraDetalheEstorno::Estorna(IListaPesagem& lista, ITelaPesagemEstorno& tela,
                                                double idLinhaProducao, QWidget* parent) {
    auto dialogo = std::make_unique<TF_PesagemGancheiraDetalheEstorno>(lista, tela, parent);
    dialogo->id_linha_producao = idLinhaProducao;
    dialogo->ShowModal();
    return dialogo->confirmaEstorno;
}

TF_PesagemGancheiraDetalheEstorno::~TF_PesagemGancheiraDetalheEstorno() {
    // The port goes with the dialog; the weighing screen reopens its own afterwards.
    platform::ui::runGuarded([this] { ComPortLeitor->Close(); });
}

void TF_PesagemGancheiraDetalheEstorno::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    platform::ui::runGuarded([this] { FormShow(); });
}

bool TF_PesagemGancheiraDetalheEstorno::eventFilter(QObject* watched, QEvent* event) {
    // Marks the entry choice that has the keyboard focus in red. The event is passed on in every
    // case, so the buttons react as usual.
    if ((watched == rdbEntradaLeitor || watched == rdbEntradaManual) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        auto* botao = static_cast<QRadioButton*>(watched);
        botao->setStyleSheet(event->type() == QEvent::FocusIn ? u"color: red;"_s : u"color: black;"_s);
    }
    return TFilter5::eventFilter(watched, event);
}

bool TF_PesagemGancheiraDetalheEstorno::FormKeyDown(QWidget* target, QKeyEvent* event) {
    // Combinations with Ctrl or Alt go to the base class, so that Alt+F4 is not taken for the F4
    // of Cancel.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return TFilter5::FormKeyDown(target, event);
    switch (event->key()) {
    case Qt::Key_F5:
        SpeedButton2->click();
        return true;
    case Qt::Key_F4:
        SpeedButton1->click();
        return true;
    case Qt::Key_F8:
        btnConfigurar->click();
        return true;
    case Qt::Key_F2:
        // With reader entry the two target choices are disabled; the key is then consumed without
        // effect.
        if (rdbUltimaPesagem->isEnabled())
            rdbUltimaPesagem->click();
        return true;
    case Qt::Key_F3:
        if (rdbEtiqueta->isEnabled())
            rdbEtiqueta->click();
        return true;
    default:
        return TFilter5::FormKeyDown(target, event);
    }
}

// Takes over what depends on the calling screen. The origin has to be read before an entry handler
// runs, since the handler at once searches the last weighing with it. confirmaEstorno goes back to
// false, so closing without a reversal reports none.
void TF_PesagemGancheiraDetalheEstorno::FormShow() {
    Origem = m_tela.OrigemEstorno();
    parametroPeriferico = m_tela.ParametroPerifericoEstorno();
    Q_UltimoPeso->Close();
    Q_UltimoPeso->SQL = m_tela.SqlUltimoPeso();
    Q_VerificaEtiqueta->Close();
    Q_VerificaEtiqueta->SQL = m_tela.SqlVerificaEtiqueta();
    CodBarra.clear();
    confirmaEstorno = false;

    if (parametroPeriferico.TipoLeitor != u"L") {
        rdbEntradaLeitor->setEnabled(true);
        rdbEntradaLeitor->setFocus();
        rdbEntradaLeitor->setChecked(true);
        rdbEntradaLeitorClick();
    } else {
        rdbEntradaLeitor->setEnabled(false);
        rdbEntradaManual->setFocus();
        rdbEntradaManual->setChecked(true);
        rdbEntradaManualClick();
    }
    if (parametroPeriferico.TipoLeitor == u"S")
        AbrePortaLeitor(ComPortLeitor, ComDataPacketLeitor, parametroPeriferico);
}

// lblUsuario is not among the labels cleared here; the handlers that need it empty clear it
// themselves.
void TF_PesagemGancheiraDetalheEstorno::limpaDetalhes() {
    for (QLabel* l : {lblProduto, lblLote, lblDataProducao, lblQuantidade, lblSerie})
        l->clear();
    for (QLabel* l : {lblPesoBruto, lblTara, lblPesoLiquido})
        l->setText(u"0.0"_s);
}

// Locks the field and both target choices, then runs the search for the last weighing. OK is off
// until MostraDadosEtiqueta finds a label.
void TF_PesagemGancheiraDetalheEstorno::rdbEntradaLeitorClick() {
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(u"background-color: white;"_s);
    limpaDetalhes();
    SpeedButton2->setEnabled(false);
    btnConfigurar->setEnabled(true);
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    rdbUltimaPesagemClick();
}

// Starts manual entry on the last weighing. The call at the end makes the field read-only again,
// so typing becomes possible when rdbEtiqueta is chosen.
void TF_PesagemGancheiraDetalheEstorno::rdbEntradaManualClick() {
    edtEtiqueta->setReadOnly(false);
    limpaDetalhes();
    SpeedButton2->setEnabled(false);
    btnConfigurar->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

// Finds the label of the newest unreversed weighing of this origin, narrowed to the list's order
// and to the line where these are set, and hands its number to MostraDadosEtiqueta. Newest means
// the highest id_quarteio, not the latest date.
void TF_PesagemGancheiraDetalheEstorno::rdbUltimaPesagemClick() {
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(u"background-color: palette(button);"_s);
    btnPesquisar->setEnabled(false);
    // Zero says that no weighing has been picked by key; MostraDadosEtiqueta puts a key here only
    // while rdbEtiqueta is checked.
    idQuarteio = 0;

    const int ordem = ordemDaLista();
    QStringList sql = {
        u"SELECT le.numero_caixa"_s,
        u"  FROM kovra_pcp.quarteio q"_s,
        u"  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"_s,
        u" WHERE q.id_quarteio = (SELECT MAX(qq.id_quarteio)"_s,
        u"                          FROM kovra_pcp.quarteio qq"_s,
        u"                          JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = qq.id_lote_entrada"_s,
        u"                         WHERE qq.data_estorno IS NULL"_s,
    };
    if (ordem > 0)
        sql << u"                           AND l.id_tabela_pcp = :id_tabela_pcp"_s;
    if (id_linha_producao > 0)
        sql << u"                           AND qq.id_linha_producao = :id_linha"_s;
    // This line must come last in the subquery, as it also closes its parenthesis.
    sql << u"                           AND qq.origem = :origem)"_s;
    if (ordem > 0)
        sql << u"   AND le.id_tabela_pcp = :id_tabela_pcp"_s;
    Q_UltimaEtiqueta->Close();
    Q_UltimaEtiqueta->SQL = sql;
    if (ordem > 0)
        Q_UltimaEtiqueta->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(ordem);
    if (id_linha_producao > 0)
        Q_UltimaEtiqueta->ParamByName(u"id_linha"_s).SetAsFloat(id_linha_producao);
    Q_UltimaEtiqueta->ParamByName(u"origem"_s).SetAsString(Origem);
    Q_UltimaEtiqueta->Open();
    // The number is copied out before the query is closed, because the row is gone afterwards.
    const QString numero =
        Q_UltimaEtiqueta->IsEmpty() ? QString() : Q_UltimaEtiqueta->FieldByName(u"numero_caixa"_s).AsString();
    Q_UltimaEtiqueta->Close();
    MostraDadosEtiqueta(numero);
}

// Opens the field and takes the last weighing's details off the screen. Nothing is searched yet;
// that waits for the end of the typing or for btnPesquisar.
void TF_PesagemGancheiraDetalheEstorno::rdbEtiquetaClick() {
    edtEtiqueta->setReadOnly(false);
    edtEtiqueta->setStyleSheet(u"background-color: palette(base);"_s);
    btnPesquisar->setEnabled(true);
    limpaDetalhes();
    lblUsuario->clear();
}

void TF_PesagemGancheiraDetalheEstorno::edtEtiquetaExit() {
    if (!rdbEntradaManual->isChecked())
        return;
    limpaDetalhes();
    lblUsuario->clear();
    if (!edtEtiqueta->text().isEmpty())
        MostraDadosEtiqueta(edtEtiqueta->text());
}

void TF_PesagemGancheiraDetalheEstorno::btnPesquisarClick() {
    edtEtiquetaExit();
}

void TF_PesagemGancheiraDetalheEstorno::btnConfigurarClick() {
    // The button is part of the dialog's tool bar but has no action of its own.
}

// Searches a label by its number within this origin and line. A hit fills the details and switches
// OK on; a miss switches OK off and shows the alert, leaving the detail labels as they were.
void TF_PesagemGancheiraDetalheEstorno::MostraDadosEtiqueta(const QString& numeroCaixa) {
    Q_Etiqueta->Close();
    Q_Etiqueta->ParamByName(u"numero_caixa"_s).SetAsString(numeroCaixa.trimmed());
    Q_Etiqueta->ParamByName(u"origem"_s).SetAsString(Origem);
    Q_Etiqueta->ParamByName(u"id_linha"_s).SetAsFloat(id_linha_producao);
    Q_Etiqueta->Open();
    if (Q_Etiqueta->IsEmpty()) {
        SpeedButton2->setEnabled(false);
        F_Alerta->Label1->clear();
        F_Alerta->Panel1->SetCaption(tr(kNaoEncontrada));
        F_Alerta->SpeedButton1->setVisible(true);
        F_Alerta->SpeedButton2->setVisible(false);
        F_Alerta->SpeedButton3->setVisible(false);
        F_Alerta->ShowModal();
        return;
    }
    // A label with several unreversed weighings of this origin and line gives several rows, and
    // the first one is shown.
    Q_Etiqueta->First();
    const auto campo = [this](const QString& nome) { return Q_Etiqueta->FieldByName(nome).Value(); };
    lblProduto->setText(codigoProduto(campo(u"codigo_produto"_s)) + u" - "_s +
                        campo(u"descricao"_s).toString());
    lblLote->setText(textoNumero(campo(u"numero_lote"_s)));
    lblDataProducao->setText(textoData(campo(u"data_producao"_s)));
    lblQuantidade->setText(textoNumero(campo(u"quantidade"_s)));
    lblSerie->setText(campo(u"numero_caixa"_s).toString());
    lblPesoBruto->setText(textoPeso(campo(u"peso_bruto"_s)));
    lblTara->setText(textoPeso(campo(u"tara_total"_s)));
    lblPesoLiquido->setText(textoPeso(campo(u"peso_liquido"_s)));
    lblUsuario->setText(campo(u"usuario_criacao"_s).toString());
    SpeedButton2->setEnabled(true);
    // A label asked for by number keeps the key that the checks will use. For the last weighing it
    // is 0, which abreVerificacoes hands to the calling screen's query.
    idQuarteio = rdbEtiqueta->isChecked() ? campo(u"id_quarteio"_s).toDouble() : 0;
}

void TF_PesagemGancheiraDetalheEstorno::ComDataPacketLeitorPacket(const QString& texto) {
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        return;
    ComPortLeitor->SetDiscardNull(true);
    CodBarra = codigo;
    edtEtiqueta->setText(codigo);
    edtEtiquetaExit();
    focusNextChild();
    // The buffer is emptied before null discarding is switched off again, so what arrived during
    // the handling is dropped before the port goes back to normal reading.
    ComPortLeitor->ClearBuffer(true, true);
    ComPortLeitor->SetDiscardNull(false);
}

// With linhas the text goes to the label in pnlMsgLinhas, and the panel's caption is emptied so
// that the two do not show together; otherwise the caption carries the text. The font is copied
// from the widget that will show the text, so just the size changes. One button is left visible,
// as there is nothing to choose.
void TF_PesagemGancheiraDetalheEstorno::mensagem(const QString& texto, int fonte, bool linhas) {
    auto m = std::make_unique<TF_Mensagem>(this);
    QFont f = linhas ? m->lblPnlMsg->font() : m->Panel1->font();
    f.setPointSize(fonte);
    if (linhas) {
        m->Panel1->SetCaption(QString());
        m->lblPnlMsg->setFont(f);
        m->lblPnlMsg->setText(texto);
        m->pnlMsgLinhas->setVisible(true);
    } else {
        m->Panel1->setFont(f);
        m->Panel1->SetCaption(texto);
    }
    m->SpeedButton2->setVisible(false);
    m->SpeedButton3->setVisible(false);
    m->SpeedButton1->setVisible(true);
    m->ShowModal();
}

int TF_PesagemGancheiraDetalheEstorno::ordemDaLista() const {
    return m_lista.IdTabelaPcp();
}

// The limit is in seconds, 5 when the parameter is missing or null. A stored 0 is a real value and
// is kept.
double TF_PesagemGancheiraDetalheEstorno::limiteTempoEstorno() const {
    const QVariant v = m_lista.Parametro(u"LIMITE_TEMPO_ESTORNO_ETIQUETA"_s);
    return v.isValid() && !v.isNull() ? v.toDouble() : 5;
}

// Any permission type that is not blank allows the last weighing, while a label by number needs
// type T. A blank type refuses both.
void TF_PesagemGancheiraDetalheEstorno::verificaDireitos(bool ultimaPesagem) {
    const QString tipo = m_lista.TipoPermissaoEstorno().trimmed();
    if (ultimaPesagem ? tipo.isEmpty() : tipo != u"T") {
        platform::ui::showMessage(MessageKind::Warning, tr(kAtencao),
                                  tr(ultimaPesagem ? kSemPermissaoUltima : kSemPermissaoEtiqueta));
        throw EAbort();
    }
}

// Opens the two check queries in a chain: the weighing is found first, and its id_lote_entrada
// feeds the second. They stay open on success, because verificaLimiteTempo and estornaPesagem read
// them. False means that the alert was already shown.
bool TF_PesagemGancheiraDetalheEstorno::abreVerificacoes() {
    Q_UltimoPeso->Close();
    Q_UltimoPeso->ParamByName(u"id_quarteio"_s).SetAsFloat(idQuarteio);
    Q_UltimoPeso->ParamByName(u"id_linha"_s).SetAsFloat(id_linha_producao);
    Q_UltimoPeso->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(ordemDaLista());
    Q_UltimoPeso->Open();
    // Closed even when it will not be opened again, so that no row of an earlier check is left to
    // be read.
    Q_VerificaEtiqueta->Close();
    if (!Q_UltimoPeso->IsEmpty()) {
        Q_VerificaEtiqueta->ParamByName(u"id_lote_entrada"_s)
            .SetValue(Q_UltimoPeso->FieldByName(u"id_lote_entrada"_s).Value());
        Q_VerificaEtiqueta->Open();
    }
    // Without the weighing or its label row there is nothing left to reverse: reading on
    // would compare empty values and report a wrong order or write nothing.
    if (Q_UltimoPeso->IsEmpty() || Q_VerificaEtiqueta->IsEmpty()) {
        SpeedButton2->setEnabled(false);
        F_Alerta->Label1->clear();
        F_Alerta->Panel1->SetCaption(tr(kNaoEncontrada));
        F_Alerta->SpeedButton1->setVisible(true);
        F_Alerta->SpeedButton2->setVisible(false);
        F_Alerta->SpeedButton3->setVisible(false);
        F_Alerta->ShowModal();
        return false;
    }
    return true;
}

// Marks the weighing as reversed and deletes nothing. The result says whether a row changed: with
// 0 rows there was no unreversed weighing left under that key, and the caller reports that instead
// of success.
bool TF_PesagemGancheiraDetalheEstorno::gravaEstorno(double idQuarteioEstorno) {
    TDatabase& db = TDatabase::byName(kDataBase);
    const QDateTime agora = DataServidor();
    const QString usuario = UsuarioBanco();
    TQuery q(db);
    // Only a row still unreversed changes: another station may have reversed it since the checks.
    q.SQL = {
        u"UPDATE kovra_pcp.quarteio"_s,
        u"   SET data_estorno = :data_estorno, usuario_estorno = :usuario_estorno"_s,
        u" WHERE id_quarteio = :id_quarteio"_s,
        u"   AND data_estorno IS NULL"_s,
    };
    q.ParamByName(u"data_estorno"_s).SetAsDateTime(agora);
    q.ParamByName(u"usuario_estorno"_s).SetAsString(usuario);
    q.ParamByName(u"id_quarteio"_s).SetAsFloat(idQuarteioEstorno);
    platform::db::TransactionScope transacao(db);
    q.ExecSQL();
    const qint64 alteradas = q.RowsAffected();
    transacao.Commit();
    return alteradas > 0;
}

// Compares in seconds with fractions: with a limit of 5, a label 5.0 seconds old passes and one of
// 5.001 is refused. A label without a date counts as 0 seconds old and passes with a limit of 0 or
// more. It reads Q_VerificaEtiqueta, so it has to run after abreVerificacoes.
void TF_PesagemGancheiraDetalheEstorno::verificaLimiteTempo() {
    const double limite = limiteTempoEstorno();
    const QDateTime dataEtiqueta = Q_VerificaEtiqueta->FieldByName(u"DATA_ETIQUETA"_s).AsDateTime();
    const double decorridos = dataEtiqueta.isValid() ? dataEtiqueta.msecsTo(Relogio()) / 1000.0 : 0;
    if (limite < decorridos) {
        platform::ui::showMessage(
            MessageKind::Warning, tr(kAtencao),
            tr("ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA mesma "
               "ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!")
                .arg(textoNumero(limite), dataEtiqueta.toString(u"dd/MM/yyyy HH:mm:ss"_s)));
        throw EAbort();
    }
}

// Goes through the refusals in a fixed order and writes only when none applies. The origin comes
// first, so that a weighing from shipping (E) or receiving (R) sends the operator there and not to
// a message about the order. A refusal shows its message and returns normally; it does not abort.
void TF_PesagemGancheiraDetalheEstorno::estornaPesagem() {
    const QString origem = Q_UltimoPeso->FieldByName(u"ORIGEM"_s).AsString().trimmed();
    const int ordem = ordemDaLista();
    // A label without an order counts as 0 in the comparison below, so it matches when the list
    // has no order either.
    const QVariant ordemEtiqueta = Q_VerificaEtiqueta->FieldByName(u"ID_TABELA_PCP"_s).Value();
    if (origem == u"E") {
        mensagem(tr("Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!"), 20);
    } else if (origem == u"R") {
        mensagem(tr("Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!"), 14);
    } else if (Q_VerificaEtiqueta->FieldByName(u"CANCELADO"_s).Value().toInt() == 1) {
        mensagem(tr("Esta etiqueta está cancelada no sistema!"), 24);
    } else if (ordemEtiqueta.toDouble() != ordem) {
        mensagem(
            tr("Não foi possível estornar! Etiqueta não foi produzida na OP %1, \rpertence a OP %2 do dia %3")
                .arg(QString::number(ordem), textoNumero(ordemEtiqueta),
                     textoData(Q_VerificaEtiqueta->FieldByName(u"DATA_PRODUCAO"_s).Value())),
            18, true);
    } else if (gravaEstorno(Q_UltimoPeso->FieldByName(u"ID_QUARTEIO"_s).AsFloat())) {
        // Set once the change is committed and before the grids are refreshed, so a failure in
        // refreshing does not hide the reversal from the caller of Estorna.
        confirmaEstorno = true;
        mensagem(tr("Estorno de Etiqueta realizado com sucesso!"), 20);
        m_tela.AtualizaGridsEstorno();
    } else {
        mensagem(tr("Esta pesagem já foi estornada em outra estação! Nada foi alterado."), 20);
    }
}

// The order is permission, question, check queries, time limit and reversal. An abort in one of
// them skips the base class's click at the end; answering no, or a refusal shown by
// estornaPesagem, still reaches it.
void TF_PesagemGancheiraDetalheEstorno::SpeedButton2Click() {
    const bool ultimaPesagem = rdbUltimaPesagem->isChecked();
    verificaDireitos(ultimaPesagem);
    const QString pergunta = ultimaPesagem ? tr("Confirma o estorno da Última Pesagem?")
                                           : tr("Confirma o estorno da Etiqueta Informada?");
    const int resposta = platform::ui::showMessage(MessageKind::Confirmation, windowTitle(), pergunta,
                                                   platform::ui::mbYes | platform::ui::mbNo);
    if (resposta == platform::ui::mrYes) {
        // The alert has been shown by then, so nothing more is said here.
        if (!abreVerificacoes())
            throw EAbort();
        // A typed label has no time limit.
        if (ultimaPesagem)
            verificaLimiteTempo();
        estornaPesagem();
    }
    // Whatever the checks said, the dialog has done its part.
    TFilter5::SpeedButton2Click();
}
