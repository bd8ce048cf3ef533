#include "platform/print/PortOutput.h"

#include "platform/core/DeviceNames.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

namespace platform::print {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray toWindows1252(const QString& text) {
    QByteArray input = text.toUtf8();
    QByteArray output;
    iconv_t cd = iconv_open("WINDOWS-1252", "UTF-8");
    if (cd == iconv_t(-1))
        throw Exception(
            QStringLiteral("A conversão para Windows-1252 não está disponível: %1").arg(systemReason(errno)));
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
                QStringLiteral("Falha na conversão para Windows-1252: %1").arg(systemReason(error)));
        }
    }
    iconv_close(cd);
    output.resize(out - output.data());
    return output;
}

} // namespace

QByteArray encodeText(const QString& text, TextEncoding encoding) {
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    return toWindows1252(text);
}

QString portPath(const QString& portName) {
    return platform::resolveDeviceName(portName);
}

void writePortFile(const QString& portName, const QByteArray& data) {
    const QString path = portPath(portName);
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throw PrintError(PrintError::Open, QStringLiteral("Não foi possível abrir a porta %1 (%2): %3")
                                               .arg(portName, path, systemReason(errno)));
    const char* p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            throw PrintError(PrintError::Write,
                             QStringLiteral("Não foi possível escrever na porta %1 (%2): %3")
                                 .arg(portName, path, systemReason(error)));
        }
        p += n;
        left -= n;
    }
    // A device or network file may only report a lost write when it is closed.
    if (::close(fd) != 0 && errno != EINTR)
        throw PrintError(PrintError::Close, QStringLiteral("Não foi possível fechar a porta %1 (%2): %3")
                                                .arg(portName, path, systemReason(errno)));
}

} // namespace platform::print
