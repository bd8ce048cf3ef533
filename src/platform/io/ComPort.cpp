#include "platform/io/ComPort.h"

#include "platform/io/PortLog.h"

#include "platform/io/ReceiverFailed.h"

#include "platform/core/DeviceNames.h"
#include "platform/text/IniFiles.h"

#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QSerialPort>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace platform::io {

namespace {

const QString kSection = QStringLiteral("ComPort");

QString stopBitsText(TStopBits s) {
    switch (s) {
    case TStopBits::sbOneStopBit:
        return QStringLiteral("1");
    case TStopBits::sbOne5StopBits:
        return QStringLiteral("1.5");
    case TStopBits::sbTwoStopBits:
        return QStringLiteral("2");
    }
    return QStringLiteral("1");
}

const char* const kParityNames[] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const kFlowNames[] = {"None", "Hardware", "Software"};

using detail::receiverFailed;

// How a port names itself in the port log: its object name, or "-" for an unnamed port.
QString logName(const QObject& port) {
    return port.objectName().isEmpty() ? QStringLiteral("-") : port.objectName();
}

bool isPseudoTerminal(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
    const unsigned m = major(st.st_rdev);
    return m >= 136 && m <= 143; // Unix98 pty slaves
}

} // namespace

bool DeviceAvailable(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false; // missing, or held exclusively against us
    bool free = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        free = false;
#ifdef TIOCGEXCL
    int exclusive = 0;
    if (free && ::isatty(fd) && ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive)
        free = false; // another program opened it for itself (we may be root, who passes anyway)
#endif
    ::close(fd);
    return free;
}

// ---- TComPort -------------------------------------------------------------------------

TComPort::TComPort(QObject* parent) : QObject(parent) {}

TComPort::~TComPort() {
    if (m_serial && m_serial->isOpen())
        m_serial->close();
}

void TComPort::SetPort(const QString& port) {
    if (port == m_port)
        return;
    const bool wasOpen = Connected();
    if (wasOpen)
        Close();
    m_port = port;
    if (wasOpen)
        Open();
}

void TComPort::SetBaudRate(int baud) {
    m_baudRate = baud;
    if (Connected())
        applySettings();
}

void TComPort::SetDataBits(int bits) {
    m_dataBits = bits;
    if (Connected())
        applySettings();
}

void TComPort::SetStopBits(TStopBits bits) {
    m_stopBits = bits;
    if (Connected())
        applySettings();
}

void TComPort::SetParity(TParityBits parity) {
    m_parity = parity;
    if (Connected())
        applySettings();
}

void TComPort::SetFlowControl(TFlowControl flow) {
    m_flowControl = flow;
    if (Connected())
        applySettings();
}

QString TComPort::DevicePath() const {
    return platform::resolveDeviceName(m_port.trimmed());
}

bool TComPort::Connected() const {
    return m_serial && m_serial->isOpen();
}

void TComPort::Open() {
    if (Connected())
        return;
    const QString path = DevicePath();
    if (m_port.trimmed().isEmpty())
        throw EComPort(tr("Porta serial não informada."));
    if (!DeviceAvailable(path))
        throw EComPort(tr("A porta %1 não existe ou está em uso.").arg(m_port));
    if (!m_serial) {
        m_serial = new QSerialPort(this);
        connect(m_serial, &QSerialPort::readyRead, this, [this]() noexcept {
            try {
                onReadyRead();
            } catch (...) {
                receiverFailed("TComPort");
            }
        });
        connect(m_serial, &QSerialPort::errorOccurred, this,
                [this](QSerialPort::SerialPortError error) noexcept {
                    try {
                        onError(int(error));
                    } catch (...) {
                        receiverFailed("TComPort");
                    }
                });
    }
    m_serial->clearError();
    m_serial->setPortName(path);
    if (!m_serial->open(QIODevice::ReadWrite))
        throw EComPort(tr("Não foi possível abrir a porta %1: %2").arg(m_port, m_serial->errorString()));
    // Advisory lock beside the terminal's exclusive mode, so programs of either habit see us.
    if (::flock(int(m_serial->handle()), LOCK_EX | LOCK_NB) != 0) {
        m_serial->close();
        throw EComPort(tr("A porta %1 está em uso por outro programa.").arg(m_port));
    }
    m_pseudoTerminal = isPseudoTerminal(int(m_serial->handle()));
    m_unconfirmedErrors = 0;
    m_bytesTaken = 0;
    m_bytesAtLastError = -1;
    try {
        applySettings();
    } catch (...) {
        m_serial->close();
        throw;
    }
    emit AfterOpen();
}

void TComPort::applySettings() {
    if (!m_serial || !m_serial->isOpen())
        return;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (m_parity) {
    case TParityBits::prNone:
        parity = QSerialPort::NoParity;
        break;
    case TParityBits::prOdd:
        parity = QSerialPort::OddParity;
        break;
    case TParityBits::prEven:
        parity = QSerialPort::EvenParity;
        break;
    case TParityBits::prMark:
        parity = QSerialPort::MarkParity;
        break;
    case TParityBits::prSpace:
        parity = QSerialPort::SpaceParity;
        break;
    }
    // POSIX has no 1.5 stop bits; a UART given "two" with 5 data bits sends one and a half.
    const QSerialPort::StopBits stop =
        m_stopBits == TStopBits::sbOneStopBit ? QSerialPort::OneStop : QSerialPort::TwoStop;
    const QSerialPort::FlowControl flow =
        m_flowControl == TFlowControl::fcHardware   ? QSerialPort::HardwareControl
        : m_flowControl == TFlowControl::fcSoftware ? QSerialPort::SoftwareControl
                                                    : QSerialPort::NoFlowControl;
    const bool ok[] = {m_serial->setBaudRate(m_baudRate),
                       m_serial->setDataBits(QSerialPort::DataBits(m_dataBits)), m_serial->setParity(parity),
                       m_serial->setStopBits(stop), m_serial->setFlowControl(flow)};
    // A pseudo-terminal (a simulated device) ignores line settings it cannot carry.
    if (m_pseudoTerminal)
        return;
    for (bool b : ok)
        if (!b)
            throw EComPort(
                tr("Configuração não aceita pela porta %1: %2").arg(m_port, m_serial->errorString()));
}

void TComPort::Close() {
    // Closing also gives up waiting for a lost device.
    if (m_reconnect)
        m_reconnect->stop();
    if (!Connected())
        return;
    m_serial->close();
    emit AfterClose();
}

void TComPort::SetReconnectInterval(int ms) {
    m_reconnectInterval = ms < 0 ? 0 : ms;
    if (!m_reconnect)
        return;
    if (m_reconnectInterval == 0)
        m_reconnect->stop();
    else
        m_reconnect->setInterval(m_reconnectInterval);
}

bool TComPort::Reconnecting() const {
    return m_reconnect && m_reconnect->isActive();
}

namespace {
// Failed reads in a row, with no byte received between them, on a device that shows no
// hang-up: a port that keeps failing like that is given up as lost all the same.
constexpr int kUnconfirmedErrorLimit = 3;
} // namespace

void TComPort::onError(int error) {
    // A device that is gone reads as a resource error (the line hung up, the adapter pulled
    // out) or as a failed read (end of file on a pseudo-terminal whose other side closed).
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
        return;
    if (m_losing || !Connected())
        return;
    // The serial port also reports a read that found nothing, naming whatever the last failed
    // system call left behind. That happens to a live device when the event loop hands the port
    // a readiness it saw before a nested turn of the loop took the bytes: under load, in the
    // middle of a shift. Only a hang-up on the descriptor says the device is really gone.
    // Bytes that came in since the last such error, also those a nested turn of the loop read
    // into the serial port's buffer while a handler still runs, mean the device is alive.
    const qint64 seen = m_bytesTaken + m_serial->bytesAvailable();
    if (seen != m_bytesAtLastError)
        m_unconfirmedErrors = 0;
    m_bytesAtLastError = seen;
    if (!hungUp() && ++m_unconfirmedErrors < kUnconfirmedErrorLimit) {
        QMessageLogger(nullptr, 0, nullptr, portCategory(*this).categoryName()).debug().noquote()
            << "empty read" << logName(*this) << m_port << m_serial->errorString();
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<TComPort>(this)] {
                if (self)
                    self->rearmReading();
            },
            Qt::QueuedConnection);
        return;
    }
    m_losing = true;
    // The serial port is still inside its own read handling: it is closed once that returns.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<TComPort>(this), reason = m_serial->errorString()] {
            if (self)
                self->lose(reason);
        },
        Qt::QueuedConnection);
}

bool TComPort::hungUp() const {
    if (!Connected())
        return true;
    struct pollfd p {};
    p.fd = int(m_serial->handle());
    p.events = POLLIN;
    if (::poll(&p, 1, 0) < 0)
        return errno != EINTR;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TComPort::rearmReading() {
    if (!Connected() || m_losing)
        return;
    m_serial->clearError();
    // A resource error stops the serial port's read notifications; setting the buffer limit
    // starts them again (the limit itself is unchanged).
    m_serial->setReadBufferSize(m_serial->readBufferSize());
}

void TComPort::lose(const QString& reason) {
    m_losing = false;
    if (!Connected())
        return; // the owner closed it meanwhile
    QMessageLogger(nullptr, 0, nullptr, portCategory(*this).categoryName()).warning().noquote()
        << "lost" << logName(*this) << m_port << reason;
    m_serial->close();
    m_serial->clearError();
    QPointer<TComPort> self(this);
    emit AfterClose();
    if (!self)
        return;
    if (m_reconnectInterval > 0) {
        if (!m_reconnect) {
            m_reconnect = new QTimer(this);
            connect(m_reconnect, &QTimer::timeout, this, [this]() noexcept {
                try {
                    retryOpen();
                } catch (...) {
                    receiverFailed("TComPort");
                }
            });
        }
        m_reconnect->start(m_reconnectInterval);
    }
    emit DeviceLost(reason);
}

void TComPort::retryOpen() {
    if (Connected()) {
        m_reconnect->stop();
        return;
    }
    if (!DeviceAvailable(DevicePath()))
        return;
    QPointer<TComPort> self(this);
    try {
        Open();
    } catch (const EComPort&) {
        return; // not yet usable: the next tick tries again
    }
    if (!self)
        return;
    m_reconnect->stop();
    if (!Connected())
        return; // a receiver of AfterOpen closed it again
    QMessageLogger(nullptr, 0, nullptr, portCategory(*this).categoryName()).info().noquote()
        << "back" << logName(*this) << m_port;
    emit DeviceRestored();
}

void TComPort::ClearBuffer(bool input, bool output) {
    if (!Connected())
        return;
    if (input && output)
        m_serial->clear(QSerialPort::AllDirections);
    else if (input)
        m_serial->clear(QSerialPort::Input);
    else if (output)
        m_serial->clear(QSerialPort::Output);
}

QByteArray TComPort::filtered(QByteArray data) const {
    if (m_discardNull)
        data.replace(QByteArray(1, '\0'), QByteArray());
    return data;
}

QByteArray TComPort::Read(int maxCount) {
    if (!Connected())
        throw EComPort(tr("A porta %1 não está aberta.").arg(m_port));
    if (maxCount <= 0)
        return {};
    if (m_serial->bytesAvailable() == 0)
        m_serial->waitForReadyRead(0);
    const QByteArray raw = m_serial->read(maxCount);
    m_bytesTaken += raw.size();
    QByteArray data = filtered(raw);
    logTraffic(*this, "rx", m_port, data);
    return data;
}

qint64 TComPort::Write(const QByteArray& data) {
    if (!Connected())
        throw EComPort(tr("A porta %1 não está aberta.").arg(m_port));
    const qint64 n = m_serial->write(data);
    if (n < 0)
        throw EComPort(tr("Erro de escrita na porta %1: %2").arg(m_port, m_serial->errorString()));
    m_serial->flush();
    logTraffic(*this, "tx", m_port, data.left(n));
    return n;
}

bool TComPort::WaitForData(int ms) {
    if (!Connected())
        return false;
    if (m_serial->bytesAvailable() > 0)
        return true;
    return m_serial->waitForReadyRead(ms < 0 ? 0 : ms) || m_serial->bytesAvailable() > 0;
}

void TComPort::deliver(QByteArray data) {
    data = filtered(std::move(data));
    if (data.isEmpty())
        return;
    logTraffic(*this, "rx", m_port, data);
    try {
        emit DataReceived(data);
    } catch (...) {
        receiverFailed("TComPort::DataReceived");
    }
}

void TComPort::onReadyRead() {
    QPointer<TComPort> self(this);
    // The serial port does not raise readyRead again while a handler runs a nested event
    // loop, so whatever arrived meanwhile is collected here before returning.
    while (self && !DeliveryHeld() && m_serial && m_serial->isOpen() && m_serial->bytesAvailable() > 0) {
        if (!packetsBound()) {
            try {
                emit RxChar(int(m_serial->bytesAvailable()));
            } catch (...) {
                receiverFailed("TComPort::RxChar");
            }
            return;
        }
        QByteArray data = m_serial->readAll();
        m_bytesTaken += data.size();
        deliver(std::move(data));
    }
}

void TComPort::LoadSettings(const QString& iniFile) {
    const text::TIniFile ini(iniFile);
    // A missing key and an empty value both keep the current setting: no setting accepts "".
    const auto read = [&](const char* key, QString* value) {
        *value = ini.ReadString(kSection, QLatin1String(key), QString()).trimmed();
        return !value->isEmpty();
    };
    QString v;
    if (read("Port", &v))
        SetPort(v);
    bool ok = false;
    if (read("BaudRate", &v)) {
        const int baud = v.toInt(&ok);
        if (ok && baud > 0)
            m_baudRate = baud;
    }
    if (read("DataBits", &v)) {
        const int bits = v.toInt(&ok);
        if (ok && bits >= 5 && bits <= 8)
            m_dataBits = bits;
    }
    if (read("StopBits", &v)) {
        if (v == u"1")
            m_stopBits = TStopBits::sbOneStopBit;
        else if (v == u"1.5" || v == u"1,5")
            m_stopBits = TStopBits::sbOne5StopBits;
        else if (v == u"2")
            m_stopBits = TStopBits::sbTwoStopBits;
    }
    if (read("Parity", &v))
        for (int i = 0; i < 5; ++i)
            if (v.compare(QLatin1String(kParityNames[i]), Qt::CaseInsensitive) == 0)
                m_parity = TParityBits(i);
    if (read("FlowControl", &v))
        for (int i = 0; i < 3; ++i)
            if (v.compare(QLatin1String(kFlowNames[i]), Qt::CaseInsensitive) == 0)
                m_flowControl = TFlowControl(i);
    if (Connected())
        applySettings();
}

void TComPort::StoreSettings(const QString& iniFile) const {
    text::TIniFile ini(iniFile);
    try {
        ini.WriteString(kSection, QStringLiteral("Port"), m_port);
        ini.WriteString(kSection, QStringLiteral("BaudRate"), QString::number(m_baudRate));
        ini.WriteString(kSection, QStringLiteral("DataBits"), QString::number(m_dataBits));
        ini.WriteString(kSection, QStringLiteral("StopBits"), stopBitsText(m_stopBits));
        ini.WriteString(kSection, QStringLiteral("Parity"), QLatin1String(kParityNames[int(m_parity)]));
        ini.WriteString(kSection, QStringLiteral("FlowControl"),
                        QLatin1String(kFlowNames[int(m_flowControl)]));
    } catch (const platform::Exception& e) {
        throw EComPort(e.Message());
    }
}

// ---- TComDataPacket -------------------------------------------------------------------

TComDataPacket::TComDataPacket(QObject* parent) : QObject(parent) {}

TComDataPacket::~TComDataPacket() {
    SetComPort(nullptr);
}

void TComDataPacket::SetComPort(TComPort* port) {
    if (port == m_port)
        return;
    if (m_port) {
        disconnect(m_conn);
        m_port->bindPacket(false);
    }
    m_port = port;
    ResetBuffer();
    if (m_port) {
        m_port->bindPacket(true);
        m_conn = connect(m_port, &TComPort::DataReceived, this, [this](const QByteArray& data) noexcept {
            try {
                HandleData(data);
            } catch (...) {
                receiverFailed("TComDataPacket");
            }
        });
    }
}

void TComDataPacket::SetStartString(const QString& s) {
    m_start = s.toLatin1();
    ResetBuffer();
}

void TComDataPacket::SetStopString(const QString& s) {
    m_stop = s.toLatin1();
    ResetBuffer();
}

void TComDataPacket::ResetBuffer() {
    m_buffer.clear();
}

bool TComDataPacket::extractOne(QByteArray& packet) {
    if (m_buffer.isEmpty())
        return false;
    if (!m_start.isEmpty()) {
        const qsizetype at = m_buffer.indexOf(m_start);
        if (at < 0) {
            // Keep only what could be the beginning of a start string split across reads.
            const qsizetype keep = qMin<qsizetype>(m_start.size() - 1, m_buffer.size());
            m_buffer = m_buffer.right(keep);
            return false;
        }
        m_buffer.remove(0, at);
    }
    const qsizetype bodyFrom = m_start.size();
    qsizetype bodyLen = -1;
    qsizetype consumed = 0;
    qsizetype stopLen = 0;
    if (!m_stop.isEmpty()) {
        const qsizetype at = m_buffer.indexOf(m_stop, bodyFrom);
        if (at >= 0) {
            bodyLen = at - bodyFrom;
            stopLen = m_stop.size();
            consumed = at + stopLen;
        } else if (m_size > 0 && m_buffer.size() - bodyFrom >= m_size) {
            bodyLen = m_size;
            consumed = bodyFrom + m_size;
        }
    } else if (m_size > 0) {
        if (m_buffer.size() - bodyFrom >= m_size) {
            bodyLen = m_size;
            consumed = bodyFrom + m_size;
        }
    } else if (!m_start.isEmpty()) {
        const qsizetype next = m_buffer.indexOf(m_start, bodyFrom);
        if (next >= 0) {
            bodyLen = next - bodyFrom;
            consumed = next;
        }
    } else {
        bodyLen = m_buffer.size();
        consumed = bodyLen;
    }
    if (bodyLen < 0) {
        if (m_buffer.size() > m_maxBuffer) // the end never came: drop the broken packet
            m_buffer.clear();
        return false;
    }
    packet = m_include ? m_buffer.left(bodyFrom + bodyLen + stopLen) : m_buffer.mid(bodyFrom, bodyLen);
    m_buffer.remove(0, consumed);
    return true;
}

void TComDataPacket::HandleData(const QByteArray& data) {
    m_buffer.append(data);
    // A packet receiver that runs the event loop may bring more data here; it is queued in
    // the buffer and the outer call goes on emitting, so packets keep their order.
    if (m_handling)
        return;
    m_handling = true;
    QPointer<TComDataPacket> self(this);
    const auto done = qScopeGuard([&] {
        if (self)
            m_handling = false;
    });
    QByteArray packet;
    while (self && extractOne(packet)) {
        try {
            emit Packet(QString::fromLatin1(packet));
        } catch (...) {
            receiverFailed("TComDataPacket::Packet");
        }
    }
}

} // namespace platform::io
