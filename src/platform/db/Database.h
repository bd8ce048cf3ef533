#pragma once

// Thin database layer over the SQLite 3 and libpq client libraries. It gives the module
// what the screens were written against: one named connection that can adopt a handle
// opened by the host, datasets whose SQL is a list of lines with named parameters, a
// materialised cursor with case-insensitive field access, local in-memory rows, and
// explicit transactions. Every difference between backends lives in Dialect.

#include "platform/core/Exception.h"
#include "platform/db/NativeHandle.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::db {

enum class Backend { SQLite = KOVRA_DB_SQLITE, PostgreSQL = KOVRA_DB_POSTGRESQL };

// Data type of a result column or a parameter.
enum class FieldType { Unknown, Integer, Float, DateTime, Date, Text, LongText, Blob, Boolean };

QString fieldTypeName(FieldType type);

// True for the values a numeric column yields (integers and floats, not numeric text).
bool IsNumericValue(const QVariant& value);

// A database failure; Message() is the database's own text.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

class Dialect;
class Connection;
class TDatabase;

struct Column {
    // The name as the host's database gives it (unquoted names in upper case): what
    // FieldByName, layouts and screens match.
    QString name;
    FieldType type = FieldType::Unknown;
    // The name as this backend spells it, for SQL that wraps the statement and names the
    // column again (ORDER BY, an outer WHERE); empty when it is `name` itself.
    QString nativeName;
    const QString& sqlName() const { return nativeName.isEmpty() ? name : nativeName; }
};

// One value of a fetched row as the engine's client handed it. A large list is mostly never
// looked at, so texts, dates and the server's number texts stay bytes until a field is first
// read (TQuery then keeps what it built); numbers the engine gives as numbers are kept as such.
struct Cell {
    enum class Kind : quint8 {
        Null,
        Integer,  // i
        Float,    // d
        Boolean,  // i
        Value,    // values[index] of the result
        Utf8,     // text -> QString
        Bytes,    // bytes -> QByteArray
        Utf8Date, // text -> QDate, or the text when it is not a date
        // text -> QDateTime; the text itself when it is not a date-time
        Utf8DateTimeOrText,
        // Texts of the server's typed columns (Latin-1 digits and signs).
        ServerInteger,  // -> qint64
        ServerFloat,    // -> double ("NaN" included)
        ServerDate,     // -> QDate (invalid when it is not one)
        ServerDateTime, // -> QDateTime (invalid when it is not one)
    };
    union {
        qint64 i;
        double d;
        const char* text;
        size_t index;
    };
    quint32 length = 0;
    Kind kind = Kind::Null;

    Cell() : i(0) {}
    static Cell integer(qint64 v) {
        Cell c;
        c.i = v;
        c.kind = Kind::Integer;
        return c;
    }
    static Cell real(double v) {
        Cell c;
        c.d = v;
        c.kind = Kind::Float;
        return c;
    }
    static Cell boolean(bool v) {
        Cell c;
        c.i = v ? 1 : 0;
        c.kind = Kind::Boolean;
        return c;
    }
    static Cell bytes(Kind kind, const char* text, size_t length) {
        Cell c;
        c.text = text;
        c.length = quint32(length);
        c.kind = kind;
        return c;
    }
    static Cell value(size_t index) {
        Cell c;
        c.index = index;
        c.kind = Kind::Value;
        return c;
    }
    // True for the kinds whose QVariant is built from bytes on first reading.
    bool encoded() const { return kind >= Kind::Utf8; }
};

// The QVariant an encoded cell stands for.
QVariant decodeCell(const Cell& cell);

// The cells of a result, row after row, in blocks of 64 KiB that a process-wide pool keeps
// (a few MiB at most) for the next result: a large result otherwise costs more in fresh memory
// pages from the system than in reading it.
class CellTable {
public:
    CellTable() = default;
    CellTable(CellTable&& other) noexcept;
    CellTable& operator=(CellTable&& other) noexcept;
    CellTable(const CellTable&) = delete;
    CellTable& operator=(const CellTable&) = delete;
    ~CellTable() { clear(); }

    size_t size() const { return m_size; }
    Cell& operator[](size_t i) { return m_blocks[i / kPerBlock][i % kPerBlock]; }
    const Cell& operator[](size_t i) const { return m_blocks[i / kPerBlock][i % kPerBlock]; }
    void push_back(const Cell& cell) {
        if (m_size == m_blocks.size() * kPerBlock)
            grow();
        (*this)[m_size++] = cell;
    }
    // Grows with NULL cells or drops cells from the end.
    void resize(size_t size);
    // Removes `count` cells from `first`, moving those after them down.
    void erase(size_t first, size_t count);
    void clear();

    static constexpr size_t kBlockBytes = 64 * 1024;
    static constexpr size_t kPerBlock = kBlockBytes / sizeof(Cell);
    // A block from the pool (or a new one), and back to it (or freed when the pool is full).
    static void* takeBlock();
    static void giveBlock(void* block);

private:
    void grow();
    std::vector<Cell*> m_blocks;
    size_t m_size = 0;
};

// What one statement produced: its columns (empty for statements without a result), all of
// its rows, and how many rows it changed.
struct ResultSet {
    std::vector<Column> columns;
    // Row after row, columns.size() cells each.
    CellTable cells;
    size_t rowCount = 0;
    // Values that cells of kind Value stand for.
    std::vector<QVariant> values;
    // Owns the bytes that encoded cells point into (the engine's result or a copy of it).
    std::shared_ptr<const void> storage;
    qint64 rowsAffected = 0;
};

struct BoundValue {
    QVariant value; // invalid = NULL
    FieldType type = FieldType::Unknown;
};

// SQL with its named parameters resolved: `text` carries backend placeholders, `names`
// lists each distinct parameter once in order of first appearance (the placeholder
// number is the index + 1).
struct ParsedSql {
    QString text;
    QStringList names;
    // Identifiers written in double quotes, unescaped, in order of appearance.
    QStringList quotedIdentifiers;
};

// The name a result column takes, as the host's database gives it: an unquoted name in
// upper case, a name written in double quotes in the statement exactly as written.
QString hostColumnName(const QString& name, const ParsedSql& statement);

// The connection's name in every statement of the module ("Data_Base" in the host's code,
// matched in any letter case).
inline constexpr QLatin1StringView kDataBase{"Data_Base"};

// A libpq connection string (key=value or URI) without its password, as key=value text.
// Raises EDatabaseError when the text is not a connection string.
QString conninfoWithoutPassword(const QString& conninfo);

enum class PlaceholderStyle { QuestionNumber, DollarNumber };

// Finds `:name` parameters outside quoted literals, quoted identifiers and comments.
// `::` outside those is a literal colon. Names compare case-insensitively and a repeated
// name maps to the same placeholder.
ParsedSql parseSql(const QString& sql, PlaceholderStyle style);

class TParam {
public:
    explicit TParam(QString name) : m_name(std::move(name)) {}
    const QString& Name() const { return m_name; }

    void SetAsString(const QString& v) { set(v, FieldType::Text); }
    void SetAsInteger(qint64 v) { set(v, FieldType::Integer); }
    void SetAsFloat(double v) { set(v, FieldType::Float); }
    void SetAsDateTime(const QDateTime& v) { set(v, FieldType::DateTime); }
    void SetAsDate(const QDate& v) { set(v, FieldType::Date); }
    // Infers the type from the variant (strings, integers, floats, dates, date-times).
    void SetValue(const QVariant& v);
    void Clear() { m_bound = BoundValue{}; }
    // Takes the other parameter's value and type, keeping this one's name.
    void AssignValue(const TParam& other) { m_bound = other.m_bound; }

    bool IsNull() const { return !m_bound.value.isValid() || m_bound.value.isNull(); }
    const QVariant& Value() const { return m_bound.value; }
    FieldType DataType() const { return m_bound.type; }
    const BoundValue& bound() const { return m_bound; }

private:
    void set(QVariant v, FieldType t) { m_bound = BoundValue{std::move(v), t}; }
    QString m_name;
    BoundValue m_bound;
};

class TQuery;

// A column of the current row. Reading a field of a closed or empty dataset yields NULL.
class TField {
public:
    TField(TQuery* owner, int index) : m_owner(owner), m_index(index) {}
    QString FieldName() const;
    // The column's name for SQL that refers to it (see Column::sqlName); quote it with
    // Dialect::quoteIdentifier.
    QString NativeName() const;
    FieldType DataType() const;
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    double AsFloat() const;
    qint64 AsInteger() const;
    QDateTime AsDateTime() const;
    // Changes the value in the dataset's memory only; nothing is written to the database.
    void SetValue(const QVariant& v);
    int Index() const { return m_index; }

private:
    const Cell* current() const;

    TQuery* m_owner;
    int m_index;
};

enum LocateOption { loNone = 0, loCaseInsensitive = 1, loPartialKey = 2 };

// A dataset. Open() runs the statement and keeps every row in memory, so the cursor can
// move both ways and RecordCount is exact. The same class holds purely local rows
// (CreateDataSet) for lists that exist only on screen.
class TQuery : public QObject {
    Q_OBJECT
public:
    // The database is looked up by name when the statement runs; "Data_Base" in any
    // letter case is the module's connection.
    explicit TQuery(QString databaseName = kDataBase, QObject* parent = nullptr);
    explicit TQuery(TDatabase& database, QObject* parent = nullptr);
    ~TQuery() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString& name);

    // The statement, one entry per line. Parameters are re-read whenever it changes;
    // values of parameters whose names survive the change are kept.
    QStringList SQL;

    QList<TParam*> Params();
    TParam& ParamByName(const QString& name);
    TParam* FindParam(const QString& name);
    // Distinct parameter names in order of first appearance.
    QStringList ParamNames();
    // The text sent to the database after parameter substitution.
    QString NativeSQL();

    void Open();
    void Close();
    void ExecSQL();
    bool Active() const { return m_active; }
    qint64 RowsAffected() const { return m_rowsAffected; }

    // Cursor.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    bool IsEmpty() const { return m_rowCount == 0; }
    int RecordCount() const { return int(m_rowCount); }
    int RecNo() const { return m_rowCount == 0 ? 0 : m_cursor + 1; } // 1-based, as the screens count
    void SetRecNo(int recNo);
    bool Locate(const QString& fieldName, const QVariant& value, int options = loNone);
    bool Locate(const QStringList& fieldNames, const QVariantList& values, int options = loNone);

    // Fields.
    int FieldCount() const { return int(m_columns.size()); }
    TField Field(int index);
    TField FieldByName(const QString& name);
    std::optional<TField> FindField(const QString& name);
    int FieldIndex(const QString& name) const; // -1 when absent
    const std::vector<Column>& Columns() const { return m_columns; }
    QVariant Value(int row, int column) const;
    void SetValue(int row, int column, const QVariant& value);

    // Local columns and rows. AddLocalField may be called before Open (the column is
    // appended to the statement's columns, NULL in every row) or to build a purely local
    // dataset followed by CreateDataSet().
    void AddLocalField(const QString& name, FieldType type);
    void CreateDataSet();
    void Append(const QVariantList& values = {});
    void Delete();
    void EmptyDataSet();

signals:
    void beforeOpen();
    void afterOpen();
    void afterScroll();
    void beforeClose();
    void afterClose();
    // A value or the set of rows changed without the dataset being reopened.
    void dataChanged();

private:
    friend class TField;
    TDatabase& database() const;
    void refreshParams();
    std::vector<BoundValue> boundValues(const QStringList& names);
    void moveTo(int row);
    // The stored value; an encoded one is built on first reading and kept.
    QVariant cell(size_t row, size_t column) const;
    // The row's cell once decoded: Null, Integer, Float, Boolean or Value. The typed readers
    // of TField look at it directly instead of going through a QVariant copy per value.
    const Cell& decoded(size_t row, size_t column) const;
    // Stores `value` as the row's cell of the column.
    void store(size_t row, size_t column, const QVariant& value);
    void clearRows();

    QString m_databaseName;
    TDatabase* m_database = nullptr;
    QString m_parsedFor;
    bool m_parsed = false;
    std::vector<std::unique_ptr<TParam>> m_params;

    bool m_active = false;
    std::vector<Column> m_columns;
    std::vector<Column> m_localFields;
    // Row after row, m_columns.size() cells each; mutable because reading an encoded cell
    // replaces it with what it was decoded to.
    mutable CellTable m_cells;
    size_t m_rowCount = 0;
    // What cells of kind Value stand for: decoded, set or appended values.
    mutable std::vector<QVariant> m_values;
    std::shared_ptr<const void> m_storage;
    int m_cursor = 0;
    bool m_eof = true;
    bool m_bof = true;
    qint64 m_rowsAffected = 0;
};

// The connection. One instance per named database; statements from any thread run one at
// a time on it (a statement holds the connection for its execution and fetch, never longer).
class TDatabase {
public:
    explicit TDatabase(QString databaseName = kDataBase);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Registered databases, found by name in any letter case.
    static TDatabase* find(const QString& databaseName);
    static TDatabase& byName(const QString& databaseName);

    const QString& DatabaseName() const { return m_name; }

    // Connection parameters, one name=value per line. Recognised names:
    //   DRIVER       SQLITE or POSTGRESQL (default SQLITE)
    //   SERVER NAME  SQLite: the data folder; PostgreSQL: a libpq connection string
    //   USER NAME, PASSWORD   PostgreSQL credentials (added to the connection string)
    // Other names are kept for whoever reads them (LANGUAGE, DEFAULT COMPANY, ...).
    QStringList Params;
    QString Param(const QString& name) const;

    // Runs after the layer opened the connection itself (never after AttachHandle).
    std::function<void(TDatabase&)> AfterConnect;

    void Open();
    void Close();
    bool Connected() const;

    // Adopts a connection opened by someone else. The layer never closes an adopted
    // connection; Close() and DetachHandle() only let go of it.
    void AttachHandle(const KovraDbHandle& handle);
    KovraDbHandle DetachHandle();
    // The native connection, for handing to another TDatabase (or a host).
    KovraDbHandle Handle() const;
    bool OwnsConnection() const { return m_owns; }

    Backend backend() const;
    const Dialect& dialect() const;

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs statements without parameters and without results, separated by semicolons.
    // For schema scripts; the module's statements go through TQuery.
    void ExecuteScript(const QString& script);

    // Runs one statement; used by TQuery. `sql` is the text with named parameters.
    ResultSet execute(const QString& sql,
                      const std::function<std::vector<BoundValue>(const QStringList&)>& bind,
                      QString* nativeSql = nullptr);
    PlaceholderStyle placeholderStyle() const;

    // Hooks run on every SQLite connection the layer opens itself, before its first
    // statement: the host database substitute registers its functions here. An adopted
    // connection keeps what its opener installed; installing the module's functions on it
    // would leave the host's connection pointing into code that goes away with the module.
    using SqliteInitializer = std::function<void(void* sqlite3Handle)>;
    static void addSqliteInitializer(SqliteInitializer init);
    static void initializeSqlite(void* sqlite3Handle);

private:
    void ensureConnected();
    QString m_name;
    std::unique_ptr<Connection> m_connection;
    bool m_owns = false;
    mutable std::recursive_mutex m_mutex;
};

// Rolls back on destruction unless Commit() was called. Starting it starts a transaction.
class TransactionScope {
public:
    explicit TransactionScope(TDatabase& db);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    void Commit();

private:
    TDatabase& m_db;
    bool m_done = false;
};

} // namespace platform::db
