/*
 * Drives the spooler functions against a private scheduler and reads back what reaches the
 * printers. The scheduler and two listeners are set up once and shared by the tests, each listener
 * behind its own raw queue. Because jobs pile up in the listeners over the run, a test that sends
 * notes the job count first and looks only at what arrives after it. Refusals come as PrintError,
 * whose stage tells the cases apart. A test that stops a queue or redirects the client has to undo
 * it, or the tests after it would fail.
 */
#include "CupsTestServer.h"

#include "platform/print/Spooler.h"

#include <QTest>

using namespace platform::print;
using testsupport::CupsTestServer;
using testsupport::RawPrinterListener;

class TestSpooler : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // A skip here skips the tests of this class too, so a machine without a scheduler reports
        // them as skipped, not failed.
        if (!CupsTestServer::available())
            QSKIP("cupsd is not installed or we are not root");
        QString error;
        QVERIFY2(m_cups.start(&error), qPrintable(error));
        // Both listeners must be bound before their addresses go into a queue: a QTcpServer that
        // is not listening reports port 0.
        QVERIFY(m_office.listen());
        QVERIFY(m_zebra.listen());
        QVERIFY2(m_cups.addRawQueue(QStringLiteral("Escritorio_Laser"), m_office.uri(), &error),
                 qPrintable(error));
        QVERIFY2(m_cups.addRawQueue(QStringLiteral("Zebra_Generic_Expedicao"), m_zebra.uri(), &error),
                 qPrintable(error));
        QVERIFY2(m_cups.setDefault(QStringLiteral("Escritorio_Laser"), &error), qPrintable(error));
    }

    void listsDestinationsWithTheDefault() {
        const QList<Destination> list = destinations();
        QCOMPARE(list.size(), 2);
        QStringList names;
        for (const Destination& d : list) {
            names << d.name;
            // Compared for both queues, so a second destination wrongly marked as default fails as
            // well as a missing mark.
            QCOMPARE(d.isDefault, d.name == u"Escritorio_Laser");
        }
        // Sorted because the order in which destinations are listed is not part of what is tested.
        names.sort();
        QCOMPARE(names, (QStringList{QStringLiteral("Escritorio_Laser"),
                                     QStringLiteral("Zebra_Generic_Expedicao")}));
        QCOMPARE(defaultDestination(), QStringLiteral("Escritorio_Laser"));
    }

    void findsByFragmentInAnyCase_data() {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GENERIC") << QStringLiteral("GENERIC") << QStringLiteral("Zebra_Generic_Expedicao");
        QTest::newRow("Generic") << QStringLiteral("Generic") << QStringLiteral("Zebra_Generic_Expedicao");
        QTest::newRow("generic") << QStringLiteral("generic") << QStringLiteral("Zebra_Generic_Expedicao");
        // The fragment spans the underscore and differs in case from the name on both sides of it.
        QTest::newRow("middle of the name")
            << QStringLiteral("RITORIO_la") << QStringLiteral("Escritorio_Laser");
        QTest::newRow("no match") << QStringLiteral("Termica") << QString();
    }
    void findsByFragmentInAnyCase() {
        QFETCH(QString, fragment);
        QFETCH(QString, expected);
        QCOMPARE(findDestination(fragment), expected);
    }

    // Every byte value, NULs included, reaches the printer exactly as sent.
    void rawJobArrivesByteForByte() {
        // The length is given because the literal holds a NUL after "FDA"; without it the array
        // would end there, at 15 bytes instead of 23. With the 256 byte values and 70000 zeros the
        // job is 70279 bytes.
        QByteArray data("^XA^FO50,50^FDA\0B^FS^XZ", 23);
        for (int i = 0; i < 256; ++i)
            data.append(char(i));
        data.append(QByteArray(70000, '\0')); // more than one write buffer
        // Counted before sending, so jobs from earlier tests do not satisfy the wait below.
        const qsizetype before = m_zebra.jobs().size();
        QVERIFY(sendRawJob(QStringLiteral("Zebra_Generic_Expedicao"), data,
                           QStringLiteral("Spooler Document Name")) > 0);
        QVERIFY2(m_zebra.waitForJobs(int(before) + 1), qPrintable(m_cups.errorLog()));
        QCOMPARE(m_zebra.jobs().last(), data);
    }

    void textJobGoesToTheDefault() {
        const qsizetype before = m_office.jobs().size();
        const QString text = QStringLiteral("Linha 1\r\nCarcaça 2\r\n");
        // An empty destination name selects the default queue, Escritorio_Laser, whose listener is
        // m_office. The text arrives as UTF-8 with its CR LF pairs kept.
        QVERIFY(sendTextJob(QString(), text, QStringLiteral("Etiqueta")) > 0);
        QVERIFY2(m_office.waitForJobs(int(before) + 1), qPrintable(m_cups.errorLog()));
        QCOMPARE(m_office.jobs().last(), text.toUtf8());
    }

    void unknownDestinationIsRefused() {
        try {
            sendRawJob(QStringLiteral("Nao_Instalada"), "^XA^XZ", QStringLiteral("x"));
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::NoDestination);
            QVERIFY(e.Message().contains(QStringLiteral("Nao_Instalada")));
        }
    }

    // A stopped queue would take the job and hold it: the label is refused instead, nothing is
    // left waiting in the queue, and once the queue runs again the next job comes out alone,
    // byte for byte.
    void stoppedQueueIsReportedAndHoldsNothing_data() {
        QTest::addColumn<bool>("text");
        QTest::newRow("raw job") << false;
        QTest::newRow("text job") << true;
    }
    void stoppedQueueIsReportedAndHoldsNothing() {
        QFETCH(bool, text);
        const QString queue =
            text ? QStringLiteral("Escritorio_Laser") : QStringLiteral("Zebra_Generic_Expedicao");
        RawPrinterListener& printer = text ? m_office : m_zebra;
        // The text variant names no queue, so it reaches the stopped one only because
        // Escritorio_Laser is the default.
        const auto send = [&](const QByteArray& data) {
            return text ? sendTextJob(QString(), QString::fromUtf8(data), QStringLiteral("Etiqueta"))
                        : sendRawJob(queue, data, QStringLiteral("Etiqueta"));
        };
        QString error;
        QVERIFY2(m_cups.setQueueEnabled(queue, false, &error), qPrintable(error));
        // Starts the queue again if a check leaves the function early. It holds error by
        // reference, so it has to be declared after it.
        auto enable = qScopeGuard([&] { m_cups.setQueueEnabled(queue, true, &error); });
        const qsizetype before = printer.jobs().size();
        try {
            send("^XA^FDheld^FS^XZ");
            QFAIL("a stopped queue was reported as printed");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::Stopped);
            QVERIFY2(e.Message().contains(queue), qPrintable(e.Message()));
        }

        QVERIFY2(m_cups.setQueueEnabled(queue, true, &error), qPrintable(error));
        const QByteArray again("^XA^FDagain^FS^XZ");
        const QByteArray next("^XA^FDnext^FS^XZ");
        QVERIFY(send(again) > 0);
        QVERIFY(send(next) > 0);
        // A job held from before would have come out first.
        QVERIFY2(printer.waitForJobs(int(before) + 2), qPrintable(m_cups.errorLog()));
        // Compares everything since before, in order: a job left over from the refusal would shift
        // the list to held, again.
        QCOMPARE(printer.jobs().mid(before), (QList<QByteArray>{again, next}));
    }

    void unreachableServerIsReported() {
        const QString saved = server();
        setServer(QStringLiteral("127.0.0.1:1"));
        // The server setting outlives this function, so it is put back even when a check fails.
        auto restore = qScopeGuard([&] { setServer(saved); });
        try {
            destinations();
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::Connect);
        }
    }

    // Stops the scheduler while the listeners still exist; as members declared after m_cups, they
    // are destroyed before it.
    void cleanupTestCase() { m_cups.stop(); }

private:
    CupsTestServer m_cups;
    RawPrinterListener m_office;
    RawPrinterListener m_zebra;
};

QTEST_GUILESS_MAIN(TestSpooler)
#include "tst_spooler.moc"
