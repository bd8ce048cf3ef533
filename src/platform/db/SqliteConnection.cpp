/*
 * Runs statements on SQLite and turns their rows into typed cells that outlive the statement.
 * execute prepares, binds and steps under one lock; each value goes through storedCell, which
 * copies its bytes into a TextStore, and then typedCell, which fits it to the column's declared
 * type. Columns with no recognised declaration are typed from their values once the rows are in.
 * openSqlite builds an owning connection over a folder of database files, one per schema, while
 * adoptSqlite wraps a handle that stays the caller's. Failures are thrown as EDatabaseError.
 */
#include "platform/db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace platform::db {

namespace {

// The engine keeps only the message of the latest call on the connection, so this has to be read
// before anything else is run on it.
QString sqliteMessage(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Declared types the schema uses, and SQLite's own affinity words.
FieldType typeFromDeclaration(const char* decl) {
    // SQLite gives no declaration for an expression such as COUNT(*); Unknown makes execute judge
    // the column by its values.
    if (!decl)
        return FieldType::Unknown;
    const QString d = QString::fromLatin1(decl).trimmed().toUpper();
    if (d.startsWith(u"TIMESTAMP") || d.startsWith(u"DATETIME"))
        return FieldType::DateTime;
    if (d == u"DATE")
        return FieldType::Date;
    if (d.startsWith(u"BOOL"))
        return FieldType::Boolean;
    // The tests run in order and the first match wins. BIGINT is caught here, VARCHAR(20) by the
    // CHAR test below, and NUMERIC(10,2) falls through to Float.
    if (d.contains(u"INT"))
        return FieldType::Integer;
    if (d.contains(u"CHAR") || d.contains(u"STRING"))
        return FieldType::Text;
    if (d == u"TEXT" || d.startsWith(u"CLOB"))
        return FieldType::LongText;
    if (d.startsWith(u"BLOB") || d.startsWith(u"BYTEA"))
        return FieldType::Blob;
    if (d.startsWith(u"REAL") || d.startsWith(u"FLOA") || d.startsWith(u"DOUB") || d.startsWith(u"NUMERIC") ||
        d.startsWith(u"NUMBER") || d.startsWith(u"DECIMAL"))
        return FieldType::Float;
    return FieldType::Unknown;
}

// The time part is required, seconds and fraction are optional: "2024-05-01 08:30" and
// "2024-05-01T08:30:00.125" match, "2024-05-01" alone does not. The static pattern is compiled
// once, as it is matched against many cells.
const QRegularExpression& dateTimePattern() {
    static const QRegularExpression re(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?$)"));
    return re;
}
const QRegularExpression& datePattern() {
    static const QRegularExpression re(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    return re;
}

// Texts and blobs of one result, copied out of the engine before it steps on, in blocks of
// the cell table's pool that never move; one longer than a block gets its own.
class TextStore {
public:
    TextStore() = default;
    // Copying is barred because two stores would give the same blocks back to the pool twice.
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;
    ~TextStore() {
        // Only the pooled blocks need returning by hand; the oversized buffers are freed by their
        // unique_ptr.
        for (void* b : m_blocks)
            CellTable::giveBlock(b);
    }

    // Returns a stable copy of the bytes, without a terminating zero, so callers must carry the
    // length along. A null pointer stays null.
    const char* keep(const void* data, size_t length) {
        if (!data)
            return nullptr;
        // An empty text gets a non-null pointer without using any room, which keeps it apart from
        // null data.
        if (length == 0)
            return "";
        char* at = nullptr;
        // An oversized value leaves the current block as it is, so later short values go on
        // filling it.
        if (length > CellTable::kBlockBytes) {
            at = m_large.emplace_back(std::make_unique_for_overwrite<char[]>(length)).get();
        } else {
            // A value is never split over two blocks. With 10 bytes free and 12 to store, a new
            // block is started and the 10 stay unused.
            if (length > m_free) {
                m_blocks.push_back(CellTable::takeBlock());
                m_next = static_cast<char*>(m_blocks.back());
                m_free = CellTable::kBlockBytes;
            }
            at = m_next;
            m_next += length;
            m_free -= length;
        }
        std::memcpy(at, data, length);
        return at;
    }

private:
    std::vector<void*> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_large;
    char* m_next = nullptr;
    size_t m_free = 0;
};

// The value as the engine holds it: numbers as numbers, texts and blobs as bytes.
Cell storedCell(sqlite3_value* v, int storage, TextStore& texts) {
    // The storage class belongs to the value and not to the column, so one column may give
    // different kinds from row to row. NULL ends in the default branch as an empty cell.
    switch (storage) {
    case SQLITE_INTEGER:
        return Cell::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return Cell::real(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto length = size_t(sqlite3_value_bytes(v));
        return Cell::bytes(Cell::Kind::Utf8, texts.keep(sqlite3_value_text(v), length), length);
    }
    case SQLITE_BLOB: {
        const auto length = size_t(sqlite3_value_bytes(v));
        return Cell::bytes(Cell::Kind::Bytes, texts.keep(sqlite3_value_blob(v), length), length);
    }
    default:
        return {};
    }
}

// A stored value as a column of `type` gives it: a number column turns what it can into its
// kind of number, a date or date-time column reads its texts as such when first asked.
Cell typedCell(Cell cell, FieldType type) {
    // Cells whose kind does not fit the column pass through unchanged, so a text in an integer
    // column stays a text.
    switch (type) {
    case FieldType::Float:
        if (cell.kind == Cell::Kind::Integer)
            return Cell::real(double(cell.i));
        // The bytes carry no terminating zero, so they are copied into a QByteArray of known
        // length before parsing. Bytes that do not read as a number give 0.
        if (cell.kind == Cell::Kind::Bytes)
            return Cell::real(QByteArray(cell.text, qsizetype(cell.length)).toDouble());
        return cell;
    case FieldType::Integer:
        // Only a real with no fraction is converted: 3.0 becomes 3, while 3.5 stays a real rather
        // than lose its half.
        if (cell.kind == Cell::Kind::Float && cell.d == double(qint64(cell.d)))
            return Cell::integer(qint64(cell.d));
        return cell;
    case FieldType::Boolean:
        if (cell.kind == Cell::Kind::Integer)
            return Cell::boolean(cell.i != 0);
        return cell;
    case FieldType::DateTime:
        // Only the kind changes here; the bytes stay where they are and nothing is parsed during
        // the fetch.
        if (cell.kind == Cell::Kind::Utf8)
            cell.kind = Cell::Kind::Utf8DateTimeOrText;
        return cell;
    case FieldType::Date:
        if (cell.kind == Cell::Kind::Utf8)
            cell.kind = Cell::Kind::Utf8Date;
        return cell;
    default:
        return cell;
    }
}

// A computed column has no declared type: judge by what it holds, as a typed engine would
// have reported it. Texts that are all date-times (or all dates) count as such.
FieldType typeFromValues(const ResultSet& rs, size_t col) {
    // The two "all" flags start true and are knocked down by the first text that does not fit.
    // They mean something only together with anyText, since a column without texts leaves both
    // true.
    bool anyReal = false, anyInt = false, anyText = false, anyBlob = false;
    bool allDateTime = true, allDate = true;
    const size_t width = rs.columns.size();
    for (size_t r = 0; r < rs.rowCount; ++r) {
        // Cells lie row after row: with 3 columns, row 2 of column 1 is cell 2 * 3 + 1 = 7.
        const Cell& cell = rs.cells[r * width + col];
        switch (cell.kind) {
        case Cell::Kind::Integer:
            anyInt = true;
            break;
        case Cell::Kind::Float:
            anyReal = true;
            break;
        case Cell::Kind::Utf8: {
            anyText = true;
            // Once both patterns have failed the column can only be text, so the remaining strings
            // need no decoding or matching.
            if (!allDateTime && !allDate)
                break;
            const QString s = QString::fromUtf8(cell.text, qsizetype(cell.length));
            if (!dateTimePattern().match(s).hasMatch())
                allDateTime = false;
            if (!datePattern().match(s).hasMatch())
                allDate = false;
            break;
        }
        case Cell::Kind::Bytes:
            anyBlob = true;
            break;
        default:
            break;
        }
    }
    // The widest kind found decides: one blob makes the column Blob, and texts mixed with numbers
    // make it Text. Date-times mixed with plain dates clear both flags and also end as Text.
    if (anyBlob)
        return FieldType::Blob;
    if (anyText) {
        if (anyInt || anyReal)
            return FieldType::Text;
        if (allDateTime)
            return FieldType::DateTime;
        if (allDate)
            return FieldType::Date;
        return FieldType::Text;
    }
    // Integers mixed with reals make a Float column; 1 and 2.5 are then given as 1.0 and 2.5 when
    // execute converts the cells again.
    if (anyReal)
        return FieldType::Float;
    if (anyInt)
        return FieldType::Integer;
    // Reached with no rows or with nothing but nulls, where there is no value to judge by.
    return FieldType::Unknown;
}

// The index counts from 1, as SQLite numbers its parameters. A null or invalid value is bound as
// NULL whatever its type says, so the conversions below see only real values.
void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const BoundValue& b) {
    int rc = SQLITE_OK;
    const QVariant& v = b.value;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (b.type) {
        case FieldType::Integer:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case FieldType::Boolean:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case FieldType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case FieldType::DateTime: {
            const QByteArray t = dateTimeToSql(v.toDateTime()).toUtf8();
            // SQLITE_TRANSIENT makes the engine take its own copy; the byte array dies at the end
            // of this case, well before the statement is stepped.
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case FieldType::Date: {
            const QByteArray t = v.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case FieldType::Blob: {
            const QByteArray t = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        throw EDatabaseError(sqliteMessage(db));
}

// The engine's own lock on the connection (a no-op on a connection opened without one),
// held over a whole statement: every call inside takes it again, which costs next to nothing
// for the thread that already holds it, and an unprotected value read under it is safe.
class DbLock {
public:
    explicit DbLock(sqlite3* db) : m_mutex(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_mutex); }
    ~DbLock() { sqlite3_mutex_leave(m_mutex); }
    DbLock(const DbLock&) = delete;
    DbLock& operator=(const DbLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

struct StatementGuard {
    // Finalizing a null statement does nothing, so the guard may stand before prepare and also
    // covers a prepare that fails.
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

// Wraps one handle. m_owns decides whether close really closes it or just forgets it; either way
// m_db becomes null, so a second close, or the destructor after it, does nothing.
class SqliteConnection final : public Connection {
public:
    SqliteConnection(sqlite3* db, bool owns) : m_db(db), m_owns(owns) {}
    ~SqliteConnection() override { close(); }

    Backend backend() const override { return Backend::SQLite; }
    void* native() const override { return m_db; }
    void close() override {
        if (m_db && m_owns)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    // Lets go of the handle without closing it, even when it is owned; from then on closing it is
    // up to whoever holds it.
    void release() override { m_db = nullptr; }
    // Autocommit is switched off from BEGIN until COMMIT or ROLLBACK, so zero means a transaction
    // is open.
    bool inTransaction() const override { return m_db && sqlite3_get_autocommit(m_db) == 0; }

    void executeScript(const QString& script) override {
        char* err = nullptr;
        if (sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            // The message is copied before sqlite3_free releases it. The engine may fail without
            // supplying one, hence the fallback.
            const QString message = err ? QString::fromUtf8(err) : sqliteMessage(m_db);
            sqlite3_free(err);
            throw EDatabaseError(message);
        }
    }

    ResultSet execute(const QString& nativeSql, const std::vector<BoundValue>& values) override {
        // This buffer must outlive the prepare call, because tail points into it.
        const QByteArray sql = nativeSql.toUtf8();
        // Taken before the guard is declared, so on every way out the statement is finalized first
        // and the lock released after it.
        const DbLock lock(m_db);
        StatementGuard g;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &g.stmt, &tail) != SQLITE_OK)
            throw EDatabaseError(sqliteMessage(m_db));
        // Prepare succeeds without producing a statement when the text holds only blanks or
        // comments.
        if (!g.stmt)
            throw EDatabaseError(QStringLiteral("The statement is empty"));
        // Semicolons and blanks may follow the statement: "SELECT 1; ;" passes, "SELECT 1; SELECT
        // 2" is refused. Without this check the second statement would be silently skipped.
        if (tail && !QString::fromUtf8(tail).remove(u';').trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("Only one statement may be run at a time"));

        // The count is the highest parameter number, so ?1 used twice needs one value. Parameters
        // beyond the given values stay unbound, which SQLite reads as NULL, and surplus values are
        // ignored.
        const int paramCount = sqlite3_bind_parameter_count(g.stmt);
        for (int i = 1; i <= paramCount; ++i) {
            if (size_t(i) <= values.size())
                bindValue(m_db, g.stmt, i, values[size_t(i) - 1]);
        }

        ResultSet rs;
        const int columnCount = sqlite3_column_count(g.stmt);
        std::vector<FieldType> declared(size_t(columnCount), FieldType::Unknown);
        for (int c = 0; c < columnCount; ++c) {
            rs.columns.push_back(
                Column{QString::fromUtf8(sqlite3_column_name(g.stmt, c)), FieldType::Unknown});
            // The declared type is known before the first step, so cells can be converted as they
            // are fetched. Unknown columns keep their stored kinds until the loop after the fetch.
            declared[size_t(c)] = typeFromDeclaration(sqlite3_column_decltype(g.stmt, c));
        }
        auto texts = std::make_shared<TextStore>();
        for (;;) {
            const int rc = sqlite3_step(g.stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw EDatabaseError(sqliteMessage(m_db));
            // The connection's lock is held for the whole fetch (DbLock), so the row's values
            // are read without each read taking it again.
            for (int c = 0; c < columnCount; ++c) {
                sqlite3_value* v = sqlite3_column_value(g.stmt, c);
                rs.cells.push_back(
                    typedCell(storedCell(v, sqlite3_value_type(v), *texts), declared[size_t(c)]));
            }
            ++rs.rowCount;
        }
        for (int c = 0; c < columnCount; ++c) {
            Column& column = rs.columns[size_t(c)];
            column.type = declared[size_t(c)];
            // Columns without a declared type are typed from all of their values.
            if (column.type != FieldType::Unknown)
                continue;
            column.type = typeFromValues(rs, size_t(c));
            for (size_t r = 0; r < rs.rowCount; ++r) {
                Cell& cell = rs.cells[r * size_t(columnCount) + size_t(c)];
                cell = typedCell(cell, column.type);
            }
        }
        // The result takes over the store, so the copied bytes live on after the statement is
        // finalized.
        rs.storage = std::move(texts);
        // The engine's change count keeps its value across reads, so a SELECT would otherwise
        // report the rows of an earlier UPDATE. It is read while the lock still keeps other
        // threads from changing it.
        rs.rowsAffected = sqlite3_stmt_readonly(g.stmt) ? 0 : sqlite3_changes(m_db);
        return rs;
    }

private:
    sqlite3* m_db;
    bool m_owns;
};

// A schema name becomes both a file name and a quoted identifier in the ATTACH text, so slashes,
// dots and quotes must not get through.
const QRegularExpression& schemaNamePattern() {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

} // namespace

std::unique_ptr<Connection> openSqlite(const QString& folder, const QStringList& schemas) {
    if (folder.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No data folder is set for the SQLite database (SERVER NAME)"));
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        throw EDatabaseError(QStringLiteral("Cannot create the data folder %1").arg(folder));

    sqlite3* db = nullptr;
    const QByteArray mainFile = QFile::encodeName(dir.filePath(QStringLiteral("main.db")));
    const int rc =
        sqlite3_open_v2(mainFile.constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // Wrapped before the result is checked: SQLite usually hands out a handle even when opening
    // fails, and it must be closed then too.
    auto conn = std::make_unique<SqliteConnection>(db, true);
    if (rc != SQLITE_OK)
        throw EDatabaseError(db ? sqliteMessage(db) : QStringLiteral("Cannot open %1").arg(folder));
    // A locked file is waited for up to 10 seconds before a statement fails as busy.
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);

    // Every schema is a file of its own; attaching them makes "schema.table" resolve as on
    // the server. Rollback journals keep a transaction over several files atomic.
    QStringList names;
    for (const QString& s : schemas)
        names.append(s.trimmed().toLower());
    // Schema files already in the folder are attached as well, even when the caller did not list
    // them. main.db is left out because it is the connection's own file.
    for (const QFileInfo& fi : dir.entryInfoList({QStringLiteral("*.db")}, QDir::Files, QDir::Name)) {
        const QString base = fi.completeBaseName().toLower();
        if (base != u"main" && !names.contains(base))
            names.append(base);
    }
    conn->executeScript(QStringLiteral("PRAGMA journal_mode=DELETE; PRAGMA foreign_keys=ON;"));
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        if (!schemaNamePattern().match(name).hasMatch())
            throw EDatabaseError(QStringLiteral("Invalid schema name: %1").arg(name));
        const QByteArray file = QFile::encodeName(dir.filePath(name + QStringLiteral(".db")));
        sqlite3_stmt* stmt = nullptr;
        const QByteArray attach = QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(name).toUtf8();
        if (sqlite3_prepare_v2(db, attach.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw EDatabaseError(sqliteMessage(db));
        // The path is bound as a parameter, so quotes or spaces in the folder name need no
        // escaping.
        sqlite3_bind_text(stmt, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(stmt);
        // Finalized before the result is looked at, so the throw below leaves no statement behind.
        sqlite3_finalize(stmt);
        if (step != SQLITE_DONE)
            throw EDatabaseError(sqliteMessage(db));
        conn->executeScript(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE;").arg(name));
    }
    TDatabase::initializeSqlite(db);
    return conn;
}

// The handle must stay open for as long as the returned connection is used; destroying the
// connection does not close it.
std::unique_ptr<Connection> adoptSqlite(void* handle) {
    if (!handle)
        throw EDatabaseError(QStringLiteral("No SQLite connection was handed over"));
    return std::make_unique<SqliteConnection>(static_cast<sqlite3*>(handle), false);
}

} // namespace platform::db
