/*
 * Sends labels by port name and compares the bytes that come out at the other end. A private print
 * scheduler has three raw queues, each feeding its own listener, so the listener that gets a job
 * shows which queue was chosen; names that are not printers become files in a scratch directory.
 * The tests share listeners and directory, so they compare with the state just before the send.
 * Failure has two forms: EnviaImpressora throws, while EnviaArquivoPorta returns true and shows a
 * dialog.
 */
#include "CupsTestServer.h"

#include "labels/U_EtiquetaZPL.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/print/Spooler.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using testsupport::CupsTestServer;
using testsupport::RawPrinterListener;

// Where each port name sends a label: spooler queues of a private scheduler, files in a
// scratch working directory.
class TestEnviaImpressora : public QObject {
    Q_OBJECT
private:
    CupsTestServer m_cups;
    RawPrinterListener m_escritorio; // the default printer
    // Behind the queue "Zebra_GENERIC_Linha1", which the port name GENERIC has to find although it
    // is only part of the queue's name.
    RawPrinterListener m_zebra;
    RawPrinterListener m_compartilhada; // the queue "ZEBRA_EXPEDICAO", shared as \\SERVIDOR\ZEBRA_EXPEDICAO
    QTemporaryDir m_dir;
    QString m_cwd;

    // The job that arrives at `printer` for `send`, or "<none>".
    static QByteArray jobOf(RawPrinterListener& printer, const std::function<void()>& send) {
        // Jobs pile up over the whole run, so the new one is known by the count: with 3 already
        // there, this waits up to 10 seconds for a fourth.
        const qsizetype before = printer.jobs().size();
        send();
        if (!printer.waitForJobs(int(before) + 1, 10000))
            return "<none>";
        return printer.jobs().last();
    }

private slots:
    void initTestCase() {
        m_cwd = QDir::currentPath();
        // Ports that are plain names are written relative to the working directory, so it moves to
        // the scratch one before any label is sent.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // A skip here skips the whole suite, including the tests that only write files.
        if (!CupsTestServer::available())
            QSKIP("cupsd is not installed or we are not root");
        QString error;
        QVERIFY2(m_cups.start(&error), qPrintable(error));
        // The listeners open before their addresses are handed to the queues.
        QVERIFY(m_escritorio.listen());
        QVERIFY(m_zebra.listen());
        QVERIFY(m_compartilhada.listen());
        QVERIFY2(m_cups.addRawQueue("ZEBRA_EXPEDICAO", m_compartilhada.uri(), &error), qPrintable(error));
        QVERIFY2(m_cups.addRawQueue("Escritorio", m_escritorio.uri(), &error), qPrintable(error));
        QVERIFY2(m_cups.addRawQueue("Zebra_GENERIC_Linha1", m_zebra.uri(), &error), qPrintable(error));
        // Comes after the queue of that name has been added. Text jobs and the fallback for
        // unknown names end up there.
        QVERIFY2(m_cups.setDefault("Escritorio", &error), qPrintable(error));
    }
    void cleanupTestCase() {
        m_cups.stop();
        // Leaves the scratch directory before m_dir deletes it.
        QDir::setCurrent(m_cwd);
    }

    void genericInAnyCaseGoesRawToTheGenericQueue_data() {
        QTest::addColumn<QString>("porta");
        QTest::newRow("GENERIC") << "GENERIC";
        QTest::newRow("generic") << "generic";
        QTest::newRow("Generic") << "Generic";
    }
    void genericInAnyCaseGoesRawToTheGenericQueue() {
        QFETCH(QString, porta);
        const QString zpl = QStringLiteral("^XA^FDCarcaça Nº 1^FS^XZ");
        // Raw means UTF-8 with nothing added: "ç" arrives as C3 A7 and no line end follows, unlike
        // the text route of TSPRN.
        QCOMPARE(jobOf(m_zebra, [&] { EnviaImpressora(zpl, porta); }), zpl.toUtf8());
    }

    void tsprnIsTheDefaultPrinterAsText() {
        QCOMPARE(
            jobOf(m_escritorio, [] { EnviaImpressora(QStringLiteral("Linha ç"), QStringLiteral("TSPRN")); }),
            QByteArray("Linha \xc3\xa7\r\n"));
    }

    void otherNamesAreFiles() {
        // Unlike GENERIC, TSPRN is matched by exact case, so the lower-case name creates a file,
        // in UTF-8 with CR LF at the end.
        EnviaImpressora(QStringLiteral("^XA^FDé^XZ"),
                        QStringLiteral("tsprn")); // only TSPRN itself is special
        QFile f(m_dir.filePath("tsprn"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("^XA^FD\xc3\xa9^XZ\r\n"));
        // Text of only blanks and line ends is dropped before the file is created.
        EnviaImpressora(QStringLiteral("   \r\n"), QStringLiteral("vazio"));
        QVERIFY(!QFile::exists(m_dir.filePath("vazio")));
    }

    // An unknown queue name still counts as success, because the default printer takes the job. It
    // stays raw there: "x" arrives without the CR LF of a text job.
    void spoolerFallsBackToTheDefault() {
        QCOMPARE(jobOf(m_escritorio,
                       [] { QVERIFY(EnviaSpoolRaw(QStringLiteral("Inexistente"), QStringLiteral("x"))); }),
                 QByteArray("x"));
    }

    // A label no queue took is reported, not counted as printed.
    void unreachableSpoolerIsAPortProblem() {
        const QString saved = platform::print::server();
        platform::print::setServer(QStringLiteral("127.0.0.1:1"));
        // The server setting outlives this test, and a failed check returns early, so the guard
        // puts it back on every way out.
        auto restore = qScopeGuard([&] { platform::print::setServer(saved); });
        // With no scheduler to ask there is no default to fall back to, and the result is false.
        QVERIFY(!EnviaSpoolRaw(QStringLiteral("Generic"), QStringLiteral("x")));
        try {
            EnviaImpressora(QStringLiteral("x"), QStringLiteral("GENERIC"));
            QFAIL("no error");
        } catch (const platform::Exception& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Problemas ao abrir conexão com a porta GENERIC da impressora !"));
        }
        // Records the message instead of opening a window that would wait for an answer.
        platform::ui::ScopedRecordingDialogs dialogs;
        TGeraEtiquetaTesteira t{TEtiqueta{}};
        const QString arquivo = m_dir.filePath("trabalho");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("^XA\r\n");
        f.close();
        // True means the label failed. The work file exists and is readable, so the port is the
        // only thing that can go wrong, and the message repeats the port name as the caller
        // spelled it.
        QVERIFY(t.EnviaArquivoPorta(arquivo, QStringLiteral("generic")));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Problemas ao abrir conexão com a porta generic da impressora !"));
    }

    // A shared printer is the print queue of its share name, for template labels and for
    // the field layouts' work file alike; the label never lands in a local file.
    void sharedPrinterGoesToItsQueue_data() {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<bool>("arquivoDeTrabalho");
        QTest::addColumn<QByteArray>("esperado");
        // The literal is split after the escape because "a" is a hex digit and would be read as
        // part of it. Template labels arrive in UTF-8 with CR LF at the end.
        QTest::newRow("template, backslashes") << "\\\\SERVIDOR\\ZEBRA_EXPEDICAO" << false
                                               << QByteArray("^XA^FDPe\xc3\xa7"
                                                             "a^XZ\r\n");
        QTest::newRow("template, slashes") << "//SERVIDOR/ZEBRA_EXPEDICAO" << false
                                           << QByteArray("^XA^FDPe\xc3\xa7"
                                                         "a^XZ\r\n");
        // The work file keeps its single byte E7 for "ç" on this route, and its lines are joined
        // with no line end left.
        QTest::newRow("work file") << "\\\\SERVIDOR\\ZEBRA_EXPEDICAO" << true
                                   << QByteArray("^XA^FDPe\xe7"
                                                 "a^XZ\r\n");
    }
    void sharedPrinterGoesToItsQueue() {
        QFETCH(QString, porta);
        QFETCH(bool, arquivoDeTrabalho);
        QFETCH(QByteArray, esperado);
        const QString arquivo = m_dir.filePath("trabalho");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("^XA\r\n^FDPe\xe7"
                "a\r\n^XZ\r\n");
        f.close();
        // Taken after the work file is written, so the list differs later only if the send itself
        // adds or removes a file.
        const QStringList antes = QDir(m_dir.path()).entryList(QDir::Files);
        if (arquivoDeTrabalho) {
            TGeraEtiquetaTesteira t{TEtiqueta{}};
            // Starts as failed, so the check below passes only if the call ran and returned false.
            bool falhou = true;
            QCOMPARE(jobOf(m_compartilhada, [&] { falhou = t.EnviaArquivoPorta(arquivo, porta); }), esperado);
            QVERIFY(!falhou);
        } else {
            QCOMPARE(jobOf(m_compartilhada, [&] { EnviaImpressora(QStringLiteral("^XA^FDPeça^XZ"), porta); }),
                     esperado);
        }
        // Shows both that no local file was made from the share's name and that the work file is
        // still there.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), antes);
    }

    // A share no queue carries, or a network path that names no printer, is refused with
    // the port message: never a silent local file.
    void unknownSharedPrinterIsRefused_data() {
        QTest::addColumn<QString>("porta");
        // "ZEBRA" is the beginning of an existing queue's name, so this row also catches a match
        // on part of the name.
        QTest::newRow("no such queue") << "\\\\SERVIDOR\\ZEBRA";
        QTest::newRow("server only") << "\\\\SERVIDOR";
        QTest::newRow("file on a share") << "\\\\SERVIDOR\\publico\\etiqueta.prn";
    }
    void unknownSharedPrinterIsRefused() {
        QFETCH(QString, porta);
        const QString mensagem = QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                                 QStringLiteral(" da impressora !");
        const QString arquivo = m_dir.filePath("trabalho");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("^XA\r\n");
        f.close();
        const QStringList antes = QDir(m_dir.path()).entryList(QDir::Files);
        // The same port goes through both routes: first the template one, which must throw, then
        // the work file one, which must return true with a single dialog of the same text.
        try {
            EnviaImpressora(QStringLiteral("^XA^XZ"), porta);
            QFAIL("no error");
        } catch (const platform::Exception& e) {
            QCOMPARE(e.Message(), mensagem);
        }
        platform::ui::ScopedRecordingDialogs dialogs;
        TGeraEtiquetaTesteira t{TEtiqueta{}};
        QVERIFY(t.EnviaArquivoPorta(arquivo, porta));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, mensagem);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), antes);
    }

    // The work file's lines, joined, go out once: raw to the queue the port names, or as
    // text to the default printer for PRN and TSPRN.
    void workFileRoutes_data() {
        QTest::addColumn<QString>("porta");
        // Chooses the listener to watch: true for the default printer, false for the generic
        // queue.
        QTest::addColumn<bool>("padrao");
        QTest::addColumn<QByteArray>("esperado");
        // The file's E7 is expected as C3 A7, so these routes convert to UTF-8, which the share
        // route does not. The three CR LF pairs vanish; the text routes below add one at the end.
        QTest::newRow("GENERIC") << "GENERIC" << false
                                 << QByteArray("^XA^FDPe\xc3\xa7"
                                               "a^XZ");
        QTest::newRow("PRN") << "PRN" << true
                             << QByteArray("^XA^FDPe\xc3\xa7"
                                           "a^XZ\r\n");
        QTest::newRow("TSPRN") << "TSPRN" << true
                               << QByteArray("^XA^FDPe\xc3\xa7"
                                             "a^XZ\r\n");
    }
    void workFileRoutes() {
        QFETCH(QString, porta);
        QFETCH(bool, padrao);
        QFETCH(QByteArray, esperado);
        const QString arquivo = m_dir.filePath("trabalho");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("^XA\r\n^FDPe\xe7"
                "a\r\n^XZ\r\n"); // as the composition writes it: Windows-1252, CR LF
        f.close();
        TGeraEtiquetaTesteira t{TEtiqueta{}};
        bool falhou = true;
        QCOMPARE(
            jobOf(padrao ? m_escritorio : m_zebra, [&] { falhou = t.EnviaArquivoPorta(arquivo, porta); }),
            esperado);
        QVERIFY(!falhou);
    }
};

QTEST_MAIN(TestEnviaImpressora)
#include "tst_enviaimpressora.moc"
