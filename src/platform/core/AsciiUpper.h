#pragma once

#include <QString>

namespace platform {

// The letters a-z in upper case, every other character unchanged: how the host's routines
// upper-case terminal names, company names and identifiers, so accented letters stay as
// they were and the result does not depend on the locale.
inline QString UpperAscii(QString text) {
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - (u'a' - u'A')));
    return text;
}

// The letters A-Z in lower case, every other character unchanged.
inline QString LowerAscii(QString text) {
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + (u'a' - u'A')));
    return text;
}

} // namespace platform
