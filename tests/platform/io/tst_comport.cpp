// The serial port and packet splitter on real pseudo-terminals.

#include "PseudoTerminal.h"
#include "platform/core/DeviceNames.h"
#include "platform/io/ComPort.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace platform::io;
using kovrasim::PseudoTerminal;

// Each test that opens a device links its own pseudo-terminal under a COM number no other test
// uses, so a link left behind by one cannot satisfy another. COM9 is never linked and stands for a
// port that does not exist. The link comes before Open, because the port finds its device by that
// name.
class TestComPort : public QObject {
    Q_OBJECT

    QTemporaryDir m_devices;

    // Each chunk goes in by its own HandleData call, so the chunk boundaries play the part of
    // separate reads from the line.
    static void feed(TComDataPacket& p, const QList<QByteArray>& chunks) {
        for (const QByteArray& c : chunks)
            p.HandleData(c);
    }

private slots:
    // Runs once before the tests. From here on a port name resolves to a file in m_devices, so
    // COM3 means the link of that name there and not a real serial device.
    void initTestCase() {
        QVERIFY(m_devices.isValid());
        platform::setDeviceDirectory(m_devices.path());
    }
    void cleanupTestCase() { platform::setDeviceDirectory(QString()); }

    void readsWhatTheDeviceSends() {
        PseudoTerminal pty;
        pty.open();
        pty.linkAs(m_devices.filePath(QStringLiteral("COM3")));
        TComPort port;
        // Lower case on purpose: the link is named COM3, and on a case-sensitive file system the
        // port is found only because the name is turned into upper case for the path.
        port.SetPort(QStringLiteral("com3"));
        QCOMPARE(port.DevicePath(), m_devices.filePath(QStringLiteral("COM3")));
        // The spy counts from its creation, so it has to exist before Open emits the signal.
        QSignalSpy opened(&port, &TComPort::AfterOpen);
        port.Open();
        QVERIFY(port.Connected());
        QCOMPARE(opened.count(), 1);

        pty.write("stale");
        // The bytes must have arrived before the buffers are cleared. Without the wait they could
        // come in after ClearBuffer and turn up in the next Read.
        QVERIFY(port.WaitForData(1000));
        port.ClearBuffer(true, true);
        QCOMPARE(port.Read(1024), QByteArray());

        // What arrives may come in more than one read.
        QByteArray read;
        // The explicit length keeps the embedded NUL; built from the bare literal, the array would
        // end after "A". QTRY_COMPARE evaluates its expression again on each poll, so the +=
        // gathers the pieces until all five bytes are there.
        pty.write(QByteArray("A\0B\r\n", 5));
        QTRY_COMPARE((read += port.Read(1024)), QByteArray("A\0B\r\n", 5));
        port.SetDiscardNull(true);
        // The literal is cut in two because "\0" followed by "12" would be read as the octal
        // escape \012, a line feed. Four bytes go out, and with the NULs discarded the two
        // characters "12" remain.
        pty.write(QByteArray("\0\0"
                             "12",
                             4));
        QString text;
        QTRY_COMPARE((text += port.ReadStr(1024)), QStringLiteral("12"));

        port.WriteStr(QStringLiteral("ACK"));
        QByteArray sent;
        QTRY_COMPARE((sent += pty.takeReceived()), QByteArray("ACK"));
        port.Close();
        QVERIFY(!port.Connected());
    }

    void openRefusesMissingAndHeldPorts() {
        TComPort missing;
        missing.SetPort(QStringLiteral("COM9"));
        // A failed Open throws and leaves the component closed, with nothing for the caller to
        // undo.
        QVERIFY_THROWS_EXCEPTION(EComPort, missing.Open());
        QVERIFY(!missing.Connected());

        PseudoTerminal pty;
        pty.linkAs(m_devices.filePath(QStringLiteral("COM4")));
        QVERIFY(DeviceAvailable(m_devices.filePath(QStringLiteral("COM4"))));

        // Another program's exclusive lock on the device.
        const int fd = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        // flock belongs to the open file description, not to the process. A lock taken through
        // this descriptor therefore conflicts with any other open of the device, which lets one
        // process play both programs.
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        QVERIFY(!DeviceAvailable(m_devices.filePath(QStringLiteral("COM4"))));
        TComPort port;
        port.SetPort(QStringLiteral("COM4"));
        QVERIFY_THROWS_EXCEPTION(EComPort, port.Open());
        ::close(fd);
        // Closing the descriptor dropped the lock. The availability checks above must not have
        // kept a lock of their own, or this one and the Open that follows would fail.
        QVERIFY(DeviceAvailable(m_devices.filePath(QStringLiteral("COM4"))));

        // A second component on a port that one already holds.
        port.Open();
        // The port whose Open was refused before now holds the device, so a failed attempt does
        // not spoil the component for later use. The same goes for the second one: refused here,
        // it opens as soon as the first is closed.
        TComPort other;
        other.SetPort(QStringLiteral("COM4"));
        QVERIFY_THROWS_EXCEPTION(EComPort, other.Open());
        port.Close();
        other.Open();
        QVERIFY(other.Connected());
    }

    void settingsRoundTripThroughIni() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("PORT.INI"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The section and the first key are in lower case and must still be found as the
            // component's own. The foreign section in front checks that storing leaves other
            // programs' settings alone. The block around the file closes it, so the text is on
            // disk before LoadSettings reads it.
            f.write("[Outro]\r\nChave=1\r\n\r\n[comport]\r\nport=COM2\r\nBaudRate=4800\r\n");
        }
        TComPort a;
        a.LoadSettings(ini);
        QCOMPARE(a.Port(), QStringLiteral("COM2"));
        QCOMPARE(a.BaudRate(), 4800);
        QCOMPARE(a.DataBits(), 8); // missing key keeps the current value

        // Every value here differs from what was loaded or from the current one, so a setting that
        // is not written or not read back shows up in the second component below.
        a.SetPort(QStringLiteral("COM12"));
        a.SetBaudRate(19200);
        a.SetDataBits(7);
        a.SetStopBits(TStopBits::sbOne5StopBits);
        a.SetParity(TParityBits::prMark);
        a.SetFlowControl(TFlowControl::fcSoftware);
        a.StoreSettings(ini);

        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith("[Outro]\r\nChave=1\r\n"));
        QVERIFY(text.contains("Port=COM12\r\n"));
        // The existing key is replaced whatever its case. A second Port line beside the old one
        // would leave the file with two answers.
        QVERIFY(!text.contains("port=COM2"));
        // One and a half stop bits are stored as the text 1.5, not as the number of the enum
        // value.
        QVERIFY(text.contains("StopBits=1.5\r\n"));
        QVERIFY(!text.contains("\n\n")); // every line break is CR LF

        // A fresh component, so that the values compared can only have come from the file.
        TComPort b;
        b.LoadSettings(ini);
        QCOMPARE(b.Port(), QStringLiteral("COM12"));
        QCOMPARE(b.BaudRate(), 19200);
        QCOMPARE(b.DataBits(), 7);
        QCOMPARE(b.StopBits(), TStopBits::sbOne5StopBits);
        QCOMPARE(b.Parity(), TParityBits::prMark);
        QCOMPARE(b.FlowControl(), TFlowControl::fcSoftware);

        // Loading from a file that does not exist is no error and leaves the default port name.
        // Storing where the directory is missing does throw, since the settings would otherwise be
        // lost unnoticed.
        TComPort c;
        c.LoadSettings(dir.filePath(QStringLiteral("missing.ini")));
        QCOMPARE(c.Port(), QStringLiteral("COM1"));
        QVERIFY_THROWS_EXCEPTION(EComPort,
                                 c.StoreSettings(dir.filePath(QStringLiteral("no/such/dir/PORT.INI"))));
    }

    // Each row gives the splitter's settings, the input as it arrives in pieces, and the packets
    // that must come out, in order. A size of 0 means no fixed length; the packet then ends by its
    // strings.
    void packets_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<bool>("include");
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("expected");

        const QString stx(QChar(2)), etx(QChar(3));
        QTest::newRow("one packet, strings included") << stx << etx << true << 0
                                                      << QList<QByteArray>{"\x02"
                                                                           "M 1234\x03"}
                                                      << QStringList{stx + "M 1234" + etx};
        // "\x02" stands in a literal of its own because a hex escape takes in all the hex digits
        // after it: "\x0212" would be one character. The "xx" before the start string belongs to
        // no packet and is dropped.
        QTest::newRow("strings excluded, noise before") << stx << etx << false << 0
                                                        << QList<QByteArray>{"xx\x02"
                                                                             "12\x03"}
                                                        << QStringList{"12"};
        QTest::newRow("split across reads") << stx << etx << false << 0
                                            << QList<QByteArray>{"\x02"
                                                                 "1",
                                                                 "23", "4\x03"}
                                            << QStringList{"1234"};
        // The "3" has its start string but no stop string yet, so it is held back and only two
        // packets come out.
        QTest::newRow("several in one read, partial tail") << stx << etx << false << 0
                                                           << QList<QByteArray>{"\x02"
                                                                                "1\x03\x02"
                                                                                "2\x03\x02"
                                                                                "3"}
                                                           << QStringList{"1", "2"};
        // Both strings are cut by a chunk boundary: "noise<" and "<abc>" together give "<<", and
        // the next ">" completes ">>". The search must therefore run over the collected bytes and
        // not over each chunk alone.
        QTest::newRow("multi-character strings split")
            << "<<"
            << ">>" << false << 0 << QList<QByteArray>{"noise<", "<abc>", ">tail"} << QStringList{"abc"};
        // Without a start string a packet begins right where the previous one ended. "789\r" stays
        // pending until the "\n" at the head of the next chunk completes the stop string.
        QTest::newRow("stop only") << ""
                                   << "\r\n"
                                   << false << 0 << QList<QByteArray>{"789\r", "\n012\r\n"}
                                   << QStringList{"789", "012"};
        // Nothing but the next start string can end such a packet, so "CD" comes out only when the
        // last chunk brings another \x02. That one opens a third packet, which stays unfinished.
        QTest::newRow("start only ends at the next start") << stx << "" << true << 0
                                                           << QList<QByteArray>{"\x02"
                                                                                "AB\x02"
                                                                                "CD",
                                                                                "\x02"}
                                                           << QStringList{stx + "AB", stx + "CD"};
        // The three characters are counted after the start string and across chunks: "12" and the
        // "3" of "34" make the packet. The "4" left over follows no start string and yields
        // nothing.
        QTest::newRow("fixed size after start") << stx << "" << false << 3
                                                << QList<QByteArray>{"\x02"
                                                                     "12",
                                                                     "34"}
                                                << QStringList{"123"};
        // With no strings and no size there is nothing to wait for, so each HandleData call
        // produces one packet of exactly its bytes.
        QTest::newRow("nothing set: every chunk")
            << ""
            << "" << false << 0 << QList<QByteArray>{"a", "bc"} << QStringList{"a", "bc"};
        // Bytes map one to one to characters, as in Latin-1: 0xC7 is Ç and 0xE3 is ã. Read as
        // UTF-8 this sequence would be invalid. The replace puts U+00E3 in place of the U+0103 in
        // the literal.
        QTest::newRow("8-bit characters")
            << ""
            << "\n"
            << false << 0 << QList<QByteArray>{"\xc7\xe3o\n"}
            << QStringList{QStringLiteral("Çăo").replace(QChar(0x103), QChar(0xe3))};
    }
    void packets() {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(bool, include);
        QFETCH(int, size);
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, expected);
        TComDataPacket p;
        p.SetStartString(start);
        p.SetStopString(stop);
        p.SetIncludeStrings(include);
        p.SetSize(size);
        QStringList got;
        // The splitter is bound to no port here and emits from within HandleData, so the list is
        // complete when feed returns and no waiting is needed.
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) { got << s; });
        feed(p, chunks);
        QCOMPARE(got, expected);
    }

    void packetWithoutEndIsDroppedPastTheLimit() {
        TComDataPacket p;
        p.SetStartString(QStringLiteral("<"));
        p.SetStopString(QStringLiteral(">"));
        p.SetMaxBufferSize(16);
        QStringList got;
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) { got << s; });
        // A start string and 40 characters make 41, well over the limit of 16, with no stop string
        // in sight. The splitter must give these up and look for a start string again; if it kept
        // them, the next stop string would yield one long packet ending in "<ok".
        p.HandleData("<" + QByteArray(40, 'x'));
        p.HandleData("<ok>");
        QCOMPARE(got, QStringList{"ok"});
    }

    // Bytes fed while a packet receiver runs (here: the receiver of the first packet spins the
    // event loop until the rest of the stream has arrived on the pty, and feeds it in itself,
    // in pieces) are queued: their packets follow the running one, in order, never inside it.
    void reentrantHandlerKeepsOrderOnAPty() {
        PseudoTerminal pty;
        pty.linkAs(m_devices.filePath(QStringLiteral("COM5")));
        TComPort port;
        port.SetPort(QStringLiteral("COM5"));
        TComDataPacket p;
        p.SetComPort(&port);
        p.SetStartString(QStringLiteral("\x02"));
        p.SetStopString(QStringLiteral("\x03"));
        port.Open();
        QByteArray rest;
        // 199 packets of five bytes each, 995 in all, numbered 001 to 199. Packet 000 is sent
        // separately to start the handler.
        for (int i = 1; i < 200; ++i)
            rest += "\x02" + QByteArray::number(i).rightJustified(3, '0') + "\x03";
        QStringList got;
        int depth = 0, maxDepth = 0, reentries = 0;
        bool emittedInside = false;
        // depth is raised on entry and lowered on leaving. A packet emitted while another is being
        // handled would take maxDepth to 2.
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) {
            maxDepth = qMax(maxDepth, ++depth);
            got << s;
            if (got.size() == 1) {
                pty.write(rest);
                QByteArray arrived;
                // The wait turns the event loop inside the receiver. It reaches all 995 bytes only
                // if the port leaves them for Read while a packet is being handled, and does not
                // pass them to the splitter it is bound to.
                QTRY_COMPARE_WITH_TIMEOUT((arrived += port.Read(4096)).size(), rest.size(), 5000);
                // 97 is no multiple of the packet length, so the pieces cut packets apart: the
                // first ends two bytes into the twentieth. 995 bytes make eleven pieces, each fed
                // from inside the receiver.
                for (qsizetype at = 0; at < arrived.size(); at += 97) {
                    // Emission is synchronous, so a packet released by the nested HandleData would
                    // show at once as growth of the list.
                    const qsizetype before = got.size();
                    ++reentries;
                    p.HandleData(arrived.mid(at, 97));
                    emittedInside = emittedInside || got.size() != before;
                }
            }
            --depth;
        });
        pty.write("\x02"
                  "000\x03");
        QTRY_COMPARE(got.size(), 200);
        QVERIFY(reentries > 1); // the splitter really was fed from inside its own receiver
        QVERIFY(!emittedInside);
        QCOMPARE(maxDepth, 1);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(got[i], QString::number(i).rightJustified(3, '0'));
    }

    // A receiver that throws loses nothing but its own packet: the splitter goes on with the
    // packets after it, in the same read and in later ones, and nothing reaches the event loop.
    void throwingReceiverStillGetsTheNextPacket_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("throughPty");
        QTest::newRow("error, fed directly") << 0 << false;
        QTest::newRow("silent abort, fed directly") << 1 << false;
        QTest::newRow("error, from the port") << 0 << true;
    }
    void throwingReceiverStillGetsTheNextPacket() {
        QFETCH(int, kind);
        QFETCH(bool, throughPty);
        PseudoTerminal pty;
        pty.linkAs(m_devices.filePath(QStringLiteral("COM6")));
        TComPort port;
        port.SetPort(QStringLiteral("COM6"));
        TComDataPacket p;
        p.SetStartString(QStringLiteral("<"));
        p.SetStopString(QStringLiteral(">"));
        // Only the row that goes through the pty binds and opens the port. In the others the
        // splitter stands alone and gets its bytes from HandleData.
        if (throughPty) {
            p.SetComPort(&port);
            port.Open();
        }
        QStringList got;
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) {
            got << s;
            if (s == u"1") {
                // Packet 1 is the only one that fails, after it has been noted in the list, so the
                // list shows both that it was delivered and what came after it.
                if (kind == 0)
                    throw std::runtime_error("receiver failed");
                throw platform::EAbort();
            }
        });
        const auto feed = [&](const QByteArray& bytes) {
            if (throughPty)
                pty.write(bytes);
            else
                p.HandleData(bytes);
        };
        // The expectation must be set before the first packet is fed. QTest also fails the test if
        // the announced message never comes, so this checks that the failure is logged and not
        // merely tolerated.
        if (kind == 0)
            QTest::ignoreMessage(QtWarningMsg, "TComDataPacket::Packet receiver failed: receiver failed");
        else // the receiver already told the operator: nothing more, not even a log line
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // The bytes behind the failing packet are already in the splitter when the receiver
        // throws. "<2" must survive that, or the ">" that follows would complete nothing.
        feed("<1><2");
        QTRY_COMPARE(got, (QStringList{"1"}));
        feed("><3>");
        QTRY_COMPARE(got, (QStringList{"1", "2", "3"}));
    }

    // While a probe holds the port, what arrives stays for Read: the bound splitter sees none
    // of it; after the hold, what arrives goes to the splitter again.
    void heldDeliveryLeavesBytesForRead() {
        PseudoTerminal pty;
        pty.linkAs(m_devices.filePath(QStringLiteral("COM7")));
        TComPort port;
        port.SetPort(QStringLiteral("COM7"));
        TComDataPacket p;
        p.SetComPort(&port);
        p.SetStopString(QStringLiteral("\r"));
        QStringList packets;
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) { packets << s; });
        port.Open();
        port.HoldDelivery();
        QVERIFY(port.DeliveryHeld());
        pty.write("probe\r");
        QVERIFY(port.WaitForData(2000)); // raises readyRead inside the wait
        QByteArray read;
        // The bytes are taken out before the release, so the first packet afterwards can only come
        // from what is sent later.
        QTRY_COMPARE((read += port.Read(1024)), QByteArray("probe\r"));
        QCOMPARE(packets, QStringList());
        port.ReleaseDelivery();
        QVERIFY(!port.DeliveryHeld());
        pty.write("after\r");
        QTRY_COMPARE(packets, QStringList{"after"});
    }

    // The device unplugged while open (the simulator's side of the line closed) and plugged
    // back under the same name (the link re-pointed at a new pseudo-terminal): the port
    // reports the loss once, waits, and goes on handing packets to the same splitter.
    // The event loop can hand the port a readiness it saw before a nested turn of the loop
    // read the bytes; the serial port's read then finds nothing and reports an error named
    // after whatever system call failed last. The device is still there: nothing may be
    // reported lost, and what it sends next must come through.
    void emptyReadIsNotALostDevice_data() {
        QTest::addColumn<int>("staleErrno");
        QTest::addColumn<bool>("insideHandler");
        QTest::newRow("after a would-block (resource error)") << EAGAIN << false;
        QTest::newRow("after a refused ioctl (read error)") << ENOTTY << false;
        // A handler running a nested loop: the serial port reads the new bytes into its buffer
        // without announcing them, and they still show the device is alive.
        QTest::newRow("while a handler runs") << ENOTTY << true;
    }
    void emptyReadIsNotALostDevice() {
        QFETCH(int, staleErrno);
        QFETCH(bool, insideHandler);
        PseudoTerminal pty;
        pty.linkAs(m_devices.filePath(QStringLiteral("COM11")));
        TComPort port;
        port.SetPort(QStringLiteral("COM11"));
        port.SetReconnectInterval(50);
        port.Open();
        TComDataPacket p;
        p.SetComPort(&port);
        p.SetStopString(QStringLiteral("\r"));
        QSignalSpy lost(&port, &TComPort::DeviceLost);
        QSignalSpy closed(&port, &TComPort::AfterClose);
        // The serial port is reached as a child object, because the test has to provoke a read at
        // a moment when no bytes are waiting.
        auto* serial = port.findChild<QSerialPort*>();
        QVERIFY(serial);
        // Closing the port deletes its notifiers: a lost port must fail here, not crash.
        QPointer<QSocketNotifier> readNotifier;
        for (QSocketNotifier* n : serial->findChildren<QSocketNotifier*>())
            if (n->type() == QSocketNotifier::Read && n->isEnabled())
                readNotifier = n;
        QVERIFY2(readNotifier, "the serial port reads through no notifier this test can reach");

        // More empty reads in a row than the port forgives, each followed by a text.
        QStringList packets;
        QStringList sent;
        bool done = false;
        const auto emptyReadsThenTexts = [&] {
            for (int i = 0; i < 5; ++i) {
                QVERIFY2(readNotifier && port.Connected(), "the port was closed");
                // Set directly before the event, since any system call in between could overwrite
                // it.
                errno = staleErrno;
                QEvent readable(QEvent::SockAct);
                // sendEvent runs the notifier's handler before it returns. To the serial port this
                // looks like a readable device, but the read finds nothing.
                QCoreApplication::sendEvent(readNotifier, &readable);
                const QByteArray text = QByteArray::number(i);
                sent << QString::fromLatin1(text);
                pty.write(text + '\r');
                // In the handler row nothing drains the buffer until the handler returns. Each
                // text is one digit and a CR, so the count grows by two per turn: 2, 4, up to 10.
                // In the other rows the packet itself must arrive before the next empty read.
                if (insideHandler)
                    QTRY_COMPARE(serial->bytesAvailable(), qint64(2 * (i + 1)));
                else
                    QTRY_COMPARE(packets, sent);
            }
            // A failed check inside the lambda returns only from the lambda. This flag is reached
            // when all five turns went through, and the handler row waits for it.
            done = true;
        };
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) {
            packets << s;
            if (s == u"go")
                emptyReadsThenTexts();
        });
        if (insideHandler) {
            // "go" is a packet like the rest and comes out first, so it has to head the expected
            // list: go, 0, 1, 2, 3, 4.
            sent << QStringLiteral("go");
            pty.write("go\r");
            QTRY_VERIFY(done);
        } else {
            emptyReadsThenTexts();
        }
        QTRY_COMPARE(packets, sent);
        QCOMPARE(lost.count(), 0);
        QCOMPARE(closed.count(), 0);
        QVERIFY(port.Connected());

        // Reads that keep failing with nothing received between them: the port is given up.
        for (int i = 0; i < 3; ++i) {
            // The notifier must still exist at the start of all three turns, so two failures in a
            // row are forgiven and the third costs the port its connection. The texts received
            // above must have set the count back, or five empty reads would have done so earlier.
            QVERIFY(readNotifier);
            errno = staleErrno;
            QEvent readable(QEvent::SockAct);
            QCoreApplication::sendEvent(readNotifier, &readable);
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(lost.count(), 1);
        QVERIFY(!port.Connected());
        QVERIFY(port.Reconnecting());
    }

    void lostDeviceIsWaitedForAndReadAgain() {
        const QString link = m_devices.filePath(QStringLiteral("COM8"));
        // Held by pointer so that the test can destroy it in mid-run, which is the unplugging, and
        // put a new one in its place.
        auto pty = std::make_unique<PseudoTerminal>();
        pty->linkAs(link);
        TComPort port;
        port.SetPort(QStringLiteral("COM8"));
        port.SetReconnectInterval(50);
        TComDataPacket p;
        p.SetComPort(&port);
        p.SetStopString(QStringLiteral("\r"));
        QStringList packets;
        connect(&p, &TComDataPacket::Packet, this, [&](const QString& s) { packets << s; });
        QSignalSpy lost(&port, &TComPort::DeviceLost);
        QSignalSpy restored(&port, &TComPort::DeviceRestored);
        QSignalSpy closed(&port, &TComPort::AfterClose);
        QSignalSpy opened(&port, &TComPort::AfterOpen);
        port.Open();
        pty->write("1\r");
        QTRY_COMPARE(packets, QStringList{"1"});

        pty.reset();
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        // The signal's first argument carries a text describing the loss.
        QVERIFY(!lost.first().first().toString().isEmpty());
        QCOMPARE(closed.count(), 1);
        QVERIFY(!port.Connected());
        QVERIFY(port.Reconnecting());
        // Reading from a lost port throws; an empty result would look like a device that is merely
        // silent.
        QVERIFY_THROWS_EXCEPTION(EComPort, port.Read(16));

        pty = std::make_unique<PseudoTerminal>();
        pty->linkAs(link);
        QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 5000);
        QVERIFY(port.Connected());
        QVERIFY(!port.Reconnecting());
        // The first Open and the reconnect each emit AfterOpen, so code that prepares the device
        // there runs again after the loss.
        QCOMPARE(opened.count(), 2);
        pty->write("2\r");
        QTRY_COMPARE(packets, (QStringList{"1", "2"}));
        // The attempts made while the device was away did not report it lost again.
        QCOMPARE(lost.count(), 1);

        // Lost again and closed by its owner: the port stops waiting for it.
        pty.reset();
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 2, 5000);
        QVERIFY(port.Reconnecting());
        // Close works on a port that is already disconnected: it cancels the waiting, so the port
        // cannot reopen behind its owner's back.
        port.Close();
        QVERIFY(!port.Reconnecting());
        QCOMPARE(restored.count(), 1);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated code has to be included here,
// after the definition, or the program would not link.
QTEST_MAIN(TestComPort)
#include "tst_comport.moc"
