// Cost of the scale-text parser per text, for the framings the stations use.

#include "devices/U_RotinaBalanca.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// Works on a sorted copy because the figures come in const. With 10 repetitions the index is
// size_t(0.9 * 10) = 9, the largest figure; no figures give 0.
double p90(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(0.9 * double(s.size())))];
}

// Positions count from 1, the STX being the first: the stability mark is character 2 and the
// weight fills characters 3 to 9.
void configuraPosicaoFixa(TBalanca& b) {
    b.SetPosicaoCaracterEstabilizacao(2);
    b.SetCaracterPesoEstavel(QStringLiteral("E"));
    b.SetPosicaoInicioPeso(3);
    b.SetTamanhoPeso(7);
    b.SetCasasDecimaisPeso(3);
    b.SetUtilizaEstabilizacaoBalanca(1);
}

void BM_PosicaoFixa(benchmark::State& state) {
    TBalanca b;
    configuraPosicaoFixa(b);
    // The literals are split after \x02 because a hex escape swallows every hex digit that follows
    // it, and E and 0 are hex digits.
    const QString textos[] = {QStringLiteral("\x02"
                                             "E0012500\x03"),
                              QStringLiteral("\x02"
                                             "I0012510\x03"),
                              QStringLiteral("\x02"
                                             "E 12.520\x03")};
    size_t i = 0;
    for (auto _ : state) {
        b.processarString(textos[i++ % 3]);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_PosicaoFixa)->Repetitions(10)->ComputeStatistics("p90", p90);

void BM_TextoDanificado(benchmark::State& state) {
    TBalanca b;
    configuraPosicaoFixa(b);
    // The weight field, characters 3 to 9, is 00-2A50, which is not a number. The settings match
    // those of the fixed-position benchmark, so the two costs compare directly.
    const QString texto = QStringLiteral("\x02"
                                         "E00-2A50\x03");
    for (auto _ : state) {
        b.processarString(texto);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_TextoDanificado);

void BM_Protocolo2(benchmark::State& state) {
    TBalanca b;
    b.SetProtocoloCapturaPeso(2);
    b.SetUtilizaEstabilizacaoBalanca(1);
    const QString texto = QStringLiteral("[U125.40]\r\n");
    for (auto _ : state) {
        b.processarString(texto);
        benchmark::DoNotOptimize(b.Peso());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Protocolo2);

void BM_GeraStringLeitura(benchmark::State& state) {
    TBalanca b;
    b.SetCaracterInicioString(2);
    b.SetTamanhoBuffer(8);
    // Six characters against a buffer size of 8, so an item counted here is one fragment, not a
    // whole text. The object outlives the iterations, so whatever it keeps from one fragment meets
    // the next.
    const QString pedaco = QStringLiteral("\x02"
                                          "E0125");
    for (auto _ : state)
        benchmark::DoNotOptimize(b.geraStringLeitura(pedaco));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_GeraStringLeitura);

} // namespace

BENCHMARK_MAIN();
