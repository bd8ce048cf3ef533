// The shared module as the host sees it: what it exports, and the host program driving it.

#include "CaminhoDoTeste.h"
#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

// Checks the shared module from two sides: its dynamic symbol table, read in this process, and its
// behaviour inside the real host program, started as a child process. The host runs get a
// temporary folder and the offscreen Qt platform, and are judged by exit status, exit code and
// output. When the test environment selects PostgreSQL, runs meant to succeed swap their SQLite
// folder for a server database, passed as a libpq connection string. The last test hands the host
// a script that inspects the opened window.
class TestHostModule : public QObject {
    Q_OBJECT

private slots:
    void exportsOnlyTheHostEntryPoints() {
        // RTLD_NOW resolves every undefined function at load, so a missing dependency fails here
        // and not at a later call. RTLD_LOCAL keeps the module's symbols out of the lookup for
        // libraries loaded afterwards.
        void* lib = dlopen(QFile::encodeName(testsupport::caminhoDoTeste(KOVRA_MODULE_PATH)).constData(),
                           RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(lib, dlerror());
        for (const char* name : {"DBSync", "Ex_F_PesagemGancheira", "LibExit"})
            QVERIFY2(dlsym(lib, name), name);
        dlclose(lib);

        // The module's own code stays private, so it never binds to the host's copy of it.
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        testsupport::caminhoDoTeste(KOVRA_MODULE_PATH)});
        QVERIFY(nm.waitForFinished(30000));
        QStringList exported;
        // A defined symbol prints as address, type and name: "0000000000001139 T DBSync" gives
        // three parts and keeps DBSync. The empty piece after the last newline gives one part and
        // is dropped. T marks a global function in the text section; other types, such as weak W,
        // are not compared.
        for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() == 3 && parts[1] == "T")
                exported << QString::fromLatin1(parts[2]);
        }
        // QCOMPARE on lists depends on order, so the names are sorted to match the alphabetical
        // list below.
        exported.sort();
        QCOMPARE(exported, (QStringList{"DBSync", "Ex_F_PesagemGancheira", "LibExit"}));
    }

    // @DIR@ stands for the temporary folder, which does not exist yet when the rows are built.
    // Rows that expect exit code 0 must keep --data and its folder as the first two arguments,
    // because the server run overwrites exactly those positions.
    void hostRunsTheModule_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrContains");
        QTest::newRow("new SQLite folder, modal")
            << QStringList{"--data", "@DIR@/station", "--quit-after", "2"} << 0 << QString();
        QTest::newRow("non-modal, English")
            << QStringList{"--data", "@DIR@/s3", "--no-modal", "--language", "3", "--quit-after", "2"} << 0
            << QString();
        QTest::newRow("bad company") << QStringList{"--data", "@DIR@/s4", "--company", "x"} << 1
                                     << QStringLiteral("--company");
        QTest::newRow("unreachable server")
            << QStringList{"--pg", "host=127.0.0.1 port=1 dbname=nothing connect_timeout=2"} << 1
            << QStringLiteral("cannot open the database");
        QTest::newRow("missing module") << QStringList{"--data", "@DIR@/s2", "--module", "@DIR@/nothing.so"}
                                        << 1 << QStringLiteral("cannot load the module");
    }
    void hostRunsTheModule() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrContains);
        QTemporaryDir dir;
        // On the server run, the station's database is a new, empty one there instead.
        std::unique_ptr<testsupport::TestDatabase> server;
        // Rows that expect a failure keep their own arguments on the server run too: "bad company"
        // still gets its folder, and "unreachable server" already starts with --pg.
        if (testsupport::TestDatabase::backendFromEnvironment() == platform::db::Backend::PostgreSQL &&
            arguments.first() == u"--data" && exitCode == 0) {
            server = std::make_unique<testsupport::TestDatabase>(QStringLiteral("E2E"));
            QString conninfo = server->connectionParams().filter(QStringLiteral("SERVER NAME=")).first();
            // Cuts at the first equals sign only, since the value holds more of them: "SERVER
            // NAME=host=a dbname=b" becomes "host=a dbname=b".
            conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);
            server->db().Close(); // the host opens its own session
            arguments[0] = QStringLiteral("--pg");
            arguments[1] = conninfo;
        }
        for (QString& a : arguments)
            a.replace(QStringLiteral("@DIR@"), dir.path());
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        host.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH), arguments);
        QVERIFY(host.waitForFinished(120000));
        const QString err = QString::fromLocal8Bit(host.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QVERIFY2(host.exitCode() == exitCode, qPrintable(err));
        if (!stderrContains.isEmpty())
            QVERIFY2(err.contains(stderrContains), qPrintable(err));
    }

    // Not only a clean exit: the production list really opens on the demo plant, with its
    // line and the day's rows, seen by the host's shift runner in the host's own process.
    void listOpensWithItsLineAndRows() {
        QTemporaryDir dir;
        std::unique_ptr<testsupport::TestDatabase> server;
        // Option and value stay together as a pair, so the server branch can replace both at once.
        QStringList database{QStringLiteral("--data"), dir.filePath(QStringLiteral("station"))};
        if (testsupport::TestDatabase::backendFromEnvironment() == platform::db::Backend::PostgreSQL) {
            server = std::make_unique<testsupport::TestDatabase>(QStringLiteral("E2E"));
            QString conninfo = server->connectionParams().filter(QStringLiteral("SERVER NAME=")).first();
            conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);
            server->db().Close();
            database = {QStringLiteral("--pg"), conninfo};
        }
        const QString script = dir.filePath(QStringLiteral("abre.shift"));
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("expect-window \"Pesagem Gancheira\"\n"
                "expect-text cmbLinha \"GANCHEIRA TENDAL 01\"\n"
                "expect-text grdQuarteio \"4 rows\"\n");
        // Closing flushes the script to disk before the host process opens it.
        f.close();
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        // Whatever the host writes to a relative path lands in the temporary folder and goes away
        // with it.
        host.setWorkingDirectory(dir.path());
        host.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH),
                   database + QStringList{QStringLiteral("--shift"), script});
        // No --quit-after is passed here, so the test passes only if the host ends by itself
        // within a minute once it has the script.
        QVERIFY(host.waitForFinished(60000));
        // Both streams are joined so that a failure shows everything the host printed.
        const QString out = QString::fromLocal8Bit(host.readAllStandardOutput()) +
                            QString::fromLocal8Bit(host.readAllStandardError());
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, qPrintable(out));
    }
};

// This process needs no GUI application of its own; the windows belong to the child process.
QTEST_GUILESS_MAIN(TestHostModule)
#include "tst_host_module.moc"
