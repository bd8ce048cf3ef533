// kovra-sim: a scale and a barcode reader for a weighing station, on pseudo-terminals or a
// loopback TCP server, driven by a window or by a script.

#include "LogReplay.h"
#include "PseudoTerminal.h"
#include "ScaleSimulator.h"
#include "ScriptRunner.h"
#include "SimWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace kovrasim;

namespace {

// Signals only write a byte; the event loop reads it and quits, outside the handler.
int g_signalPipe[2] = {-1, -1};
void onSignal(int) {
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &b, 1);
}

int fail(const QString& message) {
    std::fprintf(stderr, "kovra-sim: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The window is optional; without --gui the program needs no display.
    bool gui = false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--gui") == 0)
            gui = true;
    std::unique_ptr<QCoreApplication> app(gui ? new QApplication(argc, argv)
                                              : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("kovra-sim"));

    QCommandLineParser cli;
    cli.setApplicationDescription(
        QStringLiteral("Simulated scale and barcode reader for a hook-rail weighing station.\n\n"
                       "The scale streams weight texts framed as the station's parameters describe:\n"
                       "start character, stability character, zero-padded weight field with implied\n"
                       "decimals, stop character. Positions count the start character as 1.\n\n") +
        scriptHelp());
    cli.addHelpOption();
    const QCommandLineOption link(
        {"l", "link"}, "Scale on a pseudo-terminal, symlinked at PATH (e.g. /tmp/dev/COM3).", "PATH");
    const QCommandLineOption pty("pty", "Scale on a pseudo-terminal; its path is printed.");
    const QCommandLineOption tcp("tcp", "Scale as a TCP server on 127.0.0.1:PORT (0 = any free port).",
                                 "PORT");
    const QCommandLineOption start("start", "Start character code (0 = none).", "CODE", "2");
    const QCommandLineOption stop("stop", "Stop character code (0 = none).", "CODE", "3");
    const QCommandLineOption suffix("suffix", "Text after the stop character (escapes \\r \\n \\xHH).",
                                    "TEXT", "");
    const QCommandLineOption weightPos("weight-pos", "Position of the weight field.", "N", "3");
    const QCommandLineOption weightLen("weight-len", "Length of the weight field.", "N", "7");
    const QCommandLineOption decimals("decimals", "Implied decimals of the weight field.", "N", "3");
    const QCommandLineOption stablePos("stable-pos", "Position of the stability character (0 = none).", "N",
                                       "2");
    const QCommandLineOption stableChar("stable-char", "Character of a settled weight.", "C", "E");
    const QCommandLineOption unstableChar("unstable-char", "Character of a swinging weight.", "C", "I");
    const QCommandLineOption rate("rate", "Texts per second.", "N", "10");
    const QCommandLineOption weight("weight", "Initial weight in kg.", "KG", "0");
    const QCommandLineOption count("count", "Stop after N texts (0 = never).", "N", "0");
    const QCommandLineOption readerLink("reader-link",
                                        "Barcode reader on a pseudo-terminal symlinked at PATH.", "PATH");
    const QCommandLineOption readerStart("reader-start", "Start string of reader packets.", "TEXT", "");
    const QCommandLineOption readerStop("reader-stop", "Stop string of reader packets.", "TEXT", "\\r\\n");
    const QCommandLineOption script(
        "script", "Replay a script (\"-\" = standard input); ends the program after it.", "FILE");
    const QCommandLineOption guiOpt("gui", "Show the window.");
    const QCommandLineOption barcodes(
        "barcodes", "With --gui: barcodes to read with one click, one a line: CODE [what it is].", "FILE");
    const QCommandLineOption replay(
        "replay",
        "Play back the scale and reader traffic of a station log (station.log) into the scale (--link or "
        "--pty) and the reader (--reader-link), then end.",
        "LOG");
    const QCommandLineOption speed("speed", "With --replay: N times faster than recorded.", "N", "1");
    const QCommandLineOption replayDelay(
        "replay-delay", "With --replay: wait MS milliseconds before the first text.", "MS", "0");
    cli.addOptions({replay, speed, replayDelay});
    cli.addOptions({link,      pty,        tcp,         start,      stop,         suffix, weightPos,
                    weightLen, decimals,   stablePos,   stableChar, unstableChar, rate,   weight,
                    count,     readerLink, readerStart, readerStop, script,       guiOpt, barcodes});
    cli.process(*app);
    if (cli.isSet(replay)) {
        ReplayOptions o;
        o.logPath = cli.value(replay);
        bool valid = false;
        o.speed = cli.value(speed).toDouble(&valid);
        if (!valid)
            o.speed = 0;
        o.delayMs = cli.value(replayDelay).toInt(&valid);
        if (!valid || o.delayMs < 0)
            return fail(QStringLiteral("--replay-delay takes milliseconds"));
        o.scaleLink = cli.value(link);
        o.scalePty = cli.isSet(pty);
        o.readerLink = cli.value(readerLink);
        return replayMain(o);
    }

    ScaleSimulator scale;
    ScaleFrame& f = scale.frame();
    auto intOpt = [&](const QCommandLineOption& o, int& out) {
        bool ok = false;
        out = cli.value(o).toInt(&ok);
        return ok;
    };
    if (!intOpt(start, f.startChar) || !intOpt(stop, f.stopChar) || !intOpt(weightPos, f.weightPos) ||
        !intOpt(weightLen, f.weightLen) || !intOpt(decimals, f.decimals) || !intOpt(stablePos, f.stablePos))
        return fail(QStringLiteral("numeric options need whole numbers"));
    if (cli.value(stableChar).size() != 1 || cli.value(unstableChar).size() != 1)
        return fail(QStringLiteral("stability characters are single characters"));
    f.stableChar = cli.value(stableChar).toLatin1().at(0);
    f.unstableChar = cli.value(unstableChar).toLatin1().at(0);
    f.suffix = unescape(cli.value(suffix));
    if (const QString why = f.problem(); !why.isEmpty())
        return fail(why);
    bool ok = false;
    const double r = cli.value(rate).toDouble(&ok);
    if (!ok || r <= 0 || r > 1000)
        return fail(QStringLiteral("--rate must be between 0 and 1000"));
    scale.setRate(r);
    scale.setWeight(cli.value(weight).toDouble());
    const qint64 maxTexts = cli.value(count).toLongLong();

    QTextStream out(stdout);
    try {
        if (cli.isSet(link) || cli.isSet(pty)) {
            const QString path = scale.openPty(cli.value(link));
            out << "scale: " << path;
            if (cli.isSet(link))
                out << " -> " << cli.value(link);
            out << Qt::endl;
        }
        if (cli.isSet(tcp)) {
            const int port = cli.value(tcp).toInt(&ok);
            if (!ok || port < 0 || port > 65535)
                return fail(QStringLiteral("--tcp needs a port number"));
            out << "scale: tcp 127.0.0.1:" << scale.listenTcp(quint16(port)) << Qt::endl;
        }
    } catch (const std::exception& e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    if (!scale.pty() && !cli.isSet(tcp))
        return fail(QStringLiteral("choose --link PATH, --pty or --tcp PORT for the scale"));

    std::unique_ptr<BarcodeReaderSimulator> reader;
    if (cli.isSet(readerLink)) {
        reader = std::make_unique<BarcodeReaderSimulator>();
        reader->startString = unescape(cli.value(readerStart));
        reader->stopString = unescape(cli.value(readerStop));
        try {
            out << "reader: " << reader->openPty(cli.value(readerLink)) << " -> " << cli.value(readerLink)
                << Qt::endl;
        } catch (const std::exception& e) {
            return fail(QString::fromLocal8Bit(e.what()));
        }
    }

    if (maxTexts > 0)
        QObject::connect(&scale, &ScaleSimulator::textSent, app.get(), [&](const QByteArray&, qint64 n) {
            if (n >= maxTexts) {
                scale.stop();
                QCoreApplication::quit();
            }
        });

    ScriptRunner runner(&scale, reader.get());
    std::unique_ptr<SimWindow> window;
    if (cli.isSet(script)) {
        QFile file;
        const QString name = cli.value(script);
        const bool opened = name == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                         : (file.setFileName(name), file.open(QIODevice::ReadOnly));
        if (!opened)
            return fail(QStringLiteral("cannot read the script %1: %2").arg(name, file.errorString()));
        try {
            runner.load(QString::fromUtf8(file.readAll()));
        } catch (const ScriptError& e) {
            return fail(QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(e.what())));
        }
        QObject::connect(&runner, &ScriptRunner::finished, app.get(), &QCoreApplication::quit);
        runner.start();
    } else {
        scale.start();
    }
    if (gui) {
        window = std::make_unique<SimWindow>(&scale, reader.get());
        if (cli.isSet(barcodes)) {
            QFile list(cli.value(barcodes));
            if (!list.open(QIODevice::ReadOnly))
                return fail(QStringLiteral("cannot read %1: %2").arg(list.fileName(), list.errorString()));
            QList<QPair<QString, QString>> codes;
            for (const QString& raw : QString::fromUtf8(list.readAll()).split(u'\n')) {
                const QString line = raw.trimmed();
                if (line.isEmpty() || line.startsWith(u'#'))
                    continue;
                const qsizetype sp = line.indexOf(u' ');
                codes.append(
                    {sp < 0 ? line : line.left(sp), sp < 0 ? QString() : line.mid(sp + 1).trimmed()});
            }
            window->setBarcodeList(codes);
        }
        window->show();
    }
    if (::pipe(g_signalPipe) == 0) {
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, app.get());
        QObject::connect(notifier, &QSocketNotifier::activated, app.get(), &QCoreApplication::quit);
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
    }
    out.flush();
    return app->exec();
}
