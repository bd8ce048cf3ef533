#pragma once

// Device traffic in the station log: one line per chunk a port hands on or sends, the bytes
// escaped, under the category of the device the port belongs to (named by its owner).

#include "platform/core/StationLog.h"

#include <QObject>

namespace platform::io {

inline const QLoggingCategory& portCategory(const QObject& port) {
    const QString name = port.objectName();
    if (name.contains(QLatin1StringView("Leitor"), Qt::CaseInsensitive))
        return lcReader();
    if (name.contains(QLatin1StringView("Balanca"), Qt::CaseInsensitive))
        return lcScale();
    return lcLabels();
}

// direction: "rx" for what arrived, "tx" for what was sent.
inline void logTraffic(const QObject& port, const char* direction, const QString& portName,
                       const QByteArray& bytes) {
    const QLoggingCategory& category = portCategory(port);
    if (bytes.isEmpty() || !category.isInfoEnabled())
        return;
    QMessageLogger(nullptr, 0, nullptr, category.categoryName()).info().noquote()
        << direction << (port.objectName().isEmpty() ? QStringLiteral("-") : port.objectName()) << portName
        << platform::core::StationLog::escaped(bytes);
}

} // namespace platform::io
