#pragma once

// Oracle's TO_CHAR and RPAD for the SQLite connections, so that the label SQL a layout
// composes gives the same text on every backend.

#include <QDateTime>
#include <QString>

#include <optional>

namespace kovra::hostdb {

// TO_CHAR(number, mask): digits 9 and 0, D and G (the given decimal and group characters),
// "." and "," as written, and the FM prefix. Nullopt when the mask holds anything else.
std::optional<QString> oracleNumberToChar(double value, const QString& mask, QChar decimal = u'.',
                                          QChar group = u',');
// TO_CHAR(date, mask): YYYY YYY YY Y MM MON MONTH DD DDD DY DAY HH HH12 HH24 MI SS AM PM, FM
// and "quoted text"; any other character is copied. An invalid date-time gives an empty text.
QString oracleDateToChar(const QDateTime& value, const QString& mask);
// The two characters of an NLS_NUMERIC_CHARACTERS='dg' setting; nullopt when absent.
std::optional<std::pair<QChar, QChar>> nlsNumericCharacters(const QString& nls);

} // namespace kovra::hostdb
