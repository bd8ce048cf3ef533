#pragma once

// Replays a plain-text script against the simulated devices, one command a line, so tests
// and demonstrations can play a shift back. See scriptHelp() for the commands.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <stdexcept>

namespace kovrasim {

class ScaleSimulator;
class BarcodeReaderSimulator;

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptRunner : public QObject {
    Q_OBJECT
public:
    ScriptRunner(ScaleSimulator* scale, BarcodeReaderSimulator* reader, QObject* parent = nullptr);

    // Checks the whole script first; throws ScriptError naming the line of the first problem.
    void load(const QString& scriptText);
    void start();
    bool running() const { return m_running; }
    int commandCount() const { return int(m_commands.size()); }

signals:
    void finished();

private:
    struct Command {
        int line = 0;
        QString name;
        QStringList args;
    };
    void next();

    ScaleSimulator* m_scale;
    BarcodeReaderSimulator* m_reader;
    QList<Command> m_commands;
    int m_pc = 0;
    bool m_running = false;
    qint64 m_waitFor = -1;
    QMetaObject::Connection m_textConn;
};

QString scriptHelp();

} // namespace kovrasim
