/*
 * Builds the SQL fragments on which SQLite and PostgreSQL differ; it returns text and runs
 * nothing. Callers get one of two stateless dialects from `forBackend`, and the shared call
 * builders ask that dialect for the routine's spelling. Routine and role names go through an
 * identifier check because they are spliced into the statement, while sequence names travel as a
 * bound parameter. Expressions and separators are inserted as given.
 */
#include "platform/db/Dialect.h"

#include <QRegularExpression>

namespace platform::db {

bool isQualifiedIdentifier(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$#]*(\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$)"));
    return re.match(text).hasMatch();
}

namespace {

// Names `a` and `b` give `name(:a, :b)`, an empty list `name()`. The colons stay for parseSql to
// turn into placeholders.
QString call(const Dialect& d, const QString& name, const QStringList& parameterNames) {
    QStringList args;
    for (const QString& p : parameterNames)
        args.append(u':' + p);
    return d.routineName(name) + u'(' + args.join(QStringLiteral(", ")) + u')';
}

void requireIdentifier(const QString& name) {
    if (!isQualifiedIdentifier(name))
        throw EDatabaseError(QStringLiteral("Invalid routine name: %1").arg(name));
}

class SqliteDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::SQLite; }
    // Provided on each connection by the host database substitute: SQLite has no sequences.
    QString nextSequenceValue(const QString& alias) const override {
        return QStringLiteral("SELECT kovra_nextval(:sequence_name) AS %1").arg(quoteIdentifier(alias));
    }
    QString serverClock() const override {
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')");
    }
    QString currentUser() const override { return QStringLiteral("kovra_user()"); }
    QString stringAggregate(const QString& expression, const QString& separator) const override {
        // The two-argument `arg` substitutes both in one pass, so a `%2` inside the expression
        // survives; chained calls would replace it.
        return QStringLiteral("group_concat(%1, %2)").arg(expression, separator);
    }
    // Functions cannot be qualified in SQLite: SCHEMA.PACKAGE.NAME becomes schema__package__name.
    QString routineName(const QString& qualifiedName) const override {
        requireIdentifier(qualifiedName);
        // `APP.PKG.RUN` gives `app__pkg__run`; a function must be registered under that spelling
        // to be found.
        return qualifiedName.toLower().replace(u'.', QStringLiteral("__"));
    }
    QString enableRole(const QString& role) const override {
        // A malformed name raises here too, although there is no statement to return.
        requireIdentifier(role);
        return {};
    }
};

class PostgresDialect final : public Dialect {
public:
    Backend backend() const override { return Backend::PostgreSQL; }
    QString nextSequenceValue(const QString& alias) const override {
        return QStringLiteral("SELECT nextval(CAST(:sequence_name AS regclass)) AS %1")
            .arg(quoteIdentifier(alias));
    }
    // PostgreSQL fixes this at the start of the transaction, so repeated reads within one return
    // the same time.
    QString serverClock() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString currentUser() const override { return QStringLiteral("UPPER(CAST(CURRENT_USER AS VARCHAR))"); }
    QString stringAggregate(const QString& expression, const QString& separator) const override {
        // string_agg takes no numbers, hence the cast; group_concat converts them itself.
        return QStringLiteral("string_agg(CAST(%1 AS VARCHAR), %2)").arg(expression, separator);
    }
    // Packages become part of the function name: SCHEMA.PACKAGE.NAME is schema.package__name.
    QString routineName(const QString& qualifiedName) const override {
        requireIdentifier(qualifiedName);
        QStringList parts = qualifiedName.toLower().split(u'.');
        if (parts.size() == 3)
            return parts[0] + u'.' + parts[1] + QStringLiteral("__") + parts[2];
        return parts.join(u'.');
    }
    // A role of the server is granted to the login; enabling it needs no password.
    QString enableRole(const QString& role) const override {
        // Checked separately because requireIdentifier accepts up to three dotted parts.
        if (role.contains(u'.'))
            throw EDatabaseError(QStringLiteral("Invalid role name: %1").arg(role));
        requireIdentifier(role);
        // Quoting makes the name case-sensitive, and PostgreSQL stores names created unquoted in
        // lower case.
        return QStringLiteral("SET ROLE ") + quoteIdentifier(role.toLower());
    }
};

} // namespace

QString Dialect::callProcedure(const QString& qualifiedName, const QStringList& parameterNames) const {
    // SELECT can only call functions, so on PostgreSQL the routine must be one, not a CREATE
    // PROCEDURE object.
    return QStringLiteral("SELECT ") + call(*this, qualifiedName, parameterNames);
}

QString Dialect::callFunction(const QString& qualifiedName, const QStringList& parameterNames) const {
    return call(*this, qualifiedName, parameterNames);
}

QString Dialect::quoteIdentifier(const QString& name) {
    // Works on a copy, as replace edits in place: `a"b` becomes `"a""b"`.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString Dialect::quoteLiteral(const QString& text) {
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

const Dialect& Dialect::forBackend(Backend backend) {
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    // The cast gives both branches a common type.
    return backend == Backend::PostgreSQL ? static_cast<const Dialect&>(postgres) : sqlite;
}

} // namespace platform::db
