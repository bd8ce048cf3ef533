// The station log of a real shift: the demo shift played by kovra-host with every category on
// leaves the device traffic, the operator's keys and messages, the weighings with their label
// numbers and the labels with their port in the log, and neither the supervisor's password
// nor the password of the database connection.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using platform::db::TDatabase;

namespace {
// Both values are searched for byte for byte in the finished log, so they have to stay strings
// that nothing else in the run would print.
const QByteArray kSupervisorPassword = "sup-secret-4711";
const QByteArray kServerPassword = "Pg-Secret-0815";
const QString kTerminal = QStringLiteral("ESTACAO-DEMO");
} // namespace

class TestShiftLog : public QObject {
    Q_OBJECT

private:
    // Holds the data, work and log folders of the run. It belongs to the test object, so cleanup()
    // leaves it alone and it is deleted when that object is destroyed.
    QTemporaryDir m_dir;
    // Set by station() on PostgreSQL and null on SQLite. It has to stay alive while the host runs,
    // because the host is given this server's connection string.
    std::unique_ptr<testsupport::TestDatabase> m_server;

    // Used for both host processes, so the terminal they see in ClientName is the one the demo
    // data was loaded for.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ClientName"), kTerminal);
        return env;
    }

    // The station's database, with the supervisor's password set where the station keeps it.
    QStringList station() {
        // Returns the host arguments that select the database: --pg with a connection string, or
        // --data with a folder.
        if (testsupport::TestDatabase::backendFromEnvironment() == platform::db::Backend::PostgreSQL) {
            m_server = std::make_unique<testsupport::TestDatabase>(QStringLiteral("E2E_SHIFT_LOG"));
            // Cuts at the first equals sign, because the connection string has more of them:
            // "SERVER NAME=host=a dbname=b" becomes "host=a dbname=b".
            QString conninfo = m_server->connectionParams().filter(QStringLiteral("SERVER NAME=")).first();
            conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);
            m_server->db().Close();
            // The test server trusts its clients: the password is carried, never needed.
            return {QStringLiteral("--pg"),
                    conninfo + QStringLiteral(" password=") + QString::fromLatin1(kServerPassword)};
        }
        const QString folder = m_dir.filePath(QStringLiteral("data"));
        kovra::hostdb::registerSqliteFunctions();
        kovra::hostdb::createSqliteDatabase(folder);
        {
            // The inner block destroys this connection before a host process is started on the
            // same folder.
            TDatabase db(QStringLiteral("E2E_LOG_SETUP"));
            db.Params = kovra::hostdb::sqliteParams(folder);
            db.Open();
            kovra::hostdb::loadDemoData(db, kTerminal);
        }
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH),
                {QStringLiteral("--data"), folder, QStringLiteral("--set-password"),
                 QStringLiteral("supervisor")});
        // The password travels over standard input, not in the arguments. The newline ends it, and
        // closing the channel gives the host end of file, so it cannot wait for more.
        p.write(kSupervisorPassword + '\n');
        p.closeWriteChannel();
        // A timeout and a non-zero exit code both end here. QVERIFY would not compile, since it
        // returns without a value and this function returns a list.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            qFatal("cannot set the supervisor password: %s", p.readAllStandardError().constData());
        return {QStringLiteral("--data"), folder};
    }

private slots:
    void cleanup() { m_server.reset(); }

    void shiftLogHoldsTheShiftAndNoSecret() {
        const QStringList database = station();
        const QDir work(m_dir.filePath(QStringLiteral("work")));
        work.mkpath(QStringLiteral("."));
        QFile ini(work.filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The port named here is the one the label pattern further down looks for. The file lies
        // in the host's working directory and is closed, hence flushed, before the host starts.
        ini.write("[F_PesagemGancheiraDetalhe]\r\nPORTIMPRESSORA=LPT1\r\n");
        ini.close();
        const QString logDir = m_dir.filePath(QStringLiteral("log"));
        QProcess host;
        host.setProcessEnvironment(environment());
        host.setWorkingDirectory(work.path());
        host.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH),
                   database + QStringList{QStringLiteral("--log"), QStringLiteral("kovra.*=true"),
                                          QStringLiteral("--log-dir"), logDir, QStringLiteral("--shift"),
                                          testsupport::caminhoDoTeste(KOVRA_DEMO_SHIFT),
                                          QStringLiteral("--labels"), work.filePath(QStringLiteral("labels")),
                                          QStringLiteral("--screenshots"),
                                          work.filePath(QStringLiteral("screenshots"))});
        // After a kill the process is waited for, so that the QProcess is not destroyed while its
        // child is still running.
        if (!host.waitForFinished(150000)) {
            host.kill();
            host.waitForFinished();
            QFAIL("the host did not finish in 150 s");
        }
        QVERIFY2(host.exitCode() == 0, host.readAllStandardError().constData());

        QByteArray log;
        // The wildcard also takes in files whose names go on after station.log. If there is none,
        // the log stays empty and the first expected pattern fails.
        for (const QString& name : QDir(logDir).entryList({QStringLiteral("station.log*")}, QDir::Files)) {
            QFile f(QDir(logDir).filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            log += f.readAll();
        }
        // The multiline option lets ^ match at the start of any log line. Pattern and log are both
        // decoded as UTF-8 because one pattern holds accented letters.
        const auto has = [&log](const char* pattern) {
            return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::MultilineOption)
                .match(QString::fromUtf8(log))
                .hasMatch();
        };
        const char* const expected[] = {
            R"(^\S+ kovra\.scale rx ComPortBalanca \S+ .*\d)",             // scale texts
            R"(^\S+ kovra\.reader rx ComPortLeitor \S+ R0000000000105A2)", // the hook's barcode
            R"(^\S+ kovra\.screens key F6 in )",                           // operator keys
            R"(^\S+ kovra\.screens window \S+ .*Operação não permitida)",  // a message shown
            R"(^\S+ kovra\.screens closed F_Mensagem result \d+)",         // and its answer
            R"(^\S+ kovra\.screens weighing \S+ product \S+ net 24\.45 label \d+)",
            R"(^\S+ kovra\.labels label to port LPT1 )",
            R"(^\S+ kovra\.db session )"};
        // Patterns are looked up one by one anywhere in the log, so their relative order is not
        // checked. A failure prints the last 6000 bytes.
        for (const char* pattern : expected)
            QVERIFY2(has(pattern),
                     (QByteArray(pattern) + "\nnot in the log:\n" + log.right(6000)).constData());
        // These checks come after the expected lines were found, so an empty log cannot pass for
        // one without secrets.
        QVERIFY(!log.contains(kSupervisorPassword));
        QVERIFY(!log.contains(kServerPassword));
    }
};

QTEST_GUILESS_MAIN(TestShiftLog)
#include "tst_shift_log.moc"
