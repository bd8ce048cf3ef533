#pragma once

// Plays the scale and reader traffic of a station log back into a station: what the station's
// ports received, byte for byte, with the pauses between them (or shorter ones, --speed N).

#include "PseudoTerminal.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

namespace kovrasim {

struct ReplayChunk {
    // Key and Click are the operator's (kovra.screens "key" and "click" lines): a replay inside
    // the station plays them too, the simulator alone cannot.
    enum Device { Scale, Reader, Key, Click };
    qint64 atMs = 0; // after the first chunk of the log
    Device device = Scale;
    QByteArray bytes;
    QString window; // Key and Click: the window named in the log
    QString target; // Key: the key ("F5", "1", "(hidden)"); Click: the button's name or "caption"
};

// The chunks the station's scale and reader ports received ("kovra.scale rx" and
// "kovra.reader rx" lines), in log order, and with withOperator also the operator's keys and
// clicks. Other lines are skipped; a line that cannot be read throws std::runtime_error naming
// its line number.
QList<ReplayChunk> parseStationLog(const QString& text, bool withOperator = false);

class LogReplayer : public QObject {
    Q_OBJECT
public:
    explicit LogReplayer(QList<ReplayChunk> chunks, QObject* parent = nullptr);

    // Where each device's bytes go; a device without a terminal has its chunks skipped.
    void setScale(PseudoTerminal* pty) { m_scale = pty; }
    void setReader(PseudoTerminal* pty) { m_reader = pty; }
    // 1 = as recorded; 10 = ten times faster.
    void setSpeed(double speed) { m_speed = speed > 0 ? speed : 1; }
    void start();
    qsizetype played() const { return m_next; }

signals:
    void finished();

private:
    void playDue();

    QList<ReplayChunk> m_chunks;
    PseudoTerminal* m_scale = nullptr;
    PseudoTerminal* m_reader = nullptr;
    double m_speed = 1;
    qsizetype m_next = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

struct ReplayOptions {
    QString logPath;
    double speed = 1;
    QString scaleLink;     // the scale's pseudo-terminal symlinked here
    bool scalePty = false; // or only printed
    QString readerLink;
    int delayMs = 0; // before the first chunk
};

// kovra-sim --replay: opens the terminals, plays the log into them and returns the exit status.
int replayMain(const ReplayOptions& options);

} // namespace kovrasim
