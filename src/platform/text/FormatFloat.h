#pragma once

// Number formatting and parsing with the rules the screens and label layouts were written
// against: format masks with "0" and "#" placeholders, "," for digit grouping, "." for the
// decimal point, quoted literals, scientific "E+00" and up to three ";" sections
// (positive; negative; zero), rounding half away from zero on the value's 18 significant
// digits. The separators come from FormatSettings.

#include "platform/core/Exception.h"
#include "platform/text/FormatSettings.h"

#include <QString>

namespace platform::text {

// A text that is not a number where one is required.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const FormatSettings& settings);

// Shortest general form with up to 15 significant digits ("1234,5", "1E20", "1,5E-7").
QString FloatToStr(double value);
QString FloatToStr(double value, const FormatSettings& settings);

// Fixed notation with `decimals` decimals, no grouping ("1234,50").
QString FloatToStrFixed(double value, int decimals);
QString FloatToStrFixed(double value, int decimals, const FormatSettings& settings);

// Accepts an optional sign, digits with at most one decimal separator of the settings and
// an optional exponent, surrounded by blanks; nothing else (no grouping separators).
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings);
// Throws EConvertError "'<text>' is not a valid floating point value".
double StrToFloat(const QString& text);
double StrToFloatDef(const QString& text, double defaultValue);

// Integers in decimal or with a "$" / "0x" hexadecimal prefix.
bool TryStrToInt(const QString& text, qint64& value);
// Throws EConvertError "'<text>' is not a valid integer value".
qint64 StrToInt(const QString& text);
qint64 StrToIntDef(const QString& text, qint64 defaultValue);

} // namespace platform::text
