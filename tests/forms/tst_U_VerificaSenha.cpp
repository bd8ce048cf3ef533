// The supervisor login. On SQLite the station's password store is checked; on PostgreSQL a
// private server of the suite's own (password authentication for every role but its owner)
// proves the password with a real second connection, since the shared test server lets
// anyone in.

#include "forms/U_VerificaSenha.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::db::Backend;
using platform::db::TQuery;
using platform::ui::ScopedRecordingDialogs;

namespace {

// The same sentence is expected for a wrong password, an unknown user and an empty password, so
// the message does not tell which part failed.
const QString kNaoCombinam = u"Senha e usuário não combinam !"_s;

// A throw-away PostgreSQL cluster that asks every role but "postgres" for its password.
class ServidorComSenha {
public:
    // Finds the binaries, picks a port, creates the cluster, writes its access rules and starts
    // it. On failure it returns false with the reason in erro. The rules go in between initdb and
    // the start, because initdb creates the data folder and the server reads the rules when it
    // starts.
    bool inicia(QString* erro) {
        QString bin;
        // entryList sorts by name and the last folder that has pg_ctl wins, so with 14 and 16
        // installed it is 16.
        for (const QString& d : QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(u"/usr/lib/postgresql/%1/bin/pg_ctl"_s.arg(d)))
                bin = u"/usr/lib/postgresql/%1/bin/"_s.arg(d);
        if (bin.isEmpty()) {
            *erro = u"PostgreSQL server binaries not found"_s;
            return false;
        }
        m_bin = bin;
        {
            // Port 0 lets the system choose a free port. The inner scope closes this socket again,
            // so that PostgreSQL can bind the same port later.
            QTcpServer s;
            s.listen(QHostAddress::LocalHost, 0);
            m_porta = s.serverPort();
        }
        // A subfolder, because initdb wants an empty or new folder while m_dir also takes the log
        // and the socket.
        m_dados = m_dir.filePath(u"data"_s);
        // As root the server commands run as postgres, which must own the temporary folder to
        // write in it. For other users the first condition already ends the test and no chown is
        // run.
        if (geteuid() == 0 && QProcess::execute(u"chown"_s, {u"postgres:postgres"_s, m_dir.path()}) != 0) {
            *erro = u"chown failed"_s;
            return false;
        }
        if (!roda({bin + u"initdb"_s, u"-D"_s, m_dados, u"-U"_s, u"postgres"_s, u"-A"_s, u"trust"_s, u"-E"_s,
                   u"UTF8"_s},
                  erro))
            return false;
        QFile hba(m_dados + u"/pg_hba.conf"_s);
        if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *erro = hba.errorString();
            return false;
        }
        // The first matching line decides. Over TCP postgres comes in without a password, all
        // other roles must give theirs; with the last two lines swapped, postgres would be asked
        // for a password that initdb never set.
        hba.write("local all all trust\n"
                  "host all postgres 127.0.0.1/32 trust\n"
                  "host all all 127.0.0.1/32 scram-sha-256\n");
        hba.close();
        // -w waits until the server answers, for 60 seconds at most, which is less than the 90
        // seconds roda allows. -k keeps the socket in the temporary folder, and fsync is off
        // because the data is thrown away.
        m_iniciado =
            roda({bin + u"pg_ctl"_s, u"-D"_s, m_dados, u"-l"_s, m_dir.filePath(u"server.log"_s), u"-w"_s,
                  u"-t"_s, u"60"_s, u"-o"_s,
                  u"-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off"_s.arg(m_porta).arg(m_dir.path()),
                  u"start"_s},
                 erro);
        return m_iniciado;
    }
    // The body runs before the members are destroyed, so the server has stopped by the time m_dir
    // removes its data. Fast mode disconnects open sessions instead of waiting for them.
    ~ServidorComSenha() {
        QString erro;
        if (m_iniciado)
            roda({m_bin + u"pg_ctl"_s, u"-D"_s, m_dados, u"-m"_s, u"fast"_s, u"-w"_s, u"stop"_s}, &erro);
    }
    // Connects as the owner, the one role that the access rules let in over TCP without a
    // password.
    QString conninfo() const {
        return u"host=127.0.0.1 port=%1 user=postgres dbname=postgres"_s.arg(m_porta);
    }

private:
    bool roda(QStringList comando, QString* erro) {
        // initdb and pg_ctl refuse to run as root.
        if (geteuid() == 0)
            comando = QStringList{u"runuser"_s, u"-u"_s, u"postgres"_s, u"--"_s} + comando;
        // Taken after the prefix was added, so as root the program is runuser and the real command
        // is among its arguments.
        const QString programa = comando.takeFirst();
        QProcess p;
        // Puts standard error and standard output together, so erro gets both.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(programa, comando);
        // waitForFinished also returns false when the program could not be started, so that case
        // ends here as well.
        if (!p.waitForFinished(90000) || p.exitCode() != 0) {
            *erro = QString::fromLocal8Bit(p.readAll());
            return false;
        }
        return true;
    }
    QTemporaryDir m_dir;
    QString m_bin;
    QString m_dados;
    quint16 m_porta = 0;
    bool m_iniciado = false;
};

} // namespace

class tst_U_VerificaSenha : public QObject {
    Q_OBJECT

private:
    // Declared before m_test and so destroyed after it: the connection has to close before its
    // server goes.
    std::unique_ptr<ServidorComSenha> m_servidor;
    std::unique_ptr<testsupport::TestDatabase> m_test;
    std::unique_ptr<ScopedRecordingDialogs> m_dialogs;

    platform::db::TDatabase& db() { return m_test->db(); }
    void exec(const QString& sql) { testsupport::exec(db(), sql); }
    // Creates the credentials where the login will look for them: a login role on PostgreSQL, a
    // row in the password store on SQLite. KV_SUPERVISOR becomes the role kv_supervisor. Both
    // values go into the SQL text as they are, so they must not contain quotes.
    void usuario(const QString& nome, const QString& senha) {
        if (m_test->backend() == Backend::PostgreSQL)
            exec(u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(nome.toLower(), senha));
        else
            TF_VerificaSenha::GravaSenhaUsuario(db(), nome, senha);
    }
    // The callers' check of the second-copy right, after the login.
    bool permiteSegundaVia(const QString& nome) {
        // The name is compared exactly, so it must be in capitals like the rows in funcionario. A
        // name without a row gives false.
        TQuery q(db());
        q.SQL = {u"SELECT permite_impressao_2_via FROM kovra_rh.funcionario WHERE username = :usuario"_s};
        q.ParamByName(u"usuario"_s).SetAsString(nome);
        q.Open();
        return !q.IsEmpty() && q.Field(0).AsInteger() == 1;
    }
    // Keys reach the form's key handling only in the active window.
    static bool mostra(TF_VerificaSenha& d) {
        d.show();
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d);
    }
    QStringList textos() const {
        QStringList r;
        for (const auto& m : m_dialogs->shown)
            r << m.text;
        return r;
    }

private slots:
    void initTestCase() {
        if (testsupport::TestDatabase::backendFromEnvironment() == Backend::PostgreSQL) {
            m_servidor = std::make_unique<ServidorComSenha>();
            QString erro;
            QVERIFY2(m_servidor->inicia(&erro), qPrintable(erro));
            // Set before TestDatabase is built, so that the suite connects to the private server
            // and not to the shared one.
            qputenv("KOVRA_TEST_PG", m_servidor->conninfo().toLocal8Bit());
        }
        m_test = std::make_unique<testsupport::TestDatabase>(u"Data_Base"_s);
        kovra::hostdb::loadSchema(db());
        // The two users differ in permite_impressao_2_via, 1 and 0, which gives login both
        // outcomes of the second-copy check.
        exec(u"INSERT INTO kovra_rh.funcionario (id_funcionario, nome, username, codigo_empresa, "
             "permite_impressao_2_via) VALUES (1, 'SUPERVISOR', 'KV_SUPERVISOR', 1, 1), (2, 'OPERADOR', "
             "'KV_OPERADOR', 1, 0)"_s);
        usuario(u"KV_SUPERVISOR"_s, u"segredo1"_s);
        usuario(u"KV_OPERADOR"_s, u"outra2"_s);
    }
    void cleanupTestCase() {
        // The database goes first, while its server is still running.
        m_test.reset();
        m_servidor.reset();
    }
    // A fresh recorder for each row, so textos() holds the messages of that row alone.
    void init() { m_dialogs = std::make_unique<ScopedRecordingDialogs>(); }
    void cleanup() { m_dialogs.reset(); }

    // segundaVia is read for successful logins only; in the failing rows its false has no effect.
    void login_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("conecta");
        QTest::addColumn<bool>("segundaVia");
        QTest::newRow("right user and password") << u"kv_supervisor"_s << u"segredo1"_s << true << true;
        QTest::newRow("capitals sent lower case") << u"KV_SUPERVISOR"_s << u"SeGrEdO1"_s << true << true;
        QTest::newRow("wrong password") << u"KV_SUPERVISOR"_s << u"segredo2"_s << false << false;
        // outra2 is valid for KV_OPERADOR, so this row shows that the password is checked against
        // the user who was named.
        QTest::newRow("another user's password") << u"KV_SUPERVISOR"_s << u"outra2"_s << false << false;
        QTest::newRow("unknown user") << u"KV_NINGUEM"_s << u"segredo1"_s << false << false;
        // The suite's server lets its owner in without a password: that proves nothing.
        QTest::newRow("role the server does not ask") << u"postgres"_s << u"qualquer"_s << false << false;
        QTest::newRow("empty password") << u"KV_SUPERVISOR"_s << QString() << false << false;
        QTest::newRow("no second-copy right") << u"KV_OPERADOR"_s << u"outra2"_s << true << false;
    }
    void login() {
        QFETCH(QString, nome);
        QFETCH(QString, senha);
        QFETCH(bool, conecta);
        QFETCH(bool, segundaVia);
        TF_VerificaSenha d;
        QVERIFY(mostra(d));
        QVERIFY(!d.Usuario->text().isEmpty()); // the session's own user is offered
        // The user name is already filled in, so typing starts in the password box.
        QCOMPARE(QApplication::focusWidget(), d.Senha);
        d.Usuario->setFocus();
        d.Usuario->clear();
        QTest::keyClicks(d.Usuario, nome);
        // The box turns what is typed into capitals: kv_supervisor becomes KV_SUPERVISOR. The
        // password box does the opposite, and SeGrEdO1 becomes segredo1.
        QCOMPARE(d.Usuario->text(), nome.toUpper());
        // Return in the user name moves on to the password; Return in the password attempts the
        // login.
        QTest::keyClick(d.Usuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Senha);
        QTest::keyClicks(d.Senha, senha);
        QCOMPARE(d.Senha->text(), senha.toLower());
        QTest::keyClick(d.Senha, Qt::Key_Return);
        QCOMPARE(d.Conectou, conecta);
        if (conecta) {
            QCOMPARE(textos(), QStringList());
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(platform::ui::mrOk));
            QCOMPARE(d.Usuario->text(), nome.toUpper());
            QCOMPARE(permiteSegundaVia(d.Usuario->text()), segundaVia);
            if (m_test->backend() == Backend::PostgreSQL) {
                // The proving connection stays open for the caller, but its password parameter
                // must have been emptied.
                QVERIFY(d.Database_Login && d.Database_Login->Connected());
                QVERIFY(d.Database_Login->Param(u"PASSWORD"_s).isEmpty());
            }
        } else {
            QCOMPARE(textos(), QStringList{kNaoCombinam});
            QVERIFY(d.isVisible()); // another attempt may follow
            QVERIFY(!d.Database_Login || !d.Database_Login->Connected());
            // After a refused login the dialog is still open, so it is closed with the cancel
            // button to reach the check below both branches.
            d.SpeedButton1->click();
            QVERIFY(!d.Conectou);
            QCOMPARE(d.result(), int(platform::ui::mrCancel));
        }
        QVERIFY(d.Senha->text().isEmpty()); // nothing typed is kept once the dialog closed
    }

    // Esc in either box attempts the login instead of cancelling.
    void escTentaOLogin_data() {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("conecta");
        QTest::addColumn<bool>("naSenha");
        QTest::newRow("right, in the password") << u"segredo1"_s << true << true;
        QTest::newRow("right, in the user name") << u"segredo1"_s << true << false;
        QTest::newRow("wrong") << u"errada"_s << false << true;
    }
    void escTentaOLogin() {
        QFETCH(QString, senha);
        QFETCH(bool, conecta);
        QFETCH(bool, naSenha);
        TF_VerificaSenha d;
        QVERIFY(mostra(d));
        // setText sends no key events, so the name is given in capitals from the start.
        d.Usuario->setText(u"KV_SUPERVISOR"_s);
        QTest::keyClicks(d.Senha, senha);
        QWidget* caixa = naSenha ? static_cast<QWidget*>(d.Senha) : d.Usuario;
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Escape);
        QCOMPARE(d.Conectou, conecta);
        // A successful login closes the dialog; a refused one leaves it open with one message.
        QCOMPARE(d.isVisible(), !conecta);
        QCOMPARE(textos(), conecta ? QStringList() : QStringList{kNaoCombinam});
    }

    void cancelarNaoConecta() {
        TF_VerificaSenha d;
        QVERIFY(mostra(d));
        d.Usuario->setText(u"KV_SUPERVISOR"_s);
        // The password is the right one, so Conectou can stay false only because the dialog was
        // cancelled.
        QTest::keyClicks(d.Senha, u"segredo1"_s);
        d.SpeedButton1->click();
        QVERIFY(!d.Conectou);
        QVERIFY(d.Senha->text().isEmpty());
        QCOMPARE(textos(), QStringList());
    }

    // The store keeps a salted slow hash: no password in any column, and the same password
    // of two users gives two different salts and hashes.
    void senhasNaoFicamEmClaro() {
        TF_VerificaSenha::GravaSenhaUsuario(db(), u"kv_um"_s, u"mesma"_s);
        TF_VerificaSenha::GravaSenhaUsuario(db(), u"kv_dois"_s, u"mesma"_s);
        TQuery q(db());
        q.SQL = {u"SELECT * FROM kovra.usuario_senha ORDER BY usuario"_s};
        q.Open();
        // On SQLite the store also holds the two users from initTestCase; on PostgreSQL those are
        // roles, which leaves the two written here.
        QVERIFY(q.RecordCount() >= 2);
        QStringList sais;
        QStringList hashes;
        for (q.First(); !q.Eof(); q.Next()) {
            for (int i = 0; i < q.FieldCount(); ++i) {
                const QString v = q.Field(i).AsString();
                for (const QString& s : {u"mesma"_s, u"segredo1"_s, u"outra2"_s})
                    QVERIFY2(!v.contains(s, Qt::CaseInsensitive), qPrintable(v));
            }
            QVERIFY(q.FieldByName(u"iteracoes"_s).AsInteger() >= 100000);
            sais << q.FieldByName(u"sal"_s).AsString();
            hashes << q.FieldByName(u"hash_senha"_s).AsString();
        }
        // One shared salt or hash would make the list shorter than the number of rows, for example
        // three entries for four users.
        sais.removeDuplicates();
        hashes.removeDuplicates();
        QCOMPARE(sais.size(), q.RecordCount());
        QCOMPARE(hashes.size(), q.RecordCount());
        // Stored as kv_um and found as KV_UM: the user name ignores case. The password does not,
        // as the next check shows, so the lower case seen in login comes from the dialog's box and
        // not from the store.
        QVERIFY(TF_VerificaSenha::ConfereSenhaUsuario(db(), u"KV_UM"_s, u"mesma"_s));
        QVERIFY(!TF_VerificaSenha::ConfereSenhaUsuario(db(), u"KV_UM"_s, u"Mesma"_s));
        // A new password replaces the old one.
        TF_VerificaSenha::GravaSenhaUsuario(db(), u"KV_UM"_s, u"nova"_s);
        // Had the new password been added beside the old one, this check would still accept mesma.
        QVERIFY(!TF_VerificaSenha::ConfereSenhaUsuario(db(), u"KV_UM"_s, u"mesma"_s));
        QVERIFY(TF_VerificaSenha::ConfereSenhaUsuario(db(), u"KV_UM"_s, u"nova"_s));
    }
};

QTEST_MAIN(tst_U_VerificaSenha)
#include "tst_U_VerificaSenha.moc"
