#include "platform/text/FormatDateTime.h"

#include "platform/text/FormatFloat.h"

#include <QCoreApplication>

#include <cmath>

namespace platform::text {

namespace {

// Day 0 of the day numbers; TimeToStr also uses it as a filler date.
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMSecsPerDay = 86400000;

// Pads on the left only; a number already wider than width is kept whole.
QString pad(int v, int width) {
    return QString::number(v).rightJustified(width, u'0');
}

// Holds references, so the value and the settings must outlive it; FormatDateTime creates one and
// uses it within a single expression.
class Formatter {
public:
    Formatter(const QDateTime& v, const FormatSettings& fs) : m_v(v), m_fs(fs) {}

    // Each branch adds its text and moves i past what it used. The letters c, ddddd, dddddd and t
    // call run again with a format from the settings. That format may contain such letters itself,
    // so they expand at depth 0 and 1 and add nothing at depth 2, which ends any loop between
    // formats.
    QString run(const QString& format, int depth = 0) {
        QString out;
        const QString f = format.isEmpty() ? QStringLiteral("c") : format;
        const QDate d = m_v.date();
        const QTime t = m_v.time();
        qsizetype i = 0;
        // Length of the run of one letter starting at i, in either case, so "Dd" counts as 2.
        auto count = [&](QChar c) {
            qsizetype n = 0;
            while (i + n < f.size() && f[i + n].toLower() == c)
                ++n;
            return n;
        };
        // Settles what m means. It is set by h and cleared by the other date and time letters,
        // while separators, literals and am/pm marks leave it alone. In "dd/mm/yyyy hh:mm" the
        // first mm is therefore the month and the second the minutes.
        bool lastWasHour = false;
        while (i < f.size()) {
            const QChar c = f[i];
            const QChar lc = c.toLower();
            if (c == u'\'' || c == u'"') {
                // Letters inside quotes have no meaning and are copied without the quotes; with no
                // closing quote the literal runs to the end of the format.
                const qsizetype end = f.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? f.size() : end;
                out += f.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            if (lc == u'd') {
                const qsizetype n = count(u'd');
                // Qt counts Monday as 1 up to Sunday as 7; the remainder turns Sunday into 0 and
                // keeps the rest, as the name lists are indexed from Sunday.
                const int dow = d.isValid() ? d.dayOfWeek() % 7 : 0; // Sunday = 0
                switch (n) {
                case 1:
                    out += QString::number(d.day());
                    break;
                case 2:
                    out += pad(d.day(), 2);
                    break;
                case 3:
                    out += m_fs.ShortDayNames.value(dow);
                    break;
                case 4:
                    out += m_fs.LongDayNames.value(dow);
                    break;
                case 5:
                    if (depth < 2)
                        out += run(m_fs.ShortDateFormat, depth + 1);
                    break;
                default:
                    if (depth < 2)
                        out += run(m_fs.LongDateFormat, depth + 1);
                    break;
                }
                i += n;
                lastWasHour = false;
            } else if (lc == u'm') {
                const qsizetype n = count(u'm');
                // Three or more m are a month name even after an hour.
                if (lastWasHour && n <= 2) {
                    out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
                } else {
                    switch (n) {
                    case 1:
                        out += QString::number(d.month());
                        break;
                    case 2:
                        out += pad(d.month(), 2);
                        break;
                    case 3:
                        // Months count from 1 and the list from 0; value() gives an empty text if
                        // the list is too short.
                        out += m_fs.ShortMonthNames.value(d.month() - 1);
                        break;
                    default:
                        out += m_fs.LongMonthNames.value(d.month() - 1);
                        break;
                    }
                }
                i += n;
                lastWasHour = false;
            } else if (lc == u'y') {
                const qsizetype n = count(u'y');
                // One or two letters give the last two digits, 2005 as "05"; three or more give
                // the whole year, at least four digits wide.
                out += n <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
                i += n;
                lastWasHour = false;
            } else if (lc == u'h') {
                const qsizetype n = count(u'h');
                int h = t.hour();
                // A 12-hour mark further on changes the hour shown: 0 becomes 12, 13 becomes 1 and
                // 12 stays 12.
                if (hasAmPm(f, i)) {
                    h %= 12;
                    if (h == 0)
                        h = 12;
                }
                out += n == 1 ? QString::number(h) : pad(h, 2);
                i += n;
                lastWasHour = true;
                continue;
            } else if (lc == u'n') {
                const qsizetype n = count(u'n');
                out += n == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
                i += n;
                lastWasHour = false;
            } else if (lc == u's') {
                const qsizetype n = count(u's');
                out += n == 1 ? QString::number(t.second()) : pad(t.second(), 2);
                i += n;
                lastWasHour = false;
            } else if (lc == u'z') {
                const qsizetype n = count(u'z');
                // A count of milliseconds, not a decimal fraction: 7 ms gives "7" with one letter
                // and "007" with more.
                out += n == 1 ? QString::number(t.msec()) : pad(t.msec(), 3);
                i += n;
                lastWasHour = false;
            } else if (lc == u't') {
                const qsizetype n = count(u't');
                if (depth < 2)
                    out += run(n == 1 ? m_fs.ShortTimeFormat : m_fs.LongTimeFormat, depth + 1);
                i += n;
                lastWasHour = false;
            } else if (lc == u'c') {
                if (depth < 2) {
                    out += run(m_fs.ShortDateFormat, depth + 1);
                    // Only exact midnight drops the time; a single millisecond past it is enough
                    // to show it.
                    if (t.msecsSinceStartOfDay() != 0) {
                        out += u' ';
                        out += run(m_fs.LongTimeFormat, depth + 1);
                    }
                }
                ++i;
                lastWasHour = false;
            } else if (lc == u'a' && f.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
                const QString s = t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                // The case of the first letter decides for the whole mark: "AM/PM" gives "PM" and
                // "am/pm" gives "pm".
                out += f[i].isUpper() ? s.toUpper() : s;
                i += 5;
            } else if (lc == u'a' && f.mid(i, 3).compare(QStringLiteral("a/p"), Qt::CaseInsensitive) == 0) {
                const QString s = t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
                out += f[i].isUpper() ? s.toUpper() : s;
                i += 3;
            } else if (lc == u'a' && f.mid(i, 4).compare(QStringLiteral("ampm"), Qt::CaseInsensitive) == 0) {
                out += t.hour() < 12 ? m_fs.TimeAMString : m_fs.TimePMString;
                i += 4;
            } else if (c == u'/') {
                out += m_fs.DateSeparator;
                ++i;
            } else if (c == u':') {
                out += m_fs.TimeSeparator;
                ++i;
            } else {
                // Characters without a meaning are copied, including an a that starts no am/pm
                // mark.
                out += c;
                ++i;
            }
        }
        return out;
    }

private:
    // Looks from the hour to the end of the format, so a mark placed before the hour does not
    // count.
    static bool hasAmPm(const QString& f, qsizetype from) {
        const QString rest = f.mid(from).toLower();
        return rest.contains(QStringLiteral("am/pm")) || rest.contains(QStringLiteral("a/p")) ||
               rest.contains(QStringLiteral("ampm"));
    }

    const QDateTime& m_v;
    const FormatSettings& m_fs;
};

} // namespace

QString FormatDateTime(const QString& format, const QDateTime& value) {
    return FormatDateTime(format, value, currentFormatSettings());
}

QString FormatDateTime(const QString& format, const QDateTime& value, const FormatSettings& settings) {
    // An invalid value prints as 30/12/1899 at midnight, not as empty text. The local v keeps the
    // value alive while Formatter refers to it.
    const QDateTime v = value.isValid() ? value : DayNumberToDateTime(0);
    return Formatter(v, settings).run(format);
}

// A null date makes an invalid QDateTime, so it prints as 30/12/1899 in the short date format.
QString DateToStr(const QDate& date) {
    return FormatDateTime(QStringLiteral("ddddd"), QDateTime(date, QTime(0, 0)));
}

QString TimeToStr(const QTime& time) {
    return FormatDateTime(QStringLiteral("tt"), QDateTime(kEpoch, time));
}

QString DateTimeToStr(const QDateTime& dateTime) {
    return FormatDateTime(QStringLiteral("c"), dateTime);
}

// Leaves date untouched unless it returns true.
bool TryStrToDate(const QString& text, QDate& date) {
    const FormatSettings fs = currentFormatSettings();
    // order of the parts as the short date format writes them
    QString order;
    // Keeps the first appearance of each letter: "dd/mm/yyyy" gives "dmy" and "yyyy-mm-dd" gives
    // "ymd". If one of the three is missing, day, month, year is assumed.
    for (QChar c : fs.ShortDateFormat.toLower()) {
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c))
            order += c;
    }
    if (order.size() != 3)
        order = QStringLiteral("dmy");
    const QStringList parts = text.trimmed().split(fs.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int values[3] = {0, 0, 0};
    bool haveYear = parts.size() == 3;
    int yearDigits = 4;
    int k = 0;
    // p walks the order and k the parts actually typed; they drift apart when the year is left
    // out. With order "ymd" and the text "03-15", y is skipped, so 3 is the month and 15 the day.
    for (int p = 0; p < 3; ++p) {
        const QChar what = order[p];
        if (what == u'y' && !haveYear)
            continue;
        if (k >= parts.size())
            return false;
        const QString s = parts[k++].trimmed();
        bool ok = false;
        const int v = s.toInt(&ok);
        if (!ok || s.isEmpty() || v < 0)
            return false;
        const int slot = what == u'd' ? 0 : what == u'm' ? 1 : 2;
        values[slot] = v;
        // Counted in characters, not by value, so "0005" stays the year 5 while "05" goes through
        // the century window.
        if (what == u'y')
            yearDigits = int(s.size());
    }
    int year = values[2];
    if (!haveYear) {
        year = QDate::currentDate().year();
    } else if (yearDigits <= 2) {
        const int current = QDate::currentDate().year();
        // With 2025 as the current year and a window of 50, the pivot is 1975 and the base 1900:
        // 80 becomes 1980, while 30 becomes 1930, lies before the pivot and moves to 2030. A
        // window of 0 keeps each year in the current century.
        const int pivot = current - fs.TwoDigitYearCenturyWindow;
        year += (pivot / 100) * 100;
        if (fs.TwoDigitYearCenturyWindow > 0 && year < pivot)
            year += 100;
    }
    // QDate refuses impossible days such as 31/02 and the year 0, so the parts need no range
    // checks of their own.
    const QDate d(year, values[1], values[0]);
    if (!d.isValid())
        return false;
    date = d;
    return true;
}

QDate StrToDate(const QString& text) {
    QDate d;
    if (!TryStrToDate(text, d))
        throw EConvertError(QCoreApplication::translate("Conversao", "'%1' não é uma data válida").arg(text));
    return d;
}

double DateTimeToDayNumber(const QDateTime& dateTime) {
    if (!dateTime.isValid())
        return 0;
    const qint64 days = kEpoch.daysTo(dateTime.date());
    // For example, 29/12/1899 06:00 is day -1 with fraction 0.25 and gives -1.25, not -0.75.
    // Within a day before the epoch, a later time therefore has a smaller number.
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / double(kMSecsPerDay);
    // before the epoch the fraction still counts forward from the start of that day
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

// A null date gives 0 as well, so the result cannot be told from that of 30/12/1899.
double DateToDayNumber(const QDate& date) {
    return date.isValid() ? double(kEpoch.daysTo(date)) : 0.0;
}

QDateTime DayNumberToDateTime(double dayNumber) {
    if (std::isnan(dayNumber) || std::isinf(dayNumber))
        return {};
    // Cuts toward zero and takes the fraction without its sign, which undoes DateTimeToDayNumber:
    // -1.25 gives day -1 at 06:00. It also makes 0.25 and -0.25 the same moment.
    double whole = std::trunc(dayNumber);
    // Rounded to the nearest millisecond, because a double seldom holds a time of day exactly and
    // cutting could lose a millisecond.
    qint64 ms = std::llround(std::fabs(dayNumber - whole) * double(kMSecsPerDay));
    if (ms >= kMSecsPerDay) {
        // a fraction that rounds to the next midnight belongs to the next day
        ms = 0;
        whole += dayNumber >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

} // namespace platform::text
