/*
 * Formats numbers and dates the way Oracle's TO_CHAR does, from the value and the mask alone. The
 * number side checks the whole mask before it places a digit and then fills the integer part from
 * right to left; the date side walks the mask once and writes each token as it meets it.
 * nlsNumericCharacters() extracts the decimal and group characters that a caller can pass on to
 * the number side. Nothing is kept between calls.
 */
#include "OracleFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace kovra::hostdb {

// The setting is searched for inside the text, so others may stand around it.
// NLS_NUMERIC_CHARACTERS = ',.' gives a comma as decimal character and a full stop as group
// character.
std::optional<std::pair<QChar, QChar>> nlsNumericCharacters(const QString& nls) {
    static const QRegularExpression re(QStringLiteral(R"(NLS_NUMERIC_CHARACTERS\s*=\s*'(.)(.)')"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(nls);
    if (!m.hasMatch())
        return std::nullopt;
    return std::make_pair(m.captured(1).at(0), m.captured(2).at(0));
}

// With the default characters, 1234.5 and the mask 9G999D00 give " 1,234.50": four integer digits,
// the separator between them, two decimals and a leading blank for the sign.
std::optional<QString> oracleNumberToChar(double value, const QString& rawMask, QChar decimal, QChar group) {
    QString mask = rawMask;
    bool fm = false;
    if (mask.startsWith(QStringLiteral("FM"), Qt::CaseInsensitive)) {
        fm = true;
        mask = mask.mid(2);
    }
    if (mask.isEmpty() || !std::isfinite(value))
        return std::nullopt;
    qsizetype decimalAt = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i).toUpper();
        if (c == u'D' || c == u'.') {
            if (decimalAt >= 0)
                return std::nullopt;
            decimalAt = i;
        } else if (c != u'9' && c != u'0' && c != u'G' && c != u',') {
            return std::nullopt;
        }
    }
    const QString intMask = decimalAt >= 0 ? mask.left(decimalAt) : mask;
    const QString fracMask = decimalAt >= 0 ? mask.mid(decimalAt + 1) : QString();
    int fracDigits = 0;
    for (QChar c : fracMask)
        if (c == u'9' || c == u'0')
            ++fracDigits;
        else
            return std::nullopt; // group characters after the decimal point
    int intDigits = 0;
    qsizetype firstZero = -1;
    for (qsizetype i = 0; i < intMask.size(); ++i) {
        if (intMask.at(i) == u'9' || intMask.at(i) == u'0') {
            ++intDigits;
            if (intMask.at(i) == u'0' && firstZero < 0)
                firstZero = i;
        }
    }

    // Rounding comes before the width test, so a carry counts: 99.9 with the mask 99 becomes 100
    // and ends as ###. The sign is handled apart, hence the absolute value.
    const QString fixed = QString::number(std::fabs(value), 'f', fracDigits);
    QString intStr = fixed.section(u'.', 0, 0);
    const QString fracStr = fixed.section(u'.', 1, 1);
    // The sign is dropped when rounding leaves only zeros: -0.001 with 0D00 shows 0.00 without a
    // minus.
    const bool negative = value < 0 && fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    // A zero integer part counts as no digits, so 0.5 fits the mask D99 and shows .50. A 0 in the
    // mask brings the zero back.
    if (intStr == u"0")
        intStr.clear();
    // The overflow text is one longer than the mask, for the place of the sign. An FM prefix has
    // been cut off by now and does not count.
    if (intStr.size() > intDigits)
        return QString(mask.size() + 1, u'#');

    // Integer part, right to left: digits where the number has them, zeros from the
    // leftmost 0 of the mask on, blanks before that.
    QString body(intMask.size(), u' ');
    qsizetype digit = intStr.size() - 1;
    int placed = 0;
    for (qsizetype i = intMask.size() - 1; i >= 0; --i) {
        const QChar c = intMask.at(i).toUpper();
        if (c == u'9' || c == u'0') {
            if (digit >= 0)
                body[i] = intStr.at(digit--);
            else if (firstZero >= 0 && i >= firstZero)
                body[i] = u'0';
            if (body[i] != u' ')
                ++placed;
        } else {
            // A group separator shows only between digits that are shown.
            const bool digitsLeft = digit >= 0 || (firstZero >= 0 && i > firstZero);
            if (digitsLeft)
                body[i] = c == u'G' ? group : u',';
        }
    }
    // A zero with neither fraction digits nor a forced zero still shows its units digit.
    if (placed == 0 && fracMask.isEmpty() && !body.isEmpty())
        body[body.size() - 1] = u'0';

    QString fraction;
    if (decimalAt >= 0) {
        // D takes the decimal character passed in; a full stop written in the mask stays one
        // whatever the setting.
        fraction = mask.at(decimalAt).toUpper() == u'D' ? QString(decimal) : QStringLiteral(".");
        QString digits = fracStr;
        if (fm) {
            // FM drops trailing zeros that stand on 9 positions.
            qsizetype keep = digits.size();
            // Mask and digits have the same length here, so one index serves both. 2.5 keeps .5
            // under FM9D99 and .50 under FM9D90; 2 under FM9D99 keeps the decimal character and
            // shows "2.".
            while (keep > 0 && fracMask.at(keep - 1) == u'9' && digits.at(keep - 1) == u'0')
                --keep;
            digits.truncate(keep);
        }
        fraction += digits;
    }

    QString out;
    if (fm) {
        out = body.trimmed() + fraction;
        if (negative)
            out.prepend(u'-');
        return out;
    }
    out = u' ' + body + fraction;
    if (negative) {
        // The blank put before the body ensures that there is a place for the minus, which goes
        // directly left of the first visible character: -5 with 999 gives "  -5".
        qsizetype first = 0;
        while (first < out.size() && out.at(first) == u' ')
            ++first;
        out[first - 1] = u'-';
    }
    return out;
}

namespace {

const char* const kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                               "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char* const kDays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

} // namespace

QString oracleDateToChar(const QDateTime& value, const QString& mask) {
    if (!value.isValid())
        return QString(); // no day to name a month or weekday of
    const QDate d = value.date();
    const QTime t = value.time();
    bool fm = false;
    QString out;
    // fm is read at each call, so an FM affects only what follows it, and a second one switches it
    // off. For 9 March, DD/FMMM gives 09/3.
    auto num = [&](int v, int width) {
        return fm ? QString::number(v) : QStringLiteral("%1").arg(v, width, 10, QChar(u'0'));
    };
    auto word = [&](const QString& w, int width) { return fm ? w : w.leftJustified(width, u' '); };
    qsizetype i = 0;
    while (i < mask.size()) {
        const QString rest = mask.mid(i).toUpper();
        // A match moves i past the token, so the branches only append. The tests below run in
        // order, and a token must come before any token it begins with: MONTH before MON, DDD
        // before DD, HH24 before HH. Otherwise MONTH would print MAR followed by a stray TH.
        auto take = [&](const char* token) {
            if (rest.startsWith(QLatin1String(token))) {
                i += qsizetype(qstrlen(token));
                return true;
            }
            return false;
        };
        // Text in quotes is copied without looking for tokens. If the closing quote is absent, the
        // rest of the mask counts as quoted.
        if (mask.at(i) == u'"') {
            const qsizetype end = mask.indexOf(u'"', i + 1);
            out += mask.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? mask.size() : end + 1;
        } else if (take("FM")) {
            fm = !fm;
        } else if (take("YYYY")) {
            out += num(d.year(), 4);
        } else if (take("YYY")) {
            out += num(d.year() % 1000, 3);
        } else if (take("YY")) {
            out += num(d.year() % 100, 2);
        } else if (take("MONTH")) {
            out += word(QString::fromLatin1(kMonths[d.month() - 1]), 9);
        } else if (take("MON")) {
            out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
        } else if (take("MM")) {
            out += num(d.month(), 2);
        } else if (take("MI")) {
            out += num(t.minute(), 2);
        } else if (take("DDD")) {
            out += num(d.dayOfYear(), 3);
        } else if (take("DD")) {
            out += num(d.day(), 2);
        } else if (take("DAY")) {
            out += word(QString::fromLatin1(kDays[d.dayOfWeek() - 1]), 9);
        } else if (take("DY")) {
            out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
        } else if (take("HH24")) {
            out += num(t.hour(), 2);
        } else if (take("HH12") || take("HH")) {
            // Hours 0 and 12 both leave 0 here and show as 12.
            const int h = t.hour() % 12;
            out += num(h == 0 ? 12 : h, 2);
        } else if (take("SS")) {
            out += num(t.second(), 2);
        } else if (take("AM") || take("PM")) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
        } else if (take("Y")) {
            out += QString::number(d.year() % 10);
        } else {
            out += mask.at(i);
            ++i;
        }
    }
    return out;
}

} // namespace kovra::hostdb
