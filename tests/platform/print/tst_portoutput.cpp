#include "platform/core/DeviceNames.h"
#include "platform/print/PortOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace platform::print;
Q_DECLARE_METATYPE(platform::print::TextEncoding)

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Reads what arrived on the master side of a pseudo-terminal, waiting up to a second.
QByteArray drain(int master, qsizetype expected) {
    QByteArray got;
    while (got.size() < expected) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            break;
        char buf[256];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, n);
    }
    return got;
}

// A pseudo-terminal in raw mode whose slave side is the device entry `entry` of a fresh
// device directory; what is written to the port is read on `master`.
struct RawPty {
    int master = -1;
    int slave = -1;
    QTemporaryDir devices;
    bool open(const QString& entry) {
        if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            return false;
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio); // no CR/LF translation by the line discipline
        ::tcsetattr(slave, TCSANOW, &tio);
        const QString slavePath = QString::fromLocal8Bit(::ttyname(slave));
        if (!QFile::link(slavePath, devices.filePath(entry)))
            return false;
        platform::setDeviceDirectory(devices.path());
        return true;
    }
    // A named pipe beside the terminal as device entry `entry`; the port name, empty on failure.
    QString pipeNobodyReads(const QString& entry) {
        const QByteArray path = QFile::encodeName(devices.filePath(entry));
        return ::mkfifo(path.constData(), 0600) == 0 ? entry : QString();
    }
    ~RawPty() {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
};

// The stall bound as a test sets it, put back whatever the test's outcome.
struct StallBound {
    int previous;
    explicit StallBound(int ms) : previous(platform::print::setPortStallTimeout(ms)) {}
    ~StallBound() { platform::print::setPortStallTimeout(previous); }
};

} // namespace

class TestPortOutput : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { platform::setDeviceDirectory(QString()); }

    void encodeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("expected");
        const QString text = QStringLiteral("Ação 5€ ½");
        QTest::newRow("utf8") << text << TextEncoding::Utf8
                              << QByteArray("A\xc3\xa7\xc3\xa3o 5\xe2\x82\xac \xc2\xbd");
        QTest::newRow("cp1252") << text << TextEncoding::Windows1252 << QByteArray("A\xe7\xe3o 5\x80 \xbd");
        QTest::newRow("cp1252 outside the code page")
            << QStringLiteral("a日b\U0001F600c") << TextEncoding::Windows1252 << QByteArray("a?b?c");
        QTest::newRow("cp1252 empty") << QString() << TextEncoding::Windows1252 << QByteArray();
        QTest::newRow("cp1252 long") << QString(5000, u'é') << TextEncoding::Windows1252
                                     << QByteArray(5000, '\xe9');
    }
    void encodeText() {
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, expected);
        QCOMPARE(platform::print::encodeText(text, encoding), expected);
    }

    void decodeWindows1252() {
        QByteArray all;
        for (int b = 0x20; b < 0x100; ++b)
            if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D)
                all.append(char(b));
        const QString text = decodeText(all, TextEncoding::Windows1252);
        QCOMPARE(text.size(), all.size());
        QCOMPARE(text.at(0x80 - 0x20), QChar(0x20AC));
        QCOMPARE(platform::print::encodeText(text, TextEncoding::Windows1252), all);
    }

    // A port that is not a device is a file, created or overwritten whole.
    void filePort_data() {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("utf8") << TextEncoding::Utf8
                              << QByteArray("^XA^FDPe\xc3\xa7"
                                            "a^FS^XZ\r\n");
        QTest::newRow("cp1252") << TextEncoding::Windows1252
                                << QByteArray("^XA^FDPe\xe7"
                                              "a^FS^XZ\r\n");
    }
    void filePort() {
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("etiqueta.prn"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(500, 'x')); // a longer leftover must not survive
        }
        writePortFile(path, platform::print::encodeText(QStringLiteral("^XA^FDPeça^FS^XZ\r\n"), encoding));
        QCOMPARE(readFile(path), expected);
    }

    // COMn/LPTn/PRN go through the device directory, in any letter case; the bytes reach
    // the device unchanged.
    void deviceNameThroughDirectory_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("entry");
        QTest::newRow("LPT2") << QStringLiteral("LPT2") << QStringLiteral("LPT2");
        QTest::newRow("lpt2 as typed") << QStringLiteral("lpt2") << QStringLiteral("LPT2");
        QTest::newRow("COM3") << QStringLiteral("COM3") << QStringLiteral("COM3");
        QTest::newRow("PRN") << QStringLiteral("PRN") << QStringLiteral("PRN");
    }
    void deviceNameThroughDirectory() {
        QFETCH(QString, port);
        QFETCH(QString, entry);
        RawPty pty;
        QVERIFY(pty.open(entry));
        const QByteArray data("^XA\x00\xff\r\n", 7);
        writePortFile(port, data);
        QCOMPARE(drain(pty.master, data.size()), data);
    }

    // A port that takes nothing for the stall time fails instead of holding its thread (and
    // every label queued behind it) for good: a printer whose buffer stays full, and a named
    // pipe nobody opens for reading.
    void stalledPortGivesUp_data() {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("reason");
        QTest::newRow("device that stopped taking data") << false << int(PrintError::Write) << ETIMEDOUT;
        QTest::newRow("pipe nobody reads") << true << int(PrintError::Open) << ENXIO;
    }
    void stalledPortGivesUp() {
        QFETCH(bool, pipe);
        QFETCH(int, stage);
        QFETCH(int, reason);
        RawPty pty;
        QVERIFY(pty.open(QStringLiteral("LPT1")));
        const QString port = pipe ? pty.pipeNobodyReads(QStringLiteral("LPT2")) : QStringLiteral("LPT1");
        QVERIFY(!port.isEmpty());
        const StallBound bound(300);
        // Far more than a pseudo-terminal buffers.
        const QByteArray data(4 * 1024 * 1024, 'x');
        try {
            writePortFile(port, data);
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(int(e.stage()), stage);
            QVERIFY2(e.Message().contains(QString::fromLocal8Bit(strerror(reason))), qPrintable(e.Message()));
        }
    }

    // A printer that takes its bytes slowly, with pauses shorter than the bound, gets all of
    // them: the bound counts from the last byte taken, not from the start.
    void slowDeviceGetsEverything() {
        RawPty pty;
        QVERIFY(pty.open(QStringLiteral("COM2")));
        const StallBound bound(2000);
        QByteArray data(2 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char(i % 251);
        QByteArray got;
        std::thread reader([&] {
            // At most 4 KB every 5 ms: the whole takes longer than the bound, each pause
            // far less.
            while (got.size() < data.size()) {
                pollfd p{pty.master, POLLIN, 0};
                if (::poll(&p, 1, 10000) <= 0)
                    return;
                char buf[4096];
                const ssize_t n = ::read(pty.master, buf, sizeof buf);
                if (n <= 0)
                    return;
                got.append(buf, n);
                QThread::msleep(5);
            }
        });
        try {
            writePortFile(QStringLiteral("COM2"), data);
        } catch (const PrintError& e) {
            reader.join();
            QFAIL(qPrintable(e.Message()));
        }
        reader.join();
        QCOMPARE(got.size(), data.size());
        QVERIFY(got == data);
    }

    // A thread asked to stop (the library being unloaded) leaves a port that takes nothing
    // at once, long before the stall bound, and says why.
    void stopRequestLeavesTheWait_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("device that stopped taking data") << false;
        QTest::newRow("pipe nobody reads") << true;
    }
    void stopRequestLeavesTheWait() {
        QFETCH(bool, pipe);
        RawPty pty;
        QVERIFY(pty.open(QStringLiteral("LPT1")));
        const QString port = pipe ? pty.pipeNobodyReads(QStringLiteral("LPT2")) : QStringLiteral("LPT1");
        QVERIFY(!port.isEmpty());
        const StallBound bound(600000);
        std::atomic<int> stage{-1};
        QString message;
        std::unique_ptr<QThread> writer(QThread::create([&] {
            try {
                writePortFile(port, QByteArray(4 * 1024 * 1024, 'x'));
            } catch (const PrintError& e) {
                message = e.Message();
                stage = int(e.stage());
            }
        }));
        writer->start();
        if (!pipe) { // once bytes arrive, the writer is past the open
            pollfd p{pty.master, POLLIN, 0};
            QVERIFY(::poll(&p, 1, 10000) == 1);
        }
        writer->requestInterruption();
        QVERIFY2(writer->wait(10000), "the write did not see the stop request");
        QCOMPARE(stage.load(), pipe ? int(PrintError::Open) : int(PrintError::Write));
        QVERIFY2(message.contains(QString::fromLocal8Bit(strerror(ECANCELED))), qPrintable(message));
    }

    void openFailure_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << QStringLiteral("/nonexistent-folder/etiqueta") << QString::fromLocal8Bit(strerror(ENOENT));
        QTest::newRow("a folder") << QStringLiteral("/tmp") << QString::fromLocal8Bit(strerror(EISDIR));
    }
    void missingDeviceIsNotCreated() {
        QTemporaryDir devices;
        platform::setDeviceDirectory(devices.path());
        try {
            writePortFile(QStringLiteral("LPT3"), "^XA^XZ");
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::Open);
        }
        QVERIFY(!QFile::exists(devices.filePath(QStringLiteral("LPT3"))));
    }

    void openFailure() {
        QFETCH(QString, port);
        QFETCH(QString, reason);
        try {
            writePortFile(port, "x");
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::Open);
            QVERIFY2(e.Message().contains(port) && e.Message().contains(reason), qPrintable(e.Message()));
        }
    }

    void writeFailure() {
        // /dev/full opens fine and refuses every write.
        try {
            writePortFile(QStringLiteral("/dev/full"), "^XA^XZ");
            QFAIL("no error");
        } catch (const PrintError& e) {
            QCOMPARE(e.stage(), PrintError::Write);
            QVERIFY(e.Message().contains(QStringLiteral("/dev/full")));
        }
    }
};

QTEST_GUILESS_MAIN(TestPortOutput)
#include "tst_portoutput.moc"
