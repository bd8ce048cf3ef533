#pragma once

// Backend connections behind TDatabase. Not part of the layer's public surface.

#include "platform/db/Database.h"

#include <memory>

namespace platform::db {

class Connection {
public:
    virtual ~Connection() = default;
    virtual Backend backend() const = 0;
    virtual void* native() const = 0;
    // Closes the native connection when this object opened it; an adopted one stays open.
    virtual void close() = 0;
    // Lets go of the native connection without closing it.
    virtual void release() = 0;
    virtual ResultSet execute(const QString& nativeSql, const std::vector<BoundValue>& values) = 0;
    virtual void executeScript(const QString& script) = 0;
    virtual bool inTransaction() const = 0;
};

// `folder` holds main.db and one file per schema, attached under its base name.
std::unique_ptr<Connection> openSqlite(const QString& folder, const QStringList& schemas);
std::unique_ptr<Connection> adoptSqlite(void* handle);
std::unique_ptr<Connection> openPostgres(const QString& conninfo);
std::unique_ptr<Connection> adoptPostgres(void* handle);

// A value of a libpq connection string, quoted.
QString quoteConninfoValue(const QString& value);

// Date-time texts as both backends store and return them.
QString dateTimeToSql(const QDateTime& value);
QDateTime dateTimeFromSql(const QString& text);
QDate dateFromSql(const QString& text);

} // namespace platform::db
