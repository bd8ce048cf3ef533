#pragma once

// One pseudo-terminal pair: the simulator (or a test) writes on the master side and a station
// opens the slave side as its serial port, directly or through a symlink named like a port.

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace kovrasim {

class PseudoTerminal : public QObject {
    Q_OBJECT
public:
    explicit PseudoTerminal(QObject* parent = nullptr);
    ~PseudoTerminal() override;

    // Opens the pair in raw mode; throws std::runtime_error when the system refuses.
    void open();
    void close();
    bool isOpen() const { return m_master >= 0; }

    QString slavePath() const { return m_slavePath; }
    // Creates (or replaces) a symlink to the slave; removed again on close().
    void linkAs(const QString& linkPath);
    QString linkPath() const { return m_link; }

    // Writes everything or as much as the slave's buffer takes while nobody reads it;
    // returns the number of bytes written.
    qint64 write(const QByteArray& data);
    // What the station sent towards the device since the last call.
    QByteArray takeReceived();
    // Bytes written that the station has not read yet; and dropping them.
    qint64 unread() const;
    void discardUnread();

signals:
    void received(const QByteArray& data);

private:
    void onMasterReadable();

    int m_master = -1;
    int m_slave = -1; // kept open so the line never hangs up while a station reopens the port
    QString m_slavePath;
    QString m_link;
    QByteArray m_received;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kovrasim
