/*
 * Checks what the message windows and the label alert ask to have shown, what ShowModal returns
 * and which sounds go with them. Most tests first put a ScopedSoundLog and a
 * ScopedRecordingDialogs in scope, then run the form and compare the recorded requests; the last
 * one opens real windows and closes them with keys and clicks. F_Mensagem and
 * F_ImpressaoEtiquetasMensagem are global pointers shared by the screens, so two tests also check
 * that they are null again once the call or the owning screen has ended.
 */
#include "forms/C_Filter5.h"
#include "forms/C_Form5.h"
#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "forms/U_Mensagem.h"
#include "forms/U_MensagemPadrao.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace platform::ui;

namespace {

// Stand-ins for the two screens that share the label alert: the pallet label entry owns
// one of its own, the pallet assembly creates one only when none is there and frees it
// when it goes.
struct EtiquetaPallet : TFilter5 {
    // The screen becomes the alert's parent, so Qt deletes the alert together with the screen.
    EtiquetaPallet() { TF_ImpressaoEtiquetasMensagem::CreateShared(this); }
    void mostraNaoEncontrado() {
        F_ImpressaoEtiquetasMensagem->Panel1->SetCaption(QStringLiteral("Número de Etiqueta inexistente!"));
        // With buttons 2 and 3 hidden the request carries mbOK alone; with nothing hidden it is
        // mbYes | mbOK | mbNo, as alertAnswers expects.
        F_ImpressaoEtiquetasMensagem->SpeedButton2->hide();
        F_ImpressaoEtiquetasMensagem->SpeedButton3->hide();
        F_ImpressaoEtiquetasMensagem->ShowModal();
    }
};

struct MontagemPallet : TF_Single_Form5 {
    MontagemPallet() {
        if (!F_ImpressaoEtiquetasMensagem)
            F_ImpressaoEtiquetasMensagem = new TF_ImpressaoEtiquetasMensagem;
    }
    // Frees whatever alert the pointer holds, including one that this screen found and did not
    // create. The pointer is not assigned here; it becomes null through the destruction of the
    // alert itself.
    ~MontagemPallet() override { delete F_ImpressaoEtiquetasMensagem; }
    int alerta(const QString& headline, const QString& body) {
        F_ImpressaoEtiquetasMensagem->montagem_pallet = false;
        F_ImpressaoEtiquetasMensagem->Label1->setText(headline);
        F_ImpressaoEtiquetasMensagem->Panel1->SetCaption(body);
        F_ImpressaoEtiquetasMensagem->SpeedButton2->hide();
        F_ImpressaoEtiquetasMensagem->SpeedButton3->hide();
        // The alert may have been used by another screen before, so the state of this button is
        // set as well instead of being assumed.
        F_ImpressaoEtiquetasMensagem->SpeedButton1->show();
        return F_ImpressaoEtiquetasMensagem->ShowModal();
    }
};

// Runs `act` once `dialog` runs modally (a window may let events run before its modal loop).
void whenModal(QWidget* dialog, std::function<void()> act) {
    // Call whenModal before ShowModal, which blocks until the window closes. As a child of the
    // dialog, the timer also goes away if the dialog never becomes modal.
    auto* timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [timer, dialog, act] {
        if (QApplication::activeModalWidget() != dialog)
            return;
        // Stopped before act runs, because act may process events itself (qWaitForWindowExposed
        // does) and a further tick would run it a second time. deleteLater is needed since this
        // code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        act();
    });
    timer->start(10);
}

} // namespace

class TstUMensagem : public QObject {
    Q_OBJECT
private slots:
    void mensagemPadrao_data();
    void mensagemPadrao();
    void mensagemLayers();
    void mensagemLinhasSharedReference();
    void alertAnswers_data();
    void alertAnswers();
    void sharedAlertSurvivesScreens();
    void realWindows();
};

void TstUMensagem::mensagemPadrao_data() {
    QTest::addColumn<bool>("sound");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QStringList>("played");
    QTest::newRow("sound file missing beeps") << true << false << QStringList{QStringLiteral("beep")};
    // FILE stands for the full path of the sound file, which is not known until the test has made
    // its temporary folder.
    QTest::newRow("sound file played") << true << true << QStringList{QStringLiteral("FILE")};
    QTest::newRow("no sound asked") << false << true << QStringList{};
}

void TstUMensagem::mensagemPadrao() {
    QFETCH(bool, sound);
    QFETCH(bool, installed);
    QFETCH(QStringList, played);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("Erro.wav"));
    if (installed) {
        QFile f(wav);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Four bytes are no playable sound, which is enough here: the test compares the logged
        // path.
        f.write("RIFF");
    }
    // Turns the FILE entry into the path of Erro.wav; the beep row and the empty row pass through
    // unchanged.
    played.replaceInStrings(QStringLiteral("FILE"), wav);
    SoundService::SetSoundFolder(dir.path());
    ScopedSoundLog log;
    ScopedRecordingDialogs dialogs;
    MostraMensagemPadrao(
        QStringLiteral("  Não é possível iniciar pesagem! \rInforme uma Data de Movimento!  "), 27, sound);
    // The folder is a static setting, so it is reset before the first comparison. A failing
    // QCOMPARE leaves the function at once and would otherwise hand a deleted folder to the next
    // row.
    SoundService::SetSoundFolder({});
    QCOMPARE(dialogs.shown.size(), 1);
    const MessageRequest& r = dialogs.shown[0];
    QCOMPARE(r.form, QStringLiteral("TF_MensagemPadrao"));
    QCOMPARE(r.kind, MessageKind::Custom);
    QCOMPARE(r.caption, QStringLiteral("Mensagem"));
    // The two blanks at each end are gone, while the blank and the \r in the middle are kept.
    QCOMPARE(r.text, QStringLiteral("Não é possível iniciar pesagem! \rInforme uma Data de Movimento!"));
    QCOMPARE(r.fontSize, 27);
    QCOMPARE(r.buttons, int(mbOK));
    QCOMPARE(r.sound.isEmpty(), !sound);
    QCOMPARE(log.played, played);
}

void TstUMensagem::mensagemLayers() {
    ScopedSoundLog log;
    ScopedRecordingDialogs dialogs;
    {
        // blank caption: the lines layer with its own OK
        TF_Mensagem m;
        m.Panel1->SetCaption(QStringLiteral("   "));
        QFont f = m.lblPnlMsg->font();
        f.setPointSize(24);
        m.lblPnlMsg->setFont(f);
        m.lblPnlMsg->setText(QStringLiteral("Peso instável!\rAguarde"));
        QCOMPARE(m.ShowModal(), int(mrOk));
        // isHidden reads the widget's own flag; isVisible would also depend on the window being on
        // screen, which the recorder does not need.
        QVERIFY(!m.pnlMsgLinhas->isHidden());
    }
    {
        // a caption brings Panel1 forward and hides the detail labels
        TF_Mensagem m;
        QFont f = m.Panel1->font();
        f.setPointSize(15);
        m.Panel1->setFont(f);
        m.Panel1->SetCaption(QStringLiteral("Etiqueta já lida!"));
        // Shown on purpose first, so that finding it hidden later proves that ShowModal hid it.
        m.lblProduto->show();
        m.SpeedButton2->hide();
        m.SpeedButton3->hide();
        QCOMPARE(m.ShowModal(), int(mrOk));
        QVERIFY(m.pnlMsgLinhas->isHidden());
        QVERIFY(m.lblProduto->isHidden());
    }
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Peso instável!\rAguarde"));
    QCOMPARE(dialogs.shown[0].fontSize, 24);
    QCOMPARE(dialogs.shown[0].buttons, int(mbOK));
    QCOMPARE(dialogs.shown[1].text, QStringLiteral("Etiqueta já lida!"));
    QCOMPARE(dialogs.shown[1].fontSize, 15);
    QCOMPARE(dialogs.shown[1].buttons, int(mbOK));
    QCOMPARE(dialogs.shown[1].form, QStringLiteral("TF_Mensagem"));
    QCOMPARE(log.played.size(), 2); // the error sound with each
}

void TstUMensagem::mensagemLinhasSharedReference() {
    ScopedSoundLog log;
    ScopedRecordingDialogs dialogs;
    TF_Mensagem* during = nullptr;
    // Runs while the message is up, the one moment at which F_Mensagem can be seen set. The copy
    // is compared with null afterwards and must not be dereferenced, as the form may be gone.
    dialogs.answer = [&during](const MessageRequest&) {
        during = F_Mensagem;
        return int(mrOk);
    };
    MostraMensagemLinhas(QStringLiteral("Linha 1\rLinha 2"), 20);
    QVERIFY(during != nullptr);
    QCOMPARE(F_Mensagem, nullptr);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Linha 1\rLinha 2"));
    QCOMPARE(dialogs.shown[0].fontSize, 20);
    QCOMPARE(dialogs.shown[0].buttons, int(mbOK));
}

// ShowModal gives mrOk for both Sim and OK, so a caller has to read resultado to tell them apart:
// 6 for Sim, 1 for OK, 7 for Não.
void TstUMensagem::alertAnswers_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("modal");
    QTest::addColumn<int>("resultado");
    QTest::newRow("Sim") << int(mrYes) << int(mrOk) << 6;
    QTest::newRow("OK") << int(mrOk) << int(mrOk) << 1;
    QTest::newRow("Não") << int(mrNo) << int(mrCancel) << 7;
}

void TstUMensagem::alertAnswers() {
    QFETCH(int, answer);
    QFETCH(int, modal);
    QFETCH(int, resultado);
    ScopedSoundLog log;
    ScopedRecordingDialogs dialogs;
    dialogs.answer = [answer](const MessageRequest&) { return answer; };
    TF_ImpressaoEtiquetasMensagem alert;
    // A value that no row expects, so a ShowModal that left the field alone would fail the test.
    alert.resultado = 99;
    alert.Label1->setText(QStringLiteral("Etiqueta fora do Padrão de Pallet!"));
    alert.Panel1->SetCaption(QStringLiteral("Confirma?"));
    QCOMPARE(alert.ShowModal(), modal);
    QCOMPARE(alert.resultado, resultado);
    QCOMPARE(dialogs.shown[0].headline, QStringLiteral("Etiqueta fora do Padrão de Pallet!"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Confirma?"));
    QCOMPARE(dialogs.shown[0].buttons, int(mbYes | mbOK | mbNo));
    QCOMPARE(log.played, QStringList{QStringLiteral("beep")});
}

void TstUMensagem::sharedAlertSurvivesScreens() {
    ScopedSoundLog log;
    ScopedRecordingDialogs dialogs;
    {
        EtiquetaPallet entry;
        QVERIFY(F_ImpressaoEtiquetasMensagem != nullptr);
        QCOMPARE(F_ImpressaoEtiquetasMensagem->parent(), &entry);
        entry.mostraNaoEncontrado();
    }
    // the alert went with its owner and the reference with it
    QCOMPARE(F_ImpressaoEtiquetasMensagem, nullptr);
    {
        MontagemPallet assembly;
        QVERIFY(F_ImpressaoEtiquetasMensagem != nullptr);
        QCOMPARE(assembly.alerta(QString(), QStringLiteral("Pallet \"12\" não encontrado!")), int(mrOk));
    }
    QCOMPARE(F_ImpressaoEtiquetasMensagem, nullptr);
    {
        // the assembly reuses an alert that is already there and frees it when it goes
        auto* existing = new TF_ImpressaoEtiquetasMensagem;
        // Set by hand before the screen is built, so that its constructor finds an alert and skips
        // creating one.
        F_ImpressaoEtiquetasMensagem = existing;
        MontagemPallet assembly;
        QCOMPARE(F_ImpressaoEtiquetasMensagem, existing);
    }
    QCOMPARE(F_ImpressaoEtiquetasMensagem, nullptr);
    // One request from each of the first two blocks; the third builds the screen without calling
    // alerta.
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Número de Etiqueta inexistente!"));
    QCOMPARE(dialogs.shown[0].buttons, int(mbOK));
    QCOMPARE(dialogs.shown[1].text, QStringLiteral("Pallet \"12\" não encontrado!"));
}

void TstUMensagem::realWindows() {
    ScopedSoundLog log;
    ScopedRealDialogs real; // the windows really show; keys close them
    TF_Mensagem m;
    m.lblPnlMsg->setText(QStringLiteral("Mensagem real"));
    whenModal(&m, [&m] {
        QApplication::setActiveWindow(&m);
        const bool exposed = QTest::qWaitForWindowExposed(&m);
        QTest::keyClick(&m, Qt::Key_Escape); // does nothing here
        const bool stillShown = m.isVisible();
        QTest::keyClick(&m, Qt::Key_F5);
        if (m.isVisible()) // keep the test from hanging when F5 did not close it
            m.done(mrNone);
        // Inside a lambda a failing QVERIFY returns from the lambda alone. It therefore comes
        // after the window has been closed, or ShowModal would go on waiting.
        QVERIFY(exposed && stillShown);
    });
    QCOMPARE(m.ShowModal(), int(mrOk));

    TF_ImpressaoEtiquetasMensagem alert;
    alert.Panel1->SetCaption(QStringLiteral("Deseja reimprimir?"));
    // Escape must count as Não: mrCancel with resultado 7.
    whenModal(&alert, [&alert] { QTest::keyClick(&alert, Qt::Key_Escape); });
    QCOMPARE(alert.ShowModal(), int(mrCancel));
    QCOMPARE(alert.resultado, 7);
    // The same alert is shown a second time, so resultado has to change from 7 to 6.
    whenModal(&alert, [&alert] { alert.SpeedButton2->click(); });
    QCOMPARE(alert.ShowModal(), int(mrOk));
    QCOMPARE(alert.resultado, 6);

    TF_MensagemPadrao p;
    p.lblMsg->setText(QStringLiteral("Padrão"));
    whenModal(&p, [&p] { p.btnOk->click(); });
    QCOMPARE(p.ShowModal(), int(mrOk));
    // the error sound with every weighing message and alert; the standard one was not asked for it
    QCOMPARE(log.played.size(), 3);
}

QTEST_MAIN(TstUMensagem)
#include "tst_U_Mensagem.moc"
