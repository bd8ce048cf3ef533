/*
 * Asks for a user name and password and records in Conectou whether they were proven. FormShow
 * resets the dialog and proposes the current database user; the confirm button, or a key routed
 * through FormKeyDown, leads to SpeedButton2Click and from there to conecta. That method first
 * checks that the main database answers, then either opens a second PostgreSQL connection or
 * compares against the stored hash. GravaSenhaUsuario writes the rows that ConfereSenhaUsuario
 * reads, so both must agree on name case, algorithm and hash length.
 */
#include "forms/U_VerificaSenha.h"

#include "platform/core/StationLog.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QCryptographicHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStyle>
#include <QToolButton>

#include <libpq-fe.h>

using namespace Qt::StringLiterals;
using platform::db::Backend;
using platform::db::TDatabase;
using platform::db::TQuery;

namespace {

// Names the main connection, both for Query1 and for the lookups with TDatabase::byName.
const QString kDataBase = u"Data_Base"_s;
// Stored with each hash and compared before checking, so a row made with another algorithm is
// refused rather than misread.
const QString kAlgoritmo = u"PBKDF2-SHA256"_s;
// Slow on purpose: a stolen table must not be cheap to try passwords against.
constexpr int kIteracoes = 120000;
// Must stay a multiple of 4, because GravaSenhaUsuario fills the salt in 32-bit words.
constexpr int kTamanhoSal = 16;
// In bytes. Changing it makes the hashes already stored fail on length in `iguais`.
constexpr int kTamanhoHash = 32;

// Storing and checking both derive through here, so the same password, salt and iteration count
// give the same bytes.
QByteArray deriva(const QString& senha, const QByteArray& sal, int iteracoes) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes,
                                              kTamanhoHash);
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool iguais(const QByteArray& a, const QByteArray& b) {
    // This early exit depends on the lengths alone, not on the content.
    if (a.size() != b.size())
        return false;
    // Once a bit differs it stays set: 0x41 against 0x43 gives 0x02, and later equal bytes cannot
    // clear it.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferenca == 0;
}

// Keeps the case of typed letters as the box wants it, without moving the cursor.
void forcaCaixa(QLineEdit* edit, bool maiusculas) {
    // textEdited fires for the user's edits but not for setText, so the correction below does not
    // call this handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     platform::ui::guarded([edit, maiusculas](const QString& texto) {
                         const QString convertido = maiusculas ? texto.toUpper() : texto.toLower();
                         // setText also clears the undo history, so text already in the right case
                         // is left alone.
                         if (convertido == texto)
                             return;
                         // setText moves the cursor to the end. Typing "b" between "A" and "C"
                         // leaves it at 2, and it must be there again once the text is "ABC".
                         const int cursor = edit->cursorPosition();
                         edit->setText(convertido);
                         edit->setCursorPosition(cursor);
                     }));
}

} // namespace

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent) : TFilter5(parent) {
    setObjectName(u"F_VerificaSenha"_s);
    setWindowTitle(tr("Login"));

    auto* grade = new QGridLayout(ClientArea);
    auto* icone = new QLabel(ClientArea);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* texto = new QLabel(tr("Digite o nome do usuário e a senha"), ClientArea);
    auto* lblUsuario = new QLabel(tr("Usuário"), ClientArea);
    Usuario = new QLineEdit(ClientArea);
    Usuario->setObjectName(u"Usuario"_s);
    Usuario->setMaxLength(30);
    auto* lblSenha = new QLabel(tr("Senha"), ClientArea);
    Senha = new QLineEdit(ClientArea);
    Senha->setObjectName(u"Senha"_s);
    Senha->setEchoMode(QLineEdit::Password);
    lblUsuario->setBuddy(Usuario);
    lblSenha->setBuddy(Senha);
    grade->addWidget(icone, 0, 0, 3, 1, Qt::AlignTop);
    grade->addWidget(texto, 0, 1, 1, 2);
    grade->addWidget(lblUsuario, 1, 1);
    grade->addWidget(Usuario, 1, 2);
    grade->addWidget(lblSenha, 2, 1);
    grade->addWidget(Senha, 2, 2);
    setTabOrder(Usuario, Senha);
    forcaCaixa(Usuario, true);
    forcaCaixa(Senha, false);
    // Covers text that arrived without textEdited, once the box loses focus or Enter is pressed.
    connect(Usuario, &QLineEdit::editingFinished, this,
            platform::ui::guarded([this] { Usuario->setText(Usuario->text().toUpper()); }));

    Query1 = new TQuery(kDataBase, this);
    Query1->setObjectName(u"Query1"_s);
    Query1->SQL = {u"SELECT /*PRG #4760*/ * FROM DUAL"_s};
    resize(360, 170);
}

TF_VerificaSenha::~TF_VerificaSenha() {
    // Covers a dialog destroyed without passing through done().
    Senha->clear();
}

void TF_VerificaSenha::showEvent(QShowEvent* event) {
    TFilter5::showEvent(event);
    // Runs on each showing, so a dialog used again starts with Conectou false and an empty
    // password.
    platform::ui::runGuarded([this] { FormShow(); });
}

void TF_VerificaSenha::FormShow() {
    Conectou = false;
    Senha->clear();
    TDatabase& db = TDatabase::byName(kDataBase);
    TQuery q(db);
    q.SQL = {u"SELECT %1 AS usuario FROM dual"_s.arg(db.dialect().currentUser())};
    q.Open();
    // Only a proposal: the supervisor usually types another name over it. No row leaves the box
    // blank.
    Usuario->setText(q.IsEmpty() ? QString() : q.Field(0).AsString().trimmed().toUpper());
    if (Senha->isEnabled())
        Senha->setFocus();
}

bool TF_VerificaSenha::FormKeyDown(QWidget* target, QKeyEvent* event) {
    const bool caixa = target == Usuario || target == Senha;
    if (caixa && event->key() == Qt::Key_Escape) {
        // Esc attempts the login: the supervisor is standing there to confirm, not to leave.
        SpeedButton2->click();
        return true;
    }
    // Enter submits only from the password box; in Usuario it goes on to TFilter5. Returning true
    // ends the handling here.
    if (target == Senha && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        SpeedButton2->click();
        return true;
    }
    return TFilter5::FormKeyDown(target, event);
}

void TF_VerificaSenha::SpeedButton2Click() {
    Usuario->setText(Usuario->text().toUpper());
    // Only an accepted login goes on to the inherited click. A refusal leaves the dialog open for
    // another attempt.
    Conectou = conecta();
    // The user and the outcome only: what was typed as the password never reaches the log.
    qCInfo(lcScreens).noquote() << "supervisor login" << Usuario->text().trimmed()
                                << (Conectou ? "accepted" : "refused");
    if (Conectou) {
        TFilter5::SpeedButton2Click();
        return;
    }
    platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(),
                              tr("Senha e usuário não combinam !"));
    Senha->setFocus();
}

void TF_VerificaSenha::done(int result) {
    // accept() and reject() of a dialog both end in done(), so confirming and leaving empty the
    // box alike. The check has already read the password by then.
    Senha->clear();
    TFilter5::done(result);
}

bool TF_VerificaSenha::conecta() {
    try {
        TDatabase& principal = TDatabase::byName(kDataBase);
        Query1->Close();
        // A probe of the main connection: if it fails, the exception ends in the handler below and
        // the login is refused.
        Query1->Open();
        Query1->Close();
        const QString usuario = Usuario->text().trimmed();
        const QString senha = Senha->text();
        // An empty name or password is refused before either kind of proof is tried.
        if (usuario.isEmpty() || senha.isEmpty())
            return false;
        if (principal.backend() == Backend::PostgreSQL)
            return conectaPostgres(principal);
        return ConfereSenhaUsuario(principal, usuario, senha);
    } catch (const std::exception&) {
        // Wrong credentials, a locked account and an unreachable server read the same.
        if (Database_Login)
            Database_Login->Close();
        return false;
    }
}

bool TF_VerificaSenha::conectaPostgres(TDatabase& principal) {
    if (!Database_Login)
        Database_Login = std::make_unique<TDatabase>(u"Database_Senha"_s);
    // The object is reused between attempts, so an earlier connection is closed before its
    // parameters change.
    Database_Login->Close();
    QStringList params;
    for (const QString& linha : principal.Params) {
        // The key is taken up to the first "=", trimmed and in upper case, so "user name = x" is
        // recognised as USER NAME. The remaining parameters carry over, and the second connection
        // is opened the same way as the main one.
        const QString nome = linha.section(u'=', 0, 0).trimmed().toUpper();
        if (nome != u"USER NAME" && nome != u"PASSWORD" && nome != u"SERVER NAME")
            params << linha;
    }
    // Roles are created unquoted, so the server knows them in lower case; the box shows the
    // name in upper case as the host's users are written.
    params << u"SERVER NAME="_s + principal.Param(u"SERVER NAME"_s)
           << u"USER NAME="_s + Usuario->text().trimmed().toLower() << u"PASSWORD="_s + Senha->text();
    Database_Login->Params = params;
    try {
        Database_Login->Open();
    } catch (...) {
        // PASSWORD was appended last, so removeLast takes out exactly that entry; it has to stay
        // last. The failed attempt drops it too, before the exception reaches conecta.
        params.removeLast();
        Database_Login->Params = params;
        throw;
    }
    params.removeLast();
    Database_Login->Params = params;
    // A server that let the role in without asking for the password proved nothing.
    auto* conexao = static_cast<PGconn*>(Database_Login->Handle().native);
    // libpq reports true here only when the server demanded a password and one was supplied. A
    // missing handle counts as a refusal too.
    if (!conexao || !PQconnectionUsedPassword(conexao)) {
        Database_Login->Close();
        return false;
    }
    return true;
}

void TF_VerificaSenha::GravaSenhaUsuario(TDatabase& db, const QString& usuario, const QString& senha) {
    // ConfereSenhaUsuario normalises the name the same way; otherwise the row would not be found.
    const QString nome = usuario.trimmed().toUpper();
    if (nome.isEmpty())
        throw platform::db::EDatabaseError(tr("Informe o usuário."));
    if (senha.isEmpty())
        throw platform::db::EDatabaseError(tr("A senha não pode ser vazia."));
    QByteArray sal(kTamanhoSal, Qt::Uninitialized);
    // Four 32-bit words cover all 16 bytes, so nothing of the uninitialised buffer remains.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sal.data()), kTamanhoSal / 4);
    // Derived before the transaction begins, so the slow step does not keep it open.
    const QByteArray hash = deriva(senha, sal, kIteracoes);

    // Delete and insert belong together: Commit is reached only after both, and an exception from
    // either one skips it.
    platform::db::TransactionScope transacao(db);
    TQuery apaga(db);
    apaga.SQL = {u"DELETE FROM kovra.usuario_senha WHERE usuario = :usuario"_s};
    apaga.ParamByName(u"usuario"_s).SetAsString(nome);
    apaga.ExecSQL();
    TQuery grava(db);
    grava.SQL = {
        u"INSERT INTO kovra.usuario_senha (usuario, algoritmo, iteracoes, sal, hash_senha)"_s,
        u"VALUES (:usuario, :algoritmo, :iteracoes, :sal, :hash_senha)"_s,
    };
    grava.ParamByName(u"usuario"_s).SetAsString(nome);
    grava.ParamByName(u"algoritmo"_s).SetAsString(kAlgoritmo);
    // Keeping the count in the row lets kIteracoes change later while older hashes can still be
    // checked.
    grava.ParamByName(u"iteracoes"_s).SetAsInteger(kIteracoes);
    // Hexadecimal doubles the length: 16 salt bytes become 32 characters, and the 32 hash bytes
    // become 64.
    grava.ParamByName(u"sal"_s).SetAsString(QString::fromLatin1(sal.toHex()));
    grava.ParamByName(u"hash_senha"_s).SetAsString(QString::fromLatin1(hash.toHex()));
    grava.ExecSQL();
    transacao.Commit();
}

bool TF_VerificaSenha::ConfereSenhaUsuario(TDatabase& db, const QString& usuario, const QString& senha) {
    TQuery q(db);
    q.SQL = {
        u"SELECT algoritmo, iteracoes, sal, hash_senha FROM kovra.usuario_senha WHERE usuario = :usuario"_s};
    q.ParamByName(u"usuario"_s).SetAsString(usuario.trimmed().toUpper());
    q.Open();
    if (q.IsEmpty() || q.FieldByName(u"algoritmo"_s).AsString() != kAlgoritmo) {
        // An unknown user costs the same time as a known one.
        deriva(senha, QByteArray(kTamanhoSal, '\0'), kIteracoes);
        return false;
    }
    // Uses the count the row was written with, not the current constant.
    const int iteracoes = int(q.FieldByName(u"iteracoes"_s).AsInteger());
    const QByteArray sal = QByteArray::fromHex(q.FieldByName(u"sal"_s).AsString().toLatin1());
    const QByteArray esperado = QByteArray::fromHex(q.FieldByName(u"hash_senha"_s).AsString().toLatin1());
    // fromHex skips invalid characters, so a damaged value can come out empty; such a row is
    // refused before anything is derived.
    if (iteracoes <= 0 || sal.isEmpty() || esperado.isEmpty())
        return false;
    return iguais(deriva(senha, sal, iteracoes), esperado);
}
