#include "platform/print/Spooler.h"

#include <QMutex>

#include <cups/cups.h>

#include <memory>

namespace platform::print {

namespace {

QMutex g_serverMutex;
QString g_server;

// The client library keeps its server per thread, so every call applies the configured
// one on the thread it runs on.
void applyServer() {
    const QString configured = server();
    if (!configured.isEmpty())
        cupsSetServer(configured.toUtf8().constData());
}

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

Http connectToServer() {
    applyServer();
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http)
        throw PrintError(PrintError::Connect,
                         QStringLiteral("Não foi possível conectar ao servidor de impressão %1: %2")
                             .arg(QString::fromUtf8(cupsServer()), QString::fromUtf8(cupsLastErrorString())));
    return Http(http);
}

struct Dests {
    int count = 0;
    cups_dest_t* dests = nullptr;
    ~Dests() { cupsFreeDests(count, dests); }
};

QList<Destination> listDestinations(http_t* http) {
    Dests d;
    d.count = cupsGetDests2(http, &d.dests);
    if (d.count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        throw PrintError(PrintError::Connect, QStringLiteral("Não foi possível listar as impressoras: %1")
                                                  .arg(QString::fromUtf8(cupsLastErrorString())));
    QList<Destination> result;
    for (int i = 0; i < d.count; ++i) {
        // Instances (name/instance) are option sets of one queue; the queue is what prints.
        if (d.dests[i].instance)
            continue;
        result.append(Destination{QString::fromUtf8(d.dests[i].name), d.dests[i].is_default != 0});
    }
    return result;
}

QString defaultIn(const QList<Destination>& list) {
    for (const Destination& d : list)
        if (d.isDefault)
            return d.name;
    return {};
}

void ensureExists(const QList<Destination>& list, const QString& destination) {
    for (const Destination& d : list)
        if (d.name.compare(destination, Qt::CaseInsensitive) == 0)
            return;
    throw PrintError(PrintError::NoDestination,
                     QStringLiteral("A impressora \"%1\" não está instalada.").arg(destination));
}

QString lastError() {
    return QString::fromUtf8(cupsLastErrorString());
}

int sendJob(http_t* http, const QString& destination, const QByteArray& data, const QString& title,
            const char* format) {
    const QByteArray name = destination.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http, name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        throw PrintError(PrintError::Open,
                         QStringLiteral("Não foi possível criar o trabalho na impressora %1: %2")
                             .arg(destination, lastError()));
    auto fail = [&](PrintError::Stage stage, const QString& what) {
        const QString reason = lastError();
        cupsCancelJob2(http, name.constData(), job, 0);
        throw PrintError(stage, QStringLiteral("%1 %2: %3").arg(what, destination, reason));
    };
    if (cupsStartDocument(http, name.constData(), job, jobTitle.constData(), format, 1) !=
        HTTP_STATUS_CONTINUE)
        fail(PrintError::Open, QStringLiteral("Não foi possível iniciar o documento na impressora"));
    if (!data.isEmpty() &&
        cupsWriteRequestData(http, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE)
        fail(PrintError::Write, QStringLiteral("Não foi possível enviar os dados à impressora"));
    if (cupsFinishDocument(http, name.constData()) != IPP_STATUS_OK)
        throw PrintError(PrintError::Close,
                         QStringLiteral("Não foi possível concluir o trabalho na impressora %1: %2")
                             .arg(destination, lastError()));
    return job;
}

} // namespace

void setServer(const QString& serverName) {
    QMutexLocker lock(&g_serverMutex);
    g_server = serverName;
}

QString server() {
    QMutexLocker lock(&g_serverMutex);
    return g_server;
}

QList<Destination> destinations() {
    Http http = connectToServer();
    return listDestinations(http.get());
}

QString defaultDestination() {
    return defaultIn(destinations());
}

QString findDestination(const QString& nameFragment) {
    const QString fragment = nameFragment.toUpper();
    for (const Destination& d : destinations())
        if (d.name.toUpper().contains(fragment))
            return d.name;
    return {};
}

int sendRawJob(const QString& destination, const QByteArray& data, const QString& title) {
    Http http = connectToServer();
    // Checked first so that a wrong name reads as such, not as a refused job.
    ensureExists(listDestinations(http.get()), destination);
    return sendJob(http.get(), destination, data, title, CUPS_FORMAT_RAW);
}

int sendTextJob(const QString& destination, const QString& text, const QString& title) {
    Http http = connectToServer();
    const QList<Destination> list = listDestinations(http.get());
    QString target = destination;
    if (target.isEmpty()) {
        target = defaultIn(list);
        if (target.isEmpty())
            throw PrintError(PrintError::NoDestination,
                             QStringLiteral("Nenhuma impressora padrão está definida."));
    } else {
        ensureExists(list, target);
    }
    return sendJob(http.get(), target, text.toUtf8(), title, CUPS_FORMAT_TEXT);
}

} // namespace platform::print
