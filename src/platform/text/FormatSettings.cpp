/*
 * Holds one process-wide settings object behind a mutex. Each public function locks for a single
 * read or write and hands out copies, so no reference escapes the lock. Changing several fields
 * through separate setters is not atomic.
 */
#include "platform/text/FormatSettings.h"

#include <mutex>

namespace platform::text {

namespace {

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}

// Built on first use. Callers must already hold settingsMutex(), since the returned reference is
// unprotected.
FormatSettings& settings() {
    static FormatSettings s;
    return s;
}

} // namespace

FormatSettings currentFormatSettings() {
    std::lock_guard lock(settingsMutex());
    return settings();
}

void setFormatSettings(const FormatSettings& s) {
    std::lock_guard lock(settingsMutex());
    settings() = s;
}

void setDecimalSeparator(QChar c) {
    std::lock_guard lock(settingsMutex());
    settings().DecimalSeparator = c;
}

void setThousandSeparator(QChar c) {
    std::lock_guard lock(settingsMutex());
    settings().ThousandSeparator = c;
}

void setShortDateFormat(const QString& format) {
    std::lock_guard lock(settingsMutex());
    settings().ShortDateFormat = format;
}

QChar decimalSeparator() {
    std::lock_guard lock(settingsMutex());
    return settings().DecimalSeparator;
}

QChar thousandSeparator() {
    std::lock_guard lock(settingsMutex());
    return settings().ThousandSeparator;
}

} // namespace platform::text
