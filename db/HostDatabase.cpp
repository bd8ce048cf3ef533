/*
 * Builds the host's tables on SQLite or PostgreSQL from one embedded script and fills them with
 * demo rows. The create functions set up a connection and hand it to loadSchema, which cuts the
 * script into statements, turns the @ lines into SQL for the backend and runs the result in one
 * transaction. loadDemoData sends its own script through the same splitter once the placeholders
 * are filled, and it needs the tables and sequences that loadSchema made. On SQLite the schema
 * files are attached before any script runs, because a schema name there is the name of an
 * attached file.
 */
#include "HostDatabase.h"

#include "platform/core/AsciiUpper.h"
#include "platform/db/Dialect.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

#include <sqlite3.h>

namespace kovra::hostdb {

// Embedded at build time from schema.sql, postgresql_objects.sql and demo_data.sql.
extern const char* const kSchemaSql;
extern const char* const kPostgresObjectsSql;
extern const char* const kDemoDataSql;

using platform::db::Backend;
using platform::db::EDatabaseError;
using platform::db::TDatabase;

namespace {

// Names that match are written into SQL text without quotes, since a schema, table or database
// name cannot be a bound parameter. The pattern knows lower case only, so a caller either folds
// the text first, as qualified() does, or refuses capitals.
const QRegularExpression& identifier() {
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return re;
}

// Splits a script into statements at ";" closing a line, keeping directive lines apart.
QStringList statements(const QString& script) {
    // There are two modes. A script that holds --;; anywhere is cut only at those lines, so a
    // function body with inner semicolons stays whole; any other script is cut at each line that
    // ends in a semicolon. The lines "A;" and "B;" give two entries, but followed by a --;; line
    // they give one.
    QStringList out;
    QString current;
    for (const QString& rawLine : script.split(u'\n')) {
        const QString line = rawLine.trimmed();
        // Comment lines go before the semicolon test, so one that ends in a semicolon does not cut
        // the statement around it.
        if (line.startsWith(QStringLiteral("--")) && line != QStringLiteral("--;;"))
            continue;
        // A directive is put out at once, ahead of a statement still being gathered, so it has to
        // stand between finished statements to keep its place in the order.
        if (line.startsWith(u'@')) {
            out.append(line);
            continue;
        }
        if (line == QStringLiteral("--;;")) {
            if (!current.trimmed().isEmpty())
                out.append(current.trimmed());
            current.clear();
            continue;
        }
        // The raw line is kept, with its indentation and line break; only the two ends of the
        // finished statement are trimmed.
        current += rawLine + u'\n';
        if (line.endsWith(u';') && !script.contains(QStringLiteral("--;;"))) {
            out.append(current.trimmed());
            current.clear();
        }
    }
    // A last statement without a closing mark still counts.
    if (!current.trimmed().isEmpty())
        out.append(current.trimmed());
    return out;
}

// Asks the open connection for the file behind main, so the folder follows the database really in
// use. An in-memory or temporary database has no file name and is refused, because the schema
// files need a folder to lie in.
QString sqliteFolder(TDatabase& db) {
    sqlite3* handle = static_cast<sqlite3*>(db.Handle().native);
    const char* file = sqlite3_db_filename(handle, "main");
    if (!file || !*file)
        throw EDatabaseError(QStringLiteral("The SQLite database has no data folder"));
    return QFileInfo(QString::fromUtf8(file)).absolutePath();
}

void attachSchemas(TDatabase& db) {
    sqlite3* handle = static_cast<sqlite3*>(db.Handle().native);
    const QDir folder(sqliteFolder(db));
    for (const QString& schema : schemaNames()) {
        // A schema the connection already knows is skipped, so calling this on a connection opened
        // with its schemas attaches nothing twice.
        if (sqlite3_db_filename(handle, schema.toUtf8().constData()))
            continue;
        sqlite3_stmt* stmt = nullptr;
        // The file path is bound, but the schema name has to be part of the text; it comes from
        // the fixed list in schemaNames(). For kovra_pcp the bound path ends in kovra_pcp.db.
        const QByteArray sql = QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(schema).toUtf8();
        const QByteArray file = QFile::encodeName(folder.filePath(schema + QStringLiteral(".db")));
        if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
        sqlite3_bind_text(stmt, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        // The result code is stored first so that the statement is released on the failing path as
        // well.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)));
        // The journal mode belongs to each file, so it is set per schema. With a rollback journal,
        // a commit that touches several attached files is atomic as a whole, which WAL mode does
        // not give.
        db.ExecuteScript(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE").arg(schema));
    }
}

// schema.name as two checked identifiers.
std::pair<QString, QString> qualified(const QString& text) {
    // Folding comes before the check, so KOVRA_PCP.SQ_PALLET gives kovra_pcp and sq_pallet. A name
    // with no dot or with two splits into one or three parts and is refused.
    const QStringList parts = text.trimmed().toLower().split(u'.');
    if (parts.size() != 2 || !identifier().match(parts[0]).hasMatch() ||
        !identifier().match(parts[1]).hasMatch())
        throw EDatabaseError(QStringLiteral("Invalid object name in the schema source: %1").arg(text));
    return {parts[0], parts[1]};
}

// An empty result means that the backend needs no statement, and loadSchema skips it. A line that
// fits none of the three patterns throws, so a misspelt directive stops the load instead of
// vanishing. The keywords match in capitals only.
QString directive(const QString& line, Backend backend) {
    static const QRegularExpression schemaRe(QStringLiteral(R"(^@SCHEMA\s+(\S+)$)"));
    static const QRegularExpression sequenceRe(QStringLiteral(R"(^@SEQUENCE\s+(\S+)(?:\s+START\s+(\d+))?$)"));
    static const QRegularExpression indexRe(
        QStringLiteral(R"(^@INDEX\s+(UNIQUE\s+)?(\S+)\s+ON\s+([a-z_][a-z0-9_]*)\s*(\([a-z0-9_,\s]+\))$)"));
    if (const auto m = schemaRe.match(line); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (!identifier().match(name).hasMatch())
            throw EDatabaseError(QStringLiteral("Invalid schema name: %1").arg(name));
        // SQLite needs no statement here: its schema exists as soon as attachSchemas() has
        // attached the file.
        return backend == Backend::PostgreSQL ? QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(name)
                                              : QString();
    }
    if (const auto m = sequenceRe.match(line); m.hasMatch()) {
        const auto [schema, name] = qualified(m.captured(1));
        // The SQLite row holds the next number to hand out, and kovra_nextval returns it before
        // adding the increment. START 100 therefore yields 100 first on both backends.
        const qint64 start = m.captured(2).isEmpty() ? 1 : m.captured(2).toLongLong();
        if (backend == Backend::PostgreSQL)
            return QStringLiteral("CREATE SEQUENCE %1.%2 START WITH %3").arg(schema, name).arg(start);
        // The sequences of a schema share one table, hence IF NOT EXISTS with each directive. The
        // primary key makes a sequence declared twice fail at the INSERT.
        return QStringLiteral(
                   "CREATE TABLE IF NOT EXISTS %1.kovra_sequence (name VARCHAR(61) NOT NULL PRIMARY KEY, "
                   "value NUMERIC(18,0) NOT NULL, increment_by NUMERIC(18,0) NOT NULL);\n"
                   "INSERT INTO %1.kovra_sequence (name, value, increment_by) VALUES ('%2', %3, 1)")
            .arg(schema, name)
            .arg(start);
    }
    if (const auto m = indexRe.match(line); m.hasMatch()) {
        const auto [schema, name] = qualified(m.captured(2));
        const QString unique = m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE ");
        // PostgreSQL takes the schema with the table, SQLite with the index. "@INDEX kovra.ix ON t
        // (a)" becomes CREATE INDEX ix ON kovra.t (a) on the first and CREATE INDEX kovra.ix ON t
        // (a) on the second.
        if (backend == Backend::PostgreSQL)
            return QStringLiteral("CREATE %1INDEX %2 ON %3.%4 %5")
                .arg(unique, name, schema, m.captured(3), m.captured(4));
        return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 %5")
            .arg(unique, schema, name, m.captured(3), m.captured(4));
    }
    throw EDatabaseError(QStringLiteral("Unknown directive in the schema source: %1").arg(line));
}

} // namespace

// Each name is also a file name on SQLite, so renaming one leaves existing data behind in the old
// file. SQLite attaches ten files by default, and this list takes seven.
QStringList schemaNames() {
    return {QStringLiteral("kovra"),     QStringLiteral("kovra_pcp"), QStringLiteral("kovra_ven"),
            QStringLiteral("kovra_mat"), QStringLiteral("kovra_pec"), QStringLiteral("kovra_fis"),
            QStringLiteral("kovra_rh")};
}

QString schemasParam() {
    return schemaNames().join(u',');
}

QStringList sqliteParams(const QString& folder) {
    return {QStringLiteral("DRIVER=SQLITE"), QStringLiteral("SERVER NAME=") + folder,
            QStringLiteral("SCHEMAS=") + schemasParam()};
}

// Both places are filled by a single arg() call, so a percent mark inside the conninfo text is not
// taken for a place to fill.
QStringList postgresParams(const QString& serverConninfo, const QString& databaseName) {
    return {QStringLiteral("DRIVER=POSTGRESQL"),
            QStringLiteral("SERVER NAME=%1 dbname=%2").arg(serverConninfo, databaseName)};
}

namespace {

// Runs `work` in a transaction of its own, unless the caller already holds one (then the
// caller's commit or rollback decides).
template <class Work> void inOwnTransaction(TDatabase& db, Work work) {
    if (db.InTransaction()) {
        work();
        return;
    }
    // Commit is reached only when work() returns normally; an exception leaves the scope
    // uncommitted.
    platform::db::TransactionScope scope(db);
    work();
    scope.Commit();
}

// Stations may share a data folder: the lists a session passes into its IN clauses stay its
// own. The table the module names is a view of the session's rows (kovra_sessao(), one
// number per connection); writes through it go to the rows of that session only. Triggers
// of an attached file name their tables without the schema.
const char* const kSqliteSessionTables = R"sql(
DROP TABLE kovra.clausula_in;
CREATE TABLE kovra.clausula_in_dados (chave INTEGER NOT NULL, numero NUMERIC(20,6), data TIMESTAMP,
  caracter VARCHAR(4000), sessao INTEGER NOT NULL);
CREATE INDEX kovra.ix_clausula_in_dados ON clausula_in_dados (sessao, chave);
CREATE VIEW kovra.clausula_in AS
  SELECT chave, numero, data, caracter FROM clausula_in_dados WHERE sessao = kovra_sessao();
CREATE TRIGGER kovra.clausula_in_insere INSTEAD OF INSERT ON clausula_in BEGIN
  INSERT INTO clausula_in_dados (chave, numero, data, caracter, sessao)
  VALUES (NEW.chave, NEW.numero, NEW.data, NEW.caracter, kovra_sessao());
END;
CREATE TRIGGER kovra.clausula_in_exclui INSTEAD OF DELETE ON clausula_in BEGIN
  DELETE FROM clausula_in_dados WHERE sessao = kovra_sessao() AND chave = OLD.chave
    AND numero IS OLD.numero AND data IS OLD.data AND caracter IS OLD.caracter;
END;
CREATE TRIGGER kovra.clausula_in_altera INSTEAD OF UPDATE ON clausula_in BEGIN
  UPDATE clausula_in_dados SET chave = NEW.chave, numero = NEW.numero, data = NEW.data, caracter = NEW.caracter
   WHERE sessao = kovra_sessao() AND chave = OLD.chave
     AND numero IS OLD.numero AND data IS OLD.data AND caracter IS OLD.caracter;
END;
)sql";

// As the host's own database does, a label row records who made it and when, on the
// server's clock, when the insert names neither; the last-label reprint and its time limit
// read them.
const char* const kSqliteLabelStamps = R"sql(
CREATE TRIGGER kovra_pcp.lote_entrada_criacao AFTER INSERT ON lote_entrada
  WHEN NEW.data_etiqueta IS NULL OR NEW.usuario_criacao IS NULL BEGIN
  UPDATE lote_entrada
     SET data_etiqueta = COALESCE(NEW.data_etiqueta, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
         usuario_criacao = COALESCE(NEW.usuario_criacao, kovra_user())
   WHERE rowid = NEW.rowid;
END;
)sql";

// A statement cut at --;; may lack its semicolon, and joined by line breaks alone it would run
// into the next one.
QString terminated(const QString& statement) {
    return statement.endsWith(u';') ? statement : statement + u';';
}

} // namespace

void loadSchema(TDatabase& db) {
    // Registered before Open, so that a connection opened here already receives the functions.
    registerSqliteFunctions();
    db.Open();
    const Backend backend = db.backend();
    if (backend == Backend::SQLite) {
        // Attaching comes before the transaction below, because SQLite does not change the journal
        // mode while a transaction is active.
        attachSchemas(db);
        // Covers a connection that was open before the hook was registered. Where the functions
        // are already present, the session keeps its state and its number.
        installSqliteFunctions(db.Handle().native);
    }
    QStringList script;
    for (const QString& statement : statements(QString::fromUtf8(kSchemaSql))) {
        const QString sql = statement.startsWith(u'@') ? directive(statement, backend) : statement;
        if (!sql.isEmpty())
            script.append(terminated(sql));
    }
    inOwnTransaction(db, [&] {
        db.ExecuteScript(script.join(u'\n'));
        // These texts need the tables of the main script: the first drops the table clausula_in
        // and puts a view of the same name in its place, the second adds a trigger to
        // lote_entrada.
        if (backend == Backend::SQLite) {
            db.ExecuteScript(QString::fromUtf8(kSqliteSessionTables));
            db.ExecuteScript(QString::fromUtf8(kSqliteLabelStamps));
        }
        // No directive() step is applied to these statements, so their script has to be plain SQL.
        if (backend == Backend::PostgreSQL)
            for (const QString& statement : statements(QString::fromUtf8(kPostgresObjectsSql)))
                db.ExecuteScript(statement);
    });
}

void createSqliteDatabase(const QString& folder) {
    // Tested before loadSchema(), which creates this file by attaching it.
    if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kovra.db"))))
        throw EDatabaseError(QStringLiteral("The data folder %1 already holds a database").arg(folder));
    TDatabase db(QStringLiteral("KOVRA_HOSTDB_CREATE"));
    db.Params = sqliteParams(folder);
    loadSchema(db);
}

void createPostgresDatabase(const QString& serverConninfo, const QString& databaseName) {
    // The name goes bare into CREATE DATABASE and into the conninfo text. It is not folded, so
    // capitals are refused here.
    if (!identifier().match(databaseName).hasMatch())
        throw EDatabaseError(QStringLiteral("Invalid database name: %1").arg(databaseName));
    {
        // A separate connection without a dbname, since the new database cannot be reached before
        // it exists. CREATE DATABASE cannot run inside a transaction block, so it stays apart from
        // the load; if the load fails later, the empty database remains on the server.
        TDatabase admin(QStringLiteral("KOVRA_HOSTDB_ADMIN"));
        admin.Params = {QStringLiteral("DRIVER=POSTGRESQL"), QStringLiteral("SERVER NAME=") + serverConninfo};
        admin.ExecuteScript(QStringLiteral("CREATE DATABASE %1").arg(databaseName));
    }
    TDatabase db(QStringLiteral("KOVRA_HOSTDB_CREATE"));
    db.Params = postgresParams(serverConninfo, databaseName);
    loadSchema(db);
}

} // namespace kovra::hostdb

namespace kovra::hostdb {

namespace {

QString quoted(const QString& text) {
    return platform::db::Dialect::quoteLiteral(text);
}

} // namespace

void loadDemoData(TDatabase& db, const QString& terminal, const QDate& today) {
    registerSqliteFunctions();
    db.Open();
    // The demo rows carry the name the session reports for itself, in the backend's own
    // expression.
    platform::db::TQuery userQuery(db);
    userQuery.SQL = {QStringLiteral("SELECT %1 AS usuario FROM dual").arg(db.dialect().currentUser())};
    userQuery.Open();
    const QString user = userQuery.FieldByName(QStringLiteral("usuario")).AsString();
    userQuery.Close();

    // Placeholders are filled in the whole text before it is split. The values arrive as quoted
    // literals, so the script writes the placeholders without quotes around them.
    QString script = QString::fromUtf8(kDemoDataSql);
    script.replace(QStringLiteral("{{TERMINAL}}"), quoted(platform::UpperAscii(terminal.trimmed())));
    script.replace(QStringLiteral("{{USER}}"), quoted(user));
    static const QRegularExpression dayRe(QStringLiteral(R"(\{\{DAY:(-?\d+)\}\})"));
    static const QRegularExpression atRe(QStringLiteral(R"(\{\{AT:(-?\d+) (\d\d):(\d\d)\}\})"));
    // Each replacement shifts the text behind it, so the search starts again from the top until no
    // placeholder is left. With today as 2024-03-10, {{AT:-1 14:30}} becomes the quoted text
    // 2024-03-09 14:30:00.
    for (auto m = atRe.match(script); m.hasMatch(); m = atRe.match(script)) {
        const QDateTime at(today.addDays(m.captured(1).toInt()),
                           QTime(m.captured(2).toInt(), m.captured(3).toInt()));
        script.replace(m.capturedStart(), m.capturedLength(),
                       quoted(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    }
    // Days get a midnight time so that they share the text form of the AT values. With the same
    // date, {{DAY:-10}} gives 2024-02-29 00:00:00.
    for (auto m = dayRe.match(script); m.hasMatch(); m = dayRe.match(script))
        script.replace(
            m.capturedStart(), m.capturedLength(),
            quoted(today.addDays(m.captured(1).toInt()).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));

    QStringList all;
    for (const QString& statement : statements(script))
        all.append(terminated(statement));
    inOwnTransaction(db, [&] {
        db.ExecuteScript(all.join(u'\n'));
        // Keys the demo rows took are not handed out again: each sequence moves past the
        // largest key of its table.
        const std::pair<const char*, const char*> keyed[] = {
            {"kovra_pcp.sq_pallet", "SELECT MAX(id_pallet) AS m FROM kovra_pcp.pallet"},
            {"kovra_pcp.sq_quarteio", "SELECT MAX(id_quarteio) AS m FROM kovra_pcp.quarteio"},
            {"kovra_pcp.sq_lote_entrada", "SELECT MAX(id_lote_entrada) AS m FROM kovra_pcp.lote_entrada"},
            {"kovra_pcp.sq_numero_caixa",
             "SELECT MAX(CAST(numero_caixa AS NUMERIC)) AS m FROM kovra_pcp.lote_entrada"},
        };
        for (const auto& [seq, maxSql] : keyed) {
            platform::db::TQuery largest(db);
            largest.SQL = {QString::fromLatin1(maxSql)};
            largest.Open();
            const double top = largest.Field(0).AsFloat();
            platform::db::TQuery next(db);
            next.SQL = {db.dialect().nextSequenceValue(QStringLiteral("N"))};
            next.ParamByName(QStringLiteral("sequence_name")).SetAsString(QString::fromLatin1(seq));
            // Draws numbers until one lies above the largest key. With a top of 3 and a sequence
            // starting at 1 the draws are 1, 2, 3 and 4, and the next caller gets 5. A sequence
            // already past the top still gives up one number.
            for (double value = 0; value <= top;) {
                next.Open();
                value = next.Field(0).AsFloat();
                next.Close();
            }
        }
    });
}

} // namespace kovra::hostdb
