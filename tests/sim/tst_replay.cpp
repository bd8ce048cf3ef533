// kovra-sim --replay: the scale and reader traffic of a station log read back byte for byte,
// and played into pseudo-terminals that a station's ports read, in the recorded order.

#include "LogReplay.h"

#include "platform/io/ComPort.h"

#include <QSignalSpy>
#include <QTest>

using namespace kovrasim;

Q_DECLARE_METATYPE(QList<ReplayChunk>)

namespace {

// The doubled backslashes leave escapes such as \x02 as plain text in the log, as a station writes
// them, so the parser has to turn them back into bytes. The first device line is stamped 00.200,
// not 00.000, which lets the tests tell the two possible time origins apart.
const char* const kLog =
    "2026-12-15T10:42:00.000 kovra.log opened\n"
    "2026-12-15T10:42:00.100 kovra.db session sqlite /srv/kovra\n"
    "2026-12-15T10:42:00.200 kovra.scale rx ComPortBalanca COM3 \\x02E0024450\\x03\n"
    "2026-12-15T10:42:00.250 kovra.screens key F6 in F_PesagemGancheiraDetalhe.edtProduto\n"
    "2026-12-15T10:42:00.700 kovra.reader rx ComPortLeitor COM4 R0000000000105A2\\r\\n\n"
    "2026-12-15T10:42:01.200 kovra.scale tx ComPortBalanca COM3 P\\r\n"
    "2026-12-15T10:42:01.200 kovra.scale rx ComPortBalanca COM3 \\x02I  12 \\\\ \\\"x\\x03\n";

} // namespace

class TstReplay : public QObject {
    Q_OBJECT
private slots:
    void parsesTheDeviceTraffic() {
        const QList<ReplayChunk> c = parseStationLog(QString::fromLatin1(kLog));
        // Of the seven lines only the three rx lines count here; the tx line is left out although
        // its stamp and port equal those of the last rx line.
        QCOMPARE(c.size(), 3);
        // Times run from the first chunk taken, not from the first line of the log: 00.200 becomes
        // 0, 00.700 becomes 500 and 01.200 becomes 1000.
        QCOMPARE(c[0].atMs, 0);
        QCOMPARE(c[0].device, ReplayChunk::Scale);
        // The literal is split because a hex escape takes every hex digit that follows, and
        // E0024450 would be read as part of \x02.
        QCOMPARE(c[0].bytes, QByteArray("\x02"
                                        "E0024450\x03"));
        QCOMPARE(c[1].atMs, 500);
        QCOMPARE(c[1].device, ReplayChunk::Reader);
        QCOMPARE(c[1].bytes, QByteArray("R0000000000105A2\r\n"));
        QCOMPARE(c[2].atMs, 1000);
        QCOMPARE(c[2].bytes, QByteArray("\x02I  12 \\ \"x\x03")); // spaces, backslash and quote kept
    }

    // Inside the station a replay also plays the operator's keys and clicks, each with the
    // window it went to; the simulator alone leaves them out (the test above).
    void parsesTheOperatorWithTheDevices() {
        const QString log =
            QString::fromLatin1(kLog) +
            QStringLiteral("2026-12-15T10:42:01.300 kovra.screens click F_Mensagem.\"N\\\"ão\"\n"
                           "2026-12-15T10:42:01.400 kovra.screens click F_PesagemGancheira.btnPesagem\n"
                           "2026-12-15T10:42:01.500 kovra.screens key (hidden) in F_VerificaSenha.edtSenha\n"
                           "2026-12-15T10:42:01.600 kovra.screens window F_Mensagem [Atenção] x\n");
        const QList<ReplayChunk> c = parseStationLog(log, true);
        // Three device chunks, the F6 key already in kLog, and two clicks and one key from the
        // added lines make seven; the window line yields no chunk.
        QCOMPARE(c.size(), 7);
        // Chunks of all kinds share one list in log order, so the key at 00.250 comes between the
        // scale at index 0 and the reader at index 2.
        QCOMPARE(c[1].device, ReplayChunk::Key);
        QCOMPARE(c[1].atMs, 50);
        QCOMPARE(c[1].target, QStringLiteral("F6"));
        // The window is the part before the dot; the field name edtProduto is not in it.
        QCOMPARE(c[1].window, QStringLiteral("F_PesagemGancheiraDetalhe"));
        QCOMPARE(c[4].device, ReplayChunk::Click);
        QCOMPARE(c[4].window, QStringLiteral("F_Mensagem"));
        QCOMPARE(c[4].target, QStringLiteral("\"N\"ão\"")); // a nameless button by its caption
        QCOMPARE(c[5].target, QStringLiteral("btnPesagem"));
        QCOMPARE(c[6].target, QStringLiteral("(hidden)"));
        QCOMPARE(c[6].atMs, 1300);
    }

    void badLinesAreNamed_data() {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("why");
        QTest::newRow("bad time") << "x\nyesterday kovra.scale rx A COM3 12\n"
                                  << "line 2";
        QTest::newRow("bad escape") << "2026-12-15T10:42:00.000 kovra.reader rx A COM4 \\xZZ\n"
                                    << "line 1";
    }
    void badLinesAreNamed() {
        QFETCH(QString, log);
        QFETCH(QString, why);
        try {
            parseStationLog(log);
            QFAIL("a bad line was taken");
        } catch (const std::runtime_error& e) {
            // Just the start of the message is compared, so its wording after the line number may
            // change; the whole text is shown on failure.
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(why), e.what());
        }
    }

    void playsIntoTheStationsPorts() {
        // The terminals are declared before the ports and the replayer, so they are destroyed last
        // and the pointers given to the replayer stay valid for its whole life.
        PseudoTerminal scale;
        PseudoTerminal reader;
        scale.open();
        reader.open();
        platform::io::TComPort scalePort;
        platform::io::TComPort readerPort;
        scalePort.SetPort(scale.slavePath());
        readerPort.SetPort(reader.slavePath());
        scalePort.Open();
        readerPort.Open();
        QByteArray atScale;
        QByteArray atReader;
        // A chunk may arrive in several pieces or joined to the next, so the handlers append
        // whatever is there and the test compares the total.
        connect(&scalePort, &platform::io::TComPort::RxChar, this,
                [&](int) { atScale += scalePort.Read(4096); });
        connect(&readerPort, &platform::io::TComPort::RxChar, this,
                [&](int) { atReader += readerPort.Read(4096); });
        LogReplayer replayer(parseStationLog(QString::fromLatin1(kLog)));
        replayer.setScale(&scale);
        replayer.setReader(&reader);
        replayer.setSpeed(20);
        // The spy is in place before start(), so a finish that comes early is still counted.
        QSignalSpy done(&replayer, &LogReplayer::finished);
        replayer.start();
        QVERIFY(done.wait(10000));
        QCOMPARE(replayer.played(), 3);
        // The end of the replay does not mean that the ports have read everything, hence the
        // polling. Both scale chunks are expected back to back, with nothing between \x03 and
        // \x02.
        QTRY_COMPARE_WITH_TIMEOUT(atScale,
                                  QByteArray("\x02"
                                             "E0024450\x03\x02I  12 \\ \"x\x03"),
                                  5000);
        QTRY_COMPARE_WITH_TIMEOUT(atReader, QByteArray("R0000000000105A2\r\n"), 5000);
    }
};

QTEST_GUILESS_MAIN(TstReplay)
#include "tst_replay.moc"
