/*
 * Opens a pseudo-terminal pair and carries bytes over its master side. write() pushes bytes
 * towards whoever reads the slave. Traffic the other way is drained by onMasterReadable(), which a
 * socket notifier calls from the event loop, and is both emitted as received() and kept until
 * takeReceived() collects it. A master descriptor of 0 or more marks the pair as open, and close()
 * resets it so that open() can run again.
 */
#include "PseudoTerminal.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kovrasim {

PseudoTerminal::PseudoTerminal(QObject* parent) : QObject(parent) {}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::open() {
    if (isOpen())
        return;
    int master = -1;
    int slave = -1;
    char name[256] = {};
    struct termios raw {};
    cfmakeraw(&raw);
    cfsetispeed(&raw, B9600);
    cfsetospeed(&raw, B9600);
    if (::openpty(&master, &slave, name, &raw, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PseudoTerminal::onMasterReadable);
}

void PseudoTerminal::close() {
    if (!m_link.isEmpty()) {
        QFile::remove(m_link);
        m_link.clear();
    }
    delete m_notifier;
    m_notifier = nullptr;
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

void PseudoTerminal::linkAs(const QString& linkPath) {
    if (!isOpen())
        open();
    // QFile::link() does not overwrite an existing name, so a link left at this path has to go
    // first.
    QFile::remove(linkPath);
    if (!QFile::link(m_slavePath, linkPath))
        throw std::runtime_error("cannot create the link " + linkPath.toStdString());
    // The earlier link goes after the new one exists; repeating the same path must not delete what
    // was just created.
    if (!m_link.isEmpty() && m_link != linkPath)
        QFile::remove(m_link);
    m_link = linkPath;
}

qint64 PseudoTerminal::unread() const {
    int pending = 0;
    if (m_slave < 0 || ::ioctl(m_slave, FIONREAD, &pending) != 0)
        return 0;
    return pending;
}

void PseudoTerminal::discardUnread() {
    if (m_slave >= 0)
        ::tcflush(m_slave, TCIFLUSH);
}

qint64 PseudoTerminal::write(const QByteArray& data) {
    if (!isOpen())
        return -1;
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_master, data.constData() + done, size_t(data.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // buffer full (nobody reads the port) or line gone: the rest is lost, as on a wire
    }
    return done;
}

QByteArray PseudoTerminal::takeReceived() {
    // Drains the master first, so bytes the event loop has not yet reported are included;
    // received() fires for them as well.
    onMasterReadable();
    QByteArray out;
    out.swap(m_received);
    return out;
}

void PseudoTerminal::onMasterReadable() {
    if (m_master < 0)
        return;
    char buf[4096];
    QByteArray chunk;
    // The master is non-blocking, so read() ends the loop once the queue is empty instead of
    // stalling the program.
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            chunk.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (chunk.isEmpty())
        return;
    m_received.append(chunk);
    // With 65000 bytes held and 1000 arriving, the oldest 464 are dropped.
    if (m_received.size() > 65536) // nobody collects it: keep only the recent part
        m_received.remove(0, m_received.size() - 65536);
    emit received(chunk);
}

} // namespace kovrasim
