// kovra-host --set-password: the password read from standard input ends up as the hash the
// supervisor login of an SQLite station checks, and nowhere in the program's output.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"

#include "forms/U_VerificaSenha.h"
#include "platform/db/Database.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Runs the host with --set-password, feeds it a password on standard input, then asks the login
// form's own check whether the station database accepts it. The tests share one temporary folder,
// whose database is created once before them. Refused runs must exit with 1 and leave no usable
// login or new folder behind.
class tst_HostSenha : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString pasta() const { return m_dir.filePath(u"estacao"_s); }

    // The code stays -1 when the host does not start, times out or crashes, so it can match
    // neither 0 nor 1.
    struct Saida {
        int codigo = -1;
        QByteArray texto;
    };
    Saida roda(const QStringList& argumentos, const QByteArray& entrada) {
        QProcess p;
        // Merging standard error into the output lets one search for the password cover both
        // streams.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH), argumentos);
        if (!p.waitForStarted(10000))
            return {};
        p.write(entrada);
        // Closing the channel gives the host an end of file after the data; with empty input it is
        // all the host sees.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(5000);
            return {};
        }
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
    }
    // Opens a fresh connection on each call, so it reads what the host process stored.
    bool confere(const QString& usuario, const QString& senha) {
        platform::db::TDatabase db(u"SENHAS"_s);
        db.Params = kovra::hostdb::sqliteParams(pasta());
        db.Open();
        return TF_VerificaSenha::ConfereSenhaUsuario(db, usuario, senha);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        kovra::hostdb::registerSqliteFunctions();
        kovra::hostdb::createSqliteDatabase(pasta());
    }

    void gravaASenhaLidaDaEntrada() {
        const Saida s = roda({u"--data"_s, pasta(), u"--set-password"_s, u"supervisor"_s}, "Segredo-1\n");
        QCOMPARE(s.codigo, 0);
        // The first letter is left out so that both "Segredo-1" and its lower-case form would be
        // caught.
        QVERIFY2(!s.texto.contains("egredo"), s.texto.constData());
        // Stored as the login box sends it: letters in lower case.
        QVERIFY(confere(u"SUPERVISOR"_s, u"segredo-1"_s));
        QVERIFY(!confere(u"SUPERVISOR"_s, u"Segredo-1"_s));

        // The other spelling of the user name must reach the same login, and the carriage return
        // must not become part of the password.
        QCOMPARE(roda({u"--data"_s, pasta(), u"--set-password"_s, u"SUPERVISOR"_s}, "nova\r\n").codigo, 0);
        QVERIFY(confere(u"SUPERVISOR"_s, u"nova"_s));
        QVERIFY(!confere(u"SUPERVISOR"_s, u"segredo-1"_s));
    }

    void recusas_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QByteArray>("entrada");
        QTest::newRow("no password") << QStringList{u"--set-password"_s, u"outro"_s} << QByteArray();
        QTest::newRow("empty line") << QStringList{u"--set-password"_s, u"outro"_s} << QByteArray("\n");
        // The password here is usable, so the refusal has to come from the --pg arguments.
        QTest::newRow("PostgreSQL") << QStringList{u"--set-password"_s, u"outro"_s, u"--pg"_s, u"host=x"_s}
                                    << QByteArray("senha\n");
    }
    void recusas() {
        QFETCH(QStringList, argumentos);
        QFETCH(QByteArray, entrada);
        const Saida s = roda(QStringList{u"--data"_s, pasta()} + argumentos, entrada);
        QCOMPARE(s.codigo, 1);
        QVERIFY(!confere(u"OUTRO"_s, u"senha"_s));
    }

    void pastaSemBanco() {
        const Saida s =
            roda({u"--data"_s, m_dir.filePath(u"vazia"_s), u"--set-password"_s, u"outro"_s}, "senha\n");
        QCOMPARE(s.codigo, 1);
        // A refused run must not create the station folder as a side effect.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(u"vazia"_s)));
    }
};

QTEST_MAIN(tst_HostSenha)
#include "tst_host_senha.moc"
