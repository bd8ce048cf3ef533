// The device simulator: its texts as a station reads them, its script, and a shift's worth of
// texts through the real serial pipeline in order.

#include "PseudoTerminal.h"
#include "ScaleSimulator.h"
#include "ScriptRunner.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/core/DeviceNames.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatSettings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovrasim;
using namespace platform::io;

namespace {

// Builds the station's parser settings from the simulator's own frame, so that both sides agree on
// positions, length and decimals. Stability checking is switched on even when stablePos is 0, and
// TempoEspera keeps its default unless a test sets it.
TParametrizacaoPeriferico parametrosDe(const ScaleFrame& f) {
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.CaracterInicio = f.startChar;
    p.CaracterFim = f.stopChar;
    p.PosicoesInicioPeso = f.weightPos;
    p.TamanhoString = f.weightLen;
    p.NumeroDecimais = f.decimals;
    p.PosicoesInicioEstab = f.stablePos;
    p.CaracterEstab = QString(QLatin1Char(f.stableChar));
    p.UtilizaEstabilizacaoBalanca = 1;
    return p;
}

} // namespace

class TestSimulador : public QObject {
    Q_OBJECT

    platform::text::ScopedFormatSettings m_formats;
    // Stands in for the station's device folder: a simulator makes its terminal available here
    // under a name such as COM2, and a port then opens it by that bare name.
    QTemporaryDir m_devices;

private slots:
    // Has to run before the tests, since they open ports by bare name and read decimal weights.
    void initTestCase() {
        platform::setDeviceDirectory(m_devices.path());
        TLeituraBalanca::AjustaSeparadores();
    }
    // Takes the folder setting back while m_devices still exists; it was made through a free
    // function and would otherwise outlive this object.
    void cleanupTestCase() { platform::setDeviceDirectory(QString()); }

    // What the simulator sends, the parser configured from the same parameters reads back.
    void texto_data() {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("fim");
        QTest::addColumn<int>("posPeso");
        QTest::addColumn<int>("tamPeso");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<int>("posEstab");
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("estavel");
        QTest::addColumn<QByteArray>("texto");
        // Positions count from 1 and include the start character: STX is 1, the stability letter 2
        // and the weight starts at 3. With 3 decimals 12.345 becomes 12345, padded with zeros to 7
        // places.
        QTest::newRow("STX/ETX, 3 decimals") << 2 << 3 << 3 << 7 << 3 << 2 << 12.345 << true
                                             << QByteArray("\x02"
                                                           "E0012345\x03");
        QTest::newRow("swinging") << 2 << 3 << 3 << 7 << 3 << 2 << 0.5 << false
                                  << QByteArray("\x02"
                                                "I0000500\x03");
        // A start character of 0 sends no byte at all, so the weight begins at position 1. 250.0
        // with 2 decimals gives 025000 in positions 1 to 6, a space fills position 7 and E lands
        // on 8.
        QTest::newRow("no start, CR end, stability after the weight")
            << 0 << 13 << 1 << 6 << 2 << 8 << 250.0 << true << QByteArray("025000 E\r");
        // With stability position 0 no letter is sent, and the weight follows the start character
        // directly: 12.3 with 1 decimal gives 00123.
        QTest::newRow("no stability character") << 2 << 3 << 2 << 5 << 1 << 0 << 12.3 << true
                                                << QByteArray("\x02"
                                                              "00123\x03");
    }
    void texto() {
        QFETCH(int, inicio);
        QFETCH(int, fim);
        QFETCH(int, posPeso);
        QFETCH(int, tamPeso);
        QFETCH(int, decimais);
        QFETCH(int, posEstab);
        QFETCH(double, peso);
        QFETCH(bool, estavel);
        QFETCH(QByteArray, texto);
        ScaleFrame f;
        f.startChar = inicio;
        f.stopChar = fim;
        f.weightPos = posPeso;
        f.weightLen = tamPeso;
        f.decimals = decimais;
        f.stablePos = posEstab;
        // An empty problem() means that the layout is usable, so a row with clashing positions
        // fails here and not in the comparison of the texts.
        QCOMPARE(f.problem(), QString());
        QCOMPARE(f.format(peso, estavel), texto);
        TBalanca b;
        TLeituraBalanca::ConfiguraBalanca(b, parametrosDe(f));
        b.processarString(QString::fromLatin1(texto));
        QCOMPARE(double(b.Peso()), peso);
        // Without a stability character the parser never reports a stable weight, so the last row
        // expects false although it was sent as stable.
        QCOMPARE(b.PesoEstavel(), estavel && posEstab != 0);
    }

    void textoNegativoRejeitadoPeloParser() {
        ScaleFrame f;
        // The minus sign uses one of the seven weight places: -1.5 becomes 1500, padded to
        // -001500.
        QCOMPARE(f.format(-1.5, true), QByteArray("\x02"
                                                  "E-001500\x03"));
        TBalanca b;
        TLeituraBalanca::ConfiguraBalanca(b, parametrosDe(f));
        // A good weight goes first, so that the 3.0 still there afterwards shows the negative text
        // was ignored and not read as 1.5 or as zero.
        b.processarString(QString::fromLatin1(f.format(3, true)));
        b.processarString(QString::fromLatin1(f.format(-1.5, true)));
        QCOMPARE(double(b.Peso()), 3.0);
    }

    void scriptInvalido_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("erro");
        QTest::newRow("unknown") << "weight 1\n\nfly 3"
                                 << "line 3: unknown command \"fly\"";
        QTest::newRow("missing argument") << "# shift\nhang"
                                          << "line 2: wrong number of arguments for \"hang\"";
        QTest::newRow("not a number") << "wait soon"
                                      << "line 1: \"soon\" is not a valid number here";
        // A number out of range gets the same message as a word that is no number.
        QTest::newRow("negative wait") << "wait -5"
                                       << "line 1: \"-5\" is not a valid number here";
    }
    void scriptInvalido() {
        QFETCH(QString, script);
        QFETCH(QString, erro);
        ScaleSimulator scale;
        ScriptRunner runner(&scale, nullptr);
        try {
            // The error has to come from load() itself: the runner is never started, so a bad
            // script is refused before any of it is played. No reader is needed, as none of these
            // scripts uses one.
            runner.load(script);
            QFAIL("accepted");
        } catch (const ScriptError& e) {
            QCOMPARE(QString::fromLatin1(e.what()), erro);
        }
    }

    // A short shift played from a script: a piece hung, settled, the hook lifted, a label read.
    void scriptDirigeBalancaELeitor() {
        ScaleSimulator scale;
        // The terminals are opened first, because the ports find them by the names COM2 and COM4
        // in the device folder.
        scale.openPty(m_devices.filePath(QStringLiteral("COM2")));
        BarcodeReaderSimulator reader;
        reader.startString = "\x02";
        reader.stopString = "\r\n";
        reader.openPty(m_devices.filePath(QStringLiteral("COM4")));

        TComPort portaBalanca, portaLeitor;
        portaBalanca.SetPort(QStringLiteral("COM2"));
        portaLeitor.SetPort(QStringLiteral("COM4"));
        TComDataPacket pacoteBalanca, pacoteLeitor;
        pacoteBalanca.SetComPort(&portaBalanca);
        pacoteLeitor.SetComPort(&portaLeitor);
        pacoteLeitor.SetStartString(QStringLiteral("\x02"));
        pacoteLeitor.SetStopString(QStringLiteral("\r\n"));
        TBalanca b;
        TLeituraBalanca leitura(b);
        leitura.Configura(parametrosDe(scale.frame()), &pacoteBalanca);
        leitura.ConectaPacote(&pacoteBalanca);
        leitura.SetPesando(true);
        QList<QPair<double, bool>> leituras;
        // LeituraComum has to run before b is read, as it parses the text into b and tells whether
        // the reading counts. The values are copied at once because b holds just the latest
        // weight.
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            if (leitura.LeituraComum(t))
                leituras << qMakePair(double(b.Peso()), b.PesoEstavel());
        });
        QStringList codigos;
        connect(&pacoteLeitor, &TComDataPacket::Packet, this, [&](const QString& c) { codigos << c; });
        // The ports open after the handlers are connected, so no packet can arrive unheard.
        portaBalanca.Open();
        portaLeitor.Open();

        ScriptRunner runner(&scale, &reader);
        // Send 2 gives 10 twice. Hang adds 25.5 to 10 and swings for 50 ms, so the text sent at
        // once reads 35.5 unstable, and the one after the 80 ms wait reads 35.5 stable. Lift 0
        // brings the weight to a stable 0. The \x41 in the barcode becomes A. Nothing after quit
        // is played.
        runner.load(
            QStringLiteral("rate 100\nweight 10\nstable\nsend 2\nhang 25.5 50\nsend 1\nwait 80\nsend 1\n"
                           "barcode 0001234567\\x41\nlift 0\nsend 1\nquit\nsend 5\n"));
        QSignalSpy fim(&runner, &ScriptRunner::finished);
        runner.start();
        QVERIFY(fim.wait(5000));
        // The script may finish while texts are still on their way through the terminal, so the
        // readings are polled for.
        QTRY_COMPARE(leituras.size(), 5);
        const QList<QPair<double, bool>> esperado{
            {10, true}, {10, true}, {35.5, false}, {35.5, true}, {0, true}};
        QCOMPARE(leituras, esperado);
        QTRY_COMPARE(codigos, QStringList{"0001234567A"});
        // 2 + 1 + 1 + 1 texts were sent; the five after quit would have made it 10.
        QCOMPARE(scale.textsSent(), 5);
    }

    // 500 texts at 50 a second through pseudo-terminal, packet splitter and parser, with a
    // per-text wait: every one arrives and is handled, in the order sent.
    void quinhentosTextosEmOrdem() {
        ScaleSimulator scale;
        scale.openPty(m_devices.filePath(QStringLiteral("COM6")));
        // The weight serves as a serial number: it starts at one gram and grows by one with each
        // text, so text n reads as n grams.
        scale.setWeight(0.001);
        scale.setStep(0.001);
        scale.setRate(50);

        TComPort porta;
        porta.SetPort(QStringLiteral("COM6"));
        TComDataPacket pacote;
        pacote.SetComPort(&porta);
        TBalanca b;
        TLeituraBalanca leitura(b);
        // The settings are the same as in the other tests but for TempoEspera, which has to be set
        // before Configura is called.
        TParametrizacaoPeriferico p = parametrosDe(scale.frame());
        p.TempoEspera = 5;
        leitura.Configura(p, &pacote);
        leitura.ConectaPacote(&pacote);
        leitura.SetPesando(true);
        QList<qint64> gramas;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            // The product is rounded because a decimal weight times 1000 can fall just under the
            // whole number, and truncation would then lose a gram.
            if (leitura.LeituraComum(t))
                gramas << qRound64(double(b.Peso()) * 1000);
        });
        porta.Open();
        // Stopping inside the handler of the 500th text keeps the count at exactly 500; a stop
        // after the polling below could let more texts out, and the comparison would miss its
        // value.
        connect(&scale, &ScaleSimulator::textSent, this, [&](const QByteArray&, qint64 n) {
            if (n == 500)
                scale.stop();
        });
        scale.start();
        // 500 texts at 50 a second take about 10 s, well inside the 30 s limit. The second wait
        // gives the receiving side time to work off what is still queued.
        QTRY_COMPARE_WITH_TIMEOUT(scale.textsSent(), 500, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(gramas.size(), 500, 5000);
        // Index i has to hold i + 1 grams, so a lost, repeated or swapped text shows at the first
        // index where it matters.
        for (int i = 0; i < 500; ++i)
            QCOMPARE(gramas[i], qint64(i + 1));
    }

    void servidorTcp() {
        ScaleSimulator scale;
        // The simulator returns the port it listens on, so the test relies on no fixed number.
        const quint16 porta = scale.listenTcp();
        scale.setWeight(7.25);
        TClientSocket cliente;
        cliente.SetHost(QStringLiteral("127.0.0.1"));
        cliente.SetPort(porta);
        QByteArray recebido;
        // TCP keeps no message borders, so the pieces are appended until the whole text is there.
        connect(&cliente, &TClientSocket::Read, this, [&] { recebido += cliente.ReceiveBuf(); });
        cliente.Open();
        QTRY_VERIFY(cliente.Active());
        QTRY_COMPARE(scale.clientCount(), 1); // the server has taken the connection on its side
        // A single text is sent, so it must not go out before both sides are connected; a client
        // that joined later would wait for it in vain.
        scale.sendOne();
        QTRY_COMPARE(recebido, QByteArray("\x02"
                                          "E0007250\x03"));
    }

    // The program itself: it prints where the scale is, streams, and stops after --count.
    void programa() {
        // The program is looked for relative to the test's own folder, and the test is skipped,
        // not failed, where it has not been built.
        const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/../../sim/kovra-sim");
        if (!QFile::exists(exe))
            QSKIP("kovra-sim not built next to the tests");
        QProcess help;
        help.start(exe, {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(10000));
        QVERIFY(help.readAllStandardOutput().contains("hang KG [MS]"));

        const QString link = m_devices.filePath(QStringLiteral("COM8"));
        QProcess sim;
        // 400 texts at 100 a second last about 4 s, which leaves time to open the port and read
        // three of them while the program is still streaming.
        sim.start(exe, {QStringLiteral("--link"), link, QStringLiteral("--rate"), QStringLiteral("100"),
                        QStringLiteral("--weight"), QStringLiteral("42.5"), QStringLiteral("--count"),
                        QStringLiteral("400")});
        QVERIFY(sim.waitForReadyRead(10000));
        // The port is opened only after this line has arrived, because COM8 is a link that the
        // other process has to make first.
        QVERIFY(sim.readLine().startsWith("scale: /dev/pts/"));
        TComPort porta;
        porta.SetPort(QStringLiteral("COM8"));
        TComDataPacket pacote;
        pacote.SetComPort(&porta);
        pacote.SetStartString(QStringLiteral("\x02"));
        pacote.SetStopString(QStringLiteral("\x03"));
        QStringList textos;
        connect(&pacote, &TComDataPacket::Packet, this, [&](const QString& t) { textos << t; });
        porta.Open();
        QTRY_VERIFY(textos.size() >= 3);
        // The packet splitter removes the start and stop characters, so just the stability letter
        // and the weight remain: 42.5 with 3 decimals is 0042500.
        QCOMPARE(textos.first(), QStringLiteral("E0042500"));
        sim.terminate();
        QVERIFY(sim.waitForFinished(10000));
        // A process killed by the signal would be reported as a crash, so a normal exit shows that
        // the program ended in its own way, with the chance to remove its link.
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QVERIFY(!QFile::exists(link)); // the link goes with the program

        QProcess ruim;
        // The default start character already occupies position 1, so a weight placed there is
        // refused with exit code 2 and a message on the error stream.
        ruim.start(exe, {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--weight-pos"),
                         QStringLiteral("1")});
        QVERIFY(ruim.waitForFinished(10000));
        QCOMPARE(ruim.exitCode(), 2);
        QVERIFY(ruim.readAllStandardError().contains("position 1 holds the start character"));
    }
};

QTEST_MAIN(TestSimulador)
#include "tst_simulador.moc"
