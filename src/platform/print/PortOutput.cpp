#include "platform/print/PortOutput.h"

#include "platform/core/DeviceNames.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::print {

namespace {

std::atomic<int> g_portStallMs{kDefaultPortStallMs};

bool stopRequested() {
    const QThread* thread = QThread::currentThread();
    return thread && thread->isInterruptionRequested();
}

bool isNamedPipe(const QByteArray& native) {
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Short enough that a stop request is seen at once, long enough not to spin.
constexpr int kPortWaitSliceMs = 50;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray toWindows1252(const QString& text) {
    QByteArray input = text.toUtf8();
    QByteArray output;
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == iconv_t(-1)) {
        const int error = errno;
        throw Exception(QCoreApplication::translate("platform::print",
                                                    "A conversão para Windows-1252 não está disponível: %1")
                            .arg(systemReason(error)));
    }
    output.resize(input.size() + 16);
    char* in = input.data();
    size_t inLeft = size_t(input.size());
    char* out = output.data();
    size_t outLeft = size_t(output.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        if (errno == EILSEQ || errno == EINVAL) {
            // Not in the code page: one '?' for the whole UTF-8 sequence.
            const auto lead = static_cast<unsigned char>(*in);
            size_t skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            skip = std::min(skip, inLeft);
            in += skip;
            inLeft -= skip;
            if (outLeft == 0) {
                const qsizetype used = out - output.data();
                output.resize(output.size() * 2);
                out = output.data() + used;
                outLeft = size_t(output.size() - used);
            }
            *out++ = '?';
            --outLeft;
        } else if (errno == E2BIG) {
            const qsizetype used = out - output.data();
            output.resize(output.size() * 2);
            out = output.data() + used;
            outLeft = size_t(output.size() - used);
        } else {
            const int error = errno;
            iconv_close(cd);
            throw Exception(
                QCoreApplication::translate("platform::print", "Falha na conversão para Windows-1252: %1")
                    .arg(systemReason(error)));
        }
    }
    iconv_close(cd);
    output.resize(out - output.data());
    return output;
}

QString fromWindows1252(const QByteArray& bytes) {
    // 0x80..0x9F differ from Latin-1; the five holes of the code page stay undefined.
    static const char16_t high[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                      0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString result;
    result.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        result.append(b >= 0x80 && b < 0xA0 ? QChar(high[b - 0x80]) : QChar(b));
    }
    return result;
}

} // namespace

QString decodeText(const QByteArray& bytes, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    return fromWindows1252(bytes);
}

QByteArray encodeText(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    return toWindows1252(text);
}

QString portPath(const QString& portName) {
    return platform::resolveDeviceName(portName);
}

int setPortStallTimeout(int ms) {
    return g_portStallMs.exchange(ms);
}

void writePortFile(const QString& portName, const QByteArray& data) {
    const QString path = portPath(portName);
    const QByteArray native = QFile::encodeName(path);
    // A device is opened, never created: a missing printer must not turn into a new file
    // in the device directory that swallows the labels. Without blocking: a printer that
    // stopped taking data, or a serial line without carrier, must not hold the label thread
    // (and every label queued behind it) for good; the waits below are bounded instead.
    const int flags = platform::isDeviceName(portName)
                          ? O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK
                          : O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    const int stallMs = g_portStallMs.load();
    QDeadlineTimer stall(stallMs);
    const auto fail = [&](PrintError::Stage stage, const char* text, int error) {
        return PrintError(
            stage,
            QCoreApplication::translate("platform::print", text).arg(portName, path, systemReason(error)));
    };
    int fd;
    for (;;) {
        fd = ::open(native.constData(), flags, 0666);
        if (fd >= 0)
            break;
        const int error = errno;
        if (error == EINTR)
            continue;
        // A named pipe opens for writing only once its reader is there: waited for like a
        // device that takes no bytes.
        if (error == ENXIO && isNamedPipe(native)) {
            if (stopRequested())
                throw fail(PrintError::Open,
                           QT_TRANSLATE_NOOP("platform::print", "Não foi possível abrir a porta %1 (%2): %3"),
                           ECANCELED);
            if (!stall.hasExpired()) {
                QThread::msleep(20);
                continue;
            }
        }
        throw fail(PrintError::Open,
                   QT_TRANSLATE_NOOP("platform::print", "Não foi possível abrir a porta %1 (%2): %3"), error);
    }
    const char* p = data.constData();
    qsizetype left = data.size();
    // A driver without its own wait (the parallel port's) reports itself ready and still
    // refuses: then a short nap instead of the poll, not a spin.
    bool saidReady = false;
    stall = QDeadlineTimer(stallMs);
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
            saidReady = false;
            stall = QDeadlineTimer(stallMs);
            continue;
        }
        const int error = n < 0 ? errno : EAGAIN;
        if (error == EINTR)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            const int reason = stopRequested() ? ECANCELED : stall.hasExpired() ? ETIMEDOUT : 0;
            if (reason == 0) {
                if (saidReady) {
                    QThread::msleep(10);
                    saidReady = false;
                } else {
                    pollfd pf{fd, POLLOUT, 0};
                    const qint64 remaining = stall.remainingTime();
                    const int slice = int(std::clamp<qint64>(remaining, 1, kPortWaitSliceMs));
                    saidReady = ::poll(&pf, 1, slice) > 0;
                }
                continue;
            }
            ::close(fd);
            throw fail(PrintError::Write,
                       QT_TRANSLATE_NOOP("platform::print", "Não foi possível escrever na porta %1 (%2): %3"),
                       reason);
        }
        ::close(fd);
        throw fail(PrintError::Write,
                   QT_TRANSLATE_NOOP("platform::print", "Não foi possível escrever na porta %1 (%2): %3"),
                   error);
    }
    // A device or network file may only report a lost write when it is closed.
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        throw fail(PrintError::Close,
                   QT_TRANSLATE_NOOP("platform::print", "Não foi possível fechar a porta %1 (%2): %3"),
                   error);
    }
}

} // namespace platform::print
