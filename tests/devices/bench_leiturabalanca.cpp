// The scale's texts from a pseudo-terminal, written by a thread of their own as the simulator
// process would, through the station's port, packet framing and TLeituraBalanca into the
// parser, as fast as the line carries them: texts handled per second, and the longest the
// event loop went without answering a 1 ms timer meanwhile (a window that answers within 16 ms
// repaints every frame). No per-text wait (TempoEspera 0): the pipeline's own cost.

#include "PseudoTerminal.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/core/DeviceNames.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using namespace platform::io;

namespace {

// The value below which a share `q` of the figures lie.
double quantil(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

QByteArray texto(int gramas) {
    return "\x02"
           "E" +
           QByteArray::number(gramas).rightJustified(6, '0') + "\x03";
}

void BM_PipelineBalanca(benchmark::State& state) {
    const int textos = int(state.range(0));
    platform::text::ScopedFormatSettings formatos;
    QTemporaryDir dispositivos;
    platform::setDeviceDirectory(dispositivos.path());
    kovrasim::PseudoTerminal pty;
    pty.linkAs(dispositivos.filePath(QStringLiteral("COM1")));
    TComPort porta;
    porta.SetPort(QStringLiteral("COM1"));
    TComDataPacket pacote;
    pacote.SetComPort(&porta);
    TBalanca balanca;
    TLeituraBalanca leitura(balanca);
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.QuantidadeVerificacaoPeso = 2;
    p.TempoEspera = 0;
    leitura.Configura(p, &pacote);
    leitura.ConectaPacote(&pacote);
    leitura.SetPesando(true);

    int tratados = 0;
    bool ultimo = false;
    const double pesoUltimo = textos / 1000.0;
    QObject::connect(&leitura, &TLeituraBalanca::TextoBalanca, &leitura, [&](const QString& t) {
        if (leitura.LeituraComum(t)) {
            ++tratados;
            ultimo = qAbs(double(balanca.Peso()) - pesoUltimo) < 1e-6;
        }
    });
    QElapsedTimer desdeTique;
    qint64 maiorIntervalo = 0;
    QTimer sonda;
    sonda.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sonda, &QTimer::timeout, &sonda, [&] {
        maiorIntervalo = std::max(maiorIntervalo, desdeTique.nsecsElapsed());
        desdeTique.restart();
    });
    porta.Open();
    sonda.start(1);

    QByteArray rajada;
    for (int i = 1; i <= textos; ++i)
        rajada += texto(i);

    std::vector<double> taxas, intervalos;
    for (auto _ : state) {
        tratados = 0;
        ultimo = false;
        maiorIntervalo = 0;
        desdeTique.start();
        QElapsedTimer inicio;
        inicio.start();
        std::atomic<bool> parar = false;
        // The line takes what the slave's buffer holds; the rest follows as the port reads.
        std::thread escritor([&] {
            for (qsizetype feito = 0; feito < rajada.size() && !parar;) {
                const qint64 n = pty.write(rajada.mid(feito, 256));
                feito += n;
                if (n <= 0)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        while (!ultimo && inicio.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        parar = true;
        escritor.join();
        const double segundos = double(inicio.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        if (!ultimo) {
            state.SkipWithError("the last text never came through");
            break;
        }
        taxas.push_back(tratados / segundos);
        intervalos.push_back(double(maiorIntervalo) / 1e6);
    }
    sonda.stop();
    porta.Close();
    platform::setDeviceDirectory(QString());
    // The slowest tenth of the runs is the one that counts for a rate.
    state.counters["texts_per_s_median"] = quantil(taxas, 0.5);
    state.counters["texts_per_s_p90"] = quantil(taxas, 0.1);
    state.counters["loop_gap_ms_median"] = quantil(intervalos, 0.5);
    state.counters["loop_gap_ms_p90"] = quantil(intervalos, 0.9);
}

} // namespace

BENCHMARK(BM_PipelineBalanca)->Arg(2000)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
