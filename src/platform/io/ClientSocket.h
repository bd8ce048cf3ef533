#pragma once

// The non-blocking TCP client a network scale is read through. Opening starts the
// connection; it completes (or fails) later, on the event loop.

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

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

signals:
    void Connect();
    void Disconnect();
    void Read();
    void Error(platform::io::TSocketError* error);

private:
    void onError();

    QString m_host;
    int m_port = 0;
    QString m_lastError;
    QTcpSocket* m_socket = nullptr;
};

} // namespace platform::io
