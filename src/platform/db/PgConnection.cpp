#include "platform/db/Connection.h"

#include <libpq-fe.h>

#include <memory>
#include <utility>
#include <vector>

namespace platform::db {

namespace {

// Type OIDs of the built-in types the layer maps (pg_type.h).
enum : Oid {
    BOOLOID = 16,
    BYTEAOID = 17,
    INT8OID = 20,
    INT2OID = 21,
    INT4OID = 23,
    TEXTOID = 25,
    OIDOID = 26,
    FLOAT4OID = 700,
    FLOAT8OID = 701,
    BPCHAROID = 1042,
    VARCHAROID = 1043,
    DATEOID = 1082,
    TIMESTAMPOID = 1114,
    TIMESTAMPTZOID = 1184,
    NUMERICOID = 1700,
};

QString connectionMessage(const PGconn* conn) {
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

QString resultMessage(const PGresult* res, const PGconn* conn) {
    const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
    if (primary && *primary)
        return QString::fromUtf8(primary);
    return connectionMessage(conn);
}

struct ResultGuard {
    PGresult* res = nullptr;
    ~ResultGuard() { PQclear(res); }
};

FieldType typeOf(const PGresult* res, int column) {
    switch (PQftype(res, column)) {
    case BOOLOID:
        return FieldType::Boolean;
    case BYTEAOID:
        return FieldType::Blob;
    case INT2OID:
    case INT4OID:
    case INT8OID:
    case OIDOID:
        return FieldType::Integer;
    case FLOAT4OID:
    case FLOAT8OID:
    case NUMERICOID:
        return FieldType::Float;
    case DATEOID:
        return FieldType::Date;
    case TIMESTAMPOID:
    case TIMESTAMPTZOID:
        return FieldType::DateTime;
    case TEXTOID:
        // A TEXT column of a table is a long text; TEXT computed by an expression is not.
        return PQftable(res, column) != InvalidOid ? FieldType::LongText : FieldType::Text;
    default:
        return FieldType::Text;
    }
}

// A value as the server sent it: the result stays alive with the rows (ResultSet::storage),
// so texts and number texts are only pointed at until a field is read.
Cell cellOf(const PGresult* res, int row, int column, FieldType type, std::vector<QVariant>& values) {
    if (PQgetisnull(res, row, column))
        return {};
    const char* raw = PQgetvalue(res, row, column);
    const auto len = size_t(PQgetlength(res, row, column));
    switch (type) {
    case FieldType::Boolean:
        return Cell::boolean(raw[0] == 't');
    case FieldType::Integer:
        return Cell::bytes(Cell::Kind::ServerInteger, raw, len);
    case FieldType::Float:
        return Cell::bytes(Cell::Kind::ServerFloat, raw, len);
    case FieldType::Date:
        return Cell::bytes(Cell::Kind::ServerDate, raw, len);
    case FieldType::DateTime:
        return Cell::bytes(Cell::Kind::ServerDateTime, raw, len);
    case FieldType::Blob: {
        size_t n = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &n);
        values.emplace_back(QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(n)));
        PQfreemem(bytes);
        return Cell::value(values.size() - 1);
    }
    default:
        return Cell::bytes(Cell::Kind::Utf8, raw, len);
    }
}

void silentNotices(void*, const char*) {}

// Text travels as UTF-8; the layer's date-time texts are ISO.
void prepareSession(PGconn* conn) {
    PGresult* res = PQexec(conn, "SET client_encoding TO 'UTF8'; SET DateStyle TO 'ISO, YMD';");
    const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
    PQclear(res);
    if (!ok)
        throw EDatabaseError(connectionMessage(conn));
}

class PgConnection final : public Connection {
public:
    PgConnection(PGconn* conn, bool owns) : m_conn(conn), m_owns(owns) {}
    ~PgConnection() override { close(); }

    Backend backend() const override { return Backend::PostgreSQL; }
    void* native() const override { return m_conn; }
    void close() override {
        if (m_conn && m_owns)
            PQfinish(m_conn);
        m_conn = nullptr;
    }
    void release() override { m_conn = nullptr; }
    bool inTransaction() const override {
        if (!m_conn)
            return false;
        const auto s = PQtransactionStatus(m_conn);
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }

    void executeScript(const QString& script) override {
        retoma();
        ResultGuard g{PQexec(m_conn, script.toUtf8().constData())};
        m_estado = PQtransactionStatus(m_conn);
        check(g.res);
    }

    ResultSet execute(const QString& nativeSql, const std::vector<BoundValue>& values) override {
        retoma();
        ResultSet rs = run(nativeSql, values);
        // The session's package state (the company, ...) is set by the packages' *__set_*
        // procedures; a new connection after a lost one gets the same calls again.
        if (nativeSql.contains(QLatin1String("__set_"), Qt::CaseInsensitive)) {
            std::erase_if(m_sessao, [&](const auto& s) { return s.first == nativeSql; });
            m_sessao.emplace_back(nativeSql, values);
        }
        return rs;
    }

private:
    // A connection the server dropped (restarted, stopped and back) is made again before the
    // next statement, with the session set up as before, so a station goes on once its server
    // is back. A transaction open when it was lost is gone with it: the statement that would
    // have run outside it fails instead, and the caller's rollback finds nothing to undo.
    void retoma() {
        if (!m_conn || PQstatus(m_conn) != CONNECTION_BAD)
            return;
        const bool perdeuTransacao =
            m_estado == PQTRANS_INTRANS || m_estado == PQTRANS_INERROR || m_estado == PQTRANS_ACTIVE;
        PQreset(m_conn);
        m_estado = PQTRANS_IDLE;
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw EDatabaseError(connectionMessage(m_conn));
        prepareSession(m_conn);
        for (const auto& [sql, valores] : std::vector(m_sessao))
            run(sql, valores);
        if (perdeuTransacao)
            throw EDatabaseError(QStringLiteral("The connection to the server was lost and made again; the "
                                                "transaction in progress was rolled back"));
    }

    ResultSet run(const QString& nativeSql, const std::vector<BoundValue>& values) {
        std::vector<QByteArray> texts(values.size());
        std::vector<const char*> pointers(values.size(), nullptr);
        std::vector<Oid> types(values.size(), 0);
        std::vector<int> lengths(values.size(), 0);
        std::vector<int> formats(values.size(), 0);
        for (size_t i = 0; i < values.size(); ++i) {
            const BoundValue& b = values[i];
            switch (b.type) {
            case FieldType::Integer:
                types[i] = INT8OID;
                break;
            case FieldType::Float:
                // Keys travel as floats but the host's key columns are NUMERIC: a float8
                // parameter would turn the column into float8 for the comparison and no
                // index on it could serve the statement.
                types[i] = NUMERICOID;
                break;
            case FieldType::DateTime:
                types[i] = TIMESTAMPOID;
                break;
            case FieldType::Date:
                types[i] = DATEOID;
                break;
            case FieldType::Boolean:
                types[i] = BOOLOID;
                break;
            case FieldType::Blob:
                types[i] = BYTEAOID;
                formats[i] = 1;
                break;
            default:
                // Untyped, so the server converts it to whatever the context needs, as a
                // text bound against a number or date column is expected to be.
                types[i] = 0;
                break;
            }
            if (!b.value.isValid() || b.value.isNull())
                continue;
            switch (b.type) {
            case FieldType::Integer:
                texts[i] = QByteArray::number(b.value.toLongLong());
                break;
            case FieldType::Float:
                texts[i] =
                    QString::number(b.value.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
                break;
            case FieldType::DateTime:
                texts[i] = dateTimeToSql(b.value.toDateTime()).toLatin1();
                break;
            case FieldType::Date:
                texts[i] = b.value.toDate().toString(Qt::ISODate).toLatin1();
                break;
            case FieldType::Boolean:
                texts[i] = b.value.toBool() ? "t" : "f";
                break;
            case FieldType::Blob:
                texts[i] = b.value.toByteArray();
                break;
            default:
                texts[i] = b.value.toString().toUtf8();
                break;
            }
            pointers[i] = texts[i].constData();
            lengths[i] = int(texts[i].size());
        }
        std::shared_ptr<PGresult> res(PQexecParams(m_conn, nativeSql.toUtf8().constData(), int(values.size()),
                                                   types.data(), pointers.data(), lengths.data(),
                                                   formats.data(), 0),
                                      PQclear);
        m_estado = PQtransactionStatus(m_conn);
        check(res.get());
        ResultSet rs;
        rs.rowsAffected = QByteArray(PQcmdTuples(res.get())).toLongLong();
        if (PQresultStatus(res.get()) == PGRES_TUPLES_OK) {
            const int columns = PQnfields(res.get());
            const int rows = PQntuples(res.get());
            for (int c = 0; c < columns; ++c)
                rs.columns.push_back(Column{QString::fromUtf8(PQfname(res.get(), c)), typeOf(res.get(), c)});
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < columns; ++c)
                    rs.cells.push_back(cellOf(res.get(), r, c, rs.columns[size_t(c)].type, rs.values));
            }
            rs.rowCount = size_t(rows);
            if (rows > 0)
                rs.storage = std::move(res);
        }
        return rs;
    }

private:
    void check(PGresult* res) const {
        if (!res)
            throw EDatabaseError(connectionMessage(m_conn));
        const auto status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
            throw EDatabaseError(resultMessage(res, m_conn));
    }

    PGconn* m_conn;
    bool m_owns;
    PGTransactionStatusType m_estado = PQTRANS_IDLE; // after the last statement
    std::vector<std::pair<QString, std::vector<BoundValue>>> m_sessao;
};

} // namespace

std::unique_ptr<Connection> openPostgres(const QString& conninfo) {
    PGconn* conn = PQconnectdb(conninfo.toUtf8().constData());
    auto c = std::make_unique<PgConnection>(conn, true);
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        throw EDatabaseError(conn ? connectionMessage(conn) : QStringLiteral("Out of memory"));
    PQsetNoticeProcessor(conn, silentNotices, nullptr);
    prepareSession(conn);
    return c;
}

std::unique_ptr<Connection> adoptPostgres(void* handle) {
    if (!handle)
        throw EDatabaseError(QStringLiteral("No PostgreSQL connection was handed over"));
    return std::make_unique<PgConnection>(static_cast<PGconn*>(handle), false);
}

QString conninfoWithoutPassword(const QString& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        const QString reason = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("Out of memory");
        PQfreemem(error);
        throw EDatabaseError(reason);
    }
    QStringList parts;
    for (const PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val || qstrcmp(o->keyword, "password") == 0)
            continue;
        parts << QString::fromUtf8(o->keyword) + u'=' + quoteConninfoValue(QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return parts.join(u' ');
}

} // namespace platform::db
