#pragma once

// The serial port component the station's devices are driven through, and its packet
// splitter. Port names are the station's own (COM1, COM3, ...) and resolve through the
// device directory; absolute paths are used as given.

#include "platform/core/Exception.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QSerialPort;
class QTimer;

namespace platform::io {

enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TFlowControl { fcNone, fcHardware, fcSoftware };

// Raised by the serial component itself (the port cannot be opened, configured, read or
// written); callers that probe ports tell it apart from other failures.
class EComPort : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// True when the device can be opened for reading and writing and no other program holds it
// for itself (exclusive terminal mode or an exclusive lock).
bool DeviceAvailable(const QString& path);

class TComPort : public QObject {
    Q_OBJECT
public:
    explicit TComPort(QObject* parent = nullptr);
    ~TComPort() override;

    QString Port() const { return m_port; }
    void SetPort(const QString& port);
    int BaudRate() const { return m_baudRate; }
    void SetBaudRate(int baud);
    int DataBits() const { return m_dataBits; }
    void SetDataBits(int bits);
    TStopBits StopBits() const { return m_stopBits; }
    void SetStopBits(TStopBits bits);
    TParityBits Parity() const { return m_parity; }
    void SetParity(TParityBits parity);
    TFlowControl FlowControl() const { return m_flowControl; }
    void SetFlowControl(TFlowControl flow);
    // Drop NUL characters from what arrives (some readers pad their packets with them).
    bool DiscardNull() const { return m_discardNull; }
    void SetDiscardNull(bool discard) { m_discardNull = discard; }

    // The file the port name stands for.
    QString DevicePath() const;

    virtual bool Connected() const;
    // Throws EComPort when the device cannot be opened or configured.
    virtual void Open();
    virtual void Close();
    virtual void ClearBuffer(bool input, bool output);
    // What has arrived, at most maxCount bytes, without waiting.
    virtual QByteArray Read(int maxCount);
    QString ReadStr(int maxCount) { return QString::fromLatin1(Read(maxCount)); }
    virtual qint64 Write(const QByteArray& data);
    qint64 WriteStr(const QString& text) { return Write(text.toLatin1()); }
    // Waits at most ms milliseconds for something to read; true when there is.
    virtual bool WaitForData(int ms);

    // A device that goes away while open (unplugged, its line hung up) closes the port, which
    // then tries to open the same name again every ReconnectInterval milliseconds until the
    // device is back or Close() is called. 0 leaves a lost port closed.
    int ReconnectInterval() const { return m_reconnectInterval; }
    void SetReconnectInterval(int ms);
    // True while the port waits for a lost device to come back.
    bool Reconnecting() const;

    // While held (calls nest), what arrives stays in the port for Read/ReadStr: bound packet
    // splitters and RxChar receivers see nothing. A probe that reads the port directly holds
    // it, whatever the screen has bound; what arrives after the hold goes back to them.
    void HoldDelivery() { ++m_deliveryHeld; }
    void ReleaseDelivery() { m_deliveryHeld = m_deliveryHeld > 0 ? m_deliveryHeld - 1 : 0; }
    bool DeliveryHeld() const { return m_deliveryHeld > 0; }

    // Settings in an INI file of the Windows layout: section [ComPort], keys Port, BaudRate,
    // DataBits, StopBits, Parity, FlowControl. Missing keys keep the current values.
    // Throws EComPort when the file cannot be written.
    void LoadSettings(const QString& iniFile);
    void StoreSettings(const QString& iniFile) const;

signals:
    void AfterOpen();
    void AfterClose();
    // Bytes are waiting to be read with Read/ReadStr (only while no packet splitter is bound).
    void RxChar(int count);
    // Every chunk received while a packet splitter is bound to the port.
    void DataReceived(const QByteArray& data);
    // The device went away while open: the port has closed (AfterClose came first) and waits
    // for it. Once per loss, raised after the port's own event handling has returned.
    void DeviceLost(const QString& reason);
    // The lost device is back and the port open again (AfterOpen came first).
    void DeviceRestored();

protected:
    // A port with a bound splitter hands its data to the splitter instead of raising RxChar.
    friend class TComDataPacket;
    void bindPacket(bool bound) { m_packetsBound += bound ? 1 : -1; }
    bool packetsBound() const { return m_packetsBound > 0; }
    void deliver(QByteArray data);

private:
    void applySettings();
    void onReadyRead();
    void onError(int error);
    bool hungUp() const;
    void rearmReading();
    void lose(const QString& reason);
    void retryOpen();
    QByteArray filtered(QByteArray data) const;

    QString m_port = QStringLiteral("COM1");
    int m_baudRate = 9600;
    int m_dataBits = 8;
    TStopBits m_stopBits = TStopBits::sbOneStopBit;
    TParityBits m_parity = TParityBits::prNone;
    TFlowControl m_flowControl = TFlowControl::fcNone;
    bool m_discardNull = false;
    int m_packetsBound = 0;
    int m_deliveryHeld = 0;
    QSerialPort* m_serial = nullptr;
    bool m_pseudoTerminal = false;
    int m_lockFd = -1;
    int m_reconnectInterval = 1000;
    bool m_losing = false;
    int m_unconfirmedErrors = 0;
    qint64 m_bytesTaken = 0;        // read out of the serial port since it was opened
    qint64 m_bytesAtLastError = -1; // taken plus waiting, at the last unconfirmed error
    QTimer* m_reconnect = nullptr;
};

// Splits what a port receives into packets: from the start string to the stop string, or of
// a fixed size after the start string, or (start string alone) up to the next start string.
// With neither start nor stop nor size every chunk received is a packet. Packets split over
// several reads and several packets in one read are both handled; each packet is one signal.
class TComDataPacket : public QObject {
    Q_OBJECT
public:
    explicit TComDataPacket(QObject* parent = nullptr);
    ~TComDataPacket() override;

    TComPort* ComPort() const { return m_port; }
    void SetComPort(TComPort* port);
    QString StartString() const { return QString::fromLatin1(m_start); }
    void SetStartString(const QString& s);
    QString StopString() const { return QString::fromLatin1(m_stop); }
    void SetStopString(const QString& s);
    bool IncludeStrings() const { return m_include; }
    void SetIncludeStrings(bool include) { m_include = include; }
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size < 0 ? 0 : size; }
    // Guard against a line that never sends the stop string: past this many buffered bytes
    // the partial packet is dropped.
    int MaxBufferSize() const { return m_maxBuffer; }
    void SetMaxBufferSize(int size) { m_maxBuffer = size < 16 ? 16 : size; }

    void ResetBuffer();
    // Feeds received bytes; the port does this by itself once bound. Packets are handed out
    // one at a time in arrival order: bytes fed while a Packet receiver runs (it processes
    // events, or feeds them itself) are queued and their packets follow it, never nested in
    // it. A receiver that throws loses its own packet only; the ones after it still come.
    void HandleData(const QByteArray& data);

signals:
    void Packet(const QString& text);

private:
    bool extractOne(QByteArray& packet);

    QPointer<TComPort> m_port;
    QMetaObject::Connection m_conn;
    QByteArray m_start;
    QByteArray m_stop;
    bool m_include = false;
    int m_size = 0;
    int m_maxBuffer = 65536;
    QByteArray m_buffer;
    bool m_handling = false;
};

} // namespace platform::io
