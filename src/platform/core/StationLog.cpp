/*
 * Sends Qt log messages of the kovra. categories to a rotating file and hands the others to the
 * handler installed before. start() opens the file, applies the rules and installs the handler;
 * stop() undoes this. g_mutex guards the file pointer and serialises writes, because
 * RotatingLogFile takes no lock itself. The text helpers at the end prepare device bytes and
 * connection strings for logging.
 */
#include "platform/core/StationLog.h"

#include "platform/core/Exception.h"
#include "platform/text/IniFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

// The QtWarningMsg threshold leaves debug and info messages off until a rule enables them.
Q_LOGGING_CATEGORY(lcScale, "kovra.scale", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReader, "kovra.reader", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDb, "kovra.db", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLabels, "kovra.labels", QtWarningMsg)
Q_LOGGING_CATEGORY(lcScreens, "kovra.screens", QtWarningMsg)

namespace platform::core {

// The floors of 256 bytes and one file keep the size arithmetic in write() and the numbering in
// rotate() meaningful. A failed open is not raised here; write() tries again.
RotatingLogFile::RotatingLogFile(QString path, qint64 maxBytes, int files)
    : m_path(std::move(path)), m_maxBytes(maxBytes < 256 ? 256 : maxBytes), m_files(files < 1 ? 1 : files) {
    openCurrent();
}

RotatingLogFile::~RotatingLogFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RotatingLogFile::openCurrent() {
    if (m_fd >= 0)
        ::close(m_fd);
    // Only the station's user reads it: keys and messages of the operators are in it.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The file is opened for appending, so what an earlier run left in it counts towards the
    // limit.
    struct stat st {};
    m_size = (m_fd >= 0 && ::fstat(m_fd, &st) == 0) ? qint64(st.st_size) : 0;
    return m_fd >= 0;
}

void RotatingLogFile::rotate() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    const auto numbered = [this](int i) { return QFile::encodeName(m_path + u'.' + QString::number(i)); };
    if (m_files == 1) {
        ::unlink(QFile::encodeName(m_path).constData());
    } else {
        ::unlink(numbered(m_files - 1).constData());
        // Renames run from the oldest down so that each target name is already free. With five
        // files, .4 is deleted, .3 becomes .4, .2 becomes .3, .1 becomes .2, and then the current
        // file becomes .1.
        for (int i = m_files - 2; i >= 1; --i)
            ::rename(numbered(i).constData(), numbered(i + 1).constData());
        ::rename(QFile::encodeName(m_path).constData(), numbered(1).constData());
    }
    openCurrent();
}

bool RotatingLogFile::write(const QByteArray& line) {
    // One byte is kept for the newline, so even a cut line fits within m_maxBytes.
    QByteArray out = line.left(m_maxBytes - 1);
    out.append('\n');
    if (m_fd < 0 && !openCurrent())
        return false;
    // An empty file is not rotated. With a limit of 1000, a file of 990 bytes rotates before a
    // 20-byte line, since 1010 exceeds the limit.
    if (m_size > 0 && m_size + out.size() > m_maxBytes)
        rotate();
    if (m_fd < 0)
        return false;
    const char* p = out.constData();
    qsizetype left = out.size();
    // The system may accept part of the data, so the loop goes on from where the last write
    // stopped.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n <= 0)
            return false;
        p += n;
        left -= n;
        m_size += n;
    }
    return true;
}

namespace StationLog {

namespace {

std::mutex g_mutex;
std::unique_ptr<RotatingLogFile> g_file;
QtMessageHandler g_previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QLatin1StringView category(context.category ? context.category : "");
    if (!category.startsWith(QLatin1StringView("kovra."))) {
        if (g_previous)
            g_previous(type, context, message);
        return;
    }
    QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
    line += ' ';
    line += category.data();
    line += ' ';
    // One message is one line, whatever it holds (device bytes come already escaped).
    line += QString(message)
                .replace(u'\n', QLatin1StringView("\\n"))
                .replace(u'\r', QLatin1StringView("\\r"))
                .toUtf8();
    const std::lock_guard lock(g_mutex);
    if (g_file)
        g_file->write(line);
}

} // namespace

void readIni(const QString& iniFile, StationLogSettings* settings) {
    const text::TIniFile ini(iniFile);
    const QString section = QString::fromLatin1(kIniSection);
    settings->rules = ini.ReadString(section, QStringLiteral("Rules"), settings->rules).trimmed();
    const qint64 maxBytes = ini.ReadInteger(section, QStringLiteral("MaxBytes"), settings->maxBytes);
    // Zero or negative sizes, and file counts outside 1 to 999, are ignored and the earlier
    // setting stays.
    if (maxBytes > 0)
        settings->maxBytes = maxBytes;
    const qint64 files = ini.ReadInteger(section, QStringLiteral("Files"), settings->files);
    if (files > 0 && files < 1000)
        settings->files = int(files);
}

void start(const StationLogSettings& settings) {
    if (!QDir().mkpath(settings.folder))
        throw Exception(QStringLiteral("cannot create the log folder %1").arg(settings.folder));
    const QString path = QDir(settings.folder).filePath(QStringLiteral("station.log"));
    auto file = std::make_unique<RotatingLogFile>(path, settings.maxBytes, settings.files);
    // The first line proves the file writable before any shared state changes, so a failure here
    // leaves the current log and handler as they were.
    if (!file->write(QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() + " kovra.log opened"))
        throw Exception(QStringLiteral("cannot write the station log %1").arg(path));
    {
        const std::lock_guard lock(g_mutex);
        g_file = std::move(file);
    }
    QString rules = settings.rules;
    // Qt expects one rule per line, while an INI value is a single line;
    // "kovra.*=true;kovra.db=false" becomes two rules.
    rules.replace(u';', u'\n');
    QLoggingCategory::setFilterRules(rules);
    const QtMessageHandler before = qInstallMessageHandler(handler);
    // On a second start the handler found is this one. Storing it as the previous handler would
    // make it call itself endlessly for foreign categories.
    if (before != handler)
        g_previous = before;
}

void stop() {
    // active() takes g_mutex itself, so it has to be called before the lock below; the mutex is
    // not recursive.
    if (!active())
        return;
    // The handler is replaced before the file is closed, so that new messages already go
    // elsewhere.
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
    const std::lock_guard lock(g_mutex);
    g_file.reset();
}

bool active() {
    const std::lock_guard lock(g_mutex);
    return bool(g_file);
}

QString filePath() {
    const std::lock_guard lock(g_mutex);
    return g_file ? g_file->path() : QString();
}

QString escaped(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed; the unsigned copy keeps bytes from 0x80 up positive, so 0xE7
        // is written as \xe7.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            out += QLatin1StringView("\\\\");
        else if (c == '"')
            out += QLatin1StringView("\\\"");
        else if (c == '\r')
            out += QLatin1StringView("\\r");
        else if (c == '\n')
            out += QLatin1StringView("\\n");
        else if (c == '\t')
            out += QLatin1StringView("\\t");
        else if (u >= 0x20 && u < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QString maskSecrets(const QString& connection) {
    // The quoted form is tried first, so a value with spaces is masked up to its closing quote:
    // "password='a b' user=x" becomes "password=*** user=x".
    static const QRegularExpression libpq(QStringLiteral(R"((\bpassword\s*=\s*)('(?:[^'\\]|\\.)*'|[^\s;]*))"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Covers the URI form, where the password stands between the colon and the @:
    // "://user:pw@host" becomes "://user:***@host".
    static const QRegularExpression uri(QStringLiteral(R"((://[^:/@\s]*:)[^@\s]*@)"));
    QString out = connection;
    out.replace(libpq, QStringLiteral("\\1***"));
    out.replace(uri, QStringLiteral("\\1***@"));
    return out;
}

} // namespace StationLog

} // namespace platform::core
