// The host program on a bare terminal and what it leaves in the session table.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestHostCli : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        QString out;
        QString err;
    };

    // The real program, by default with no display and no Qt platform chosen: a terminal
    // over ssh.
    static Run run(const QStringList& arguments, const QString& platform = QString()) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        host.setProcessEnvironment(env);
        host.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH), arguments);
        Run r;
        if (!host.waitForFinished(120000)) {
            host.kill();
            host.waitForFinished(5000);
            return r;
        }
        r.exitCode = host.exitCode();
        r.status = host.exitStatus();
        r.out = QString::fromLocal8Bit(host.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(host.readAllStandardError());
        return r;
    }

private slots:
    void helpOnATerminalWithoutDisplay() {
        const Run r = run({QStringLiteral("--help")});
        QVERIFY2(r.status == QProcess::NormalExit, qPrintable(r.err));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        for (const char* word : {"Usage:", "--data", "--pg", "--company", "--quit-after", "Exit status"})
            QVERIFY2(r.out.contains(QLatin1String(word)), word);
    }

    // Option mistakes are answered with a message and status 1 before any window is needed.
    void optionErrorsOnATerminalWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{"--nonsense"} << "nonsense";
        QTest::newRow("missing value") << QStringList{"--pg"} << "pg";
        QTest::newRow("bad company") << QStringList{"--company", "x"}
                                     << "--company takes a positive company code";
        QTest::newRow("bad quit-after")
            << QStringList{"--quit-after", "soon"} << "--quit-after takes a number of seconds";
        QTest::newRow("stray argument") << QStringList{"station"} << "unexpected argument station";
    }
    void optionErrorsOnATerminalWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run r = run(arguments);
        QVERIFY2(r.status == QProcess::NormalExit, qPrintable(r.err));
        QVERIFY2(r.exitCode == 1, qPrintable(r.err));
        QVERIFY2(r.err.startsWith(QStringLiteral("kovra-host: ")), qPrintable(r.err));
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    // The connection string the host leaves for its module names the server, never the
    // password: libpq takes that from the environment or .pgpass.
    void sessionRowsCarryNoPassword() {
        if (testsupport::TestDatabase::backendFromEnvironment() != platform::db::Backend::PostgreSQL)
            QSKIP("the SQLite session rows hold a data folder, no credentials");
        testsupport::TestDatabase server(QStringLiteral("E2E_CLI"));
        kovra::hostdb::loadSchema(server.db());
        QString conninfo = server.connectionParams().filter(QStringLiteral("SERVER NAME=")).constFirst();
        conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);
        const QString secret = QStringLiteral("s3gr3d0-da-estacao");
        QTemporaryDir dir;
        // The module is missing, so the host stops after writing its rows and nobody
        // consumes them; they stay for this test to read.
        const Run r = run({QStringLiteral("--pg"), conninfo + QStringLiteral(" password='") + secret + u'\'',
                           QStringLiteral("--module"), dir.filePath(QStringLiteral("nothing.so"))},
                          QStringLiteral("offscreen"));
        QVERIFY2(r.exitCode == 1 && r.err.contains(QStringLiteral("cannot load the module")),
                 qPrintable(r.err));

        platform::db::TQuery q(server.db());
        q.SQL << "SELECT name, c_value FROM kovra.kovra_session_dados WHERE name LIKE '*BDE*%' ORDER BY "
                 "n_value";
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Field(0).AsString() + u'=' + q.Field(1).AsString();
        QVERIFY2(!rows.isEmpty(), "the host wrote no session rows");
        const QString all = rows.join(u'\n');
        QVERIFY2(!all.contains(secret), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("password"), Qt::CaseInsensitive), qPrintable(all));
        const QString serverName = rows.filter(QStringLiteral("*BDE*SERVER NAME=")).value(0);
        QVERIFY2(serverName.contains(QStringLiteral("dbname=")), qPrintable(serverName));
        // What is left still opens the same database.
        platform::db::TDatabase again(QStringLiteral("AGAIN"));
        again.Params = {QStringLiteral("DRIVER=POSTGRESQL"),
                        serverName.mid(serverName.indexOf(u'=') + 1).prepend(QStringLiteral("SERVER NAME="))};
        again.Open();
        QVERIFY(again.Connected());
    }
};

QTEST_GUILESS_MAIN(TestHostCli)
#include "tst_host_cli.moc"
