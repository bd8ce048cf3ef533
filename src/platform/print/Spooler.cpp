/*
 * Lists the CUPS queues and sends raw or text jobs to them, raising PrintError with the stage that
 * failed. A send opens one connection, makes sure the queue is listed and not stopped, creates the
 * job, streams the data and then looks at the queue once more, all over that same connection. CUPS
 * handles sit in small owners that free them when an exception leaves the function. The configured
 * server name is the only state the threads share, and a mutex guards it.
 */
#include "platform/print/Spooler.h"

#include <QCoreApplication>
#include <QMutex>

#include <cups/cups.h>

#include <memory>

namespace platform::print {

namespace {

// Guards g_server, which setServer may change while other threads are connecting.
QMutex g_serverMutex;
QString g_server;

// The client library keeps its server per thread, so every call applies the configured
// one on the thread it runs on.
void applyServer() {
    // Taken through server(), which copies the name under the lock, so the mutex is already free
    // when the CUPS call runs.
    const QString configured = server();
    if (!configured.isEmpty())
        cupsSetServer(configured.toUtf8().constData());
}

// Closes the connection when its Http goes out of scope, also when a PrintError is thrown halfway
// through a job.
struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

Http connectToServer() {
    // Has to come before cupsServer(), ippPort() and cupsEncryption(), which report the settings
    // of the current thread, including a port given in the server name.
    applyServer();
    // A blocking connection with 30000 ms as the limit for connecting. A null result becomes
    // PrintError(Connect), so the Http returned is never null.
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http)
        throw PrintError(PrintError::Connect,
                         QCoreApplication::translate(
                             "platform::print", "Não foi possível conectar ao servidor de impressão %1: %2")
                             .arg(QString::fromUtf8(cupsServer()), QString::fromUtf8(cupsLastErrorString())));
    return Http(http);
}

// Owns the array from cupsGetDests2. Count and pointer belong together, as cupsFreeDests needs
// both, and a copy would free the same array twice, so keep it a local variable.
struct Dests {
    int count = 0;
    cups_dest_t* dests = nullptr;
    ~Dests() { cupsFreeDests(count, dests); }
};

// Copies the names into Qt strings, since the CUPS array is freed on return.
QList<Destination> listDestinations(http_t* http) {
    Dests d;
    d.count = cupsGetDests2(http, &d.dests);
    // A count of 0 can mean a server without printers or a failed request, so the last status
    // decides: anything above the successful codes raises Connect, except not-found, which gives
    // an empty list.
    if (d.count == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
        throw PrintError(
            PrintError::Connect,
            QCoreApplication::translate("platform::print", "Não foi possível listar as impressoras: %1")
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

// Empty when no entry is marked as default; sendTextJob turns that into NoDestination.
QString defaultIn(const QList<Destination>& list) {
    for (const Destination& d : list)
        if (d.isDefault)
            return d.name;
    return {};
}

// Ignores case, so "LASER" passes for a queue listed as "Laser". Callers go on with the spelling
// they were given, not the listed one.
void ensureExists(const QList<Destination>& list, const QString& destination) {
    for (const Destination& d : list)
        if (d.name.compare(destination, Qt::CaseInsensitive) == 0)
            return;
    throw PrintError(PrintError::NoDestination,
                     QCoreApplication::translate("platform::print", "A impressora \"%1\" não está instalada.")
                         .arg(destination));
}

// The library keeps its last error per thread and later calls overwrite it, so read it right after
// the call that failed.
QString lastError() {
    return QString::fromUtf8(cupsLastErrorString());
}

// Frees responses only; cupsDoRequest deletes the requests itself.
struct IppCloser {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppCloser>;

// Builds the name of a queue inside an IPP request, percent-encoding characters such as spaces:
// "Sala 2" ends in /printers/Sala%202. The host stays localhost for a remote server too, as the
// request travels over the connection given to cupsDoRequest.
QByteArray printerUri(const QString& destination) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     destination.toUtf8().constData());
    return QByteArray(uri);
}

// The defaults describe a queue that prints, which is also what queueState returns when the server
// gives no answer.
struct QueueState {
    bool stopped = false;
    QString message; // what the server says about the queue, if anything
};

// A stopped queue (disabled by an administrator, or by the server after its printer failed)
// still accepts jobs and holds them: the job is not refused, it just never comes out.
QueueState queueState(http_t* http, const QString& destination) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(destination).constData());
    static const char* const wanted[] = {"printer-state", "printer-state-message"};
    // The 2 is the length of wanted and must change with it.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    // cupsDoRequest consumes the request, so it must not be deleted or used again afterwards.
    const Ipp response(cupsDoRequest(http, request, "/"));
    QueueState result;
    if (!response)
        return result; // an older server that cannot tell: the job goes as before
    // An attribute missing from the answer leaves its default: not stopped, no message.
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        result.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
        result.message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    return result;
}

// No answer, or one without job-state, counts as pending, so sendJob takes the job as not printed
// and cancels it if the queue has stopped.
ipp_jstate_t jobState(http_t* http, const QString& destination, int job) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(destination).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-state");
    const Ipp response(cupsDoRequest(http, request, "/"));
    ipp_attribute_t* a = response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    return a ? ipp_jstate_t(ippGetInteger(a, 0)) : IPP_JSTATE_PENDING;
}

// Returns the error instead of throwing it. The server's message is joined on after arg() has run,
// so a %1 inside it stays as it is.
PrintError stoppedError(const QString& destination, const QString& message) {
    const QString text =
        QCoreApplication::translate("platform::print", "A impressora \"%1\" está parada no servidor de "
                                                       "impressão; nada foi impresso.")
            .arg(destination);
    return PrintError(PrintError::Stopped, message.isEmpty() ? text : text + u' ' + message);
}

// Runs before cupsCreateJob, so a stopped queue is reported with no job to cancel.
void refuseStopped(http_t* http, const QString& destination) {
    const QueueState state = queueState(http, destination);
    if (state.stopped)
        throw stoppedError(destination, state.message);
}

// Follows the order CUPS needs: create the job, start its one document, write the bytes, finish.
// The id returned is never 0, as 0 is how cupsCreateJob reports failure.
int sendJob(http_t* http, const QString& destination, const QByteArray& data, const QString& title,
            const char* format) {
    const QByteArray name = destination.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(http, name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        throw PrintError(PrintError::Open,
                         QCoreApplication::translate("platform::print",
                                                     "Não foi possível criar o trabalho na impressora %1: %2")
                             .arg(destination, lastError()));
    // what: the message, with the destination as %1 and the server's reason as %2.
    auto fail = [&](PrintError::Stage stage, const QString& what) {
        // Read before the cancel, which would replace it with its own result. fail throws in every
        // case, so the steps after a failed one do not run.
        const QString reason = lastError();
        cupsCancelJob2(http, name.constData(), job, 0);
        throw PrintError(stage, what.arg(destination, reason));
    };
    // The 1 marks this as the last document of the job; HTTP_STATUS_CONTINUE means the server is
    // ready for the data.
    if (cupsStartDocument(http, name.constData(), job, jobTitle.constData(), format, 1) !=
        HTTP_STATUS_CONTINUE)
        fail(PrintError::Open,
             QCoreApplication::translate("platform::print",
                                         "Não foi possível iniciar o documento na impressora %1: %2"));
    // Empty data skips the write, but the document is still started and finished.
    if (!data.isEmpty() &&
        cupsWriteRequestData(http, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE)
        fail(PrintError::Write,
             QCoreApplication::translate("platform::print",
                                         "Não foi possível enviar os dados à impressora %1: %2"));
    if (cupsFinishDocument(http, name.constData()) != IPP_STATUS_OK)
        throw PrintError(PrintError::Close,
                         QCoreApplication::translate(
                             "platform::print", "Não foi possível concluir o trabalho na impressora %1: %2")
                             .arg(destination, lastError()));
    // Stopped while the job went in: unless it already came out, it would wait there and
    // print long after the operator has been told and has printed it again.
    const QueueState after = queueState(http, destination);
    // A job that completed before the queue stopped counts as sent, and its id is returned.
    if (after.stopped && jobState(http, destination, job) != IPP_JSTATE_COMPLETED) {
        cupsCancelJob2(http, name.constData(), job, 0);
        throw stoppedError(destination, after.message);
    }
    return job;
}

} // namespace

// Takes effect at the next connection; calls already connected stay with their server.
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

// An empty fragment is contained in every name, so it gives the first destination listed, if there
// is one.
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
    refuseStopped(http.get(), destination);
    // The raw format tells CUPS to leave out its filters; the text format of sendTextJob goes
    // through them.
    return sendJob(http.get(), destination, data, title, CUPS_FORMAT_RAW);
}

int sendTextJob(const QString& destination, const QString& text, const QString& title) {
    Http http = connectToServer();
    const QList<Destination> list = listDestinations(http.get());
    QString target = destination;
    if (target.isEmpty()) {
        // Taken from the list just read, so this name needs no ensureExists.
        target = defaultIn(list);
        if (target.isEmpty())
            throw PrintError(
                PrintError::NoDestination,
                QCoreApplication::translate("platform::print", "Nenhuma impressora padrão está definida."));
    } else {
        ensureExists(list, target);
    }
    refuseStopped(http.get(), target);
    return sendJob(http.get(), target, text.toUtf8(), title, CUPS_FORMAT_TEXT);
}

} // namespace platform::print
