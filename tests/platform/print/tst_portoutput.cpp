#include "platform/core/DeviceNames.h"
#include "platform/print/PortOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
        int master = -1;
        int slave = -1;
        QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio); // no CR/LF translation by the line discipline
        ::tcsetattr(slave, TCSANOW, &tio);
        const QString slavePath = QString::fromLocal8Bit(::ttyname(slave));
        QTemporaryDir devices;
        QVERIFY(QFile::link(slavePath, devices.filePath(entry)));
        platform::setDeviceDirectory(devices.path());

        const QByteArray data("^XA\x00\xff\r\n", 7);
        writePortFile(port, data);
        QCOMPARE(drain(master, data.size()), data);
        ::close(slave);
        ::close(master);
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
