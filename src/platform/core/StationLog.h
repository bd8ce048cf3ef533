#pragma once

// The station log: what the devices sent, what the operator pressed and was shown, each
// weighing and label, in a size-bounded set of rotating files in the station's data folder,
// so a call about "the scale froze at 10:42" can be looked at (and replayed) afterwards.
// Each subsystem logs through its own category; rules switch them on ("kovra.*=true").

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcScale)
Q_DECLARE_LOGGING_CATEGORY(lcReader)
Q_DECLARE_LOGGING_CATEGORY(lcDb)
Q_DECLARE_LOGGING_CATEGORY(lcLabels)
Q_DECLARE_LOGGING_CATEGORY(lcScreens)

namespace platform::core {

struct StationLogSettings {
    QString folder;                // the station's data folder; the log is station.log in it
    QString rules;                 // logging rules, e.g. "kovra.*=true"; empty leaves every category off
    qint64 maxBytes = 1024 * 1024; // one file at most this size
    int files = 5;                 // station.log plus files-1 older ones (station.log.1 ...)
};

// Writes lines to a file of at most maxBytes; when the next line would not fit, the file
// becomes name.1 (name.1 becomes name.2 ...) and the oldest beyond `files` is dropped.
class RotatingLogFile {
public:
    RotatingLogFile(QString path, qint64 maxBytes, int files);
    ~RotatingLogFile();
    RotatingLogFile(const RotatingLogFile&) = delete;
    RotatingLogFile& operator=(const RotatingLogFile&) = delete;
    // The line (without its newline) is written whole or, when longer than a file may be,
    // cut to fit. Returns false when the file cannot be written.
    bool write(const QByteArray& line);
    QString path() const { return m_path; }

private:
    bool openCurrent();
    void rotate();

    QString m_path;
    qint64 m_maxBytes;
    int m_files;
    int m_fd = -1;
    qint64 m_size = 0;
};

namespace StationLog {

// The key of the station's INI (section [Log]) and their defaults.
inline constexpr const char* kIniSection = "Log";

// Opens the log and routes every kovra.* message to it (other messages go to the handler
// that was installed before). Throws platform::Exception when the folder cannot be written.
void start(const StationLogSettings& settings);
// Reads [Log] Rules, MaxBytes, Files from an INI file into settings (missing keys keep theirs).
void readIni(const QString& iniFile, StationLogSettings* settings);
// Restores the previous handler and closes the file.
void stop();
bool active();
QString filePath();

// Bytes as one printable line: printable ASCII as is, backslash and quote escaped, anything
// else as \xHH (\r, \n, \t by name). The simulator's replay reads it back.
QString escaped(const QByteArray& bytes);
// A connection string or parameter list with every password value replaced by "***"
// (libpq "password=..." and "PASSWORD=" parameter lines, quoted values included).
QString maskSecrets(const QString& connection);

} // namespace StationLog

} // namespace platform::core
