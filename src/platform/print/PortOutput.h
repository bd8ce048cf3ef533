#pragma once

// Printer ports opened as files: a Windows device name (LPT1, COM1, PRN) resolved through
// the device directory, or any other name taken as a path and created or overwritten.

#include "platform/print/PrintError.h"

#include <QByteArray>
#include <QString>

namespace platform::print {

enum class TextEncoding {
    Utf8,
    Windows1252, // what the Windows programs call the default ANSI code page
};

// Encodes the text; characters Windows-1252 cannot hold become '?', as Windows does.
QByteArray encodeText(const QString& text, TextEncoding encoding);
// The reverse; Windows-1252 bytes the code page leaves undefined become U+FFFD.
QString decodeText(const QByteArray& bytes, TextEncoding encoding);

// The path a port name opens: device names through platform::resolveDeviceName,
// anything else unchanged.
QString portPath(const QString& portName);

// Opens the port for writing (a device must exist; any other name is created or
// overwritten), writes all bytes, closes it. Raises PrintError with stage
// Open, Write or Close; the message names the port and the system's reason.
void writePortFile(const QString& portName, const QByteArray& data);

} // namespace platform::print
