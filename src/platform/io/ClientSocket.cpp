/*
 * Keeps a TCP connection open on behalf of an owner and reports its life through signals. Open
 * creates and wires the socket once, and the outcome arrives later in onConnected or onError. When
 * an established connection ends while still wanted, onDropped queues the loss report and starts a
 * timer whose ticks call retryConnect until onConnected stops it. The flags m_wanted, m_wasUp and
 * m_dropping tell a loss from a deliberate Close or a failed attempt. Receivers may delete the
 * client, so code that goes on after a signal checks a QPointer first.
 */
#include "platform/io/ClientSocket.h"

#include "platform/io/PortLog.h"

#include "platform/io/ReceiverFailed.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace platform::io {

TClientSocket::TClientSocket(QObject* parent) : QObject(parent) {}

TClientSocket::~TClientSocket() {
    if (m_socket) {
        // Disconnected first, because abort can emit signals that would run handlers on an object
        // already being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

bool TClientSocket::Active() const {
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TClientSocket::Open() {
    // A connection that is up or still being made is left alone, so calling Open twice is
    // harmless.
    if (m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    if (!m_socket) {
        m_socket = new QTcpSocket(this);
        using detail::emitGuarded;
        // An exception leaving one of these noexcept lambdas would end the program, so the
        // handlers run inside emitGuarded.
        connect(m_socket, &QTcpSocket::connected, this,
                [this]() noexcept { emitGuarded("TClientSocket::Connect", [this] { onConnected(); }); });
        connect(m_socket, &QTcpSocket::disconnected, this, [this]() noexcept {
            emitGuarded("TClientSocket::Disconnect", [this] {
                QPointer<TClientSocket> self(this);
                emit Disconnect();
                // Read after the signal, so a receiver that calls Close stops the reconnecting.
                // m_wasUp keeps an attempt that never connected from counting as a loss.
                if (self && m_wanted && m_wasUp)
                    onDropped(m_socket->errorString());
            });
        });
        connect(m_socket, &QTcpSocket::readyRead, this,
                [this]() noexcept { emitGuarded("TClientSocket::Read", [this] { emit Read(); }); });
        connect(m_socket, &QTcpSocket::errorOccurred, this,
                [this]() noexcept { emitGuarded("TClientSocket::Error", [this] { onError(); }); });
    }
    m_lastError.clear();
    m_wanted = true;
    if (m_port <= 0 || m_port > 65535 || m_host.trimmed().isEmpty()) {
        // Reported like any other failure, but only once the caller has returned.
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<TClientSocket>(this)] {
                if (!self)
                    return;
                // The error lives on the stack: receivers may use the pointer, and set ErrorCode
                // to 0, only while the signal is being delivered.
                TSocketError e{TErrorEvent::eeLookup, int(QAbstractSocket::HostNotFoundError) + 1,
                               tr("Endereço ou porta inválidos: %1:%2").arg(self->m_host).arg(self->m_port)};
                detail::emitGuarded("TClientSocket::Error", [&] { emit self->Error(&e); });
                if (self && e.ErrorCode != 0)
                    self->m_lastError = e.Message;
            },
            Qt::QueuedConnection);
        return;
    }
    m_socket->connectToHost(m_host.trimmed(), quint16(m_port));
}

void TClientSocket::Close() {
    // The flags are cleared before abort, which emits disconnected at once on a live connection;
    // otherwise the close would be taken for a loss.
    m_wanted = false;
    m_wasUp = false;
    if (m_reconnect)
        m_reconnect->stop();
    if (!m_socket)
        return;
    m_socket->abort();
}

void TClientSocket::SetReconnectInterval(int ms) {
    // A negative interval counts as 0, which also ends a wait already running.
    m_reconnectInterval = ms < 0 ? 0 : ms;
    if (!m_reconnect)
        return;
    if (m_reconnectInterval == 0)
        m_reconnect->stop();
    else
        m_reconnect->setInterval(m_reconnectInterval);
}

bool TClientSocket::Reconnecting() const {
    return m_reconnect && m_reconnect->isActive();
}

void TClientSocket::onConnected() {
    // Must be read before the timer is stopped: a running timer is the only sign that this
    // connection replaces a lost one.
    const bool restored = m_reconnect && m_reconnect->isActive();
    if (m_reconnect)
        m_reconnect->stop();
    m_wasUp = true;
    QPointer<TClientSocket> self(this);
    emit Connect();
    // A receiver of Connect may have deleted or closed the client, and then nothing is reported as
    // restored.
    if (self && restored && Active()) {
        qCInfo(portCategory(*this)).noquote()
            << "back" << objectName() << (m_host + u':' + QString::number(m_port));
        emit DeviceRestored();
    }
}

void TClientSocket::onDropped(const QString& reason) {
    if (m_dropping)
        return;
    m_dropping = true;
    // Cleared so that the failed retries that follow are not reported as further losses.
    m_wasUp = false;
    // Reported once the socket has finished its own handling of the drop.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<TClientSocket>(this), reason] {
            if (!self)
                return;
            self->m_dropping = false;
            if (!self->m_wanted)
                return; // the owner closed it meanwhile
            qCWarning(portCategory(*self)).noquote()
                << "lost" << self->objectName() << (self->m_host + u':' + QString::number(self->m_port))
                << reason;
            if (self->m_reconnectInterval > 0) {
                if (!self->m_reconnect) {
                    self->m_reconnect = new QTimer(self);
                    connect(self->m_reconnect, &QTimer::timeout, self, [s = self.data()]() noexcept {
                        detail::emitGuarded("TClientSocket", [s] { s->retryConnect(); });
                    });
                }
                // Started before DeviceLost goes out, so receivers already see Reconnecting() as
                // true and can end the wait with Close.
                self->m_reconnect->start(self->m_reconnectInterval);
            }
            emit self->DeviceLost(reason);
        },
        Qt::QueuedConnection);
}

void TClientSocket::retryConnect() {
    if (!m_wanted || !m_socket) {
        m_reconnect->stop();
        return;
    }
    // One attempt at a time; a refused or timed-out one ends unconnected and the next tick
    // starts the following.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        m_socket->connectToHost(m_host.trimmed(), quint16(m_port));
}

QByteArray TClientSocket::ReceiveBuf() {
    QByteArray data = m_socket ? m_socket->readAll() : QByteArray();
    logTraffic(*this, "rx", m_host + u':' + QString::number(m_port), data);
    return data;
}

qint64 TClientSocket::SendBuf(const QByteArray& data) {
    if (!Active())
        return -1;
    // The write only queues the bytes and flush sends what it can without blocking, so the
    // returned count means accepted, not delivered.
    const qint64 n = m_socket->write(data);
    m_socket->flush();
    logTraffic(*this, "tx", m_host + u':' + QString::number(m_port), data.left(n));
    return n;
}

void TClientSocket::onError() {
    const auto err = m_socket->error();
    TSocketError e;
    switch (err) {
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        // The same code can come while connecting or on a live connection; the socket's state
        // tells which.
        e.ErrorEvent = m_socket->state() == QAbstractSocket::ConnectedState ? TErrorEvent::eeReceive
                                                                            : TErrorEvent::eeConnect;
        break;
    case QAbstractSocket::HostNotFoundError:
        e.ErrorEvent = TErrorEvent::eeLookup;
        break;
    case QAbstractSocket::RemoteHostClosedError:
        e.ErrorEvent = TErrorEvent::eeDisconnect;
        break;
    default:
        e.ErrorEvent = TErrorEvent::eeGeneral;
    }
    // Qt numbers its errors from 0, so a refused connection, 0 there, is reported as 1.
    e.ErrorCode = int(err) + 1; // never 0, which means "handled"
    e.Message = m_socket->errorString();
    QPointer<TClientSocket> self(this);
    emit Error(&e);
    // self is tested first, as a receiver may have deleted the client. A code set to 0 leaves
    // m_lastError untouched.
    if (!self || e.ErrorCode == 0)
        return;
    // Nobody took it: nothing may be thrown into the event loop, so it is kept and logged.
    m_lastError = e.Message;
    qWarning("TClientSocket %s:%d: %s", qPrintable(m_host), m_port, qPrintable(e.Message));
}

} // namespace platform::io
