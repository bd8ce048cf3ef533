/*
 * Prints a second copy of a box label. A box number comes in typed by hand, from a reader that
 * types into Edit1, or from a serial reader through ComDataPacket1; each way ends in Q_Etiqueta,
 * whose current row is what MostraCaixa displays and SpeedButton2Click prints. The enabled state
 * of SpeedButton2 doubles as the mark that a box was found, and LeituraCodigoBarras and Edit1Exit
 * pass that result on through it. Opening the port, finding the box's row and printing are left to
 * m_tela, which may be null and is tested before use.
 */
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/ITelaImpressao.h"
#include "labels/U_PreviaEtiqueta.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using platform::db::TQuery;
using platform::io::TComDataPacket;
using platform::io::TComPort;
using platform::io::TDeviceFactory;
using platform::text::FloatToStr;
using platform::ui::guarded;
using platform::ui::SoundService;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
// Shown in the three weight fields while no box is on display.
const QString kZerado = QStringLiteral("0.0");

// Plain text format keeps a description that contains markup characters from being interpreted as
// rich text.
QLabel* valor(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A null gives an empty text rather than 0, so a missing value can be told from a real zero.
QString numero(const QVariant& v) {
    return v.isNull() ? QString() : FloatToStr(v.toDouble());
}

} // namespace

// The screen is kept as a bare pointer and is used up to the destructor, so it has to outlive this
// form.
TF_PesagemGancheiraDetalheEtiqueta::TF_PesagemGancheiraDetalheEtiqueta(ITelaImpressao* tela, QWidget* parent)
    : TFilter5(parent), m_tela(tela) {
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalheEtiqueta"));
    setWindowTitle(tr("Informe o Número da Etiqueta...."));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    SpeedButton2->setMinimumWidth(80);
    SpeedButton1->setMinimumWidth(90);

    // The gross weight counts a missing part as 0: a net weight of 12.5 with a null tare gives
    // 12.5. The tare and the net weight are selected as they are, so a null there appears as an
    // empty field.
    Q_Etiqueta = new TQuery(kDataBase, this);
    Q_Etiqueta->setObjectName(QStringLiteral("Q_Etiqueta"));
    // Only boxes still in stock and loose: not shipped, not hung on a hook-rail, not tied
    // to an order lot.
    Q_Etiqueta->SQL = {
        QStringLiteral(
            "SELECT p.codigo_produto, p.descricao, pl.numero_lote, l.data_producao, l.quantidade,"),
        QStringLiteral(
            "       l.numero_caixa, COALESCE(l.peso, 0) + COALESCE(l.tara_total, 0) AS peso_bruto,"),
        QStringLiteral("       l.tara_total, l.peso AS peso_liquido, l.usuario_criacao, l.id_lote_entrada,"),
        QStringLiteral("       l.id_idioma"),
        QStringLiteral("  FROM kovra_pcp.lote_entrada l"),
        QStringLiteral("  JOIN kovra_ven.produto p ON p.sequencial_produto = l.sequencial_produto"),
        QStringLiteral("  JOIN kovra_mat.material m ON m.codigo_material = p.codigo_material"),
        QStringLiteral(
            "  LEFT JOIN kovra_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote"),
        QStringLiteral(" WHERE l.numero_caixa = :numero_caixa"),
        QStringLiteral("   AND l.expedido = 0"),
        QStringLiteral("   AND l.id_gancheira IS NULL"),
        QStringLiteral("   AND l.id_item_pedido_lote IS NULL"),
    };
    Q_ParametoCodigoBarras = new TQuery(kDataBase, this);
    Q_ParametoCodigoBarras->setObjectName(QStringLiteral("Q_ParametoCodigoBarras"));
    // campo_chave receives the number of characters of a reading, so the layout of a barcode is
    // found by its length: a reading of 20 characters looks up key 20. The second parameter
    // narrows the result to the piece of the barcode that fills one column.
    Q_ParametoCodigoBarras->SQL = {
        QStringLiteral("SELECT i.*"),
        QStringLiteral("  FROM kovra_pcp.item_parametro_codigo_barras i"),
        QStringLiteral("  JOIN kovra_pcp.parametro_codigo_barras p"),
        QStringLiteral("    ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras"),
        QStringLiteral(" WHERE p.campo_chave = :campo_chave"),
        QStringLiteral("   AND (:coluna_relacionada = '' OR i.coluna_relacionada = :coluna_relacionada)"),
        QStringLiteral(" ORDER BY i.id_item_parametro_codigo_barras"),
    };

    ComPort3 = TDeviceFactory::instance().CreateComPort(this);
    ComPort3->setObjectName(QStringLiteral("ComPort3"));
    ComDataPacket1 = TDeviceFactory::instance().CreateComDataPacket(this);
    ComDataPacket1->setObjectName(QStringLiteral("ComDataPacket1"));
    // The packet component collects what the port receives until the stop string, CR and LF, so a
    // reading may arrive in several pieces and still be reported as one.
    ComDataPacket1->SetComPort(ComPort3);
    ComDataPacket1->SetStopString(QStringLiteral("\r\n"));

    Mensagem = new TF_ImpressaoEtiquetasMensagem(this);

    auto* v = new QVBoxLayout(ClientArea);
    v->setContentsMargins(8, 8, 8, 8);
    auto* entrada = new QGroupBox(tr("Forma de Entrada"), ClientArea);
    auto* he = new QHBoxLayout(entrada);
    AdrockRadioButton1 = new QRadioButton(tr("Leitor"), entrada);
    AdrockRadioButton1->setObjectName(QStringLiteral("AdrockRadioButton1"));
    AdrockRadioButton2 = new QRadioButton(tr("Manual"), entrada);
    AdrockRadioButton2->setObjectName(QStringLiteral("AdrockRadioButton2"));
    ComLed3 = new QLabel(entrada);
    ComLed3->setObjectName(QStringLiteral("ComLed3"));
    ComLed3->setFixedSize(14, 14);
    he->addWidget(AdrockRadioButton1);
    he->addWidget(AdrockRadioButton2);
    he->addStretch(1);
    he->addWidget(ComLed3);
    v->addWidget(entrada);

    auto* g = new QGridLayout;
    int linha = 0;
    // Writes the caption into the current row without moving on; the code that fills column 1 of
    // that row advances `linha`, which is captured by reference.
    auto rotulo = [&](const QString& texto) {
        auto* l = new QLabel(texto, ClientArea);
        g->addWidget(l, linha, 0);
        return l;
    };
    rotulo(tr("Etiqueta"));
    Edit1 = new QLineEdit(ClientArea);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpeedButton4 = new QToolButton(ClientArea);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("..."));
    // Without focus of its own, the button leaves the cursor in Edit1 when clicked, so the click
    // does not also trigger the lookup that leaving the field starts.
    SpeedButton4->setFocusPolicy(Qt::NoFocus);
    auto* he1 = new QHBoxLayout;
    he1->addWidget(Edit1, 1);
    he1->addWidget(SpeedButton4);
    g->addLayout(he1, linha++, 1);
    rotulo(tr("Motivo 2ª Via"));
    edtMotivo = new QLineEdit(ClientArea);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaximumWidth(80);
    btnMotivo = new QToolButton(ClientArea);
    btnMotivo->setObjectName(QStringLiteral("btnMotivo"));
    btnMotivo->setText(QStringLiteral("..."));
    btnMotivo->setFocusPolicy(Qt::NoFocus);
    txtMotivo = valor(ClientArea, "txtMotivo");
    auto* hm = new QHBoxLayout;
    hm->addWidget(edtMotivo);
    hm->addWidget(btnMotivo);
    hm->addWidget(txtMotivo, 1);
    g->addLayout(hm, linha++, 1);
    const auto detalhe = [&](const QString& texto, const char* name) {
        rotulo(texto);
        QLabel* l = valor(ClientArea, name);
        g->addWidget(l, linha++, 1);
        return l;
    };
    Label4 = detalhe(tr("Produto"), "Label4");
    Label6 = detalhe(tr("Data Produção"), "Label6");
    Label8 = detalhe(tr("Quantidade"), "Label8");
    Label10 = detalhe(tr("Número de Série"), "Label10");
    Label14 = detalhe(tr("Peso Bruto"), "Label14");
    Label15 = detalhe(tr("Tara"), "Label15");
    Label16 = detalhe(tr("Peso Líquido"), "Label16");
    Label18 = detalhe(tr("Lote"), "Label18");
    Label20 = detalhe(tr("Usuário"), "Label20");
    v->addLayout(g);
    // The label OK would print, drawn from the very bytes the printer would get.
    auto* grupoPrevia = new QGroupBox(tr("Pré-visualização"), ClientArea);
    auto* vp = new QVBoxLayout(grupoPrevia);
    VisualizaEtiqueta = new TVisualizaEtiqueta(grupoPrevia);
    vp->addWidget(VisualizaEtiqueta);
    v->addWidget(grupoPrevia, 1);
    resize(560, 760);

    connect(AdrockRadioButton1, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiqueta::AdrockRadioButton1Click));
    connect(AdrockRadioButton2, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiqueta::AdrockRadioButton2Click));
    connect(SpeedButton4, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiqueta::Edit1Exit));
    connect(btnMotivo, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiqueta::btnMotivoClick));
    connect(ComDataPacket1, &TComDataPacket::Packet, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiqueta::ComDataPacket1Packet));
    // Whatever was waiting in the buffers before the port opened is thrown away, so it cannot
    // become the start of the first reading.
    connect(ComPort3, &TComPort::AfterOpen, this, guarded([this] {
                ComPort3->ClearBuffer(true, true);
                AtualizaLampada();
            }));
    connect(ComPort3, &TComPort::AfterClose, this, guarded([this] {
                DadosEntrada.clear();
                AtualizaLampada();
            }));
    // eventFilter needs the edits for the checks made on leaving them and the radio buttons for
    // their focus colour. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(edtMotivo),
                       static_cast<QWidget*>(AdrockRadioButton1), static_cast<QWidget*>(AdrockRadioButton2)})
        w->installEventFilter(this);

    // Has to come after the widgets are built, since it writes to the labels and to the preview.
    LimpaDetalhes(true);
    SpeedButton2->setEnabled(false);
    AtualizaLampada();
}

// Signals are blocked first because closing the port would otherwise run the AfterClose handler,
// which works on the members of a form that is being destroyed. The close runs under runGuarded
// because an exception must not leave a destructor.
TF_PesagemGancheiraDetalheEtiqueta::~TF_PesagemGancheiraDetalheEtiqueta() {
    ComPort3->blockSignals(true);
    if (ComPort3->Connected() && m_tela)
        platform::ui::runGuarded([this] { m_tela->FechaLeitor(ComPort3); });
}

// The flag makes FormShow run once per object, so hiding and showing the form again does not reset
// the entry mode or repeat the lookup.
void TF_PesagemGancheiraDetalheEtiqueta::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    platform::ui::runGuarded([this] { FormShow(); });
}

// TipoLeitor has to be known before AdrockRadioButton2Click, which asks LeitorSerial. That handler
// is called by hand because setChecked does not emit clicked. Edit1Exit comes last, as it does
// nothing unless manual entry is checked; it looks up a number already standing in Edit1.
void TF_PesagemGancheiraDetalheEtiqueta::FormShow() {
    cancelou = false;
    TipoLeitor = m_tela ? m_tela->TipoLeitor() : QString();
    m_somOk = QFileInfo::exists(SoundService::ResolveSoundFile(PlayerOK1FileName));
    AdrockRadioButton2Click();
    AdrockRadioButton2->setChecked(true);
    AdrockRadioButton2->setFocus();
    Edit1Exit();
}

// The reader kinds told apart here are "S", which uses the serial port, and "L" in Edit1Exit,
// which types into the field. With any other value the port is left alone and the text is taken as
// a box number.
bool TF_PesagemGancheiraDetalheEtiqueta::LeitorSerial() const {
    return TipoLeitor == u"S";
}

void TF_PesagemGancheiraDetalheEtiqueta::AbreLeitor() {
    if (m_tela)
        m_tela->AbreLeitor(ComPort3, ComDataPacket1);
    AtualizaLampada();
}

// The lamp is refreshed even when there was nothing to close, so it shows the port's real state
// after each call.
void TF_PesagemGancheiraDetalheEtiqueta::FechaLeitor() {
    if (m_tela && ComPort3->Connected())
        m_tela->FechaLeitor(ComPort3);
    AtualizaLampada();
}

// Only sets the discard-null flag of the port while a reading is being handled; the port stays
// open. LiberaLeitor has to follow on every path, which LeituraCodigoBarras ensures with a scope
// guard.
void TF_PesagemGancheiraDetalheEtiqueta::SuspendeLeitor() {
    if (LeitorSerial())
        ComPort3->SetDiscardNull(true);
}

// The buffers are emptied before the flag is taken back, so bytes that came in while a reading was
// handled, for instance behind an open alert, do not turn into the next one. A closed port has
// nothing to clear and is skipped.
void TF_PesagemGancheiraDetalheEtiqueta::LiberaLeitor() {
    if (!LeitorSerial())
        return;
    if (ComPort3->Connected())
        ComPort3->ClearBuffer(true, true);
    ComPort3->SetDiscardNull(false);
}

// The property "ligado" holds the same state as the colour, so it can be read without taking the
// style sheet apart.
void TF_PesagemGancheiraDetalheEtiqueta::AtualizaLampada() {
    const bool aberta = ComPort3->Connected();
    ComLed3->setProperty("ligado", aberta);
    ComLed3->setStyleSheet(aberta ? QStringLiteral("background: #00c000; border-radius: 7px;")
                                  : QStringLiteral("background: #d00000; border-radius: 7px;"));
}

// In reader mode the field is read-only and is filled by LeituraCodigoBarras alone. Box and
// preview are cleared and OK is disabled, so a box found in the other mode cannot be printed by
// mistake.
void TF_PesagemGancheiraDetalheEtiqueta::AdrockRadioButton1Click() {
    Edit1->clear();
    Edit1->setReadOnly(true);
    LimpaDetalhes(true);
    SpeedButton2->setEnabled(false);
    if (LeitorSerial())
        AbreLeitor();
}

// Unlike the reader mode, this leaves the text of Edit1 in place, and FormShow depends on that
// when it looks the number up right afterwards. Closing the port keeps a stray scan from replacing
// a typed number.
void TF_PesagemGancheiraDetalheEtiqueta::AdrockRadioButton2Click() {
    Edit1->setReadOnly(false);
    LimpaDetalhes(true);
    SpeedButton2->setEnabled(false);
    if (LeitorSerial())
        FechaLeitor();
}

// With `incluiUsuario` false the user's name stays as it was. Only the display is cleared:
// Q_Etiqueta keeps its row, so a cleared screen does not mean the query is closed.
void TF_PesagemGancheiraDetalheEtiqueta::LimpaDetalhes(bool incluiUsuario) {
    for (QLabel* l : {Label4, Label6, Label8, Label10, Label18})
        l->clear();
    for (QLabel* l : {Label14, Label15, Label16})
        l->setText(kZerado);
    if (incluiUsuario)
        Label20->clear();
    VisualizaEtiqueta->Limpa();
}

// Q_Etiqueta has to be open on a row. The preview comes last and is built from the same row as the
// labels.
void TF_PesagemGancheiraDetalheEtiqueta::MostraCaixa(bool incluiUsuario) {
    const auto campo = [this](const char* nome) {
        return Q_Etiqueta->FieldByName(QString::fromLatin1(nome));
    };
    QString codigo = campo("codigo_produto").AsString().trimmed();
    double n = 0;
    // A numeric product code is padded to five digits: "42" becomes "00042", "123456" keeps its
    // six digits and "AB1" stays as it is.
    if (platform::text::TryStrToFloat(codigo, n))
        codigo = platform::text::FormatFloat(QStringLiteral("00000"), n);
    Label4->setText(codigo + QStringLiteral(" - ") + campo("descricao").AsString());
    const QVariant producao = campo("data_producao").Value();
    Label6->setText(producao.isNull() ? QString()
                                      : platform::text::FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                                                       campo("data_producao").AsDateTime()));
    Label8->setText(numero(campo("quantidade").Value()));
    Label10->setText(campo("numero_caixa").AsString());
    Label14->setText(numero(campo("peso_bruto").Value()));
    Label15->setText(numero(campo("tara_total").Value()));
    Label16->setText(numero(campo("peso_liquido").Value()));
    Label18->setText(numero(campo("numero_lote").Value()));
    if (incluiUsuario)
        Label20->setText(campo("usuario_criacao").AsString());
    MostraPrevia();
}

// Runs the same Imprime_Etiquetas call as SpeedButton2Click, but inside PreviaDaImpressao, so what
// would be printed comes back as a preview. Without a screen or a found box there is nothing to
// print and the preview is emptied.
void TF_PesagemGancheiraDetalheEtiqueta::MostraPrevia() {
    if (!m_tela || !Q_Etiqueta->Active() || Q_Etiqueta->IsEmpty()) {
        VisualizaEtiqueta->Limpa();
        return;
    }
    const double idLoteEntrada = Q_Etiqueta->FieldByName(QStringLiteral("id_lote_entrada")).AsFloat();
    const double idIdioma = Q_Etiqueta->FieldByName(QStringLiteral("id_idioma")).AsFloat();
    // Starts at 0, and the outcome of the conversion is not tested, so a reason still to be
    // entered does not hold back the preview as it holds back OK.
    double idMotivo = 0;
    platform::text::TryStrToFloat(edtMotivo->text().trimmed(), idMotivo);
    TPreviaEtiqueta previa;
    // The copy is printed through the screen's current row, as OK does.
    if (!m_tela->LocalizaCaixa(idLoteEntrada)) {
        previa.mensagens.append(tr("Operação não Permitida! \rEssa etiqueta não foi gerada neste quarteio!"));
    } else {
        // An error while the label is built becomes a message inside the preview, so the box's
        // data stay on screen and the operator is not interrupted. EAbort passes through.
        try {
            previa =
                PreviaDaImpressao([&] { m_tela->Imprime_Etiquetas(idLoteEntrada, idIdioma, 1, idMotivo); });
        } catch (const platform::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            previa.mensagens.append(QString::fromUtf8(e.what()));
        }
    }
    VisualizaEtiqueta->Mostra(previa);
}

// The one message window is reused for each alert, so both texts and the visible buttons are set
// every time. ShowModal holds the caller until the window is closed.
void TF_PesagemGancheiraDetalheEtiqueta::Alerta(const QString& texto, const QString& titulo) {
    Mensagem->Label1->setText(titulo);
    Mensagem->Panel1->SetCaption(texto);
    Mensagem->SpeedButton2->hide();
    Mensagem->SpeedButton3->hide();
    Mensagem->SpeedButton1->show();
    Mensagem->ShowModal();
}

// Whether the sound file exists is found out once in FormShow, so a scan does not wait for the
// disk; without the file a plain beep confirms the reading.
void TF_PesagemGancheiraDetalheEtiqueta::SomOK() {
    if (m_somOk)
        SoundService::PlayFile(PlayerOK1FileName);
    else
        SoundService::Beep();
}

// All lookups share one query, and each call replaces the previous result. A caller has to copy
// the values it needs before calling again, as LeituraCodigoBarras does with position and digit
// count.
void TF_PesagemGancheiraDetalheEtiqueta::LocalizaParametros(int campoChave,
                                                            const QString& colunaRelacionada) {
    Q_ParametoCodigoBarras->Close();
    Q_ParametoCodigoBarras->ParamByName(QStringLiteral("campo_chave")).SetAsFloat(campoChave);
    Q_ParametoCodigoBarras->ParamByName(QStringLiteral("coluna_relacionada")).SetAsString(colunaRelacionada);
    Q_ParametoCodigoBarras->Open();
}

// Returns true when the text was dealt with as a label, even if no such box exists and the
// operator was told so, and false when it was ignored. Whether a box was found is seen from
// SpeedButton2. The first lookup, without a column, only asks whether any layout has this length.
bool TF_PesagemGancheiraDetalheEtiqueta::LeituraCodigoBarras(const QString& texto) {
    Edit1->clear();
    LimpaDetalhes(false);
    DadosEntrada = texto.trimmed();
    LocalizaParametros(int(DadosEntrada.size()), QString());
    if (Q_ParametoCodigoBarras->IsEmpty())
        return false; // not a label this station knows: the reading is ignored
    SuspendeLeitor();
    // Covers each return below and any exception, so the reader is freed and the kept text cleared
    // even when the reading is rejected halfway.
    const auto libera = qScopeGuard([this] {
        LiberaLeitor();
        DadosEntrada.clear();
    });

    const int tamanhoLeitura = int(DadosEntrada.size());
    LocalizaParametros(tamanhoLeitura, QStringLiteral("NUMERO_CAIXA"));
    const bool temCaixa = !Q_ParametoCodigoBarras->IsEmpty();
    const int posicao = int(Q_ParametoCodigoBarras->FieldByName(QStringLiteral("posicao")).AsInteger());
    int tamanho = int(Q_ParametoCodigoBarras->FieldByName(QStringLiteral("qtd_digitos")).AsInteger());
    LocalizaParametros(tamanhoLeitura, QStringLiteral("CODIGO_FABRICA"));
    const int digitosFabrica =
        int(Q_ParametoCodigoBarras->FieldByName(QStringLiteral("qtd_digitos")).AsInteger());
    // Read anew on each scan for the current company, so a changed setting applies from the next
    // reading on; a null counts as not set.
    const QVariant imprimeEmpresa =
        BuscaValor(QStringLiteral("KOVRA_PCP.PARAMETRO_NUMERO_ETIQUETA"), QStringLiteral("IMPRIME_EMPRESA"),
                   QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
    if (!imprimeEmpresa.isNull() && imprimeEmpresa.toDouble() == 1)
        tamanho += digitosFabrica; // the box number carries the factory code

    // posicao counts from 1 and mid from 0. With position 3, 8 digits and a factory code of 2
    // digits included, characters 3 to 12 are taken. A text of only 10 characters would give 8
    // instead of 10 and is rejected below. A position of 0 is treated as 1.
    const QString caixa = DadosEntrada.mid(qMax(posicao, 1) - 1, tamanho);
    if (caixa.size() != tamanho)
        return false; // the text ended early: not a whole label
    Q_Etiqueta->Close();
    // Without a layout row for the box number the query stays closed and the code goes to the
    // alert, as it does for an unknown box.
    if (temCaixa) {
        Q_Etiqueta->ParamByName(QStringLiteral("numero_caixa")).SetAsString(caixa);
        Q_Etiqueta->Open();
    }
    if (temCaixa && !Q_Etiqueta->IsEmpty()) {
        Edit1->setText(caixa);
        MostraCaixa(false);
        SomOK();
        SpeedButton2->setEnabled(true);
    } else {
        Alerta(tr("Número de Etiqueta inexistente !"));
        SpeedButton2->setEnabled(false);
    }
    return true;
}

// One complete reading from the serial port; the result is not needed, since LeituraCodigoBarras
// has already updated the screen.
void TF_PesagemGancheiraDetalheEtiqueta::ComDataPacket1Packet(const QString& texto) {
    LeituraCodigoBarras(texto);
}

// Runs when Edit1 loses the focus, on the click of SpeedButton4, when the form is first shown and
// from SpeedButton2Click. After a cancel, or in reader mode, it leaves everything as it is,
// because the number is then no longer wanted or comes from the reader.
void TF_PesagemGancheiraDetalheEtiqueta::Edit1Exit() {
    if (cancelou || !AdrockRadioButton2->isChecked())
        return;
    LimpaDetalhes(true);
    const QString digitado = Edit1->text().trimmed();
    if (digitado.isEmpty())
        return;
    if (TipoLeitor == u"L") {
        // A keyboard reader types the whole barcode here. A text that is no box label is
        // taken as a box number typed by hand.
        if (LeituraCodigoBarras(digitado) && !SpeedButton2->isEnabled())
            return; // a label of no box: the operator was told
    }
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(digitado); // an ignored reading gives back what was typed
    // After a good barcode the field holds the box number cut out of it, not the text that was
    // typed. The lookup is then made again on that number, and MostraCaixa(true) adds the user's
    // name, which the reading left out.
    const QString caixa = Edit1->text().trimmed();
    Q_Etiqueta->Close();
    Q_Etiqueta->ParamByName(QStringLiteral("numero_caixa")).SetAsString(caixa);
    Q_Etiqueta->Open();
    if (!Q_Etiqueta->IsEmpty()) {
        MostraCaixa(true);
        SpeedButton2->setEnabled(true);
    } else {
        // Display and OK are reset before the alert opens, so no earlier box can be seen or
        // printed behind it.
        LimpaDetalhes(true);
        SpeedButton2->setEnabled(false);
        Alerta(tr("Número de Etiqueta inexistente ou já expedida!"));
    }
}

void TF_PesagemGancheiraDetalheEtiqueta::btnMotivoClick() {
    // The column titles in the operator's language: built on each search, not once.
    const QString sql = QStringLiteral("SELECT M.ID_MOTIVO_SEGUNDA_VIA AS %1, M.DESCRICAO AS %2\n"
                                       "  FROM KOVRA_PCP.MOTIVO_SEGUNDA_VIA M")
                            .arg(TF_PesquisaGlobal5::ColumnTitle(tr("Código")),
                                 TF_PesquisaGlobal5::ColumnTitle(tr("Descrição")));
    QVariant escolhido;
    // The application's shared search form is used when there is one; otherwise a local one lives
    // just for this search. A null result means nothing was chosen, and the present reason stays.
    if (F_PesquisaGlobal5) {
        escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch);
    } else {
        TF_PesquisaGlobal5 pesquisa(this);
        escolhido = pesquisa.Open(sql, 1, 2, 3, pgWordSearch);
    }
    if (escolhido.isNull())
        return;
    // The chosen id takes the same way as a typed one, so edtMotivoExit checks it and fetches the
    // description.
    edtMotivo->setText(numero(escolhido));
    edtMotivoExit();
}

// Returns true when the field may be left as it is. That includes an empty field, and a "0" that
// is turned into an empty one, so SpeedButton2Click has to test for a missing reason by itself.
bool TF_PesagemGancheiraDetalheEtiqueta::edtMotivoExit() {
    const QString texto = edtMotivo->text().trimmed();
    if (texto.isEmpty() || texto == u"0") {
        edtMotivo->clear();
        txtMotivo->clear();
        return true;
    }
    // A text that is no number names no reason; it is not sent to the database as a key.
    double id = 0;
    QVariant descricao;
    if (platform::text::TryStrToFloat(texto, id))
        descricao = BuscaValor(QStringLiteral("KOVRA_PCP.MOTIVO_SEGUNDA_VIA"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), id);
    // Null stands both for an id that is not in the table and for a text that is no number, so the
    // two cases get the same alert. The focus goes back to the field for another try.
    if (descricao.isNull()) {
        Alerta(tr("Motivo Impressão 2ª Via não Localizado!"));
        txtMotivo->clear();
        edtMotivo->setFocus();
        return false;
    }
    txtMotivo->setText(descricao.toString());
    return true;
}

// The steps run from cheap to final: reason, box, then printing. The enabled test is needed
// because F5 calls this method directly, without going through the button.
void TF_PesagemGancheiraDetalheEtiqueta::SpeedButton2Click() {
    if (!SpeedButton2->isEnabled())
        return;
    if (!edtMotivoExit())
        return;
    const QString motivo = edtMotivo->text().trimmed();
    if (motivo.isEmpty() || motivo == u"0") {
        Alerta(tr("Motivo Impressão 2ª Via não informado!"));
        return;
    }
    // OK (F5) pressed with the focus still in the number field: the box shown is the one
    // looked up before, often the screen's current row, not the number typed since. The
    // typed number is looked up now, so the copy is of the box the operator named.
    if (!CaixaMostradaConfere()) {
        Edit1Exit();
        if (!SpeedButton2->isEnabled() || !CaixaMostradaConfere())
            return;
    }
    // From here on every exit prepares the form for the next box, also after a failed print. The
    // checks above return earlier and so keep what the operator typed. The reason is not cleared
    // and serves for the next copy.
    const auto limpa = qScopeGuard([this] {
        if (Edit1->isEnabled()) {
            Edit1->clear();
            Edit1->setFocus();
        } else {
            Edit1->clear();
        }
        LimpaDetalhes(true);
        SpeedButton2->setEnabled(false);
    });
    if (!Q_Etiqueta->Active() || Q_Etiqueta->IsEmpty())
        return;
    const double idLoteEntrada = Q_Etiqueta->FieldByName(QStringLiteral("id_lote_entrada")).AsFloat();
    const double idIdioma = Q_Etiqueta->FieldByName(QStringLiteral("id_idioma")).AsFloat();
    // The box also has to be among those of the screen that opened this form, because the printing
    // works on that screen's current row. A box known to the database alone is refused.
    if (!m_tela || !m_tela->LocalizaCaixa(idLoteEntrada)) {
        Alerta(QString(), tr("Operação não Permitida! \rEssa etiqueta não foi gerada neste quarteio!"));
        return;
    }
    // The reason is sure to be a number here, since edtMotivoExit accepted it and the empty case
    // has returned. A failure is told with a fixed text, while EAbort goes on to the caller.
    try {
        m_tela->Imprime_Etiquetas(idLoteEntrada, idIdioma, 1, platform::text::StrToFloat(motivo));
    } catch (const platform::EAbort&) {
        throw;
    } catch (const std::exception&) {
        Alerta(tr("Erro ao imprimir Segunda Via da Etiqueta!"));
    }
}

// Tells whether the row in Q_Etiqueta is the box named in the field: with 1001 loaded and 1002
// typed since, the answer is false. The order of the tests keeps the field from being read on a
// closed or empty query.
bool TF_PesagemGancheiraDetalheEtiqueta::CaixaMostradaConfere() {
    return Q_Etiqueta->Active() && !Q_Etiqueta->IsEmpty() &&
           Q_Etiqueta->FieldByName(QStringLiteral("numero_caixa")).AsString().trimmed() ==
               Edit1->text().trimmed();
}

// The flag is set before closing, because closing may take the focus from Edit1, and Edit1Exit
// would then look up a half-typed number and could open an alert.
void TF_PesagemGancheiraDetalheEtiqueta::SpeedButton1Click() {
    cancelou = true;
    done(platform::ui::mrCancel);
}

// A serial port is released before the base class ends the dialog, so both OK and cancel routes
// through here give it back. The destructor closes one that is still open.
void TF_PesagemGancheiraDetalheEtiqueta::done(int result) {
    if (LeitorSerial())
        platform::ui::runGuarded([this] { FechaLeitor(); });
    TFilter5::done(result);
}

// True means the key has been used up. F3 belongs to the reason field alone and is reported as
// unused elsewhere; other keys go to the base class.
bool TF_PesagemGancheiraDetalheEtiqueta::FormKeyDown(QWidget* target, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F5:
        platform::ui::runGuarded([this] { SpeedButton2Click(); });
        return true;
    case Qt::Key_F4:
        platform::ui::runGuarded([this] { SpeedButton1Click(); });
        return true;
    case Qt::Key_F3:
        if (target == edtMotivo) {
            platform::ui::runGuarded([this] { btnMotivoClick(); });
            return true;
        }
        return false;
    default:
        return TFilter5::FormKeyDown(target, event);
    }
}

// Watches without swallowing: after its own work each event is handed to the base class. A radio
// button is written in red while it has the focus and in black otherwise.
bool TF_PesagemGancheiraDetalheEtiqueta::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* radio = qobject_cast<QRadioButton*>(watched)) {
            QPalette p = radio->palette();
            p.setColor(QPalette::WindowText, event->type() == QEvent::FocusIn ? Qt::red : Qt::black);
            radio->setPalette(p);
        }
    }
    if (event->type() == QEvent::FocusOut) {
        // A message window taking the focus is no leaving of the field.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Without this test the alert opened by Edit1Exit would itself count as leaving Edit1, and
        // the same lookup would start again behind it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == Edit1)
                platform::ui::runGuarded([this] { Edit1Exit(); });
            else if (watched == edtMotivo)
                platform::ui::runGuarded([this] { edtMotivoExit(); });
        }
    }
    return TFilter5::eventFilter(watched, event);
}
