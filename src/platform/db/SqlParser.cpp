/*
 * Rewrites a statement's :name placeholders into the numbered form a database engine takes, and
 * settles how result columns are named. parseSql walks the text once, passes quoted runs and
 * comments through untouched, and gathers the placeholder names and the double-quoted identifiers
 * in its result. hostColumnName needs that same result to tell which column names keep their case.
 */
#include "platform/db/Database.h"

#include "platform/core/AsciiUpper.h"

namespace platform::db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Copies a quoted run (the opening quote at `i`) and returns the index after it. A doubled
// quote inside is an escaped quote; an unterminated run extends to the end of the text.
qsizetype copyQuoted(const QString& sql, qsizetype i, QString& out) {
    const QChar quote = sql[i];
    qsizetype j = i + 1;
    while (j < sql.size()) {
        if (sql[j] == quote) {
            if (j + 1 < sql.size() && sql[j + 1] == quote) {
                j += 2;
                continue;
            }
            ++j;
            break;
        }
        ++j;
    }
    out += QStringView(sql).mid(i, j - i);
    return j;
}

} // namespace

// Names match without regard to case and the first spelling is kept: in the question-mark style "A
// = :id OR B = :ID" becomes "A = ?1 OR B = ?1", and names holds just "id".
ParsedSql parseSql(const QString& sql, PlaceholderStyle style) {
    ParsedSql result;
    QString& out = result.text;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype start = out.size();
            i = copyQuoted(sql, i, out);
            if (c == u'"') {
                // Drops the opening quote, then the closing one, then undoubles the rest: "My
                // ""Col""" is recorded as My "Col".
                QString identifier = out.mid(start + 1);
                if (identifier.endsWith(u'"'))
                    identifier.chop(1);
                result.quotedIdentifiers.append(
                    identifier.replace(QStringLiteral("\"\""), QStringLiteral("\"")));
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline stays out of the run; the next pass copies it as a plain character.
            qsizetype end = sql.indexOf(u'\n', i);
            end = end < 0 ? n : end;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // A doubled colon stands for a single one and starts no placeholder.
            out += u':';
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            qsizetype index = -1;
            for (qsizetype k = 0; k < result.names.size(); ++k) {
                if (result.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            if (index < 0) {
                result.names.append(name);
                index = result.names.size() - 1;
            }
            out += style == PlaceholderStyle::DollarNumber ? u'$' : u'?';
            out += QString::number(index + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return result;
}

// If the statement quotes "Total", the name Total comes back as it is, while total becomes TOTAL.
QString hostColumnName(const QString& name, const ParsedSql& statement) {
    if (statement.quotedIdentifiers.contains(name, Qt::CaseSensitive))
        return name;
    return platform::UpperAscii(name);
}

} // namespace platform::db
