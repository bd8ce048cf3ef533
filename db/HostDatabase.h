#pragma once

// The host database substitute: creating a database from the one schema source, the host
// routines on SQLite connections, and the demo plant data.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace kovra::hostdb {

// The host's schemas, each an attached file on SQLite and a schema on PostgreSQL.
QStringList schemaNames();
// "kovra,kovra_pcp,..." for the SCHEMAS connection parameter.
QString schemasParam();

// Creates the tables, indexes, sequences and host routines on an open, empty database.
// On SQLite the schema files are created beside main.db and attached to the connection.
void loadSchema(platform::db::TDatabase& db);

// Creates (the folder must not hold a database yet) and loads a SQLite data folder.
void createSqliteDatabase(const QString& folder);
// Creates database `databaseName` on the server of `serverConninfo` and loads it.
// The name must be a plain identifier.
void createPostgresDatabase(const QString& serverConninfo, const QString& databaseName);

// Connection parameters for a data folder or a PostgreSQL database.
QStringList sqliteParams(const QString& folder);
QStringList postgresParams(const QString& serverConninfo, const QString& databaseName);

// The demo plant: companies, lines, products, orders open today, the station row of
// `terminal`, label layouts, slaughter records. Dates are relative to `today`.
void loadDemoData(platform::db::TDatabase& db, const QString& terminal,
                  const QDate& today = QDate::currentDate());

// Registers the host routines on one SQLite connection (a sqlite3*).
void installSqliteFunctions(void* sqlite3Handle);
// Hooks installSqliteFunctions into every SQLite connection the database layer opens.
// Safe to call more than once.
void registerSqliteFunctions();

// The user a SQLite session works as: the operating-system user, upper case.
QString sqliteSessionUser();

// The translation of a database error text into a sentence for the user; the text itself
// when no known pattern matches. SQLite's kovra__pkg_erro__mensagem_pkg uses it.
QString translateErrorMessage(const QString& message);

} // namespace kovra::hostdb
