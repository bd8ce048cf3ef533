#pragma once

// A scale that streams weight texts in the framing a station's parameters describe, over a
// pseudo-terminal or as a TCP server on loopback, and a barcode reader on a pseudo-terminal.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QTcpServer;
class QTcpSocket;

namespace kovrasim {

class PseudoTerminal;

// How one weight text is laid out. Positions are 1-based and count the start character,
// as the station sees the packet with its start and stop characters included.
struct ScaleFrame {
    int startChar = 2; // 0 = none
    int stopChar = 3;  // 0 = none
    int weightPos = 3; // first character of the weight field
    int weightLen = 7; // zero-padded, right-aligned, implied decimals
    int decimals = 3;
    int stablePos = 2; // 0 = the scale sends no stability character
    char stableChar = 'E';
    char unstableChar = 'I';
    QByteArray suffix; // e.g. "\r\n" after the stop character

    // The text for a weight; a negative weight carries its minus sign inside the field.
    QByteArray format(double weight, bool stable) const;
    // Why this layout cannot work ("" when it can).
    QString problem() const;
};

class ScaleSimulator : public QObject {
    Q_OBJECT
public:
    explicit ScaleSimulator(QObject* parent = nullptr);
    ~ScaleSimulator() override;

    ScaleFrame& frame() { return m_frame; }
    const ScaleFrame& frame() const { return m_frame; }

    // Output: a pseudo-terminal (optionally symlinked under a port-like name) ...
    QString openPty(const QString& linkPath = QString());
    // ... or a TCP server on 127.0.0.1 (port 0 picks a free one); returns the port.
    quint16 listenTcp(quint16 port = 0);
    PseudoTerminal* pty() const { return m_pty; }
    // Stations connected to the TCP server that the server has taken (texts go to them).
    int clientCount() const;

    double weight() const { return m_weight; }
    bool stable() const { return m_stable; }
    void setWeight(double kg);
    void setStable(bool stable);
    // A piece hung on the hook: the weight rises and swings for settleMs before it settles
    // (0 = at once).
    void hangPiece(double kg, int settleMs = 600);
    // The hook lifted off the platform: back to zero, swinging first.
    void liftHook(int settleMs = 600);

    // Texts per second while streaming.
    void setRate(double textsPerSecond);
    double rate() const { return m_rate; }
    void start();
    void stop();
    bool streaming() const { return m_timer.isActive(); }
    // Sends one text now; returns it.
    QByteArray sendOne();
    qint64 textsSent() const { return m_sent; }

    // Each text adds this to the weight after being sent (0 = a constant weight).
    void setStep(double kgPerText) { m_step = kgPerText; }

signals:
    void textSent(const QByteArray& text, qint64 count);
    void weightChanged(double kg, bool stable);

private:
    void write(const QByteArray& text);
    void swing(int settleMs);

    ScaleFrame m_frame;
    double m_weight = 0;
    bool m_stable = true;
    double m_rate = 10;
    double m_step = 0;
    qint64 m_sent = 0;
    QTimer m_timer;
    QTimer m_settle;
    PseudoTerminal* m_pty = nullptr;
    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_clients;
};

class BarcodeReaderSimulator : public QObject {
    Q_OBJECT
public:
    explicit BarcodeReaderSimulator(QObject* parent = nullptr);
    QString openPty(const QString& linkPath = QString());
    PseudoTerminal* pty() const { return m_pty; }
    QByteArray startString;
    QByteArray stopString = "\r\n";
    // Writes one packet: start string, the code, stop string.
    void read(const QByteArray& code);

private:
    PseudoTerminal* m_pty = nullptr;
};

// Texts in the parameter tables and on command lines may hold control characters written
// as \r, \n, \t, \\ or \xHH.
QByteArray unescape(const QString& text);

} // namespace kovrasim
