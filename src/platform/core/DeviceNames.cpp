/*
 * Maps the names COMn, LPTn and PRN to file paths. One pattern recognises a name and splits it
 * into kind and number; the device directory, read under a mutex, then decides whether the path is
 * a numbered /dev node or an entry named after the device.
 */
#include "platform/core/DeviceNames.h"

#include <QDir>
#include <QMutex>
#include <QRegularExpression>

namespace platform {

namespace {

QMutex g_mutex;
QString g_directory;

const QRegularExpression& devicePattern() {
    // Group 3 is set for PRN alone, which is how the resolver tells it apart. Numbers run from 1
    // to 99 without a leading zero, so COM0 does not match.
    static const QRegularExpression re(QStringLiteral(R"(^(COM|LPT)([1-9][0-9]?):?$|^(PRN):?$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString deviceDirectory() {
    QMutexLocker lock(&g_mutex);
    if (!g_directory.isEmpty())
        return g_directory;
    const QString env = qEnvironmentVariable("KOVRA_DEVICE_DIR");
    return env.isEmpty() ? QStringLiteral("/dev") : env;
}

void setDeviceDirectory(const QString& directory) {
    QMutexLocker lock(&g_mutex);
    g_directory = directory;
}

bool isDeviceName(const QString& name) {
    return devicePattern().match(name.trimmed()).hasMatch();
}

QString resolveDeviceName(const QString& name) {
    const QString trimmed = name.trimmed();
    const auto m = devicePattern().match(trimmed);
    if (!m.hasMatch())
        return name;
    const QString dir = deviceDirectory();
    const QString kind = m.captured(1).toUpper();
    const int number = m.captured(2).toInt();
    // The cleaned path makes "/dev/" count as the default too; there "com3:" gives /dev/ttyS2.
    const bool standard = QDir::cleanPath(dir) == u"/dev";
    if (!standard) {
        const QString upper = m.capturedLength(3) ? QStringLiteral("PRN") : kind + QString::number(number);
        return QDir(dir).filePath(upper);
    }
    if (m.capturedLength(3))
        return QStringLiteral("/dev/lp0");
    if (kind == u"COM")
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    return QStringLiteral("/dev/lp%1").arg(number - 1);
}

} // namespace platform
