/*
 * Turns a recorded station log back into timed device traffic and writes it to pseudo-terminals at
 * an adjustable speed. parseStationLog reduces the text to chunks whose times count from the first
 * one kept and never go backwards, which is what lets LogReplayer walk the list with a single
 * index and one timer. replayMain ties the two together as a command: it checks the options,
 * parses the log, opens the terminals asked for and runs the event loop until the replayer reports
 * the end.
 */
#include "LogReplay.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include <stdexcept>

namespace kovrasim {

namespace {

// The inverse of the log's escaping: \\ \" \r \n \t and \xHH; anything else as written.
QByteArray unescapeLogged(QStringView text) {
    // Latin-1 gives one byte per character; a character outside it becomes a question mark. A lone
    // backslash at the end of the text is kept as it is.
    QByteArray out;
    const QByteArray in = text.toLatin1();
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char e = in[++i];
        // The backslash and quote escapes need no case of their own: the last branch drops the
        // backslash and keeps what follows. An x without two characters after it also lands there,
        // so a cut \x0 gives the two characters x0, while \xZZ throws.
        if (e == 'r')
            out += '\r';
        else if (e == 'n')
            out += '\n';
        else if (e == 't')
            out += '\t';
        else if (e == 'x' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok)
                throw std::runtime_error("bad \\x escape");
            out += char(v);
            i += 2;
        } else
            out += e;
    }
    return out;
}

} // namespace

// Lines that match no pattern are skipped, but a matching line with a bad escape, a cut caption or
// an unreadable time ends the parse with an exception naming the line, counted from 1. Without
// withOperator, key and click lines are skipped too and do not set the zero time.
QList<ReplayChunk> parseStationLog(const QString& text, bool withOperator) {
    // timestamp, category, "rx", the port's owner, the port, the bytes (may hold spaces).
    static const QRegularExpression device(
        QStringLiteral(R"(^(\S+) kovra\.(scale|reader) rx \S+ \S+ (.*)$)"));
    // timestamp, "key", the key, "in", window.control
    static const QRegularExpression key(
        QStringLiteral(R"(^(\S+) kovra\.screens key (\S+) in ([^.\s]*)\.\S*$)"));
    // timestamp, "click", window.button (a nameless button by its quoted caption)
    static const QRegularExpression click(QStringLiteral(R"(^(\S+) kovra\.screens click ([^.\s]*)\.(.+)$)"));
    QList<ReplayChunk> chunks;
    QDateTime first;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString raw = lines[n];
        // A received carriage return is logged as an escape, so a raw one here belongs to the line
        // ending and must not reach the bytes.
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        ReplayChunk c;
        QRegularExpressionMatch m = device.match(raw);
        if (m.hasMatch()) {
            c.device = m.captured(2) == u"scale" ? ReplayChunk::Scale : ReplayChunk::Reader;
            try {
                c.bytes = unescapeLogged(m.capturedView(3));
            } catch (const std::exception& e) {
                throw std::runtime_error("line " + std::to_string(n + 1) + ": " + e.what());
            }
        } else if (withOperator && (m = key.match(raw)).hasMatch()) {
            c.device = ReplayChunk::Key;
            c.target = m.captured(2);
            c.window = m.captured(3);
        } else if (withOperator && (m = click.match(raw)).hasMatch()) {
            c.device = ReplayChunk::Click;
            c.window = m.captured(2);
            c.target = m.captured(3);
            if (c.target.startsWith(u'"')) {
                if (c.target.size() < 2 || !c.target.endsWith(u'"'))
                    throw std::runtime_error("line " + std::to_string(n + 1) +
                                             ": the button's caption is cut");
                QString caption;
                // The outer quotes stay on the result, which tells a caption from a button name.
                // The loop stops before the closing quote, and a backslash right in front of that
                // quote is kept: "a\"b" becomes "a"b".
                for (qsizetype i = 1; i + 1 < c.target.size(); ++i) {
                    if (c.target[i] == u'\\' && i + 2 < c.target.size())
                        ++i;
                    caption += c.target[i];
                }
                c.target = u'"' + caption + u'"';
            }
        } else {
            continue;
        }
        // Whichever pattern matched last, its first group is the time.
        const QDateTime at = QDateTime::fromString(m.captured(1), Qt::ISODateWithMs);
        if (!at.isValid())
            throw std::runtime_error("line " + std::to_string(n + 1) + ": the time cannot be read");
        if (!first.isValid())
            first = at;
        c.atMs = first.msecsTo(at);
        if (c.atMs < 0) // a clock set back: keep the order, no pause
            c.atMs = chunks.isEmpty() ? 0 : chunks.last().atMs;
        // Covers a clock set back to a point still after the first chunk: times of 0, 2000 and
        // 1000 ms become 0, 2000 and 2000.
        if (!chunks.isEmpty())
            c.atMs = std::max(c.atMs, chunks.last().atMs);
        chunks.append(c);
    }
    return chunks;
}

LogReplayer::LogReplayer(QList<ReplayChunk> chunks, QObject* parent)
    : QObject(parent), m_chunks(std::move(chunks)) {
    // Single shot, because playDue works out a new wait after each pass.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &LogReplayer::playDue);
}

void LogReplayer::start() {
    m_next = 0;
    m_clock.start();
    m_timer.start(0);
}

void LogReplayer::playDue() {
    // Log time reached so far. It is measured from the start rather than summed from waits, so a
    // late wake-up does not delay later chunks. At speed 2 a chunk at 3000 ms is due after 1500
    // ms.
    const double now = double(m_clock.elapsed()) * m_speed;
    while (m_next < m_chunks.size() && double(m_chunks[m_next].atMs) <= now) {
        const ReplayChunk& c = m_chunks[m_next++];
        PseudoTerminal* to = c.device == ReplayChunk::Scale    ? m_scale
                             : c.device == ReplayChunk::Reader ? m_reader
                                                               : nullptr;
        // Key and click chunks have no terminal, and a closed terminal takes nothing; such chunks
        // are passed over, not held for later.
        if (to && to->isOpen())
            to->write(c.bytes);
    }
    if (m_next >= m_chunks.size()) {
        emit finished();
        return;
    }
    // Converts log time back to real time: with 2000 ms of log left at speed 2, the wait is 1000
    // ms. The cap of one hour keeps the value within int; waking early is harmless, as nothing is
    // due yet and the timer is set again.
    const double wait = (double(m_chunks[m_next].atMs) - now) / m_speed;
    m_timer.start(int(std::max(0.0, std::min(wait, 3600000.0))));
}

int replayMain(const ReplayOptions& o) {
    const auto fail = [](const QString& message) {
        std::fprintf(stderr, "kovra-sim: %s\n", qPrintable(message));
        return 2;
    };
    // Written as a negation so that NaN is refused as well.
    if (!(o.speed > 0) || o.speed > 100000)
        return fail(QStringLiteral("--speed must be a number above 0"));
    if (!o.scalePty && o.scaleLink.isEmpty() && o.readerLink.isEmpty())
        return fail(QStringLiteral(
            "--replay needs the scale (--link PATH or --pty) or the reader (--reader-link PATH)"));
    QFile file(o.logPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the log %1: %2").arg(o.logPath, file.errorString()));
    QList<ReplayChunk> chunks;
    try {
        chunks = parseStationLog(QString::fromUtf8(file.readAll()));
    } catch (const std::exception& e) {
        return fail(QStringLiteral("%1: %2").arg(o.logPath, QString::fromLocal8Bit(e.what())));
    }
    if (chunks.isEmpty())
        return fail(
            QStringLiteral(
                "%1 holds no scale or reader traffic (was the log on with kovra.scale and kovra.reader?)")
                .arg(o.logPath));
    QTextStream out(stdout);
    // Declared before the replayer, which holds pointers to them, so they are destroyed after it.
    PseudoTerminal scale;
    PseudoTerminal reader;
    try {
        if (o.scalePty || !o.scaleLink.isEmpty()) {
            scale.open();
            if (!o.scaleLink.isEmpty())
                scale.linkAs(o.scaleLink);
            out << "scale: " << scale.slavePath()
                << (o.scaleLink.isEmpty() ? QString() : QStringLiteral(" -> ") + o.scaleLink) << Qt::endl;
        }
        if (!o.readerLink.isEmpty()) {
            reader.open();
            reader.linkAs(o.readerLink);
            out << "reader: " << reader.slavePath() << " -> " << o.readerLink << Qt::endl;
        }
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    LogReplayer replayer(chunks);
    // Both are handed over even if only one was opened; the chunks of the other are dropped during
    // play.
    replayer.setScale(&scale);
    replayer.setReader(&reader);
    replayer.setSpeed(o.speed);
    // Queued, so the quit is handled only after playDue has returned.
    QObject::connect(&replayer, &LogReplayer::finished, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    out << "replaying " << chunks.size() << " chunks from " << o.logPath << " at speed " << o.speed
        << Qt::endl;
    // A station that opens its ports after the start still gets the texts as they come.
    QTimer::singleShot(o.delayMs, &replayer, &LogReplayer::start);
    const int status = QCoreApplication::exec();
    out << "replayed " << replayer.played() << " chunks" << Qt::endl;
    return status;
}

} // namespace kovrasim
