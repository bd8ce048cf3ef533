// What drawing a label preview costs: a 2 KB stock label (texts, boxes, a Code 128, a QR code,
// a Data Matrix and the logo recalled from the renderer's memory) drawn at each resolution.
// The budget is 20 ms at 203 dpi, the plant's printers.

#include "labels/render/RenderZpl.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <vector>

namespace {

// Sorts a copy and takes the element at 0.9 * n, rounded down: 10 values give index 9, the
// largest, and 20 give index 18. The values are the averages of whole repetitions, not single
// renders.
double p90(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(0.9 * double(s.size())))];
}

// A graphic as the demo's logo package holds it: 192 x 80 dots, compressed rows.
QByteArray logo() {
    // 192 dots are 24 bytes a row, and 80 rows make the 1920 bytes declared here.
    QByteArray grf = "~DGR:LOGO.GRF,01920,024,\n";
    // Two rows in ten are solid, by "!". The others spell 24 hex digits, 12 bytes ("HF" repeats F
    // twice), and the comma fills the rest of the row with zeros.
    for (int y = 0; y < 80; ++y)
        grf +=
            (y % 10 < 2 ? QByteArray("!") : QByteArray("FF") + QByteArray("0F").repeated(10) + "HF,") + "\n";
    return grf;
}

QByteArray etiqueta2k() {
    QByteArray z =
        "^XA^CI28^PW812^LL1218^LH0,0\n"
        "^FO20,20^GB772,1178,4^FS\n"
        "^FO30,30^A0N,32,32^FDFRIGOMODELO INDUSTRIA DE ALIMENTOS LTDA - SIF 1234^FS\n"
        "^FO30,70^A0N,26,26^FDRODOVIA BR-153 KM 12 - ZONA RURAL - CEP 74000-000^FS\n"
        "^FO30,110^A0N,30,30^FD01001 - TRASEIRO ESPECIAL C/ OSSO RESFRIADO^FS\n"
        "^FO30,160^A0N,60,60^FDPESO LIQ.: 61,400 KG^FS\n"
        "^FO30,230^A0N,26,26^FDPESO BRUTO: 62,900 KG   TARA: 1,500 KG^FS\n"
        "^FO30,270^A0N,26,26^FDPRODUCAO: 15/12/2026   VALIDADE: 30/12/2026^FS\n"
        "^FO30,310^A0N,26,26^FDLOTE: 20261215   ABATE: 14/12/2026   CAIXA: 00000201^FS\n"
        "^FO30,350^FB740,3,4,L^A0N,24,24^FDCONSERVAR RESFRIADO ENTRE 0 E 4 GRAUS. "
        "APOS ABERTO CONSUMIR EM ATE 3 DIAS. PRODUTO SUJEITO A INSPECAO FEDERAL. "
        "INDUSTRIA BRASILEIRA.^FS\n"
        "^FO30,450^GB752,0,3^FS\n"
        "^FO30,470^BY3^BCN,120,Y,N,N^FD00000201^FS\n"
        "^FO560,470^XGR:LOGO.GRF,1,1^FS\n"
        "^FO30,640^BQN,2,5^FDQA,https://rastreio.frigomodelo.invalid/caixa/00000201^FS\n"
        "^FO330,650^BXN,6,200^FD0117891234567895101234567890^FS\n"
        "^FO560,640^FR^GB200,80,80^FS\n"
        "^FO575,655^FR^A0N,50,50^FD2A VIA^FS\n"
        "^FO30,900^BY2^BCN,100,Y,N,N,D^FD(01)07891234567895(10)20261215^FS\n"
        "^FO30,1050^A0N,22,22^FDEMBALADO EM: 15/12/2026 06:15   ESTACAO: ESTACAO01   OPERADOR: OPERADOR^FS\n"
        "^FO30,1080^A0R,22,22^FDUSO INTERNO^FS\n";
    // Comment fields bring the size up without drawing anything. Each adds 7 bytes, so a padded
    // label ends between 2046 and 2052 bytes once the closing 4 are added.
    while (z.size() < 2048 - 6)
        z += "^FX.^FS";
    return z + "^XZ\n";
}

void BM_RenderEtiqueta2k(benchmark::State& state) {
    labels::render::RenderZpl render(int(state.range(0)));
    // Loaded once, outside the timing, into the same renderer that draws the label, because the
    // label recalls R:LOGO.GRF by name.
    render.renderiza(logo());
    const QByteArray zpl = etiqueta2k();
    state.counters["bytes"] = double(zpl.size());
    for (auto _ : state) {
        const labels::render::ResultadoRender r = render.renderiza(zpl);
        // A label drawn in part, or with warnings, could look fast, so it ends the run as an error
        // instead of giving a time.
        if (r.etiquetas.size() != 1 || !r.avisos.isEmpty()) {
            state.SkipWithError("the label did not render cleanly");
            return;
        }
        benchmark::DoNotOptimize(r.etiquetas.first().constBits());
    }
}

} // namespace

// The argument is the resolution in dpi. Ten repetitions feed p90, and only the aggregates are
// printed.
BENCHMARK(BM_RenderEtiqueta2k)
    ->Arg(203)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Must be set before the application object is built, since Qt picks its platform there. A
    // value already in the environment wins; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
