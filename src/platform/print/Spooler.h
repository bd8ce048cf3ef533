#pragma once

// The printing system (CUPS) standing in for the Windows spooler: the list of installed
// printers, raw jobs to a named printer, and plain-text jobs to the default printer.
// Every call opens its own connection to the server, so label workers may print from
// their own threads.

#include "platform/print/PrintError.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::print {

struct Destination {
    QString name;
    bool isDefault = false;
};

// The server every call talks to ("host:port" or a socket path). Empty (the default)
// leaves the choice to the client library: CUPS_SERVER, client.conf, the local scheduler.
void setServer(const QString& server);
QString server();

// The destinations in the order the server lists them. Raises PrintError(Connect).
QList<Destination> destinations();
// The name of the default destination; empty when the server has none.
QString defaultDestination();
// The first destination whose upper-cased name contains the upper-cased fragment;
// empty when none does.
QString findDestination(const QString& nameFragment);

// One job of raw bytes, passed to the printer unchanged. Returns the job id.
// Raises PrintError(NoDestination) for an unknown destination, PrintError(Open/Write/Close)
// when creating, feeding or finishing the job fails.
int sendRawJob(const QString& destination, const QByteArray& data, const QString& title);
// One plain-text job (UTF-8 lines) printed through the destination's driver; an empty
// destination means the default one (PrintError(NoDestination) when there is none).
int sendTextJob(const QString& destination, const QString& text, const QString& title);

} // namespace platform::print
