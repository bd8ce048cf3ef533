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
// A port that takes no byte for the stall time (a printer that stopped taking data, a named
// pipe nobody opens) fails with Write (Open for the pipe) instead of blocking its thread
// for good; so does a write on a thread asked to stop (QThread::requestInterruption).
void writePortFile(const QString& portName, const QByteArray& data);

// How long a port may take no byte before writePortFile gives up; returns the previous value.
constexpr int kDefaultPortStallMs = 60000;
int setPortStallTimeout(int ms);

} // namespace platform::print
