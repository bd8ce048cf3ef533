/*
 * Runs SQL for TDatabase objects over a connection that is either opened from the Params lines or
 * adopted from a native handle. A statement connects on demand, is parsed into the backend's
 * placeholder style, gets its values from the caller's bind function, and has its result columns
 * renamed to the host's spelling. Each database also enters a shared registry, where it can be
 * found by name. Methods holding m_mutex call others that lock it again, so that mutex must stay
 * recursive. TransactionScope ties a transaction to a block and rolls back unless Commit()
 * succeeded.
 */
#include "platform/db/Database.h"

#include <utility>

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include <QHash>
#include <QRegularExpression>

namespace platform::db {

QString fieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("integer");
    case FieldType::Float:
        return QStringLiteral("float");
    case FieldType::DateTime:
        return QStringLiteral("date-time");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Text:
        return QStringLiteral("text");
    case FieldType::LongText:
        return QStringLiteral("long text");
    case FieldType::Blob:
        return QStringLiteral("blob");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString dateTimeToSql(const QDateTime& value) {
    // Texts carry no zone, so a value in another time spec is converted to local time first. The
    // fraction is written when the milliseconds are not zero: 10:42:05.120 keeps ".120", while
    // 10:42:05.000 ends at the seconds.
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    return local.time().msec() ? local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                               : local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

namespace {

// The common shape, "yyyy-MM-dd HH:mm:ss" with optional fraction, read without a regular
// expression: large lists carry one date-time a row.
bool digitsAt(QStringView s, qsizetype at, qsizetype count, int& value) {
    // The caller must have checked that the whole range lies inside the text; there is no bounds
    // check here.
    value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// An invalid result means "not this shape", not "bad date": dateTimeFromSql() then tries its full
// pattern. Texts with a zone offset fall through that way.
QDateTime fastDateTime(QStringView s) {
    int y, mo, d, h, mi, se, frac = 0;
    if (s.size() < 19 || s[4] != u'-' || s[7] != u'-' || (s[10] != u' ' && s[10] != u'T') || s[13] != u':' ||
        s[16] != u':')
        return {};
    if (!digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, mo) || !digitsAt(s, 8, 2, d) || !digitsAt(s, 11, 2, h) ||
        !digitsAt(s, 14, 2, mi) || !digitsAt(s, 17, 2, se))
        return {};
    if (s.size() > 19) {
        if (s[19] != u'.')
            return {};
        const qsizetype digits = s.size() - 20;
        if (digits < 1 || digits > 9 || !digitsAt(s, 20, std::min<qsizetype>(digits, 3), frac))
            return {};
        // Scales a short fraction to milliseconds: ".5" reads as 5 and becomes 50, then 500. From
        // ".123456" the first three digits give 123, and the rest are checked to be digits but
        // dropped without rounding.
        for (qsizetype i = digits; i < 3; ++i)
            frac *= 10;
        int ignored;
        if (digits > 3 && !digitsAt(s, 23, digits - 3, ignored))
            return {};
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, se, frac);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

QDateTime dateTimeFromSql(const QString& text) {
    if (QDateTime fast = fastDateTime(text); fast.isValid())
        return fast;
    // Also accepts a bare date, a time without seconds, and a trailing Z or offset. Missing time
    // parts are captured as empty text, which converts to 0, so a bare date means midnight.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*(?:([+-])(\d{2})(?::?(\d{2}))?|Z)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    int msec = 0;
    if (m.capturedLength(7))
        msec = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec);
    if (!date.isValid() || !time.isValid())
        return {};
    if (m.capturedLength(8)) {
        // The sign applies to hours and minutes together: "-03:30" gives -(10800 + 1800) = -12600
        // seconds. The result is converted to local time, like a text ending in Z; a text without
        // a zone is taken as local already.
        const int seconds =
            (m.captured(9).toInt() * 3600 + m.captured(10).toInt() * 60) * (m.captured(8) == u"-" ? -1 : 1);
        return QDateTime(date, time, Qt::OffsetFromUTC, seconds).toLocalTime();
    }
    if (text.trimmed().endsWith(u'Z'))
        return QDateTime(date, time, Qt::UTC).toLocalTime();
    return QDateTime(date, time);
}

QDate dateFromSql(const QString& text) {
    // The first ten characters are the date part, so a full date-time text works too. Text that
    // does not parse gives an invalid date.
    return QDate::fromString(text.trimmed().left(10), Qt::ISODate);
}

void TParam::SetValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        // A null clears the value but keeps the type the parameter already had.
        m_bound = BoundValue{QVariant(), m_bound.type};
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::UChar:
    case QMetaType::SChar:
        set(QVariant(v.toLongLong()), FieldType::Integer);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        set(QVariant(v.toDouble()), FieldType::Float);
        break;
    case QMetaType::Bool:
        set(v, FieldType::Boolean);
        break;
    case QMetaType::QDateTime:
        set(v, FieldType::DateTime);
        break;
    case QMetaType::QDate:
        set(v, FieldType::Date);
        break;
    case QMetaType::QByteArray:
        set(v, FieldType::Blob);
        break;
    // Kinds not listed above are bound as the text QVariant makes of them.
    default:
        set(QVariant(v.toString()), FieldType::Text);
        break;
    }
}

// ---- registry of named databases -------------------------------------------------------

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<TDatabase*> databases;
};

Registry& registry() {
    // Built on first use, so a TDatabase that is itself a global can register whatever the
    // initialisation order. The registry is complete before that object's constructor ends and
    // therefore outlives it at exit.
    static Registry r;
    return r;
}

struct SqliteInitializers {
    std::mutex mutex;
    std::vector<TDatabase::SqliteInitializer> list;
};

SqliteInitializers& sqliteInitializers() {
    static SqliteInitializers s;
    return s;
}

} // namespace

QString quoteConninfoValue(const QString& value) {
    QString v = value;
    // Backslashes are doubled first; in the other order the backslash added before a quote would
    // be doubled as well. The value it's becomes 'it\'s'.
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

TDatabase::TDatabase(QString databaseName) : m_name(std::move(databaseName)) {
    std::lock_guard lock(registry().mutex);
    // The registry stores the bare address, so the object must stay where it was constructed until
    // its destructor removes the entry.
    registry().databases.push_back(this);
}

TDatabase::~TDatabase() {
    {
        // The entry goes before the connection is closed, so a search cannot return an object
        // already being torn down.
        std::lock_guard lock(registry().mutex);
        auto& list = registry().databases;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // An exception leaving a destructor would end the process, so a failed close is swallowed.
    try {
        Close();
    } catch (...) {
    }
}

TDatabase* TDatabase::find(const QString& databaseName) {
    std::lock_guard lock(registry().mutex);
    const auto& list = registry().databases;
    // Searches from the newest entry, so of two databases with the same name the one created last
    // is found. The caller does not own the result.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->m_name.compare(databaseName, Qt::CaseInsensitive) == 0)
            return *it;
    }
    return nullptr;
}

TDatabase& TDatabase::byName(const QString& databaseName) {
    if (TDatabase* db = find(databaseName))
        return *db;
    throw EDatabaseError(QStringLiteral("Database %1 not found").arg(databaseName));
}

QString TDatabase::Param(const QString& name) const {
    for (const QString& line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        // The value is everything after the first "=", untrimmed: "PASSWORD=a=b" yields "a=b". The
        // first matching line wins, and a missing name gives the same empty text as an empty
        // value.
        if (eq > 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

void TDatabase::Open() {
    std::lock_guard lock(m_mutex);
    if (m_connection)
        return;
    // No driver means SQLite. SERVER NAME is the database folder for SQLite and the start of the
    // connection string for PostgreSQL.
    const QString driver = Param(QStringLiteral("DRIVER")).trimmed().toUpper();
    const QString server = Param(QStringLiteral("SERVER NAME")).trimmed();
    if (driver.isEmpty() || driver == u"SQLITE") {
        const QStringList schemas =
            Param(QStringLiteral("SCHEMAS"))
                .split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
        m_connection = openSqlite(server, schemas);
    } else if (driver == u"POSTGRESQL" || driver == u"POSTGRES") {
        QString conninfo = server;
        const QString user = Param(QStringLiteral("USER NAME")).trimmed();
        if (!user.isEmpty())
            conninfo += QStringLiteral(" user=") + quoteConninfoValue(user);
        // Unlike the other parameters the password is not trimmed, since spaces can be part of it.
        const QString password = Param(QStringLiteral("PASSWORD"));
        if (!password.isEmpty())
            conninfo += QStringLiteral(" password=") + quoteConninfoValue(password);
        m_connection = openPostgres(conninfo);
    } else {
        throw EDatabaseError(QStringLiteral("Unknown database driver: %1").arg(driver));
    }
    m_owns = true;
    if (AfterConnect) {
        try {
            // The hook runs with the connection in place and m_mutex held, so it can already use
            // this database. If it throws, the connection is closed, so the next Open() starts
            // afresh instead of finding a half-prepared one.
            AfterConnect(*this);
        } catch (...) {
            Close();
            throw;
        }
    }
}

void TDatabase::Close() {
    std::lock_guard lock(m_mutex);
    if (m_connection)
        m_connection->close();
    m_connection.reset();
    m_owns = false;
}

bool TDatabase::Connected() const {
    std::lock_guard lock(m_mutex);
    return m_connection != nullptr;
}

void TDatabase::AttachHandle(const KovraDbHandle& handle) {
    std::lock_guard lock(m_mutex);
    // The old connection is closed before the handle's kind is examined, so an unknown kind throws
    // and leaves the database disconnected.
    Close();
    switch (handle.backend) {
    case KOVRA_DB_SQLITE:
        m_connection = adoptSqlite(handle.native);
        break;
    case KOVRA_DB_POSTGRESQL:
        m_connection = adoptPostgres(handle.native);
        break;
    default:
        throw EDatabaseError(QStringLiteral("Unknown database handle kind %1").arg(handle.backend));
    }
    m_owns = false;
}

KovraDbHandle TDatabase::DetachHandle() {
    std::lock_guard lock(m_mutex);
    // The handle must be read before the connection object is dropped. The native connection stays
    // open and passes to the caller; with nothing connected the result is {0, nullptr}.
    KovraDbHandle h = Handle();
    if (m_connection)
        m_connection->release();
    m_connection.reset();
    m_owns = false;
    return h;
}

KovraDbHandle TDatabase::Handle() const {
    std::lock_guard lock(m_mutex);
    if (!m_connection)
        return KovraDbHandle{0, nullptr};
    return KovraDbHandle{int32_t(m_connection->backend()), m_connection->native()};
}

void TDatabase::ensureConnected() {
    // Reads m_connection without locking, so the caller must already hold m_mutex.
    if (!m_connection)
        Open();
}

Backend TDatabase::backend() const {
    std::lock_guard lock(m_mutex);
    if (m_connection)
        return m_connection->backend();
    // Without a connection the answer comes from the DRIVER parameter, so dialect and placeholders
    // can be chosen before connecting. Names that do not start with POSTGRES count as SQLite here,
    // although Open() rejects unknown ones.
    const QString driver = Param(QStringLiteral("DRIVER")).trimmed().toUpper();
    return driver.startsWith(u"POSTGRES") ? Backend::PostgreSQL : Backend::SQLite;
}

const Dialect& TDatabase::dialect() const {
    return Dialect::forBackend(backend());
}

PlaceholderStyle TDatabase::placeholderStyle() const {
    return backend() == Backend::PostgreSQL ? PlaceholderStyle::DollarNumber
                                            : PlaceholderStyle::QuestionNumber;
}

void TDatabase::StartTransaction() {
    std::lock_guard lock(m_mutex);
    ensureConnected();
    if (m_connection->inTransaction())
        throw EDatabaseError(QStringLiteral("A transaction is already active on %1").arg(m_name));
    // In SQLite, IMMEDIATE takes the write lock at once, so a conflict with another writer shows
    // up here and not at the first write inside the transaction.
    m_connection->executeScript(m_connection->backend() == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                                           : QStringLiteral("BEGIN"));
}

void TDatabase::Commit() {
    std::lock_guard lock(m_mutex);
    if (!m_connection || !m_connection->inTransaction())
        throw EDatabaseError(QStringLiteral("No transaction is active on %1").arg(m_name));
    m_connection->executeScript(QStringLiteral("COMMIT"));
}

void TDatabase::Rollback() {
    std::lock_guard lock(m_mutex);
    // Commit() throws when no transaction is active, but this returns quietly, so cleanup code can
    // call it without checking first.
    if (!m_connection || !m_connection->inTransaction())
        return;
    m_connection->executeScript(QStringLiteral("ROLLBACK"));
}

bool TDatabase::InTransaction() const {
    std::lock_guard lock(m_mutex);
    return m_connection && m_connection->inTransaction();
}

void TDatabase::ExecuteScript(const QString& script) {
    std::lock_guard lock(m_mutex);
    ensureConnected();
    m_connection->executeScript(script);
}

ResultSet TDatabase::execute(const QString& sql,
                             const std::function<std::vector<BoundValue>(const QStringList&)>& bind,
                             QString* nativeSql) {
    std::lock_guard lock(m_mutex);
    ensureConnected();
    const ParsedSql parsed = parseSql(sql, placeholderStyle());
    // Filled in before the statement runs, so the caller has the text even when execution throws.
    if (nativeSql)
        *nativeSql = parsed.text;
    // bind receives the parameter names the parser found and returns the values for them. It runs
    // while m_mutex is held.
    ResultSet rs = m_connection->execute(parsed.text, bind(parsed.names));
    // Screens and label layouts name result columns as the host's database returns them;
    // each backend folds unquoted names its own way (PostgreSQL down, SQLite not at all).
    for (Column& column : rs.columns) {
        QString host = hostColumnName(column.name, parsed);
        // The host's spelling becomes the name and the backend's own moves to nativeName, which is
        // left untouched when both agree.
        if (host != column.name)
            column.nativeName = std::exchange(column.name, std::move(host));
    }
    return rs;
}

void TDatabase::addSqliteInitializer(SqliteInitializer init) {
    std::lock_guard lock(sqliteInitializers().mutex);
    sqliteInitializers().list.push_back(std::move(init));
}

void TDatabase::initializeSqlite(void* sqlite3Handle) {
    std::vector<SqliteInitializer> copy;
    {
        std::lock_guard lock(sqliteInitializers().mutex);
        // The initializers run from a copy, outside the lock, so one of them may register another
        // without deadlocking on this non-recursive mutex.
        copy = sqliteInitializers().list;
    }
    for (const auto& init : copy)
        init(sqlite3Handle);
}

// ---- transaction scope -------------------------------------------------------------------

TransactionScope::TransactionScope(TDatabase& db) : m_db(db) {
    // If this throws, the scope was never constructed and its destructor does not run, so a
    // transaction that was already active is not rolled back by it.
    m_db.StartTransaction();
}

TransactionScope::~TransactionScope() {
    if (m_done)
        return;
    try {
        m_db.Rollback();
    } catch (...) {
        // The connection is gone; the server has rolled back with it.
    }
}

void TransactionScope::Commit() {
    m_db.Commit();
    // Set after COMMIT has succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace platform::db
