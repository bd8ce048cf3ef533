// From the host's DBSync to the production list on screen, as the host drives the module: the
// library loaded, DBSync on the host's session, Ex_F_PesagemGancheira modal (its clock check
// included) until the list is visible; then the list is closed and the library freed outside
// the measure. The demo plant's data on the backend named by KOVRA_TEST_BACKEND.

#include "host-bridge/U_KOVRA.h"
#include "module/PesagemGancheira.h"
#include "weighing/U_PesagemGancheira.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Dialect.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using platform::db::TQuery;

namespace {

double quantil(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

void BM_DBSyncAteLista(benchmark::State& state) {
    kovra::hostdb::registerSqliteFunctions();
    testsupport::TestDatabase host(QStringLiteral("HOST"));
    kovra::hostdb::loadSchema(host.db());
    kovra::hostdb::loadDemoData(host.db(), NomeTerminal());
    {
        TQuery q(host.db());
        q.SQL << host.db().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                                   {QStringLiteral("e")});
        q.ParamByName(QStringLiteral("e")).SetAsFloat(1);
        q.ExecSQL();
    }
    platform::ui::ScopedRecordingDialogs dialogs;
    std::vector<double> tempos;
    for (auto _ : state) {
        gancheira::Load();
        double ms = -1;
        QElapsedTimer inicio;
        QTimer sonda;
        QObject::connect(&sonda, &QTimer::timeout, &sonda, [&] {
            if (F_PesagemGancheira && F_PesagemGancheira->isVisible()) {
                ms = double(inicio.nsecsElapsed()) / 1e6;
                sonda.stop();
                F_PesagemGancheira->reject();
            }
        });
        sonda.start(0);
        inicio.start();
        gancheira::DBSync(host.db().Handle());
        gancheira::Ex_F_PesagemGancheira(true);
        sonda.stop();
        gancheira::LibExit();
        if (ms < 0 || !dialogs.shown.isEmpty()) {
            state.SkipWithError(dialogs.shown.isEmpty() ? "the production list was never shown"
                                                        : qPrintable(dialogs.shown.first().text));
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        tempos.push_back(ms);
    }
    state.counters["visible_ms_median"] = quantil(tempos, 0.5);
    state.counters["visible_ms_p90"] = quantil(tempos, 0.9);
    state.SetLabel(host.backendName().toStdString());
}

} // namespace

BENCHMARK(BM_DBSyncAteLista)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
