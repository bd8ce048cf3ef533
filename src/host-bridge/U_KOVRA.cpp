/*
 * Small services on the host database and the screens, which keep no state between calls. The
 * database functions take a new query from consulta, let the dialect write what differs between
 * database systems, and bind values as parameters. Table, column and key names cannot be bound, so
 * BuscaValor and LeConfiguracao check them before building the statement. TraduzMensagemErro gets
 * a sentence from the database and passes it to TraduzFraseBanco, which puts it into the language
 * in use. The rest works without the database: the terminal's name, hexadecimal text and the
 * enabling of controls.
 */
#include "host-bridge/U_KOVRA.h"

#include "platform/core/AsciiUpper.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextEdit>
#include <QWidget>

#include <memory>

using platform::Exception;
using platform::db::TDatabase;
using platform::db::TQuery;

namespace {

using platform::db::kDataBase;

// Names passed by the module's own code into the text of a statement. A table or column is
// a (qualified) identifier; a key may be an expression such as upper(ESTACAO). Quotes,
// statement separators and comments are refused, so no caller text can end the statement
// or change what it does.
// `recusa` is the refusal's text, with %1 for the name.
void exigeNome(const QString& nome, const char* recusa) {
    // Trimmed for the check only; the caller uses the name as it came, and blanks around a name
    // mean nothing in SQL. The refusal is translated here, when thrown, so it follows the language
    // in use.
    if (!platform::db::isQualifiedIdentifier(nome.trimmed()))
        throw Exception(QCoreApplication::translate("U_KOVRA", recusa).arg(nome));
}
void exigeExpressao(const QString& expressao) {
    // Letters, digits and a few signs pass, so upper(ESTACAO) is accepted, while A='x' is refused
    // for its equals sign and quotes. An empty text is refused too.
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z0-9_$#.(), ]+$)"));
    if (!re.match(expressao).hasMatch() || expressao.contains(QStringLiteral("--")))
        throw Exception(
            QCoreApplication::translate("U_KOVRA", "Expressão de chave inválida: %1").arg(expressao));
}

// The sentences of the host database's error translation (kovra.pkg_erro), as it writes them;
// %1 is the key or column it names.
const char* const kFrasesBanco[] = {
    QT_TRANSLATE_NOOP("U_KOVRA",
                      "Já existe um registro com estes dados (%1). Não é permitido gravar em duplicidade."),
    QT_TRANSLATE_NOOP("U_KOVRA", "O campo %1 é de preenchimento obrigatório e não foi informado."),
    QT_TRANSLATE_NOOP(
        "U_KOVRA",
        "O registro não pode ser excluído ou alterado porque está sendo utilizado em outro cadastro."),
    QT_TRANSLATE_NOOP("U_KOVRA", "O registro informado não existe no cadastro relacionado."),
    QT_TRANSLATE_NOOP("U_KOVRA", "O valor informado é maior do que o campo permite."),
};

// Each call gets its own query, which the pointer frees on every way out, exceptions included.
std::unique_ptr<TQuery> consulta(const QString& database = kDataBase) {
    return std::make_unique<TQuery>(database);
}

// The value's ordinary text form, as the host would bind it.
QString textoDoValor(const QVariant& valor) {
    // Null becomes an empty text, which BuscaValor turns back into a Null parameter.
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3. The decimal sign
        // is a point in every locale.
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        // Fractions of a second are dropped.
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return valor.toString();
    }
}

} // namespace

QVariant EmpresaAtual() {
    auto q = consulta();
    const auto& d = TDatabase::byName(kDataBase).dialect();
    // No arguments are passed: the database itself knows the current company. The dialect decides
    // how the call is written.
    q->SQL = {QStringLiteral("select %1 EMPRESA from dual")
                  .arg(d.callFunction(QStringLiteral("KOVRA.PKG_KOVRA.Get_Empresa"), {}))};
    q->Open();
    return QVariant(int(q->FieldByName(QStringLiteral("EMPRESA")).AsInteger()));
}

QString NomeEmpresa(double codigo) {
    // Zero and negative codes stand for all companies and are answered without a query.
    if (codigo <= 0)
        return QCoreApplication::translate("U_KOVRA", "<Todas>");
    auto q = consulta();
    q->SQL = {
        QStringLiteral("select RAZAO_SOCIAL NOME from KOVRA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")};
    q->ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo);
    q->Open();
    return platform::UpperAscii(q->FieldByName(QStringLiteral("NOME")).AsString());
}

QString UsuarioBanco() {
    auto q = consulta();
    // USER is a reserved word in SQL, so the alias is quoted.
    q->SQL = {QStringLiteral("select %1 \"USER\" from dual")
                  .arg(TDatabase::byName(kDataBase).dialect().currentUser())};
    q->Open();
    return q->FieldByName(QStringLiteral("USER")).AsString();
}

// Returns the column from the first row that matches, or an invalid QVariant when none does.
// Tabela T, coluna C and chave upper(E) give SELECT C FROM T WHERE upper(E) = :1.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& chave,
                    const QVariant& valorChave, const QString& condicao) {
    exigeNome(tabela, QT_TRANSLATE_NOOP("U_KOVRA", "Nome de tabela inválido: %1"));
    exigeNome(coluna, QT_TRANSLATE_NOOP("U_KOVRA", "Nome de coluna inválido: %1"));
    exigeExpressao(chave);
    auto q = consulta();
    q->SQL = {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela +
              QStringLiteral(" WHERE ") + chave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from widening the search beyond the key.
    if (!condicao.isEmpty())
        q->SQL.append(QStringLiteral("AND (") + condicao + u')');
    // An empty text is Null to the host: the key then matches nothing.
    const QString texto = textoDoValor(valorChave);
    // The key is bound as text whatever its type, in the form textoDoValor gives it.
    if (texto.isEmpty())
        q->ParamByName(QStringLiteral("1")).SetValue(QVariant());
    else
        q->ParamByName(QStringLiteral("1")).SetAsString(texto);
    q->Open();
    if (q->IsEmpty())
        return {};
    return q->Field(0).Value();
}

QVariant LeConfiguracao(const QString& coluna) {
    exigeNome(coluna, QT_TRANSLATE_NOOP("U_KOVRA", "Nome de coluna inválido: %1"));
    auto q = consulta();
    // There is no condition, so the value comes from the first row returned; an empty table gives
    // an invalid QVariant.
    q->SQL = {QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM KOVRA.CONFIG_KOVRA")};
    q->Open();
    if (q->IsEmpty())
        return {};
    return q->Field(0).Value();
}

double ProximoSequencial(const QString& sequencia) {
    const QString nome = sequencia.trimmed();
    // A bad name, a database error and a missing or null result all end in the one message below.
    // The inner throws only lead there, so their own text is not seen.
    try {
        if (!platform::db::isQualifiedIdentifier(nome))
            throw Exception(nome);
        auto q = consulta();
        q->SQL = {TDatabase::byName(kDataBase).dialect().nextSequenceValue(QStringLiteral("SEQUENCIAL"))};
        // The name is bound as a value, in lower case, and not written into the statement.
        q->ParamByName(QStringLiteral("sequence_name")).SetAsString(nome.toLower());
        q->Open();
        if (q->IsEmpty() || q->FieldByName(QStringLiteral("SEQUENCIAL")).IsNull())
            throw Exception(nome);
        return q->FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
    } catch (const std::exception&) {
        throw Exception(QCoreApplication::translate("U_KOVRA", "Sequence %1 não existe!").arg(nome));
    }
}

// The database server's time, so that stations with different clocks agree on the current day.
QDateTime DataServidor() {
    auto q = consulta();
    q->SQL = {QStringLiteral("SELECT %1 \"Data\" FROM DUAL")
                  .arg(TDatabase::byName(kDataBase).dialect().serverClock())};
    q->Open();
    return q->FieldByName(QStringLiteral("Data")).AsDateTime();
}

// Removes all the rows stored under the key; a key without rows is no error. InsereClausulaIn does
// not clear older rows, so a list that has to start empty needs this call first.
void LimpaClausulaIn(int chave) {
    auto q = consulta();
    q->SQL = {QStringLiteral("DELETE FROM KOVRA.CLAUSULA_IN WHERE CHAVE = :Chave")};
    q->ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
    q->ExecSQL();
}

// Adds one value under the key, so a list takes one call for each item. The type of the value
// chooses the column: 12.5 goes to NUMERO, a date to DATA, a text to CARACTER.
void InsereClausulaIn(int chave, const QVariant& valor) {
    QString coluna;
    QString dados;
    if (valor.isValid() && !valor.isNull()) {
        switch (valor.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::UChar:
        case QMetaType::Float:
        case QMetaType::Double:
            coluna = QStringLiteral("NUMERO ) ");
            dados = textoDoValor(valor);
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            coluna = QStringLiteral("DATA )");
            dados = textoDoValor(valor);
            break;
        case QMetaType::QString:
        case QMetaType::QByteArray:
            coluna = QStringLiteral("CARACTER ) ");
            dados = valor.toString();
            break;
        default:
            break;
        }
    }
    // Still empty for a null value or a type not listed above, such as a boolean or a 64-bit
    // integer. Thrown before the insert, so nothing is written.
    if (coluna.isEmpty())
        throw Exception(QCoreApplication::translate("U_KOVRA", "Tipo de dado inválido!"));
    auto q = consulta();
    // The middle piece closes the parenthesis opened by the first: ( CHAVE , followed by NUMERO )
    // and then VALUES.
    q->SQL = {QStringLiteral("INSERT INTO KOVRA.CLAUSULA_IN ( CHAVE , "), coluna,
              QStringLiteral("VALUES ( :CHAVE , :DADOS )")};
    q->ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
    // Bound as text for all three columns, which leaves the conversion to the database.
    q->ParamByName(QStringLiteral("DADOS")).SetAsString(dados);
    q->ExecSQL();
}

// Returns the database's sentence in the language in use, or the message unchanged when the
// database fails or has nothing to say. Only database errors are swallowed; others reach the
// caller.
QString TraduzMensagemErro(const QString& mensagem) {
    QString traducao;
    // The error being translated may be the lost connection itself: its own text is then all
    // there is to show, and the caller's handling of the error it reports must not be cut
    // short by a second one.
    try {
        auto q = consulta();
        q->SQL = {QStringLiteral("select %1 mensagem from dual")
                      .arg(TDatabase::byName(kDataBase).dialect().callFunction(
                          QStringLiteral("kovra.pkg_erro.MENSAGEM_PKG"), {QStringLiteral("mensagem")}))};
        q->ParamByName(QStringLiteral("mensagem")).SetAsString(mensagem);
        q->Open();
        traducao = q->FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const platform::db::EDatabaseError&) {
    }
    return traducao.trimmed().isEmpty() ? mensagem : TraduzFraseBanco(traducao);
}

// Finds the Portuguese model a sentence was made from and returns its translation with the same
// name put in. "O campo NOME é de preenchimento obrigatório e não foi informado." matches the
// second model, and NOME is carried over. A sentence that fits no model comes back as it is.
QString TraduzFraseBanco(const QString& frase) {
    for (const char* modelo : kFrasesBanco) {
        const QString portugues = QString::fromUtf8(modelo);
        const qsizetype lugar = portugues.indexOf(QStringLiteral("%1"));
        // A model without a name has to match as a whole.
        if (lugar < 0) {
            if (frase == portugues)
                return QCoreApplication::translate("U_KOVRA", modelo);
            continue;
        }
        const QString antes = portugues.left(lugar);
        // Skips the two characters of %1.
        const QString depois = portugues.mid(lugar + 2);
        // The length test keeps the start and the end from overlapping in a short sentence, which
        // would make the length of the name negative. Equal lengths mean an empty name.
        if (frase.size() >= antes.size() + depois.size() && frase.startsWith(antes) && frase.endsWith(depois))
            return QCoreApplication::translate("U_KOVRA", modelo)
                .arg(frase.mid(antes.size(), frase.size() - antes.size() - depois.size()));
    }
    return frase;
}

void RegistraUtilizacaoLayout(const QString& database, double idLayout) {
    auto q = consulta(database);
    // The dialect is taken from the connection the query runs on, which may be another than the
    // library's own.
    q->SQL = {TDatabase::byName(database).dialect().callProcedure(
        QStringLiteral("kovra_ven.pkg_layout_exp.setar_data_utilizacao"), {QStringLiteral("id_layout_exp")})};
    q->ParamByName(QStringLiteral("ID_LAYOUT_EXP")).SetAsFloat(idLayout);
    q->Open();
}

// Prefers the client's name from the environment, which Windows sets in Remote Desktop sessions,
// and falls back to this machine's name when that is unusable.
QString NomeTerminal() {
    const QString cliente = qEnvironmentVariable("ClientName");
    const QString aparado = cliente.trimmed();
    QString nome = cliente;
    // Length and fixed words are tested on the trimmed copy, so PC1 between blanks counts as three
    // characters and is refused. An accepted name is returned with its blanks.
    if (aparado.isEmpty() || aparado == u"Console" || aparado == u"MS Sans Serif" || aparado.size() < 4 ||
        cliente.contains(u'?') || cliente.contains(QChar(0xFF)))
        nome = QSysInfo::machineHostName().left(15); // the host's name buffer holds 15 characters
    return platform::UpperAscii(nome);
}

// Reads two digits to a byte and two bytes to a character, low byte first: 41004200 gives the
// bytes 41 00 42 00 and the text AB. An odd digit or byte at the end is dropped.
QString HexParaTexto(const QByteArray& hex) {
    const qsizetype bytes = hex.size() / 2;
    // Filled with zeros, since reading stops at the first bad pair. 4100zz00 gives A followed by a
    // zero character: the length stays 2.
    QByteArray buffer(bytes, '\0');
    for (qsizetype i = 0; i < bytes; ++i) {
        bool ok = false;
        const int v = hex.mid(i * 2, 2).toInt(&ok, 16);
        const char a = hex.at(i * 2), b = hex.at(i * 2 + 1);
        // toInt alone would also take a sign or a blank, as in +5, so both characters are checked
        // on their own.
        if (!ok || !isxdigit(static_cast<unsigned char>(a)) || !isxdigit(static_cast<unsigned char>(b)))
            break;
        buffer[i] = char(v);
    }
    QString texto(bytes / 2, QChar(0));
    // The casts to quint8 keep bytes above 7F from turning negative and spoiling the other half of
    // the character.
    for (qsizetype i = 0; i < bytes / 2; ++i)
        texto[i] = QChar(char16_t(quint8(buffer[i * 2]) | (quint8(buffer[i * 2 + 1]) << 8)));
    return texto;
}

// Which controls follow the flag, in the screens' Qt form:
//   plain single-line edit (QLineEdit, but not the numeric edit TNumEdit) -> read-only = !enabled, stays
//   enabled other edits: TNumEdit, QTextEdit, QPlainTextEdit, spin and date edits (QAbstractSpinBox) ->
//   setEnabled buttons (push, tool, check, radio: QAbstractButton), radio groups (TRadioGroup), combo and
//   lookup boxes (QComboBox), grids (QAbstractItemView) -> setEnabled
//   anything else (labels, frames, group boxes, tab widgets) is left as it is; its children are visited.
void HabilitaControles(QWidget* container, bool enabled) {
    // The container itself is not changed, only what lies inside it.
    if (!container)
        return;
    const QObjectList filhos = container->children();
    for (QObject* objeto : filhos) {
        auto* filho = qobject_cast<QWidget*>(objeto);
        // Layouts, actions and other children that are not widgets are passed over.
        if (!filho)
            continue;
        // Compared by class name, which spares this code the control's header. The name must
        // change here if the class is renamed.
        const bool grupoDeOpcoes = filho->inherits("TRadioGroup");
        const bool editor = qobject_cast<QTextEdit*>(filho) || qobject_cast<QPlainTextEdit*>(filho) ||
                            qobject_cast<QAbstractSpinBox*>(filho);
        const bool grade = qobject_cast<QAbstractItemView*>(filho);
        // Composite controls (grids, combo and spin boxes) manage their own inner widgets.
        if (!grade && !editor && !qobject_cast<QComboBox*>(filho) && !filho->children().isEmpty())
            HabilitaControles(filho, enabled);
        // The numeric edit is kept out of this branch and handled by the next one. With enabled
        // false, a plain edit becomes read-only but its text can still be selected and copied,
        // while a TNumEdit is disabled.
        if (auto* linha = qobject_cast<QLineEdit*>(filho); linha && !filho->inherits("TNumEdit")) {
            linha->setReadOnly(!enabled);
        } else if (filho->inherits("TNumEdit") || editor || grupoDeOpcoes || grade ||
                   qobject_cast<QAbstractButton*>(filho) || qobject_cast<QComboBox*>(filho)) {
            filho->setEnabled(enabled);
        }
    }
}

// Reads the parameters and then deletes them, so a second call finds only what was written in
// between. A row named *BDE*X with the value 5 becomes the line X=5, ended by CR LF.
QString LeParametrosSessaoBDE() {
    QString resultado;
    {
        auto q = consulta();
        // In LIKE only the percent sign is a wildcard here; the asterisks are part of the name.
        // The lines come out in the order of n_value.
        q->SQL = {
            QStringLiteral("select * from kovra.kovra_session where name like '*BDE*%' order by n_value")};
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            QString nome = q->FieldByName(QStringLiteral("name")).AsString();
            nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
            resultado +=
                nome + u'=' + q->FieldByName(QStringLiteral("c_value")).AsString() + QStringLiteral("\r\n");
        }
    }
    // Reached only when the reading above succeeded, and after its query is destroyed at the end
    // of the block. An error while reading leaves the rows in place.
    auto apaga = consulta();
    apaga->SQL = {QStringLiteral("delete from kovra.kovra_session where name like '*BDE*%'")};
    apaga->ExecSQL();
    return resultado;
}
