// The label printer's port gone while the station weighs: the printer's device (a
// pseudo-terminal standing for it) disappears before the confirmation, or the print queue
// the station's GENERIC port goes to is stopped. The weighing stays recorded, the operator is
// told the port could not be used, and once the device or the queue is back the last label is
// reprinted (Ctrl+F3) to it, whole.

#include "CupsTestServer.h"
#include "DetalheFixture.h"

#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"

#include <QComboBox>
#include <QPushButton>

#include <cups/cups.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using detalhe::DetalheFixture;

namespace {

// A printer on a pseudo-terminal, linked as LPT1 of the device folder.
class Impressora {
public:
    explicit Impressora(const QString& porta) {
        if (::openpty(&m_mestre, &m_escravo, nullptr, nullptr, nullptr) != 0)
            return;
        termios tio{};
        ::tcgetattr(m_escravo, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_escravo, TCSANOW, &tio);
        QFile::remove(porta);
        QFile::link(QString::fromLocal8Bit(::ttyname(m_escravo)), porta);
    }
    ~Impressora() { desliga(); }
    // The device goes away: the link is left pointing at nothing.
    void desliga() {
        if (m_escravo >= 0)
            ::close(m_escravo);
        if (m_mestre >= 0)
            ::close(m_mestre);
        m_escravo = m_mestre = -1;
    }
    QByteArray le(int silencioMs = 500) {
        QByteArray r;
        for (;;) {
            pollfd p{m_mestre, POLLIN, 0};
            if (::poll(&p, 1, silencioMs) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(m_mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, qsizetype(n));
        }
        return r;
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
};

} // namespace

class TstPortaImpressora : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DetalheFixture> f;

    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    qint64 conta(const QString& sql) { return testsupport::scalar(f->db(), sql).toLongLong(); }

    // Arms the piece of slaughter record 105 on the open screen.
    void armaPeca() {
        QVERIFY(f->pesa(30.05));
        t().edtProduto->setText(QStringLiteral("1002"));
        t().edtManualID->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t().edtManualID->hasFocus(), 2000);
        QTest::keyClicks(t().edtManualID, QStringLiteral("R0000000000105A2"));
        QTest::keyClick(t().edtManualID, Qt::Key_Tab);
        QVERIFY(f->pesa(30.05));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(f->mensagens().join(u'|')));
    }

    QString caixaDaPeca() {
        return testsupport::scalar(f->db(),
                                   QStringLiteral("SELECT l.numero_caixa FROM kovra_pcp.quarteio q JOIN "
                                                  "kovra_pcp.lote_entrada l ON l.id_lote_entrada = "
                                                  "q.id_lote_entrada WHERE q.id_registro_abate = 105 AND "
                                                  "q.banda = 1 AND q.data_estorno IS NULL"))
            .toString();
    }

    // Jobs the scheduler still holds for the queue (not printed, not cancelled).
    static int trabalhosRetidos(const QString& fila) {
        cups_job_t* jobs = nullptr;
        const int n =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(n, jobs);
        return n;
    }

private slots:
    void cleanup() {
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        f.reset();
    }

    void portaSomeEVolta() {
        f = std::make_unique<DetalheFixture>();
        const QString porta = f->pasta.filePath(QStringLiteral("LPT1"));
        auto primeira = std::make_unique<Impressora>(porta);
        f->abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        f->tecla(Qt::Key_F1);
        f->tecla(Qt::Key_F6);

        // The piece armed, then the printer's device goes away.
        armaPeca();
        if (QTest::currentTestFailed())
            return;
        primeira->desliga();
        const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio"));
        f->tecla(Qt::Key_F5);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));

        // Recorded all the same; the operator read why nothing came out.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio")), antes + 1);
        const QStringList mensagens = f->mensagens();
        QVERIFY(!mensagens.isEmpty());
        for (const QString& m : mensagens)
            QVERIFY2(m.contains(QStringLiteral("porta LPT1 da impressora !")), qPrintable(m));
        f->dialogos.shown.clear();

        // The printer back: the last label once more, whole, with the piece's box number.
        Impressora segunda(porta);
        const QString caixa = caixaDaPeca();
        QVERIFY(!caixa.isEmpty());
        f->lista.permissaoEstorno = QStringLiteral("T"); // may reprint the last label
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        const QByteArray etiqueta = segunda.le();
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(f->mensagens().join(u'|')));
        QVERIFY2(etiqueta.startsWith("^XA") && etiqueta.trimmed().endsWith("^XZ"), etiqueta.constData());
        QVERIFY2(etiqueta.contains(caixa.toLatin1()), etiqueta.constData());
    }

    // The station prints through the spooler (port GENERIC) and its queue is stopped: a
    // stopped queue takes a job and holds it, so the label would look printed while nothing
    // comes out. The operator is told instead and nothing is left held; once the queue runs
    // again, the reprint is the one label that comes out, whole.
    void filaParadaEVolta() {
        if (!testsupport::CupsTestServer::available())
            QSKIP("cupsd is not installed or we are not root");
        testsupport::CupsTestServer cups;
        testsupport::RawPrinterListener zebra;
        QString erro;
        QVERIFY2(cups.start(&erro), qPrintable(erro));
        QVERIFY(zebra.listen());
        const QString fila = QStringLiteral("Zebra_Generic_Gancheira");
        QVERIFY2(cups.addRawQueue(fila, zebra.uri(), &erro), qPrintable(erro));
        QVERIFY2(cups.setQueueEnabled(fila, false, &erro), qPrintable(erro));

        f = std::make_unique<DetalheFixture>();
        f->abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("GENERIC"));
        f->tecla(Qt::Key_F1);
        f->tecla(Qt::Key_F6);
        armaPeca();
        if (QTest::currentTestFailed())
            return;
        const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio"));
        f->tecla(Qt::Key_F5);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));

        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio")), antes + 1);
        const QStringList mensagens = f->mensagens();
        QVERIFY(!mensagens.isEmpty());
        for (const QString& m : mensagens)
            QVERIFY2(m.contains(QStringLiteral("porta GENERIC da impressora !")), qPrintable(m));
        QCOMPARE(trabalhosRetidos(fila), 0);
        f->dialogos.shown.clear();

        QVERIFY2(cups.setQueueEnabled(fila, true, &erro), qPrintable(erro));
        const QString caixa = caixaDaPeca();
        QVERIFY(!caixa.isEmpty());
        f->lista.permissaoEstorno = QStringLiteral("T"); // may reprint the last label
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(f->mensagens().join(u'|')));
        QVERIFY2(zebra.waitForJobs(1), qPrintable(cups.errorLog()));
        QCOMPARE(zebra.jobs().size(), 1);
        const QByteArray etiqueta = zebra.jobs().first();
        QVERIFY2(etiqueta.startsWith("^XA") && etiqueta.trimmed().endsWith("^XZ"), etiqueta.constData());
        QVERIFY2(etiqueta.contains(caixa.toLatin1()), etiqueta.constData());
        f.reset(); // the screen goes before the scheduler it printed to
    }
};

QTEST_MAIN(TstPortaImpressora)
#include "tst_porta_impressora.moc"
