#pragma once

// Date and time texts with the format letters the screens use (d, dd, ddd, dddd, ddddd,
// dddddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz, t, tt, c, am/pm, a/p,
// ampm, "/" and ":" for the separators of the settings, quoted literals), and the day
// numbers the host database and the screens exchange: days since 30 December 1899 with
// the time of day as the fraction.

#include "platform/text/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform::text {

QString FormatDateTime(const QString& format, const QDateTime& value);
QString FormatDateTime(const QString& format, const QDateTime& value, const FormatSettings& settings);

QString DateToStr(const QDate& date);             // short date format
QString TimeToStr(const QTime& time);             // long time format
QString DateTimeToStr(const QDateTime& dateTime); // date, and the time when it is not midnight

// Reads a date written in the short date format's order of day, month and year, separated
// by the date separator; a missing year is the current one, two-digit years fall in the
// century window.
bool TryStrToDate(const QString& text, QDate& date);
QDate StrToDate(const QString& text); // throws EConvertError "'<text>' is not a valid date"

// Day numbers. A null QDateTime converts to 0 (30/12/1899 00:00).
double DateTimeToDayNumber(const QDateTime& dateTime);
double DateToDayNumber(const QDate& date);
QDateTime DayNumberToDateTime(double dayNumber);

} // namespace platform::text
