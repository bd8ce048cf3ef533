// A whole shift on a PostgreSQL server that asks for passwords: the station logs in with one,
// the supervisor signs the second copy of a hock label with another. Afterwards neither
// password is anywhere the station wrote: its output and report (the messages the operator
// saw among them), the files of its working, temporary and home folders with the station log of
// every category, any table of the host's schemas, or the server's log. The server is a private
// one this test starts.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "Planta.h"

#include "platform/db/Database.h"

#include <QDirIterator>
#include <QProcess>
#include <QtTest>

using platform::db::TDatabase;
using platform::db::TQuery;

namespace {

// Letters in lower case: the login box turns what is typed into lower case.
const char* const kSenhaEstacao = "Est@cao-Senha-71q";
// Both values are pasted as they stand into single-quoted SQL literals, into a LIKE pattern and,
// one each, into an unquoted conninfo and a line of the shift script. A replacement must therefore
// hold no quote, space or backslash, and no % or _, which LIKE would read as wildcards.
const char* const kSenhaSupervisor = "sup-segredo-93x";

} // namespace

class TstSegredos : public QObject {
    Q_OBJECT

private:
    // Serves twice: the server script keeps its files here, and the administrator's connections
    // name it as host, since libpq takes a host that begins with a slash as the folder of a Unix
    // socket.
    QString m_pastaServidor;
    QString m_porta;
    QTemporaryDir m_dir;

    // True only when bash ends by itself with code 0 within two minutes. Both output channels are
    // merged, so on failure saida carries the reason, which initTestCase shows when it skips.
    bool servidor(const QString& acao, QString* saida = nullptr) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"),
                {testsupport::caminhoDoTeste(KOVRA_SOURCE_DIR "/scripts/pg-test-server.sh"), acao,
                 m_pastaServidor, m_porta});
        const bool ok =
            p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (saida)
            *saida = QString::fromUtf8(p.readAll()).trimmed();
        return ok;
    }

    // Returns the passwords found in the content, an empty list meaning none. The comparison also
    // runs with both sides in lower case, because a copy taken after the login box has folded the
    // text would differ from the constant in case.
    static QStringList onde(const QByteArray& conteudo) {
        QStringList r;
        for (const char* senha : {kSenhaEstacao, kSenhaSupervisor})
            if (conteudo.contains(senha) || conteudo.toLower().contains(QByteArray(senha).toLower()))
                r << QString::fromLatin1(senha);
        return r;
    }

private slots:
    void initTestCase() {
        m_pastaServidor = QStringLiteral("/tmp/kovra-rel-segredo-%1").arg(QCoreApplication::applicationPid());
        // The process id spreads runs side by side over ports 57000 to 57999: process 12345 gets
        // 57345.
        m_porta = QString::number(57000 + QCoreApplication::applicationPid() % 1000);
        QString saida;
        if (!servidor(QStringLiteral("start"), &saida))
            QSKIP(qPrintable(QStringLiteral("no private PostgreSQL server: ") + saida));
        // The administrator keeps the socket; over TCP every role must give its password.
        const QString admin =
            QStringLiteral("host=%1 port=%2 user=postgres dbname=postgres").arg(m_pastaServidor, m_porta);
        TDatabase db(QStringLiteral("ADMIN"));
        db.Params = {QStringLiteral("DRIVER=POSTGRESQL"), QStringLiteral("SERVER NAME=") + admin};
        db.Open();
        // The encryption is set before the roles are created because the server hashes a password
        // at that moment, and the scram-sha-256 rules written below cannot check one stored as
        // md5.
        db.ExecuteScript(QStringLiteral("SET password_encryption = 'scram-sha-256'; "
                                        "CREATE ROLE estacao LOGIN SUPERUSER PASSWORD '%1'; "
                                        "CREATE ROLE supervisor LOGIN PASSWORD '%2'")
                             .arg(QLatin1String(kSenhaEstacao), QLatin1String(kSenhaSupervisor)));
        // Needs the role estacao from the script above as owner. It is sent by itself because
        // PostgreSQL refuses CREATE DATABASE inside a transaction block.
        db.ExecuteScript(QStringLiteral("CREATE DATABASE planta OWNER estacao"));
        QFile hba(m_pastaServidor + QStringLiteral("/data/pg_hba.conf"));
        // Truncating drops the rules the file held. PostgreSQL applies the first line that
        // matches, so an earlier, looser one for TCP would let the station in without its password
        // being asked.
        QVERIFY(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write("local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\nhost all all ::1/128 "
                  "scram-sha-256\n");
        hba.close();
        // The server reads pg_hba.conf at start and on reload, so without this the new rules would
        // not be in force. The session already open is not affected.
        db.ExecuteScript(QStringLiteral("SELECT pg_reload_conf()"));
    }

    void cleanupTestCase() {
        servidor(QStringLiteral("stop"));
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), m_pastaServidor});
    }

    void nenhumaSenhaFicaParaTras() {
        // The address is TCP on purpose: through the socket the password would never be asked for.
        const QString conninfo =
            QStringLiteral("host=127.0.0.1 port=%1 dbname=planta user=estacao password=%2")
                .arg(m_porta, QLatin1String(kSenhaEstacao));
        {
            // The block closes this connection before the station starts.
            TDatabase db(QStringLiteral("PLANTA"));
            db.Params = {QStringLiteral("DRIVER=POSTGRESQL"), QStringLiteral("SERVER NAME=") + conninfo};
            db.Open();
            planta::carrega(db, 1);
            // The supervisor may print second copies.
            planta::executa(
                db, QStringLiteral("INSERT INTO kovra_rh.funcionario (id_funcionario, nome, username, "
                                   "codigo_empresa, permite_impressao_2_via) VALUES (90, 'SUPERVISOR', "
                                   "'SUPERVISOR', 1, 1)"));
        }

        // The temporary and home folders, and the log folder further down, sit under this one so
        // that a single walk covers whatever the station writes there.
        const QString pasta = m_dir.filePath(QStringLiteral("estacao"));
        QDir().mkpath(pasta + QStringLiteral("/tmp"));
        QDir().mkpath(pasta + QStringLiteral("/home"));
        // The supervisor's password enters through %1. The second copy window opening after it
        // shows that the login was accepted, so the searches below follow a real use of the
        // password.
        const QString turno = QStringLiteral("expect-window F_PesagemGancheira within 60\n"
                                             "click btnPesagem\n"
                                             "expect-window F_PesagemGancheiraDetalhe within 60\n"
                                             "key F1\n"
                                             "key F6\n"
                                             "barcode R0000000000105A2\n"
                                             "wait-until text edtManualID R0000000000105A2\n"
                                             "key F3\n"
                                             "type 1002\n"
                                             "key Return\n"
                                             "hang 24.5 300\n"
                                             "wait-until armed\n"
                                             "key F5\n"
                                             "expect-rows pieces 1\n"
                                             "expect-labels 2\n"
                                             // The supervisor signs the second copy of a hock label.
                                             "key F10\n"
                                             "expect-window F_VerificaSenha\n"
                                             "focus Usuario\n"
                                             "key Ctrl+A\n"
                                             "type supervisor\n"
                                             "focus Senha\n"
                                             "type %1\n"
                                             "key Return\n"
                                             "expect-window F_PesagemGancheiraSegundaViaGarrao\n"
                                             "close\n"
                                             "wait-until no-window F_PesagemGancheiraSegundaViaGarrao\n"
                                             "key F1\n"
                                             "close\n"
                                             "expect-window F_PesagemGancheira\n")
                                  .arg(QLatin1String(kSenhaSupervisor));
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), pasta + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("HOME"), pasta + QStringLiteral("/home"));
        host.setProcessEnvironment(env);
        const QString pastaLog = pasta + QStringLiteral("/log");
        planta::inicia(host, testsupport::caminhoDoTeste(KOVRA_HOST_PATH), pasta, 0,
                       {QStringLiteral("--pg"), conninfo, QStringLiteral("--log"),
                        QStringLiteral("kovra.*=true"), QStringLiteral("--log-dir"), pastaLog},
                       turno);
        QVERIFY(host.waitForStarted(30000));
        // Four minutes for the shift. A station still running is killed and waited for, so that it
        // does not outlive the test.
        if (!host.waitForFinished(240000)) {
            host.kill();
            host.waitForFinished(10000);
            QFAIL("the station did not finish its shift");
        }
        // Reading drains the process's buffers, so the text is kept for the three checks that
        // follow.
        const QByteArray saida = host.readAllStandardOutput() + host.readAllStandardError();
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0, saida.constData());
        // Without proof that the script ran to its end, a station that stopped before the login
        // would pass the searches for want of anything to find.
        QVERIFY2(saida.contains("every expectation held"), saida.constData());
        QVERIFY2(onde(saida).isEmpty(), saida.constData());

        // Files: everything under the station's folders but the script the test wrote.
        int arquivos = 0;
        // Hidden is needed for dot files, which programs often write in the home folder and which
        // the iterator otherwise passes over.
        QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            // The script holds the supervisor's password by design.
            if (caminho.endsWith(QStringLiteral("turno.shift")))
                continue;
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::ReadOnly));
            ++arquivos;
            const QStringList achadas = onde(f.readAll());
            QVERIFY2(achadas.isEmpty(), qPrintable(caminho + u' ' + achadas.join(u',')));
        }
        QVERIFY(arquivos >= 2); // the labels at least
        // The log was on while both passwords were typed: it holds the keys around them.
        QFile stationLog(pastaLog + QStringLiteral("/station.log"));
        QVERIFY(stationLog.open(QIODevice::ReadOnly));
        const QByteArray registro = stationLog.readAll();
        // On failure only the last 2000 bytes of the log are shown.
        QVERIFY2(registro.contains("supervisor login"), registro.right(2000).constData());

        // Tables: every row of every table of the host's schemas, as text.
        TDatabase db(QStringLiteral("CONFERE"));
        // The administrator goes through the socket, so this connection carries no password.
        db.Params = {QStringLiteral("DRIVER=POSTGRESQL"),
                     QStringLiteral("SERVER NAME=host=%1 port=%2 user=postgres dbname=planta")
                         .arg(m_pastaServidor, m_porta)};
        db.Open();
        TQuery tabelas(db);
        tabelas.SQL = {
            QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables WHERE "
                           "table_type = 'BASE TABLE' AND table_schema NOT IN ('pg_catalog', "
                           "'information_schema')")};
        tabelas.Open();
        int lidas = 0;
        for (tabelas.First(); !tabelas.Eof(); tabelas.Next()) {
            const QString tabela = tabelas.Field(0).AsString();
            for (const char* senha : {kSenhaEstacao, kSenhaSupervisor}) {
                TQuery q(db);
                // Casting the row x to text joins its columns into one string, such as
                // (90,SUPERVISOR,1), so one LIKE searches them together whatever their names and
                // types.
                q.SQL = {QStringLiteral("SELECT COUNT(*) FROM %1 x WHERE LOWER(CAST(x AS text)) LIKE :p")
                             .arg(tabela)};
                q.ParamByName(QStringLiteral("p"))
                    .SetAsString(u'%' + QString::fromLatin1(senha).toLower() + u'%');
                q.Open();
                QVERIFY2(q.Field(0).AsInteger() == 0, qPrintable(tabela));
            }
            ++lidas;
        }
        // Guards against a listing that comes back empty or nearly so, when the loop would pass
        // having read almost nothing.
        QVERIFY(lidas > 20);

        // The server's own log.
        QFile log(m_pastaServidor + QStringLiteral("/server.log"));
        if (log.open(QIODevice::ReadOnly))
            QVERIFY2(onde(log.readAll()).isEmpty(), "a password in the server's log");
    }
};

// No GUI application is needed here, as the windows belong to the station's own process.
QTEST_GUILESS_MAIN(TstSegredos)
#include "tst_segredos.moc"
