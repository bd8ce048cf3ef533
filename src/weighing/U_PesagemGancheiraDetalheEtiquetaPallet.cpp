/*
 * Looks up a pallet by its label number, shows its totals and a preview of its label, and prints
 * that label on OK. A number comes from the edit field or from a reader packet; both ways lead
 * through Procura to MostraPallet, which runs the query and fills the labels, and then to
 * MostraPrevia. Preview and OK use the same print call of the weighing screen behind m_tela, which
 * also supplies the origin, the reader type and the opening and closing of the reader port.
 * FormShow has to run before any lookup, because it sets the origin that the query filters on.
 */
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"

#include "forms/U_ImpressaoEtiquetasMensagem.h"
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

using platform::db::TQuery;
using platform::io::TComDataPacket;
using platform::io::TComPort;
using platform::io::TDeviceFactory;
using platform::text::FloatToStr;
using platform::ui::guarded;
using platform::ui::runGuarded;

namespace {
const QString kDataBase = QStringLiteral("Data_Base");
} // namespace

// The form keeps tela as a plain pointer and uses it up to its destructor, so a screen passed here
// must outlive the form. Null is accepted: FormShow then falls back to defaults, and the preview
// stays blank.
TF_PesagemGancheiraDetalheEtiquetaPallet::TF_PesagemGancheiraDetalheEtiquetaPallet(ITelaImpressao* tela,
                                                                                   QWidget* parent)
    : TFilter5(parent), m_tela(tela) {
    setObjectName(QStringLiteral("F_PesagemGancheiraDetalheEtiquetaPallet"));
    setWindowTitle(tr("Etiqueta Pallet"));
    SpeedButton2->setText(tr("<F5> &OK"));
    SpeedButton1->setText(tr("<F4> &Cancel"));
    SpeedButton2->setMinimumWidth(80);
    SpeedButton1->setMinimumWidth(90);
    btnConfigurar = AddToolButton(QStringLiteral("btnConfigurar"), tr("<F8> Con&figurar"), QString());
    btnConfigurar->setMinimumWidth(100);

    TF_ImpressaoEtiquetasMensagem::CreateShared(this);

    // Rows without an entry lot drop out despite the LEFT JOIN, because the join to PALLET needs
    // LE.ID_PALLET. The GROUP BY matters for the empty case: with no matching weighing the query
    // returns no row at all, where bare sums would return one row of nulls.
    Q_Etiqueta = new TQuery(kDataBase, this);
    Q_Etiqueta->setObjectName(QStringLiteral("Q_Etiqueta"));
    // Reversed weighings do not count; only records of this screen's origin do.
    Q_Etiqueta->SQL = {
        QStringLiteral("SELECT SUM(COALESCE(LE.QUANTIDADE, 0)) AS QTD_PECAS,"),
        QStringLiteral("       SUM(COALESCE(Q.PESO, 0)) AS PESO_LIQUIDO,"),
        QStringLiteral("       LE.ID_PALLET, P.DATA_ABERTURA, P.USUARIO_ABERTURA"),
        QStringLiteral("  FROM KOVRA_PCP.QUARTEIO Q"),
        QStringLiteral("  JOIN KOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = Q.CODIGO_ALMOXARIFADO"),
        QStringLiteral("  LEFT JOIN KOVRA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA"),
        QStringLiteral("  JOIN KOVRA_PCP.PALLET P ON P.ID_PALLET = LE.ID_PALLET"),
        QStringLiteral(" WHERE Q.DATA_ESTORNO IS NULL"),
        QStringLiteral("   AND Q.ORIGEM = :ORIGEM"),
        QStringLiteral("   AND LE.ID_PALLET = :ID_PALLET"),
        QStringLiteral(" GROUP BY LE.ID_PALLET, P.DATA_ABERTURA, P.USUARIO_ABERTURA"),
    };

    ComPortLeitor = TDeviceFactory::instance().CreateComPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = TDeviceFactory::instance().CreateComDataPacket(this);
    ComDataPacketLeitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    ComDataPacketLeitor->SetComPort(ComPortLeitor);

    auto* v = new QVBoxLayout(ClientArea);
    v->setContentsMargins(8, 8, 8, 8);
    auto* entrada = new QGroupBox(tr("Forma de Entrada"), ClientArea);
    auto* he = new QHBoxLayout(entrada);
    rdbEntradaLeitor = new QRadioButton(tr("Leitor"), entrada);
    rdbEntradaLeitor->setObjectName(QStringLiteral("rdbEntradaLeitor"));
    rdbEntradaManual = new QRadioButton(tr("Manual"), entrada);
    rdbEntradaManual->setObjectName(QStringLiteral("rdbEntradaManual"));
    he->addWidget(rdbEntradaLeitor);
    he->addWidget(rdbEntradaManual);
    he->addStretch(1);
    v->addWidget(entrada);

    auto* he1 = new QHBoxLayout;
    he1->addWidget(new QLabel(tr("Etiqueta"), ClientArea));
    edtEtiqueta = new QLineEdit(ClientArea);
    edtEtiqueta->setObjectName(QStringLiteral("edtEtiqueta"));
    btnPesquisar = new QToolButton(ClientArea);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setText(QStringLiteral("..."));
    // Without focus of its own, the button leaves the cursor in edtEtiqueta when clicked. No
    // FocusOut follows, so a click causes one lookup and not two.
    btnPesquisar->setFocusPolicy(Qt::NoFocus);
    he1->addWidget(edtEtiqueta, 1);
    he1->addWidget(btnPesquisar);
    v->addLayout(he1);

    auto* detalhes = new QGroupBox(tr("Detalhes da Etiqueta"), ClientArea);
    auto* g = new QGridLayout(detalhes);
    int linha = 0;
    // Adds one caption and value row to the grid and returns the value label. linha is raised only
    // after the second addWidget, so both widgets land in the same row: Pallet in row 0, Data in
    // row 1, and so on.
    const auto detalhe = [&](const QString& texto, const char* name) {
        g->addWidget(new QLabel(texto, detalhes), linha, 0);
        auto* l = new QLabel(detalhes);
        l->setObjectName(QString::fromLatin1(name));
        // Values such as the user name come from the database; plain text keeps Qt from reading
        // markup into them.
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        g->addWidget(l, linha++, 1);
        return l;
    };
    lblPallet = detalhe(tr("Pallet"), "lblPallet");
    lblData = detalhe(tr("Data"), "lblData");
    lblQuantidade = detalhe(tr("Qtde Etiqueta"), "lblQuantidade");
    lblPesoLiquido = detalhe(tr("Peso Líquido"), "lblPesoLiquido");
    lblUsuario = detalhe(tr("Usuário"), "lblUsuario");
    v->addWidget(detalhes);
    // The label OK would print, drawn from the very bytes the printer would get.
    auto* grupoPrevia = new QGroupBox(tr("Pré-visualização"), ClientArea);
    auto* vp = new QVBoxLayout(grupoPrevia);
    VisualizaEtiqueta = new TVisualizaEtiqueta(grupoPrevia);
    vp->addWidget(VisualizaEtiqueta);
    v->addWidget(grupoPrevia, 1);
    resize(520, 640);

    connect(rdbEntradaLeitor, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiquetaPallet::rdbEntradaLeitorClick));
    connect(rdbEntradaManual, &QRadioButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiquetaPallet::rdbEntradaManualClick));
    // The button shares the handler for leaving the field, so it too does nothing unless manual
    // entry is selected.
    connect(btnPesquisar, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiquetaPallet::edtEtiquetaExit));
    connect(btnConfigurar, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiquetaPallet::btnConfigurarClick));
    connect(ComDataPacketLeitor, &TComDataPacket::Packet, this,
            guarded(this, &TF_PesagemGancheiraDetalheEtiquetaPallet::ComDataPacketLeitorPacket));
    // Clears the port's buffers on each opening, so that leftovers from before are not taken for a
    // reading.
    connect(ComPortLeitor, &TComPort::AfterOpen, this,
            guarded([this] { ComPortLeitor->ClearBuffer(true, true); }));
    // eventFilter depends on this: it colours the focused radio button and starts the lookup when
    // the edit field is left. The casts give the list one common element type.
    for (QWidget* w : {static_cast<QWidget*>(edtEtiqueta), static_cast<QWidget*>(rdbEntradaLeitor),
                       static_cast<QWidget*>(rdbEntradaManual)})
        w->installEventFilter(this);
    // Has to come after the labels and the preview are created, since it writes to all of them.
    LimpaDetalhes();
}

TF_PesagemGancheiraDetalheEtiquetaPallet::~TF_PesagemGancheiraDetalheEtiquetaPallet() {
    // Covers a form that is destroyed without passing through done(). After a normal close the
    // port is no longer connected and nothing happens here.
    if (ComPortLeitor->Connected() && m_tela)
        runGuarded([this] { m_tela->FechaLeitor(ComPortLeitor); });
}

// Qt sends a show event each time the form is shown again, but the setup must run once, or it
// would reset the entry mode and open the reader again. The flag is set before FormShow because a
// lookup in there can open a modal alert and process further events.
void TF_PesagemGancheiraDetalheEtiquetaPallet::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    runGuarded([this] { FormShow(); });
}

// Order matters here: the origin is needed by the query, and choosing the mode clears the details,
// so the lookup of a label already in the field comes last.
void TF_PesagemGancheiraDetalheEtiquetaPallet::FormShow() {
    origem = m_tela ? m_tela->OrigemQuarteio() : QStringLiteral("G");
    TipoLeitor = m_tela ? m_tela->TipoLeitor() : QString();
    // Type L switches the reader option off and starts in manual mode. Any other type, including
    // the empty one used without a screen, starts in reader mode.
    if (TipoLeitor != u"L") {
        rdbEntradaLeitor->setEnabled(true);
        rdbEntradaLeitor->setFocus();
        rdbEntradaLeitor->setChecked(true);
        // setChecked does not emit clicked, which is the signal the handler is connected to, so
        // the handler is called directly.
        rdbEntradaLeitorClick();
    } else {
        rdbEntradaLeitor->setEnabled(false);
        rdbEntradaManual->setFocus();
        rdbEntradaManual->setChecked(true);
        rdbEntradaManualClick();
    }
    // Only type S uses the serial port; done() tests for the same letter before closing it.
    if (TipoLeitor == u"S" && m_tela)
        m_tela->AbreLeitor(ComPortLeitor, ComDataPacketLeitor);
    CodBarra.clear();
    // A caller can fill in edtEtiqueta before showing the form, and that pallet is then looked up
    // at once.
    if (!edtEtiqueta->text().trimmed().isEmpty())
        Procura();
}

// Resets the shown result only. The typed number and the state of the OK button are left to the
// callers.
void TF_PesagemGancheiraDetalheEtiquetaPallet::LimpaDetalhes() {
    lblPallet->clear();
    lblData->clear();
    lblQuantidade->clear();
    lblUsuario->clear();
    lblPesoLiquido->setText(QStringLiteral("0.0"));
    VisualizaEtiqueta->Limpa();
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::rdbEntradaLeitorClick() {
    LimpaDetalhes();
    btnConfigurar->setEnabled(true);
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::rdbEntradaManualClick() {
    edtEtiqueta->setReadOnly(false);
    LimpaDetalhes();
    // OK stays disabled until MostraPallet finds a pallet and enables it again.
    SpeedButton2->setEnabled(false);
    btnConfigurar->setEnabled(false);
}

// Accepts the number with or without one leading P in either case, ignoring outer spaces: " p123 "
// is trimmed to "p123", cut to "123" and gives 123. Returns false when the rest is not a number.
bool TF_PesagemGancheiraDetalheEtiquetaPallet::NumeroPallet(const QString& texto, double& numero) {
    QString t = texto.trimmed();
    if (t.startsWith(u'P', Qt::CaseInsensitive))
        t = t.mid(1);
    return platform::text::TryStrToFloat(t, numero);
}

// The message form is shared, so every part this alert depends on is set again on each call,
// whatever an earlier use left behind. Only SpeedButton1 stays visible, and the call returns once
// the operator closes the message.
void TF_PesagemGancheiraDetalheEtiquetaPallet::Alerta(const QString& texto) {
    if (!F_ImpressaoEtiquetasMensagem)
        TF_ImpressaoEtiquetasMensagem::CreateShared(this);
    TF_ImpressaoEtiquetasMensagem* m = F_ImpressaoEtiquetasMensagem;
    m->montagem_pallet = false;
    m->Label1->clear();
    m->Panel1->SetCaption(texto);
    m->SpeedButton2->hide();
    m->SpeedButton3->hide();
    m->SpeedButton1->show();
    m->ShowModal();
}

// Fills the details from the query and returns true, or alerts, disables OK and returns false when
// no row comes back. A pallet whose weighings are all reversed, or belong to another origin,
// therefore counts as nonexistent.
bool TF_PesagemGancheiraDetalheEtiquetaPallet::MostraPallet(double idPallet) {
    // The query may still be open from the previous lookup; it is closed so that Open runs it
    // again with the new parameters.
    Q_Etiqueta->Close();
    Q_Etiqueta->ParamByName(QStringLiteral("ID_PALLET")).SetAsFloat(idPallet);
    Q_Etiqueta->ParamByName(QStringLiteral("ORIGEM")).SetAsString(origem);
    Q_Etiqueta->Open();
    if (Q_Etiqueta->IsEmpty()) {
        Alerta(tr("Número de Etiqueta inexistente!"));
        SpeedButton2->setEnabled(false);
        return false;
    }
    lblPallet->setText(FloatToStr(Q_Etiqueta->FieldByName(QStringLiteral("ID_PALLET")).AsFloat()));
    // A pallet without an opening date gets a blank label, not a formatted null.
    const QVariant abertura = Q_Etiqueta->FieldByName(QStringLiteral("DATA_ABERTURA")).Value();
    lblData->setText(abertura.isNull()
                         ? QString()
                         : platform::text::FormatDateTime(
                               QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                               Q_Etiqueta->FieldByName(QStringLiteral("DATA_ABERTURA")).AsDateTime()));
    lblQuantidade->setText(FloatToStr(Q_Etiqueta->FieldByName(QStringLiteral("QTD_PECAS")).AsFloat()));
    lblPesoLiquido->setText(FloatToStr(Q_Etiqueta->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat()));
    lblUsuario->setText(Q_Etiqueta->FieldByName(QStringLiteral("USUARIO_ABERTURA")).AsString());
    // Enabled before the preview is built, so a layout error that appears in the preview does not
    // keep the operator from trying to print.
    SpeedButton2->setEnabled(true);
    MostraPrevia(idPallet);
    return true;
}

// Runs the real print call inside PreviaDaImpressao and draws what it collected. An ordinary error
// becomes a message inside the preview, while EAbort is passed on to the caller; its handler has
// to stand before the general one to be reached.
void TF_PesagemGancheiraDetalheEtiquetaPallet::MostraPrevia(double idPallet) {
    if (!m_tela) {
        VisualizaEtiqueta->Limpa();
        return;
    }
    TPreviaEtiqueta previa;
    try {
        previa = PreviaDaImpressao([&] { m_tela->ImprimeEtiquetaPallet(idPallet); });
    } catch (const platform::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        previa.mensagens.append(QString::fromUtf8(e.what()));
    }
    VisualizaEtiqueta->Mostra(previa);
}

// A number that is no number names no pallet: the operator is told so, instead of a
// conversion error.
void TF_PesagemGancheiraDetalheEtiquetaPallet::Procura() {
    // Clearing first means a failed or empty lookup never leaves the previous pallet's data on
    // screen. Empty text ends here without an alert, so tabbing through an empty field stays
    // silent.
    LimpaDetalhes();
    const QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty())
        return;
    // Only the field loses its prefix, so "P123" is shown as "123". texto still holds the P, which
    // NumeroPallet strips for itself.
    if (texto.startsWith(u'P', Qt::CaseInsensitive))
        edtEtiqueta->setText(texto.mid(1));
    double numero = 0;
    if (!NumeroPallet(texto, numero)) {
        Alerta(tr("Número de Etiqueta inexistente!"));
        SpeedButton2->setEnabled(false);
        return;
    }
    MostraPallet(numero);
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::edtEtiquetaExit() {
    // In reader mode the packet handler does the lookup. Without this test, its move to the next
    // control would leave the field and look the same pallet up again.
    if (!rdbEntradaManual->isChecked())
        return;
    Procura();
}

// A reading looks the pallet up in either mode, so the operator sees which pallet the
// label will be printed for before confirming.
void TF_PesagemGancheiraDetalheEtiquetaPallet::ComDataPacketLeitorPacket(const QString& texto) {
    CodBarra = texto.trimmed();
    if (CodBarra.isEmpty())
        return;
    const bool serial = TipoLeitor == u"S";
    if (serial)
        ComPortLeitor->SetDiscardNull(true);
    // The lookup can stop at a modal alert or be left by an exception, so the port is restored by
    // a scope guard on every way out. Clearing the buffers drops what arrived meanwhile; the
    // connection is tested first because the port may have been closed by then.
    const auto libera = qScopeGuard([this, serial] {
        if (!serial)
            return;
        if (ComPortLeitor->Connected())
            ComPortLeitor->ClearBuffer(true, true);
        ComPortLeitor->SetDiscardNull(false);
    });
    edtEtiqueta->setText(CodBarra);
    Procura();
    focusNextChild();
}

void TF_PesagemGancheiraDetalheEtiquetaPallet::SpeedButton2Click() {
    double numero = 0;
    try {
        // The number is parsed again from the field, which may still carry its P if no lookup has
        // run since it was typed.
        if (!NumeroPallet(edtEtiqueta->text(), numero))
            throw platform::Exception(tr("Número de pallet inválido: %1").arg(edtEtiqueta->text()));
        if (!m_tela)
            throw platform::Exception(tr("Sem tela de pesagem"));
        m_tela->ImprimeEtiquetaPallet(numero);
    } catch (const platform::EAbort&) {
        // EAbort leaves the method here, so neither the warning nor the base class handler runs.
        throw;
    } catch (const std::exception&) {
        platform::ui::showMessage(platform::ui::MessageKind::Warning, QString(),
                                  tr("Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! "));
    }
    TFilter5::SpeedButton2Click();
}

// Releases the reader port as soon as the dialog ends, with whatever result, and not only when the
// form is destroyed.
void TF_PesagemGancheiraDetalheEtiquetaPallet::done(int result) {
    if (TipoLeitor == u"S" && m_tela && ComPortLeitor->Connected())
        runGuarded([this] { m_tela->FechaLeitor(ComPortLeitor); });
    TFilter5::done(result);
}

// Returning true marks the key as handled, so the base form does not see F4, F5 or F8. Other keys
// go on to it.
bool TF_PesagemGancheiraDetalheEtiquetaPallet::FormKeyDown(QWidget* target, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F5:
        runGuarded([this] { SpeedButton2Click(); });
        return true;
    case Qt::Key_F4:
        runGuarded([this] { SpeedButton1Click(); });
        return true;
    case Qt::Key_F8:
        runGuarded([this] { btnConfigurarClick(); });
        return true;
    default:
        return TFilter5::FormKeyDown(target, event);
    }
}

bool TF_PesagemGancheiraDetalheEtiquetaPallet::eventFilter(QObject* watched, QEvent* event) {
    // The focused radio button gets red text and turns black again when it loses focus. The cast
    // skips edtEtiqueta, which is watched by the same filter.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        if (auto* radio = qobject_cast<QRadioButton*>(watched)) {
            QPalette p = radio->palette();
            p.setColor(QPalette::WindowText, event->type() == QEvent::FocusIn ? Qt::red : Qt::black);
            radio->setPalette(p);
        }
    }
    if (event->type() == QEvent::FocusOut && watched == edtEtiqueta) {
        // Losing focus to another window or a popup does not count as leaving the field. Otherwise
        // the alert that a lookup opens could itself start the next lookup.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            runGuarded([this] { edtEtiquetaExit(); });
    }
    // The event is not consumed above, so the widgets still do their own focus handling.
    return TFilter5::eventFilter(watched, event);
}
