#pragma once

// Everything that differs between the backends, in one place. The module's other SQL is
// portable: ANSI joins, COALESCE, CASE, ||, TRIM, UPPER, SUBSTR, ROUND, CAST.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace platform::db {

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Backend backend() const = 0;

    // A full statement returning one row with column `alias`: the next value of the
    // sequence whose name is bound to parameter `:sequence_name` (schema.name).
    virtual QString nextSequenceValue(const QString& alias) const = 0;
    // An expression: the server's clock as a local date-time.
    virtual QString serverClock() const = 0;
    // An expression: the user of the session.
    virtual QString currentUser() const = 0;
    // An aggregate expression joining `expression` with `separator` (an SQL literal or parameter).
    virtual QString stringAggregate(const QString& expression, const QString& separator) const = 0;
    // The name under which a host routine (SCHEMA.PACKAGE.ROUTINE or SCHEMA.ROUTINE) can be
    // called in a select list: "SELECT <name>(:a, :b)". Refuses anything but identifiers.
    virtual QString routineName(const QString& qualifiedName) const = 0;
    // The statement that enables a database role for the session, or empty text where the
    // backend has no roles to enable (SQLite). Refuses anything but an identifier.
    virtual QString enableRole(const QString& role) const = 0;

    // A statement that calls host procedure `qualifiedName` with the parameters named.
    QString callProcedure(const QString& qualifiedName, const QStringList& parameterNames) const;
    // An expression calling host function `qualifiedName` with the parameters named.
    QString callFunction(const QString& qualifiedName, const QStringList& parameterNames) const;

    static const Dialect& forBackend(Backend backend);

    // Quoting, the same on every backend (ANSI): an identifier in double quotes and a text
    // literal in single quotes, each with its quote doubled inside. A name read from a
    // result (Column::sqlName, TField::NativeName) quoted this way names that column again.
    static QString quoteIdentifier(const QString& name);
    static QString quoteLiteral(const QString& text);
};

// True for NAME, SCHEMA.NAME or SCHEMA.PACKAGE.NAME made of letters, digits, _, $ and #.
bool isQualifiedIdentifier(const QString& text);

} // namespace platform::db
