#pragma once

// A shift played inside kovra-host: a plain text script, one step a line, that presses the
// operator's keys on the module's real windows, moves the simulated scale and reader that the
// station's COM3 and COM4 resolve to, checks what the station shows and records, and takes
// screenshots. Every message window the operator would have seen is recorded, and every label
// the module sends to its port is kept as one file with the bytes exactly as sent.
//
// The simulator's core is linked into the host rather than started as a child program: a
// device step then takes effect before the next line runs, there is no second process to
// start, wait for or clean up after a failure, and the pseudo-terminals live exactly as long
// as the run.

#include "LogReplay.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

class QTextStream;
class QWidget;

namespace labels::render {
class RenderZpl;
}
namespace kovrasim {
class ScaleSimulator;
class BarcodeReaderSimulator;
} // namespace kovrasim

namespace shift {

class ShiftError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Step {
    int line = 0;
    QString command;
    QStringList args;
    int timeoutMs = 0; // waiting steps: how long they may wait
};

// Splits a script into steps, checking every line first; throws ShiftError("FILE:LINE: why").
// Arguments are words; a double-quoted argument may hold spaces ("\"" and "\\" inside).
QList<Step> parseScript(const QString& text, const QString& fileName);
// The commands, for --help and the documentation.
QString scriptHelp();

// Reads the label ports of the device folder (named pipes), one file per label written to
// them, and a picture of each label beside it.
class LabelCapture {
public:
    LabelCapture(const QString& deviceDir, const QStringList& ports, const QString& labelsDir);
    ~LabelCapture();
    void stop();
    QStringList files() const;
    QString directory() const { return m_labelsDir; }

private:
    void readPort(const QString& port);
    static void drawLabel(::labels::render::RenderZpl& printer, const QByteArray& data, const QString& base);

    QString m_deviceDir;
    QString m_labelsDir;
    QStringList m_ports;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    QStringList m_files;
    std::vector<std::thread> m_threads;
};

class ShiftRunner : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString scriptPath;
        QString labelsDir;
        QString screenshotsDir;
        QString deviceDir;     // empty: a temporary folder for the run
        QString databaseWhere; // for the report
        QString terminal;      // the station's name, as its rows are stamped
        int defaultTimeoutMs = 10000;
    };
    struct Message {
        int line = 0; // the script line running when it showed
        QString caption;
        QString text;
    };

    ShiftRunner(platform::db::TDatabase& session, Options options, QObject* parent = nullptr);
    ~ShiftRunner() override;

    // Reads and checks the script; throws ShiftError.
    void load();
    // The device folder: the scale on COM3 and the reader on COM4 (pseudo-terminals), the label
    // ports as named pipes; points KOVRA_DEVICE_DIR there for the module. Throws ShiftError.
    void prepare();
    // Plays the steps from the event loop the module runs; closes the module's windows at the
    // end so that the module returns to the host.
    void start();
    // The module returned to the host: a script not yet at its end fails here.
    void moduleReturned();

    bool passed() const { return m_done && m_failure.isEmpty(); }
    QString failure() const { return m_failure; }
    QList<Message> messages() const { return m_messages; }
    QStringList screenshots() const { return m_screenshots; }
    QStringList labelFiles() const;
    void printReport(QTextStream& out);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Outcome { Done, Wait, Failed };

    void tick();
    Outcome perform(const Step& s);
    Outcome expectation(const Step& s, bool ok, const QString& expected, const QString& seen);
    void runAction(const Step& s);
    Outcome replay(const Step& s);
    void replayClick(const Step& s);
    void fail(const Step& s, const QString& expected, const QString& seen);
    void fail(int line, const QString& why);
    void finish();
    void closeWindows();

    bool condition(const QStringList& words, QString* seen);
    QWidget* findWidget(const QString& name) const;
    QWidget* focusedWindow() const;
    QWidget* openMessage() const;
    QString unclaimedMessage() const;
    int checkCount(const QString& check);
    int countNow(const QString& check);
    QHash<qint64, qint64> placedPallets();
    QHash<qint64, int> secondCopies();

    platform::db::TDatabase& m_session;
    std::unique_ptr<platform::db::TDatabase> m_checks;
    Options m_options;
    QList<Step> m_steps;
    int m_pc = 0;
    int m_currentLine = 0; // the last step that acted, for the messages it brings
    bool m_actionPending = false;
    bool m_settled = true; // the event loop went idle since the last operator step
    bool m_done = false;
    bool m_started = false;
    QString m_failure;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_runClock;
    QTimer m_ticker;
    QTimer m_closer;

    std::unique_ptr<kovrasim::ScaleSimulator> m_scale;
    std::unique_ptr<kovrasim::BarcodeReaderSimulator> m_reader;
    std::unique_ptr<LabelCapture> m_labels;
    QString m_tempDevices; // removed at the end when the runner made it

    struct OpenMessage {
        QPointer<QWidget> window;
        int index = 0; // into m_messages
        bool claimed = false;
    };
    QList<OpenMessage> m_open;
    QList<Message> m_messages;
    int m_claimedUpTo = 0; // expect-message looks at messages from here on
    QStringList m_windows; // windows opened, for the report
    QStringList m_screenshots;
    QHash<QString, int> m_countsAtStart;
    double m_lastPieceAtStart = 0;
    QHash<qint64, qint64> m_palletsAtStart; // pallet -> address, for the report
    QHash<qint64, int> m_copiesAtStart;     // entry lot -> second copies, for the report

    // A "replay" step under way: the log's events, the next one, and how much later than
    // recorded the station's windows made it.
    QList<kovrasim::ReplayChunk> m_replay;
    qsizetype m_replayNext = 0;
    double m_replaySpeed = 1;
    qint64 m_replayShiftMs = 0;
    QElapsedTimer m_replayClock;
    QElapsedTimer m_replayWaiting;
    bool m_replaying = false;
};

} // namespace shift

class QCommandLineParser;

namespace shift {

// kovra-host's options for a shift (--shift, --labels, --screenshots); the script's commands
// join the program's description, so --help documents them.
void addHostOptions(QCommandLineParser& parser);
// The runner the options ask for, loaded and with its devices ready, or nullptr without
// --shift. Throws ShiftError.
std::unique_ptr<ShiftRunner> runnerFromOptions(const QCommandLineParser& parser,
                                               platform::db::TDatabase& session,
                                               const QString& databaseWhere);

} // namespace shift
