/*
 * Gives print tests a real print path that needs no printer: a private CUPS scheduler on a
 * loopback port, and a TCP listener that plays the network printer and keeps what it receives. A
 * test starts both, adds a queue whose device is the listener's uri(), prints, and waits for the
 * finished jobs. start() writes a configuration into a temporary directory, launches cupsd, and
 * points the process at it only once it accepts connections; stop() turns the process back. The
 * queue commands address the port chosen by start(), so they come after it.
 */
#include "CupsTestServer.h"

#include "platform/print/Spooler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTest>

#include <unistd.h>

namespace testsupport {

RawPrinterListener::RawPrinterListener(QObject* parent) : QObject(parent) {
    connect(&m_server, &QTcpServer::newConnection, this, &RawPrinterListener::acceptConnection);
}

bool RawPrinterListener::listen() {
    // Port 0 lets the system pick a free port, so uri() is meaningful only after this has
    // succeeded.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString RawPrinterListener::uri() const {
    return QStringLiteral("socket://127.0.0.1:%1").arg(port());
}

void RawPrinterListener::acceptConnection() {
    // One newConnection signal can stand for several waiting connections, so the queue is emptied
    // until it returns null.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Bytes are gathered per socket, so jobs sent over parallel connections do not mix.
        m_open.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket] { m_open[socket].append(socket->readAll()); });
        // The end of the connection is the end of the job; raw printing has no other mark. What is
        // still unread is added first. A connection that sent nothing counts as an empty job. The
        // socket is deleted later because this runs inside its own signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            QByteArray job = m_open.take(socket);
            job.append(socket->readAll());
            m_jobs.append(job);
            socket->deleteLater();
        });
    }
}

// qWait keeps the event loop turning, and the sockets are served by that loop; a plain sleep would
// never see a job. More jobs than asked for also count as success.
bool RawPrinterListener::waitForJobs(int count, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (m_jobs.size() < count && !deadline.hasExpired())
        QTest::qWait(20);
    return m_jobs.size() >= count;
}

namespace {

// Returns 0 on failure. The probe closes on return, which frees the number for cupsd to bind.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.toUtf8()) >= 0;
}

} // namespace

CupsTestServer::CupsTestServer() = default;

CupsTestServer::~CupsTestServer() {
    stop();
}

// The scheduler is started as root, hence the check of the effective user besides the two
// programs.
bool CupsTestServer::available() {
    return ::geteuid() == 0 && QFileInfo(QStringLiteral("/usr/sbin/cupsd")).isExecutable() &&
           QFileInfo(QStringLiteral("/usr/sbin/lpadmin")).isExecutable();
}

QString CupsTestServer::server() const {
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// On failure the reason goes into *error, which must not be null.
bool CupsTestServer::start(QString* error) {
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary directory");
        return false;
    }
    const QString root = m_dir.path();
    // The backends run as the unprivileged lp user and must reach the spooled files.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"log", "state", "cache", "spool", "spool/tmp"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    m_port = freePort();
    if (m_port == 0) {
        *error = QStringLiteral("no free port");
        return false;
    }
    // The policy names no required user and the authentication type is None, so lpadmin can change
    // queues without being asked for a password.
    const QString cupsdConf =
        QStringLiteral("Listen 127.0.0.1:%1\n"
                       "LogLevel warn\n"
                       "Browsing No\n"
                       "WebInterface No\n"
                       "DefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n"
                       "  JobPrivateAccess all\n  JobPrivateValues none\n"
                       "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                       "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                       "</Policy>\n")
            .arg(m_port);
    // arg() replaces every %1, so state, cache, spool and logs all land in the temporary
    // directory. Only the backends, filters and data files come from the installed CUPS.
    const QString filesConf = QStringLiteral("ServerRoot %1\n"
                                             "StateDir %1/state\n"
                                             "CacheDir %1/cache\n"
                                             "RequestRoot %1/spool\n"
                                             "TempDir %1/spool/tmp\n"
                                             "ServerBin /usr/lib/cups\n"
                                             "DataDir /usr/share/cups\n"
                                             "ErrorLog %1/log/error_log\n"
                                             "AccessLog %1/log/access_log\n"
                                             "PageLog %1/log/page_log\n"
                                             "FileDevice No\n"
                                             "Sandboxing Relaxed\n"
                                             "SystemGroup root\n")
                                  .arg(root);
    if (!writeFile(root + QStringLiteral("/cupsd.conf"), cupsdConf) ||
        !writeFile(root + QStringLiteral("/cups-files.conf"), filesConf)) {
        *error = QStringLiteral("cannot write the scheduler configuration");
        return false;
    }
    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground. Otherwise it would fork and the process watched here would
    // end at once, leaving nothing for stop() to terminate.
    m_cupsd->start(QStringLiteral("/usr/sbin/cupsd"),
                   {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                    QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!m_cupsd->waitForStarted(5000)) {
        *error = QStringLiteral("cupsd did not start: ") + m_cupsd->errorString();
        m_cupsd.reset();
        return false;
    }
    // A started process is not yet a listening one, so the port is tried until a connection
    // succeeds, for up to 15 seconds. If cupsd exits early, for instance over its configuration,
    // the loop ends without waiting out the time.
    QDeadlineTimer deadline(15000);
    bool up = false;
    while (!deadline.hasExpired() && m_cupsd->state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200)) {
            up = true;
            break;
        }
        QTest::qWait(50);
    }
    // The message is put together before stop(), which destroys the process object whose output it
    // quotes.
    if (!up) {
        *error =
            QStringLiteral("cupsd is not listening: ") + QString::fromUtf8(m_cupsd->readAll()) + errorLog();
        stop();
        return false;
    }
    // Read before it is overwritten, since stop() puts this value back.
    m_savedServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server().toUtf8());
    // A default printer named by the environment would override the scheduler's.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    platform::print::setServer(server());
    return true;
}

void CupsTestServer::stop() {
    // Without a running scheduler there is nothing to undo, so the destructor may follow an
    // explicit stop().
    if (!m_cupsd)
        return;
    m_cupsd->terminate();
    // cupsd gets ten seconds to end by itself before it is killed.
    if (!m_cupsd->waitForFinished(10000)) {
        m_cupsd->kill();
        m_cupsd->waitForFinished(5000);
    }
    m_cupsd.reset();
    platform::print::setServer(QString());
    if (m_savedServer.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", m_savedServer);
}

bool CupsTestServer::lpadmin(const QStringList& args, QString* error) {
    return runTool(QStringLiteral("lpadmin"), args, error);
}

bool CupsTestServer::runTool(const QString& tool, const QStringList& args, QString* error) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("/usr/sbin/") + tool, QStringList{QStringLiteral("-h"), server()} + args);
    // waitForFinished is also false when the tool could not be started. The exit code means
    // something only after a normal exit, so a crash is checked first.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error =
            QStringLiteral("%1 %2 failed: %3").arg(tool, args.join(u' '), QString::fromUtf8(p.readAll()));
        return false;
    }
    return true;
}

bool CupsTestServer::setQueueEnabled(const QString& name, bool enabled, QString* error) {
    return runTool(enabled ? QStringLiteral("cupsenable") : QStringLiteral("cupsdisable"), {name}, error);
}

bool CupsTestServer::addRawQueue(const QString& name, const QString& uri, QString* error) {
    // The position of -E matters to lpadmin: after -p it enables the queue and lets it accept
    // jobs, before it would ask for encryption. No driver is named, so the data reaches the device
    // unconverted.
    return lpadmin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), uri}, error);
}

bool CupsTestServer::setDefault(const QString& name, QString* error) {
    return lpadmin({QStringLiteral("-d"), name}, error);
}

bool CupsTestServer::removeQueue(const QString& name, QString* error) {
    return lpadmin({QStringLiteral("-x"), name}, error);
}

// Empty if the log cannot be opened, as when cupsd ended before creating it.
QString CupsTestServer::errorLog() const {
    QFile f(m_dir.path() + QStringLiteral("/log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace testsupport
