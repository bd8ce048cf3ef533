#pragma once

// A fresh, empty database for one test suite on the backend named by KOVRA_TEST_BACKEND
// ("sqlite", the default, or "postgresql"). SQLite lives in a temporary data folder;
// PostgreSQL gets a database of its own on the server named by KOVRA_TEST_PG, dropped
// again when the fixture goes away.

#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class TestDatabase {
public:
    explicit TestDatabase(const QString& databaseName = QStringLiteral("Data_Base"));
    ~TestDatabase();

    platform::db::TDatabase& db() { return *m_db; }
    platform::db::Backend backend() const { return m_backend; }
    QString backendName() const;
    // Parameters that open another connection to the same database.
    QStringList connectionParams() const { return m_params; }

    static platform::db::Backend backendFromEnvironment();

private:
    platform::db::Backend m_backend;
    QTemporaryDir m_dir;
    QString m_adminConninfo;
    QString m_pgDatabase;
    QStringList m_params;
    std::unique_ptr<platform::db::TDatabase> m_db;
};

// One statement on `db`; `values` bind the statement's parameters in the order they first
// appear (a parameter left over is NULL).
void exec(platform::db::TDatabase& db, const QString& sql, const QVariantList& values = {});
// The first column of the first row, or an invalid value when there is no row.
QVariant scalar(platform::db::TDatabase& db, const QString& sql, const QVariantList& values = {});

} // namespace testsupport
