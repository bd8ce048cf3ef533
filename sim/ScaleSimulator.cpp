/*
 * Simulates a weighing scale and a barcode reader by writing bytes to pseudo-terminals, and for
 * the scale also to TCP clients on loopback. A timer drives sendOne(), which lays out the current
 * weight and stability through ScaleFrame::format(), hands the text to the outputs and then
 * applies the step. A swing marks the weight unstable until the one-shot settle timer calls
 * setStable(true). openPty() and listenTcp() keep an output that is already open, so calling them
 * again just returns its path or port.
 */
#include "ScaleSimulator.h"

#include "PseudoTerminal.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <cctype>
#include <cmath>
#include <stdexcept>

namespace kovrasim {

QByteArray ScaleFrame::format(double weight, bool isStable) const {
    // The text must reach the later of the last weight position and the stability position; with
    // the defaults that is max(3 + 7 - 1, 2) = 9 characters before the stop character.
    const int end = qMax(weightLen > 0 ? weightPos + weightLen - 1 : 0, stablePos);
    QByteArray text(qMax(end, startChar ? 1 : 0), ' ');
    if (startChar)
        text[0] = char(startChar);
    if (stablePos > 0)
        text[stablePos - 1] = isStable ? stableChar : unstableChar;
    if (weightLen > 0 && weightPos > 0) {
        // The decimal point is implied: with 3 decimals, 25 kg becomes 25000 and fills a 7-wide
        // field as 0025000.
        const qint64 units = qint64(std::llround(std::fabs(weight) * std::pow(10.0, decimals)));
        QByteArray digits = QByteArray::number(units);
        // The sign takes the first place of the field, so -1.5 gives -001500; a weight that rounds
        // to zero gets no sign.
        if (weight < 0 && units != 0)
            digits = '-' + digits.rightJustified(weightLen - 1, '0');
        // Padding and cutting keep the field at weightLen: 12345678 in 7 places is sent as
        // 2345678.
        digits = digits.rightJustified(weightLen, '0').right(weightLen); // the display overflows
        text.replace(weightPos - 1, weightLen, digits);
    }
    if (stopChar)
        text += char(stopChar);
    return text + suffix;
}

QString ScaleFrame::problem() const {
    if (weightPos < 1 || weightLen < 1)
        return QStringLiteral("weight position and length must be at least 1");
    if (startChar && (weightPos == 1 || stablePos == 1))
        return QStringLiteral("position 1 holds the start character");
    // A stablePos of 0 passes here, since weightPos is known to be at least 1.
    if (stablePos >= weightPos && stablePos < weightPos + weightLen)
        return QStringLiteral("the stability character lies inside the weight field");
    if (startChar < 0 || startChar > 255 || stopChar < 0 || stopChar > 255)
        return QStringLiteral("start and stop characters are codes 0..255");
    if (decimals < 0 || decimals > 6)
        return QStringLiteral("decimals must be 0..6");
    return QString();
}

ScaleSimulator::ScaleSimulator(QObject* parent) : QObject(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScaleSimulator::sendOne);
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, [this] { setStable(true); });
}

ScaleSimulator::~ScaleSimulator() = default;

QString ScaleSimulator::openPty(const QString& linkPath) {
    if (!m_pty) {
        m_pty = new PseudoTerminal(this);
        m_pty->open();
    }
    if (!linkPath.isEmpty())
        m_pty->linkAs(linkPath);
    return m_pty->slavePath();
}

quint16 ScaleSimulator::listenTcp(quint16 port) {
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection()) {
                // Once the socket deletes itself, its QPointer in m_clients turns null and write()
                // sweeps the entry out.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                m_clients << s;
            }
        });
    }
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, port))
        throw std::runtime_error("cannot listen: " + m_server->errorString().toStdString());
    return m_server->serverPort();
}

int ScaleSimulator::clientCount() const {
    int n = 0;
    for (const QPointer<QTcpSocket>& c : m_clients)
        if (c && c->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void ScaleSimulator::setWeight(double kg) {
    m_weight = kg;
    emit weightChanged(m_weight, m_stable);
}

void ScaleSimulator::setStable(bool isStable) {
    // Cancels a pending settle, so an earlier swing cannot override a state set by hand.
    m_settle.stop();
    m_stable = isStable;
    emit weightChanged(m_weight, m_stable);
}

void ScaleSimulator::hangPiece(double kg, int settleMs) {
    m_weight += kg;
    swing(settleMs);
}

void ScaleSimulator::liftHook(int settleMs) {
    m_weight = 0;
    swing(settleMs);
}

void ScaleSimulator::swing(int settleMs) {
    if (settleMs <= 0) { // settles at once
        setStable(true);
        return;
    }
    m_stable = false;
    emit weightChanged(m_weight, m_stable);
    // Starting a running timer restarts it, so a second piece hung during a swing gets its full
    // settle time.
    m_settle.start(settleMs);
}

void ScaleSimulator::setRate(double textsPerSecond) {
    m_rate = textsPerSecond > 0 ? textsPerSecond : 1;
    m_timer.setInterval(int(std::lround(1000.0 / m_rate)));
}

void ScaleSimulator::start() {
    setRate(m_rate);
    m_timer.start();
}

void ScaleSimulator::stop() {
    m_timer.stop();
}

QByteArray ScaleSimulator::sendOne() {
    const QByteArray text = m_frame.format(m_weight, m_stable);
    write(text);
    ++m_sent;
    // The step applies after the text went out: from 10 kg with a step of 0.5, the texts carry 10,
    // 10.5 and 11.
    if (m_step != 0)
        m_weight += m_step;
    emit textSent(text, m_sent);
    return text;
}

void ScaleSimulator::write(const QByteArray& text) {
    if (m_pty)
        m_pty->write(text);
    for (const QPointer<QTcpSocket>& c : std::as_const(m_clients))
        if (c && c->state() == QAbstractSocket::ConnectedState)
            c->write(text);
    m_clients.removeAll(nullptr);
}

BarcodeReaderSimulator::BarcodeReaderSimulator(QObject* parent) : QObject(parent) {}

QString BarcodeReaderSimulator::openPty(const QString& linkPath) {
    if (!m_pty) {
        m_pty = new PseudoTerminal(this);
        m_pty->open();
    }
    if (!linkPath.isEmpty())
        m_pty->linkAs(linkPath);
    return m_pty->slavePath();
}

void BarcodeReaderSimulator::read(const QByteArray& code) {
    if (m_pty)
        m_pty->write(startString + code + stopString);
}

QByteArray unescape(const QString& text) {
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char c = in[++i];
        // \x needs two hex digits: \x41 gives A, while \x4 at the end of the text falls to the
        // last branch and yields x4. A doubled backslash takes that branch too and gives a single
        // one.
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == 'x' && i + 2 < in.size() && std::isxdigit(uchar(in[i + 1])) &&
                 std::isxdigit(uchar(in[i + 2]))) {
            out += char(in.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

} // namespace kovrasim
