// The weighing screens' reading pipeline: framing from the station's parameters, every text
// in arrival order through a wait that keeps the window alive, network errors kept quiet.

#include "PseudoTerminal.h"
#include "ScaleSimulator.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/core/DeviceNames.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/Guard.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform::io;

namespace {

TParametrizacaoPeriferico parametrosBalanca() {
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.PosicoesInicioEstab = 2; // the STX is position 1
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.QuantidadeVerificacaoPeso = 2;
    p.TempoEspera = 0;
    return p;
}

QByteArray texto(int gramas, bool estavel) {
    return "\x02" + QByteArray(estavel ? "E" : "I") + QByteArray::number(gramas).rightJustified(6, '0') +
           "\x03";
}

} // namespace

class TestLeituraBalanca : public QObject {
    Q_OBJECT

    platform::text::ScopedFormatSettings m_formats;
    QTemporaryDir m_devices;

private slots:
    void initTestCase() { platform::setDeviceDirectory(m_devices.path()); }
    void cleanupTestCase() { platform::setDeviceDirectory(QString()); }

    void configuraDosParametros() {
        TParametrizacaoPeriferico p = parametrosBalanca();
        TBalanca b;
        TComDataPacket pacote;
        TLeituraBalanca leitura(b);
        p.TempoEspera = 40;
        p.TerminalSemPortaSerial = 1;
        leitura.Configura(p, &pacote);
        QCOMPARE(b.PosicaoCaracterEstabilizacao(), 2);
        QCOMPARE(b.CaracterPesoEstavel(), QStringLiteral("E"));
        QCOMPARE(b.PosicaoInicioPeso(), 3);
        QCOMPARE(b.TamanhoPeso(), 6);
        QCOMPARE(b.CasasDecimaisPeso(), 3);
        QCOMPARE(b.UtilizaEstabilizacaoBalanca(), 1);
        QCOMPARE(b.QuantidadeVerificacoesPeso(), 2);
        QCOMPARE(b.ProtocoloCapturaPeso(), 0); // the rest keeps its initial values
        QCOMPARE(b.TamanhoBuffer(), 0);
        QCOMPARE(pacote.StartString(), QStringLiteral("\x02"));
        QCOMPARE(pacote.StopString(), QStringLiteral("\x03"));
        QVERIFY(pacote.IncludeStrings());
        QCOMPARE(leitura.TempoEspera(), 40);
        QVERIFY(leitura.TerminalSemPortaSerial());

        p.CaracterInicio = 0;
        p.CaracterFim = 13;
        TLeituraBalanca::ConfiguraPacote(pacote, p);
        QCOMPARE(pacote.StartString(), QString());
        QCOMPARE(pacote.StopString(), QStringLiteral("\r"));
    }

    // Texts arrive on a pseudo-terminal faster than the per-text wait lets them through:
    // all are handled, in order, and the window's own timers keep running meanwhile.
    void ordemComEsperaNaoCongela() {
        kovrasim::PseudoTerminal pty;
        pty.linkAs(m_devices.filePath(QStringLiteral("COM1")));
        TComPort porta;
        porta.SetPort(QStringLiteral("COM1"));
        TComDataPacket pacote;
        pacote.SetComPort(&porta);
        TBalanca b;
        TLeituraBalanca leitura(b);
        TParametrizacaoPeriferico p = parametrosBalanca();
        p.TempoEspera = 15;
        leitura.Configura(p, &pacote);
        leitura.ConectaPacote(&pacote);
        leitura.SetPesando(true);
        QList<double> pesos;
        int profundidade = 0;
        int maxProfundidade = 0;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            maxProfundidade = qMax(maxProfundidade, ++profundidade);
            if (leitura.LeituraComum(t))
                pesos << double(b.Peso());
            --profundidade;
        });
        int ticks = 0;
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, this, [&] { ++ticks; });
        relogio.start(5);
        porta.Open();
        QByteArray rajada;
        QList<double> esperado;
        for (int i = 1; i <= 30; ++i) {
            rajada += texto(i * 1000 + i, true);
            esperado << (i * 1000 + i) / 1000.0;
        }
        pty.write(rajada.left(100));
        QTest::qWait(5);
        pty.write(rajada.mid(100));
        QTRY_COMPARE_WITH_TIMEOUT(pesos.size(), 30, 10000);
        QCOMPARE(pesos, esperado);
        QCOMPARE(maxProfundidade, 1);                              // never two texts at once
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // 30 waits of 15 ms: timers still ran
        QCOMPARE(leitura.TextosPendentes(), 0);
    }

    // One text at a time, in arrival order, whatever its handler does: it feeds the pipeline
    // itself, runs the event loop while another text comes in, or throws. A text whose handler
    // throws is lost alone; the error goes to the guard and the texts after it still come.
    void umTextoDeCadaVez() {
        TBalanca b;
        TLeituraBalanca leitura(b);
        leitura.Configura(parametrosBalanca(), nullptr);
        leitura.SetPesando(true);
        QStringList erros;
        platform::ui::setExceptionHandler(
            [&](const std::exception& e) { erros << platform::ui::exceptionMessage(e); });
        const auto restaura = qScopeGuard([] { platform::ui::setExceptionHandler({}); });
        QStringList tratados;
        int profundidade = 0, maxProfundidade = 0;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            maxProfundidade = qMax(maxProfundidade, ++profundidade);
            const auto sai = qScopeGuard([&] { --profundidade; });
            tratados << t;
            if (t == u"1") {
                leitura.TrataLeituraBalanca(QStringLiteral("2"));
                bool chegou = false;
                QTimer::singleShot(0, this, [&] {
                    leitura.TrataLeituraBalanca(QStringLiteral("3"));
                    chegou = true;
                });
                QTRY_VERIFY(chegou);
                QCOMPARE(tratados, QStringList{"1"}); // neither ran inside this one
            } else if (t == u"2") {
                throw platform::Exception(QStringLiteral("falhou no 2"));
            }
        });
        leitura.TrataLeituraBalanca(QStringLiteral("1"));
        QCOMPARE(tratados, (QStringList{"1", "2", "3"}));
        QCOMPARE(maxProfundidade, 1);
        QCOMPARE(erros, QStringList{"falhou no 2"});
        QCOMPARE(leitura.TextosPendentes(), 0);
        leitura.TrataLeituraBalanca(QStringLiteral("4"));
        QCOMPARE(tratados, (QStringList{"1", "2", "3", "4"}));
    }

    // A TempoEspera ten times the scale's interval, the scale on a pseudo-terminal: texts pile
    // up behind the one being handled, but only the last second of them waits its turn, so the
    // weight shown never falls more than about a second behind the scale. The order of arrival
    // is kept.
    void atrasoLimitado() {
        kovrasim::ScaleSimulator balanca;
        balanca.openPty(m_devices.filePath(QStringLiteral("COM2")));
        balanca.setWeight(0);
        balanca.setStep(0.001); // the weight in grams is the text's number
        balanca.setRate(100);
        TComPort porta;
        porta.SetPort(QStringLiteral("COM2"));
        TComDataPacket pacote;
        pacote.SetComPort(&porta);
        TBalanca b;
        TLeituraBalanca leitura(b);
        TParametrizacaoPeriferico p = parametrosBalanca();
        p.TamanhoString = 7; // the simulator's field
        p.TempoEspera = 100;
        leitura.Configura(p, &pacote);
        leitura.ConectaPacote(&pacote);
        leitura.SetPesando(true);
        QCOMPARE(leitura.AtrasoMaximo(), 1000);

        QElapsedTimer relogio;
        relogio.start();
        QList<qint64> enviadoEm;
        connect(&balanca, &kovrasim::ScaleSimulator::textSent, this, [&](const QByteArray&, qint64 n) {
            enviadoEm << relogio.elapsed();
            if (n == 300) {
                balanca.stop();
                leitura.SetPesando(false);
            }
        });
        qint64 maiorAtraso = 0;
        qint64 ultimo = -1;
        int tratados = 0;
        bool emOrdem = true;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            const qint64 n = t.mid(2, 7).toLongLong(); // how many texts were sent before it
            maiorAtraso = qMax(maiorAtraso, enviadoEm.last() - enviadoEm[n]);
            emOrdem = emOrdem && n > ultimo;
            ultimo = n;
            if (leitura.LeituraComum(t))
                ++tratados;
        });
        porta.Open();
        balanca.start();
        QTRY_VERIFY_WITH_TIMEOUT(!balanca.streaming(), 30000);
        QTRY_COMPARE(leitura.TextosPendentes(), 0);
        QVERIFY(emOrdem);
        QVERIFY2(tratados >= 5, qPrintable(QString::number(tratados)));
        QVERIFY2(maiorAtraso <= 1000 + 100, qPrintable(QString::number(maiorAtraso)));
    }

    // Texts that arrive while a window opened by a text's handler is up are not kept: once it
    // closes, the next text is the scale's next, not a burst of old ones. A screen that is
    // itself modal still gets every text.
    void janelaModalNaoAcumulaTextos() {
        TBalanca b;
        TLeituraBalanca leitura(b);
        leitura.Configura(parametrosBalanca(), nullptr);
        leitura.SetPesando(true);
        QStringList tratados;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            tratados << t;
            if (t != u"1")
                return;
            QDialog mensagem;
            QTimer::singleShot(0, &mensagem, [&] {
                for (int i = 2; i <= 6; ++i)
                    leitura.TrataLeituraBalanca(QString::number(i));
                mensagem.accept();
            });
            mensagem.exec();
        });
        leitura.TrataLeituraBalanca(QStringLiteral("1"));
        QCOMPARE(tratados, QStringList{"1"});
        QCOMPARE(leitura.TextosPendentes(), 0);
        leitura.TrataLeituraBalanca(QStringLiteral("7"));
        QCOMPARE(tratados, (QStringList{"1", "7"}));

        // The screen shown modally: texts that wait for one another while it is the window on
        // top are all handled.
        tratados.clear();
        QDialog tela;
        QTimer::singleShot(0, &tela, [&] {
            leitura.TrataLeituraBalanca(QStringLiteral("10"));
            tela.accept();
        });
        disconnect(&leitura, &TLeituraBalanca::TextoBalanca, this, nullptr);
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            tratados << t;
            if (t == u"10") {
                leitura.TrataLeituraBalanca(QStringLiteral("11"));
                leitura.TrataLeituraBalanca(QStringLiteral("12"));
            }
        });
        tela.exec();
        QCOMPARE(tratados, (QStringList{"10", "11", "12"}));
    }

    void semPesagemNadaAcontece() {
        TBalanca b;
        TLeituraBalanca leitura(b);
        leitura.Configura(parametrosBalanca(), nullptr);
        int vezes = 0;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            if (leitura.LeituraComum(t))
                ++vezes;
        });
        leitura.TrataLeituraBalanca(QString::fromLatin1(texto(5000, true)));
        QCOMPARE(vezes, 0);
        QCOMPARE(double(b.Peso()), 0.0);
    }

    // Closing the screen while a text waits: neither it nor the queued ones reach the parser.
    void pararDuranteEspera() {
        TBalanca b;
        TLeituraBalanca leitura(b);
        TParametrizacaoPeriferico p = parametrosBalanca();
        p.TempoEspera = 30;
        leitura.Configura(p, nullptr);
        leitura.SetPesando(true);
        int processados = 0;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            if (leitura.LeituraComum(t))
                ++processados;
        });
        QTimer::singleShot(5, this,
                           [&] { leitura.TrataLeituraBalanca(QString::fromLatin1(texto(2000, true))); });
        QTimer::singleShot(10, this, [&] { leitura.SetPesando(false); });
        leitura.TrataLeituraBalanca(QString::fromLatin1(texto(1000, true)));
        QCOMPARE(processados, 0);
        QCOMPARE(leitura.TextosPendentes(), 0);
        QCOMPARE(double(b.Peso()), 0.0);
    }

    void semPortaSerialIgnoraPacotes() {
        TBalanca b;
        TComDataPacket pacote;
        TLeituraBalanca leitura(b);
        TParametrizacaoPeriferico p = parametrosBalanca();
        p.TerminalSemPortaSerial = 1;
        leitura.Configura(p, &pacote);
        leitura.ConectaPacote(&pacote);
        leitura.SetPesando(true);
        int vezes = 0;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&] { ++vezes; });
        pacote.HandleData(texto(1000, true));
        QCOMPARE(vezes, 0);
    }

    // A network scale: each read event hands on what arrived, unframed; errors stay quiet.
    void balancaDeRede() {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost, 0));
        TClientSocket cliente;
        cliente.SetHost(QStringLiteral("127.0.0.1"));
        cliente.SetPort(servidor.serverPort());
        TBalanca b;
        TLeituraBalanca leitura(b);
        TParametrizacaoPeriferico p = parametrosBalanca();
        p.PosicoesInicioEstab = 1;
        p.PosicoesInicioPeso = 2;
        leitura.Configura(p, nullptr);
        leitura.ConectaSocket(&cliente);
        leitura.SetPesando(true);
        QStringList textos;
        connect(&leitura, &TLeituraBalanca::TextoBalanca, this, [&](const QString& t) {
            textos << t;
            leitura.LeituraComum(t);
        });
        cliente.Open();
        QTRY_VERIFY(servidor.hasPendingConnections());
        QTcpSocket* par = servidor.nextPendingConnection();
        QTRY_VERIFY(cliente.Active());
        par->write("E012500");
        par->flush();
        QTRY_COMPARE(textos.size(), 1);
        QCOMPARE(textos.first(), QStringLiteral("E012500"));
        QCOMPARE(double(b.Peso()), 12.5);
        QVERIFY(b.PesoEstavel());
        par->abort();
        QTRY_VERIFY(!cliente.Active());
        QCOMPARE(cliente.LastError(), QString()); // swallowed by the pipeline
        QCOMPARE(double(b.Peso()), 12.5);
    }
};

QTEST_MAIN(TestLeituraBalanca)
#include "tst_leiturabalanca.moc"
