/*
 * Gives a test a database of its own, either SQLite in a temporary folder or a newly created
 * PostgreSQL database, as the environment chooses. The constructor works out the connection
 * parameters and leaves the database open; the destructor closes it before dropping what was
 * created on the server. Two helper functions run a single statement on an open database, with
 * values bound by position.
 */
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QUuid>

#include <stdexcept>

namespace testsupport {

using platform::db::Backend;
using platform::db::TDatabase;

// An unset variable means SQLite, and case does not matter. Any other name throws, so a misspelt
// one cannot quietly test the wrong backend.
Backend TestDatabase::backendFromEnvironment() {
    const QString name = qEnvironmentVariable("KOVRA_TEST_BACKEND", QStringLiteral("sqlite")).toLower();
    if (name == u"postgresql" || name == u"postgres")
        return Backend::PostgreSQL;
    if (name != u"sqlite")
        throw std::runtime_error("KOVRA_TEST_BACKEND must be sqlite or postgresql");
    return Backend::SQLite;
}

QString TestDatabase::backendName() const {
    return m_backend == Backend::PostgreSQL ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

TestDatabase::TestDatabase(const QString& databaseName) : m_backend(backendFromEnvironment()) {
    if (m_backend == Backend::SQLite) {
        if (!m_dir.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        m_params = {QStringLiteral("DRIVER=SQLITE"), QStringLiteral("SERVER NAME=") + m_dir.path()};
    } else {
        m_adminConninfo = qEnvironmentVariable("KOVRA_TEST_PG");
        if (m_adminConninfo.isEmpty())
            throw std::runtime_error("KOVRA_TEST_PG (a libpq connection string) is not set");
        // Sixteen hex digits of a random UUID keep parallel runs apart, and the name needs no
        // quoting in SQL.
        m_pgDatabase = QStringLiteral("kovra_t_%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(16));
        // The new database cannot create itself, so a second connection does it; it is gone at the
        // end of this block, before m_db opens.
        TDatabase admin(QStringLiteral("TEST_ADMIN"));
        admin.Params = {QStringLiteral("DRIVER=POSTGRESQL"),
                        QStringLiteral("SERVER NAME=") + m_adminConninfo};
        admin.ExecuteScript(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
        // In a keyword=value string libpq takes the last dbname, so this one overrides any in the
        // administrator's string.
        m_params = {QStringLiteral("DRIVER=POSTGRESQL"),
                    QStringLiteral("SERVER NAME=%1 dbname=%2").arg(m_adminConninfo, m_pgDatabase)};
    }
    m_db = std::make_unique<TDatabase>(databaseName);
    m_db->Params = m_params;
    m_db->Open();
}

TestDatabase::~TestDatabase() {
    // Closed first, so that the test's own connection does not stand in the way of the drop.
    m_db.reset();
    if (m_backend == Backend::PostgreSQL && !m_pgDatabase.isEmpty()) {
        try {
            TDatabase admin(QStringLiteral("TEST_ADMIN"));
            admin.Params = {QStringLiteral("DRIVER=POSTGRESQL"),
                            QStringLiteral("SERVER NAME=") + m_adminConninfo};
            // FORCE ends sessions still connected, which would otherwise make the drop fail.
            // Exceptions stop here because one leaving a destructor would end the program.
            admin.ExecuteScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (...) {
        }
    }
}

namespace {

// Pairs the i-th name with the i-th value and stops at the shorter list, so surplus names stay
// unset and surplus values are ignored.
void bind(platform::db::TQuery& q, const QVariantList& values) {
    const QStringList names = q.ParamNames();
    for (int i = 0; i < names.size() && i < values.size(); ++i)
        q.ParamByName(names[i]).SetValue(values[i]);
}

} // namespace

void exec(TDatabase& db, const QString& sql, const QVariantList& values) {
    platform::db::TQuery q(db);
    q.SQL = {sql};
    bind(q, values);
    q.ExecSQL();
}

QVariant scalar(TDatabase& db, const QString& sql, const QVariantList& values) {
    platform::db::TQuery q(db);
    q.SQL = {sql};
    bind(q, values);
    q.Open();
    // No row gives an invalid QVariant; otherwise the first column of the first row is returned.
    return q.IsEmpty() ? QVariant() : q.Field(0).Value();
}

} // namespace testsupport
