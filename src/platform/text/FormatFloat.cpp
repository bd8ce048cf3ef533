/*
 * Writes numbers through picture masks or as general text, and reads decimal and integer text
 * back. FormatFloat cuts the mask into sections, parses each one, picks one by the sign and by
 * whether the value rounds to zero, and fills its placeholders with digits. Mask rounding works on
 * decimal digits held as text and taken from the absolute value; the minus sign is added at the
 * end. Empty masks, values that are not finite and those of 1e18 or more in size go to
 * generalFormat instead. The parsers change their output only on success, and the throwing and
 * default variants build on them.
 */
#include "platform/text/FormatFloat.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform::text {

namespace {

// Significant digits kept before any rounding, as the extended-precision conversion did.
constexpr int kPrecision = 18;

// The number without its sign, as text digits and a power of ten: 12.5 has the mantissa "1250..."
// and exponent 2, that is 0.125 * 10^2.
struct Digits {
    QString mantissa; // kPrecision digits, first non-zero unless the value is zero
    int exponent = 0; // value = 0.mantissa * 10^exponent
    bool zero = true;
};

// Expects a finite value; FormatFloat sends the others to generalFormat.
Digits decompose(double value) {
    Digits d;
    const double a = std::fabs(value);
    if (a == 0) {
        d.mantissa = QString(kPrecision, u'0');
        return d;
    }
    char buf[64];
    // One digit before the point and 17 after it make the 18 of kPrecision; the loop below takes
    // the digits and skips the point.
    std::snprintf(buf, sizeof buf, "%.*e", kPrecision - 1, a);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.mantissa += QChar(*p);
    // One more than the printed exponent, because the point moves to the front of the first digit:
    // 1.25e+01 is read as 0.125 * 10^2.
    d.exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    d.zero = false;
    return d;
}

// Rounds `digits` (implied point after `pointPos` digits) to `keep` digits, half away from zero.
// Returns the kept digits; pointPos grows when the carry adds a digit.
QString roundDigits(QString digits, int& pointPos, int keep) {
    // The added zero leaves room for a carry, so pointPos goes up by one on every call and the
    // result has a "0" in front when nothing carried into it; callers strip it. Example: "996"
    // with point 1 and keep 2 becomes "0996", the 6 rounds up, both nines turn to 0, and the
    // result is "100" with point 2, so 9.96 gives 10.0.
    digits.prepend(u'0');
    ++pointPos;
    ++keep;
    // Here the place that would decide the rounding is itself a leading zero, as with 0.0001 at
    // two decimals, so nothing can round up and no digits are left.
    if (keep <= 0)
        return QString();
    if (keep < digits.size()) {
        // Only the first dropped digit decides, and the digits are those of the stored double:
        // 0.125 gives 0.13 at two decimals, but 1.005, held as 1.00499999999999989, gives 1.00.
        const bool up = digits[keep].unicode() >= '5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[i] == u'9') {
                    digits[i] = u'0';
                } else {
                    digits[i] = QChar(digits[i].unicode() + 1);
                    break;
                }
            }
        }
    } else {
        digits += QString(keep - digits.size(), u'0');
    }
    return digits;
}

struct Fixed {
    QString intPart;  // without leading zeros; empty for 0
    QString fracPart; // exactly `decimals` digits
    bool zero = true;
};

// Ignores the sign and rounds to the given number of decimals; the zero flag describes the rounded
// result.
Fixed toFixed(double value, int decimals) {
    const Digits d = decompose(value);
    Fixed f;
    int pointPos = d.exponent;
    // Keeping exponent + decimals digits cuts at the wanted decimal place. For 0.0012 at four
    // decimals the exponent is -2, so 2 digits are kept: "012" comes back with pointPos -1, and
    // the fraction becomes "0" + "012".
    const QString digits = roundDigits(d.mantissa, pointPos, d.exponent + decimals);
    // digits now hold pointPos integer digits followed by `decimals` fraction digits (when
    // pointPos is negative the fraction starts with -pointPos zeros).
    if (pointPos >= 0) {
        f.intPart = digits.left(pointPos);
        f.fracPart = digits.mid(pointPos);
    } else {
        f.fracPart = QString(-pointPos, u'0') + digits;
    }
    // Pads or cuts to the exact width. 0.00001 at two decimals arrives here as "000" and leaves as
    // "00".
    f.fracPart = f.fracPart.leftJustified(decimals, u'0', true);
    qsizetype lead = 0;
    // Also removes the carry place that roundDigits adds. A value below 1 ends with an empty
    // integer part, and the zeros of the mask decide whether a 0 is shown.
    while (lead < f.intPart.size() && f.intPart[lead] == u'0')
        ++lead;
    f.intPart = f.intPart.mid(lead);
    f.zero = f.intPart.isEmpty();
    for (QChar c : f.fracPart)
        if (c != u'0')
            f.zero = false;
    return f;
}

// One section of a mask, cut into its elements.
struct Element {
    enum Kind { Digit0, DigitHash, Point, Literal, Exponent } kind;
    QString text;          // literal text; for Exponent "+" or "-"
    int exponentZeros = 0; // minimum exponent digits
};

// The placeholder counts cover the mantissa only, not the exponent digits; applySection uses them
// to line up digits and placeholders.
struct Section {
    std::vector<Element> elements;
    bool thousands = false;
    bool scientific = false;
    int intPlaceholders = 0;
    int intZeros = 0; // integer placeholders from the first '0' to the decimal point
    int fracPlaceholders = 0;
    int lastFracZero = 0; // 1-based position of the last '0' after the point; 0 = none
};

// Cuts at semicolons outside quotes. The quotes stay in the pieces because parseSection still
// needs them. There is at least one piece, and empty ones are kept, so the second and third keep
// their meaning.
QStringList splitSections(const QString& format) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

Section parseSection(const QString& s) {
    Section sec;
    bool afterPoint = false;
    int firstZero = -1;
    // Joins neighbouring literal characters into one element.
    auto literal = [&sec](const QString& t) {
        if (!sec.elements.empty() && sec.elements.back().kind == Element::Literal)
            sec.elements.back().text += t;
        else
            sec.elements.push_back({Element::Literal, t});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = s.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? s.size() : end;
            literal(s.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            // Once an exponent mark has been seen, 0 and # both count toward its minimum digits.
            if (afterPoint || sec.scientific) {
                if (sec.scientific) {
                    // digits after the exponent sign belong to the exponent
                    sec.elements.back().exponentZeros += 1;
                    continue;
                }
                ++sec.fracPlaceholders;
                if (c == u'0')
                    sec.lastFracZero = sec.fracPlaceholders;
            } else {
                if (c == u'0' && firstZero < 0)
                    firstZero = sec.intPlaceholders;
                ++sec.intPlaceholders;
            }
            sec.elements.push_back({c == u'0' ? Element::Digit0 : Element::DigitHash, {}});
        } else if (c == u'.') {
            // Only the first point counts; later ones are dropped.
            if (!afterPoint && !sec.scientific) {
                afterPoint = true;
                sec.elements.push_back({Element::Point, {}});
            }
        } else if (c == u',') {
            // The place of the comma does not matter: one anywhere before the exponent turns on
            // grouping by thousands.
            if (!sec.scientific)
                sec.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-') &&
                   !sec.scientific) {
            // An E is an exponent mark only right before + or -, and only once; otherwise it is
            // copied as a literal. The element's text keeps both characters, the letter in the
            // mask's own case first, and applySection reads them by index.
            sec.scientific = true;
            Element e{Element::Exponent, QString(s[i + 1])};
            e.text.prepend(c);
            sec.elements.push_back(e);
            ++i;
        } else {
            literal(QString(c));
        }
    }
    // Padding starts at the first 0, and a # after it counts too: "#,##0" has 4 placeholders and
    // intZeros 1, while "0##" has 3 of each.
    sec.intZeros = firstZero < 0 ? 0 : sec.intPlaceholders - firstZero;
    return sec;
}

// Expects integer digits without leading zeros and writes no sign; the digits must already be
// rounded to the section's places.
QString applySection(const Section& sec, const QString& intDigitsIn, const QString& fracDigitsIn,
                     int exponent, const FormatSettings& fs) {
    QString intDigits = intDigitsIn;
    // This is what shows 0.5 as "0.50" with "0.00" but as ".50" with "#.00".
    if (intDigits.size() < sec.intZeros)
        intDigits = QString(sec.intZeros - intDigits.size(), u'0') + intDigits;
    QString frac = fracDigitsIn;
    // Trailing zeros go until the last 0 of the mask: with "0.0##", 1.5 shows "1.5" and 2 shows
    // "2.0".
    while (frac.size() > sec.lastFracZero && frac.endsWith(u'0'))
        frac.chop(1);

    const int n = int(intDigits.size());
    // Negative when the mask has more places than there are digits. With "#,##0", 1234567 gives 3,
    // so the first placeholder writes four digits and the others one each; 5 gives -3, so only the
    // last placeholder writes.
    const int extra = n - sec.intPlaceholders; // digits the first placeholder takes beyond its own
    QString out;
    int intIndex = 0;  // integer placeholder being filled
    int fracIndex = 0; // fraction placeholder being filled
    int nextDigit = 0; // next integer digit to emit
    bool afterPoint = false;
    // The separator follows a digit that has a multiple of three digits to its right, so grouping
    // depends on the number and not on where the mask has its comma.
    auto emitDigit = [&](int j) {
        out += intDigits[j];
        const int fromRight = n - 1 - j;
        if (sec.thousands && fromRight > 0 && fromRight % 3 == 0)
            out += fs.ThousandSeparator;
    };
    for (const Element& e : sec.elements) {
        switch (e.kind) {
        case Element::Digit0:
        case Element::DigitHash:
            if (!afterPoint) {
                // placeholder intIndex shows digit (intIndex + extra); the first one also
                // shows every digit that has no placeholder of its own
                const int upTo = intIndex + extra;
                while (nextDigit <= upTo && nextDigit < n) {
                    if (nextDigit >= 0)
                        emitDigit(nextDigit);
                    ++nextDigit;
                }
                if (nextDigit <= upTo)
                    nextDigit = upTo + 1;
                ++intIndex;
            } else {
                // Places beyond the trimmed fraction print nothing.
                if (fracIndex < frac.size())
                    out += frac[fracIndex];
                ++fracIndex;
            }
            break;
        // With ".00", 12.5 shows "12.50". A section with neither a point nor an integer
        // placeholder shows its text alone.
        case Element::Point:
            // a mask without integer placeholders still shows the integer digits
            if (sec.intPlaceholders == 0)
                for (int j = 0; j < n; ++j)
                    emitDigit(j);
            afterPoint = true;
            // Without fraction digits the separator goes too: "0.##" shows 2 as "2".
            if (!frac.isEmpty())
                out += fs.DecimalSeparator;
            break;
        case Element::Literal:
            out += e.text;
            break;
        case Element::Exponent: {
            out += e.text[0];
            // A minus shows whatever the mask says, a plus only with E+: exponent 3 gives E+03 for
            // "E+00" and E3 for "E-0". Zero padding stops at four digits.
            if (exponent < 0)
                out += u'-';
            else if (e.text[1] == u'+')
                out += u'+';
            out += QString::number(std::abs(exponent)).rightJustified(std::min(e.exponentZeros, 4), u'0');
            break;
        }
        }
    }
    return out;
}

QString formatWithSection(const Section& sec, double value, const FormatSettings& fs) {
    if (!sec.scientific) {
        const Fixed f = toFixed(value, sec.fracPlaceholders);
        return applySection(sec, f.intPart, f.fracPart, 0, fs);
    }
    // At least one digit stands before the point, even for a mask such as ".0E+0".
    const int intCount = std::max(1, sec.intPlaceholders);
    const Digits d = decompose(value);
    if (d.zero)
        return applySection(sec, QString(), QString(sec.fracPlaceholders, u'0'), 0, fs);
    int pointPos = d.exponent;
    // For 12345 and "0.00E+00" this gives "0123" with point 6; without the leading zero that is
    // "123" with point 5, so the exponent is 5 - 1 = 4 and the text 1.23E+04. For 9999 the carry
    // gives "1000" with point 5 and no zero to strip, so the exponent is again 4 and the text
    // 1.00E+04.
    QString digits = roundDigits(d.mantissa, pointPos, intCount + sec.fracPlaceholders);
    qsizetype lead = 0;
    while (lead < digits.size() - 1 && digits[lead] == u'0')
        ++lead;
    const int carried = pointPos - int(lead); // position of the point after the first non-zero digit
    digits = digits.mid(lead).left(intCount + sec.fracPlaceholders);
    const int exponent = carried - intCount;
    return applySection(sec, digits.left(intCount), digits.mid(intCount), exponent, fs);
}

bool isZeroAfterRounding(const Section& sec, double value) {
    // Rounding to significant digits cannot turn a non-zero value into zero, so only an exact zero
    // counts.
    if (sec.scientific)
        return value == 0;
    return toFixed(value, sec.fracPlaceholders).zero;
}

// Rounds to precision significant digits, drops trailing zeros and, unlike the mask functions,
// writes the sign itself. Thousands are not grouped.
QString generalFormat(double value, int precision, const FormatSettings& fs) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    QString digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += QChar(*p);
    const int exp = std::atoi(p + 1); // value = d.ddd * 10^exp
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out = value < 0 ? QStringLiteral("-") : QString();
    // With precision 15, 1e15 gives "1E15" and 0.00001 gives "1E-5", while 0.0001 stays "0.0001".
    if (exp >= precision || exp < -4) {
        out += digits[0];
        if (digits.size() > 1)
            out += fs.DecimalSeparator + digits.mid(1);
        out += u'E';
        if (exp < 0)
            out += u'-';
        out += QString::number(std::abs(exp));
        return out;
    }
    if (exp < 0) {
        out += u'0';
        out += fs.DecimalSeparator;
        out += QString(-exp - 1, u'0') + digits;
        return out;
    }
    // Puts back zeros chopped above: 1200 has the digits "12" and exp 3, so it is padded to
    // "1200".
    const QString intPart = digits.left(exp + 1).leftJustified(exp + 1, u'0');
    out += intPart;
    if (digits.size() > exp + 1)
        out += fs.DecimalSeparator + digits.mid(exp + 1);
    return out;
}

} // namespace

QString FormatFloat(const QString& format, double value) {
    return FormatFloat(format, value, currentFormatSettings());
}

QString FormatFloat(const QString& format, double value, const FormatSettings& fs) {
    // Below 1e18 the integer part fits in the 18 digits that decompose keeps.
    if (format.isEmpty() || std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e18)
        return generalFormat(value, 15, fs);
    const QStringList texts = splitSections(format);
    std::vector<Section> sections;
    for (const QString& t : texts)
        sections.push_back(parseSection(t));
    const Section& first = sections[0];
    int use = 0;
    // The zero test comes before the sign test and uses the decimals of the first section. With
    // "0.00;(0.00);-", -1.5 gives "(1.50)" and -0.004 gives "-". A section that is empty or absent
    // falls back to the first.
    if (isZeroAfterRounding(first, value)) {
        if (sections.size() >= 3 && !texts[2].isEmpty())
            use = 2;
    } else if (value < 0 && sections.size() >= 2 && !texts[1].isEmpty()) {
        use = 1;
    }
    const Section& sec = sections[size_t(use)];
    if (use == 1)
        return formatWithSection(sec, std::fabs(value), fs);
    // Passes 0.0 and not the value, so digits lost to the first section's rounding cannot show up
    // in a zero section with more decimals.
    if (use == 2)
        return formatWithSection(sec, 0.0, fs);
    // The first section shows negative values with a leading minus, unless they round to zero.
    const bool negative = value < 0 && !isZeroAfterRounding(sec, value);
    // The minus goes before the whole text, literals included: "'x '0" shows -5 as "-x 5".
    const QString body = formatWithSection(sec, std::fabs(value), fs);
    return negative ? QStringLiteral("-") + body : body;
}

QString FloatToStr(double value) {
    return FloatToStr(value, currentFormatSettings());
}

// Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 gives 0.3.
QString FloatToStr(double value, const FormatSettings& settings) {
    return generalFormat(value, 15, settings);
}

QString FloatToStrFixed(double value, int decimals) {
    return FloatToStrFixed(value, decimals, currentFormatSettings());
}

QString FloatToStrFixed(double value, int decimals, const FormatSettings& settings) {
    if (std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e18)
        return generalFormat(value, 15, settings);
    // Two decimals give the mask "0.00"; zero or a negative count gives "0", a whole number. There
    // is no comma in it, so thousands are not grouped.
    const QString mask = decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
    return FormatFloat(mask, value, settings);
}

bool TryStrToFloat(const QString& text, double& value) {
    return TryStrToFloat(text, value, currentFormatSettings());
}

// Checks the text by hand and copies it with "." as the point for strtod. Thousand separators are
// refused: the scan stops at the first character it does not know, and the length test further
// down then fails.
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    std::string s;
    qsizetype i = 0;
    if (t[i] == u'+' || t[i] == u'-')
        s += char(t[i++].unicode());
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit() also accepts digits of other scripts, which would not survive the cast to
        // char.
        if (c.isDigit() && c.unicode() < 128) {
            s += char(c.unicode());
            digits = true;
        } else if (c == settings.DecimalSeparator && !point) {
            s += '.';
            point = true;
        } else {
            break;
        }
    }
    // With a comma as separator, "5," and ",5" pass, but a sign or a separator alone does not.
    if (!digits)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        s += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            s += char(t[i++].unicode());
        bool expDigits = false;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            s += char(t[i].unicode());
            expDigits = true;
        }
        // An exponent letter needs at least one digit after it, so "1E" and "1E+" are refused.
        if (!expDigits)
            return false;
    }
    if (i != t.size())
        return false;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // A number too large for a double, such as 1E999, comes back as infinity and is refused.
    if (!end || *end != '\0' || std::isinf(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text) {
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(
            QCoreApplication::translate("Conversao", "'%1' não é um número válido").arg(text));
    return v;
}

double StrToFloatDef(const QString& text, double defaultValue) {
    double v = 0;
    return TryStrToFloat(text, v) ? v : defaultValue;
}

bool TryStrToInt(const QString& text, qint64& value) {
    QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    bool negative = false;
    // The sign comes off before the prefix is looked at, so "-$10" is -16. The rest must begin
    // with a digit, $ or 0x; for "--5" or empty text no conversion runs and ok stays false.
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t[0].isDigit())
        v = t.toLongLong(&ok, 10);
    // Overflow also ends here, as toLongLong reports it through ok: $FFFFFFFFFFFFFFFF is refused
    // and does not wrap to -1.
    if (!ok)
        return false;
    value = negative ? -v : v;
    return true;
}

qint64 StrToInt(const QString& text) {
    qint64 v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(
            QCoreApplication::translate("Conversao", "'%1' não é um número inteiro válido").arg(text));
    return v;
}

// The default also replaces numbers too large for 64 bits, not only text that is no number.
qint64 StrToIntDef(const QString& text, qint64 defaultValue) {
    qint64 v = 0;
    return TryStrToInt(text, v) ? v : defaultValue;
}

} // namespace platform::text
