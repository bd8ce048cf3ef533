#pragma once

// The non-blocking TCP client a network scale is read through. Opening starts the
// connection; it completes (or fails) later, on the event loop.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

namespace platform::io {

enum class TErrorEvent { eeGeneral, eeSend, eeReceive, eeConnect, eeDisconnect, eeAccept, eeLookup };

// Handed to the Error signal; an owner that sets ErrorCode to 0 swallows the error.
struct TSocketError {
    TErrorEvent ErrorEvent = TErrorEvent::eeGeneral;
    int ErrorCode = 0;
    QString Message;
};

class TClientSocket : public QObject {
    Q_OBJECT
public:
    explicit TClientSocket(QObject* parent = nullptr);
    ~TClientSocket() override;

    QString Host() const { return m_host; }
    void SetHost(const QString& host) { m_host = host; }
    int Port() const { return m_port; }
    void SetPort(int port) { m_port = port; }

    // True once connected.
    virtual bool Active() const;
    // Starts connecting (returns at once); a failure arrives through Error.
    virtual void Open();
    virtual void Close();
    void SetActive(bool active) { active ? Open() : Close(); }

    virtual QByteArray ReceiveBuf();
    // What arrived, as 8-bit text.
    QString ReceiveText() { return QString::fromLatin1(ReceiveBuf()); }
    virtual qint64 SendBuf(const QByteArray& data);
    qint64 SendText(const QString& text) { return SendBuf(text.toLatin1()); }

    // The last error no owner swallowed (empty when none).
    QString LastError() const { return m_lastError; }

    // A connection that drops without Close() (the peer gone, the network cut) is tried
    // again every ReconnectInterval milliseconds until it is back or Close() is called.
    // 0 leaves a dropped connection closed.
    int ReconnectInterval() const { return m_reconnectInterval; }
    void SetReconnectInterval(int ms);
    // True while the client waits for a dropped connection to come back.
    bool Reconnecting() const;

signals:
    void Connect();
    void Disconnect();
    void Read();
    void Error(platform::io::TSocketError* error);
    // An established connection dropped without Close(); reported once per loss, after the
    // socket's own event handling has returned.
    void DeviceLost(const QString& reason);
    // The dropped connection is established again (Connect came first).
    void DeviceRestored();

private:
    void onError();
    void onConnected();
    void onDropped(const QString& reason);
    void retryConnect();

    QString m_host;
    int m_port = 0;
    QString m_lastError;
    QTcpSocket* m_socket = nullptr;
    int m_reconnectInterval = 1000;
    bool m_wanted = false;   // opened by the owner and not closed since
    bool m_wasUp = false;    // connected since the owner opened it, or since the last loss
    bool m_dropping = false; // a loss is being reported
    QTimer* m_reconnect = nullptr;
};

} // namespace platform::io
