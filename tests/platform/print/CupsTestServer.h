#pragma once

// A private CUPS scheduler for tests: cupsd runs in the foreground from a temporary
// directory with its own configuration, spool, cache, state and logs, listening on a free
// loopback port. Raw queues point at socket:// listeners the test owns, which read back
// every job byte for byte. The client side (this process and the threads it starts) is
// pointed at the scheduler through CUPS_SERVER and platform::print::setServer.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A printer on a loopback TCP port: each connection is one job; a job is complete when
// the scheduler's socket backend closes its side.
class RawPrinterListener : public QObject {
    Q_OBJECT
public:
    explicit RawPrinterListener(QObject* parent = nullptr);
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString uri() const;
    // Jobs whose connection has ended, in order of arrival.
    QList<QByteArray> jobs() const { return m_jobs; }
    // Waits (keeping the event loop running) until `count` jobs have ended.
    bool waitForJobs(int count, int timeoutMs = 20000);

private:
    void acceptConnection();
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_open;
    QList<QByteArray> m_jobs;
};

class CupsTestServer {
public:
    CupsTestServer();
    ~CupsTestServer();
    CupsTestServer(const CupsTestServer&) = delete;
    CupsTestServer& operator=(const CupsTestServer&) = delete;

    static bool available(); // cupsd and lpadmin are installed and we run as root

    // Starts the scheduler and points the clients at it; false with a reason on failure.
    bool start(QString* error);
    void stop();
    QString server() const; // "127.0.0.1:PORT"

    // A queue without a driver (raw) that delivers to `uri`.
    bool addRawQueue(const QString& name, const QString& uri, QString* error);
    bool setDefault(const QString& name, QString* error);
    bool removeQueue(const QString& name, QString* error);
    // Stops a queue (cupsdisable: it still accepts jobs and holds them) or starts it again.
    bool setQueueEnabled(const QString& name, bool enabled, QString* error);
    QString errorLog() const;

private:
    bool lpadmin(const QStringList& args, QString* error);
    bool runTool(const QString& tool, const QStringList& args, QString* error);
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    quint16 m_port = 0;
    QByteArray m_savedServer;
};

} // namespace testsupport
