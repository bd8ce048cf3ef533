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
        if (!CupsTestServer::available())
            QSKIP("cupsd is not installed or we are not root");
        QString error;
        QVERIFY2(m_cups.start(&error), qPrintable(error));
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
            QCOMPARE(d.isDefault, d.name == u"Escritorio_Laser");
        }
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
        QByteArray data("^XA^FO50,50^FDA\0B^FS^XZ", 23);
        for (int i = 0; i < 256; ++i)
            data.append(char(i));
        data.append(QByteArray(70000, '\0')); // more than one write buffer
        const qsizetype before = m_zebra.jobs().size();
        QVERIFY(sendRawJob(QStringLiteral("Zebra_Generic_Expedicao"), data,
                           QStringLiteral("Spooler Document Name")) > 0);
        QVERIFY2(m_zebra.waitForJobs(int(before) + 1), qPrintable(m_cups.errorLog()));
        QCOMPARE(m_zebra.jobs().last(), data);
    }

    void textJobGoesToTheDefault() {
        const qsizetype before = m_office.jobs().size();
        const QString text = QStringLiteral("Linha 1\r\nCarcaça 2\r\n");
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

    void unreachableServerIsReported() {
        const QString saved = server();
        setServer(QStringLiteral("127.0.0.1:1"));
        auto restore = qScopeGuard([&] { setServer(saved); });
        try {
            destinations();
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::Connect);
        }
    }

    void cleanupTestCase() { m_cups.stop(); }

private:
    CupsTestServer m_cups;
    RawPrinterListener m_office;
    RawPrinterListener m_zebra;
};

QTEST_GUILESS_MAIN(TestSpooler)
#include "tst_spooler.moc"
