#include "platform/db/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace platform::db {

namespace {

QString sqliteMessage(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Declared types the schema uses, and SQLite's own affinity words.
FieldType typeFromDeclaration(const char* decl) {
    if (!decl)
        return FieldType::Unknown;
    const QString d = QString::fromLatin1(decl).trimmed().toUpper();
    if (d.startsWith(u"TIMESTAMP") || d.startsWith(u"DATETIME"))
        return FieldType::DateTime;
    if (d == u"DATE")
        return FieldType::Date;
    if (d.startsWith(u"BOOL"))
        return FieldType::Boolean;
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

const QRegularExpression& dateTimePattern() {
    static const QRegularExpression re(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}(:\d{2}(\.\d{1,9})?)?$)"));
    return re;
}
const QRegularExpression& datePattern() {
    static const QRegularExpression re(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    return re;
}

// A computed column has no declared type: judge by what it holds, as a typed engine would
// have reported it. Texts that are all date-times (or all dates) count as such.
FieldType typeFromValues(const std::vector<std::vector<QVariant>>& rows, const std::vector<int>& storage,
                         int col, int storageCol, int storageColumns) {
    bool anyReal = false, anyInt = false, anyText = false, anyBlob = false;
    bool allDateTime = true, allDate = true;
    for (size_t r = 0; r < rows.size(); ++r) {
        switch (storage[r * size_t(storageColumns) + size_t(storageCol)]) {
        case SQLITE_INTEGER:
            anyInt = true;
            break;
        case SQLITE_FLOAT:
            anyReal = true;
            break;
        case SQLITE_TEXT: {
            anyText = true;
            const QString s = rows[r][size_t(col)].toString();
            if (!dateTimePattern().match(s).hasMatch())
                allDateTime = false;
            if (!datePattern().match(s).hasMatch())
                allDate = false;
            break;
        }
        case SQLITE_BLOB:
            anyBlob = true;
            break;
        default:
            break;
        }
    }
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
    if (anyReal)
        return FieldType::Float;
    if (anyInt)
        return FieldType::Integer;
    return FieldType::Unknown;
}

QVariant convert(const QVariant& raw, int storage, FieldType type) {
    if (storage == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::Float:
        return storage == SQLITE_TEXT ? raw : QVariant(raw.toDouble());
    case FieldType::Integer:
        if (storage == SQLITE_FLOAT && raw.toDouble() == double(qint64(raw.toDouble())))
            return QVariant(qint64(raw.toDouble()));
        return raw;
    case FieldType::Boolean:
        return storage == SQLITE_INTEGER ? QVariant(raw.toLongLong() != 0) : raw;
    case FieldType::DateTime:
        // A text stays as it is; TQuery reads it on first access (Column::deferred).
        return raw;
    case FieldType::Date:
        if (storage == SQLITE_TEXT) {
            const QDate d = dateFromSql(raw.toString());
            return d.isValid() ? QVariant(d) : raw;
        }
        return raw;
    default:
        return raw;
    }
}

QVariant rawValue(sqlite3_stmt* stmt, int c, int storage) {
    switch (storage) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, c));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                          sqlite3_column_bytes(stmt, c)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                   sqlite3_column_bytes(stmt, c)));
    default:
        return {};
    }
}

// One value of a column of known type, as convert() would give it, without building the
// engine's value first where the column's type decides it.
QVariant columnValue(sqlite3_stmt* stmt, int c, int storage, FieldType type) {
    if (storage == SQLITE_NULL)
        return {};
    if (type == FieldType::Float && (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT))
        return QVariant(sqlite3_column_double(stmt, c));
    if (type == FieldType::Integer && storage == SQLITE_INTEGER)
        return QVariant(qint64(sqlite3_column_int64(stmt, c)));
    const QVariant raw = rawValue(stmt, c, storage);
    return type == FieldType::Unknown ? raw : convert(raw, storage, type);
}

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

struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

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
    void release() override { m_db = nullptr; }
    bool inTransaction() const override { return m_db && sqlite3_get_autocommit(m_db) == 0; }

    void executeScript(const QString& script) override {
        char* err = nullptr;
        if (sqlite3_exec(m_db, script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString message = err ? QString::fromUtf8(err) : sqliteMessage(m_db);
            sqlite3_free(err);
            throw EDatabaseError(message);
        }
    }

    ResultSet execute(const QString& nativeSql, const std::vector<BoundValue>& values) override {
        const QByteArray sql = nativeSql.toUtf8();
        StatementGuard g;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &g.stmt, &tail) != SQLITE_OK)
            throw EDatabaseError(sqliteMessage(m_db));
        if (!g.stmt)
            throw EDatabaseError(QStringLiteral("The statement is empty"));
        if (tail && !QString::fromUtf8(tail).remove(u';').trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("Only one statement may be run at a time"));

        const int paramCount = sqlite3_bind_parameter_count(g.stmt);
        for (int i = 1; i <= paramCount; ++i) {
            if (size_t(i) <= values.size())
                bindValue(m_db, g.stmt, i, values[size_t(i) - 1]);
        }

        ResultSet rs;
        const int columnCount = sqlite3_column_count(g.stmt);
        std::vector<FieldType> declared(size_t(columnCount), FieldType::Unknown);
        // Columns without a declared type are typed from all of their values once every row
        // is in; only they keep each value's storage class for that second pass.
        std::vector<int> undeclared;
        for (int c = 0; c < columnCount; ++c) {
            rs.columns.push_back(
                Column{QString::fromUtf8(sqlite3_column_name(g.stmt, c)), FieldType::Unknown});
            declared[size_t(c)] = typeFromDeclaration(sqlite3_column_decltype(g.stmt, c));
            if (declared[size_t(c)] == FieldType::Unknown)
                undeclared.push_back(c);
        }
        std::vector<int> storage;
        for (;;) {
            const int rc = sqlite3_step(g.stmt);
            if (rc == SQLITE_DONE)
                break;
            if (rc != SQLITE_ROW)
                throw EDatabaseError(sqliteMessage(m_db));
            std::vector<QVariant>& row = rs.rows.emplace_back(static_cast<size_t>(columnCount));
            for (int c = 0; c < columnCount; ++c) {
                const int t = sqlite3_column_type(g.stmt, c);
                const FieldType type = declared[size_t(c)];
                if (type == FieldType::Unknown)
                    storage.push_back(t);
                row[size_t(c)] = columnValue(g.stmt, c, t, type);
            }
        }
        for (size_t k = 0; k < undeclared.size(); ++k) {
            const int c = undeclared[k];
            const FieldType type = typeFromValues(rs.rows, storage, c, int(k), int(undeclared.size()));
            rs.columns[size_t(c)].type = type;
            for (size_t r = 0; r < rs.rows.size(); ++r) {
                QVariant& value = rs.rows[r][size_t(c)];
                value = convert(value, storage[r * undeclared.size() + k], type);
            }
        }
        for (int c = 0; c < columnCount; ++c) {
            Column& column = rs.columns[size_t(c)];
            if (declared[size_t(c)] != FieldType::Unknown)
                column.type = declared[size_t(c)];
            if (column.type == FieldType::DateTime)
                column.deferred = Column::Deferred::DateTimeOrText;
        }
        rs.rowsAffected = sqlite3_stmt_readonly(g.stmt) ? 0 : sqlite3_changes(m_db);
        return rs;
    }

private:
    sqlite3* m_db;
    bool m_owns;
};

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
    auto conn = std::make_unique<SqliteConnection>(db, true);
    if (rc != SQLITE_OK)
        throw EDatabaseError(db ? sqliteMessage(db) : QStringLiteral("Cannot open %1").arg(folder));
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);

    // Every schema is a file of its own; attaching them makes "schema.table" resolve as on
    // the server. Rollback journals keep a transaction over several files atomic.
    QStringList names;
    for (const QString& s : schemas)
        names.append(s.trimmed().toLower());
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
        sqlite3_bind_text(stmt, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (step != SQLITE_DONE)
            throw EDatabaseError(sqliteMessage(db));
        conn->executeScript(QStringLiteral("PRAGMA \"%1\".journal_mode=DELETE;").arg(name));
    }
    TDatabase::initializeSqlite(db);
    return conn;
}

std::unique_ptr<Connection> adoptSqlite(void* handle) {
    if (!handle)
        throw EDatabaseError(QStringLiteral("No SQLite connection was handed over"));
    return std::make_unique<SqliteConnection>(static_cast<sqlite3*>(handle), false);
}

} // namespace platform::db
