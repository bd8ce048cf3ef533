// What a printed label costs the station: from CriarEtq to the last byte of the label at a
// file port, for a template layout and for a field layout. The pause the worker makes after
// each label (so the printer can take the next) is not in the figure: the clock stops when
// the label's bytes are all at the port. Backend as for the tests (KOVRA_TEST_BACKEND).

#include "LabelFixture.h"

#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/ui/DialogService.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <thread>

using testsupport::LabelDatabase;

namespace {

struct Bench {
    QTemporaryDir dir;
    LabelDatabase db;
    platform::ui::ScopedRecordingDialogs dialogs; // a failing label must not block on a window

    Bench() {
        qputenv("ClientName", "ESTACAO01");
        qputenv("TMPDIR", dir.path().toLocal8Bit());
        db.setEmpresa(1);
        db.templateLayout(30,
                          "SELECT :NUMERO_CAIXA AS \"CAIXA\", :PESO_LIQUIDO AS \"PESO\", "
                          "'TRASEIRO ESPECIAL' AS \"PRODUTO\"",
                          "^XA^FO40,40^A0N,40,40^FD<<PRODUTO>>^FS^FO40,100^A0N,30,30^FDCaixa <<CAIXA>>^FS"
                          "^FO40,150^A0N,30,30^FDPeso <<PESO>> kg^FS^FO40,200^BCN,80^FD<<CAIXA>>^FS^XZ");
        db.exec("insert into kovra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) "
                "values (20, 'Campos', :sql, 1, 0)",
                {{"sql", "SELECT :NUMERO_CAIXA AS \"CAIXA\", CAST(98.765 AS NUMERIC(12,3)) AS \"PESO\""}});
        db.exec(
            "insert into kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo) "
            "values (2001, 20, 1, 0)");
        const QList<QStringList> campos = {{"C", "^XA^FO40,40^FD"},
                                           {"V", "CAIXA", ""},
                                           {"C", "^FS^FO40,100^FD"},
                                           {"V", "PESO", "990D000"},
                                           {"C", " kg^FS^XZ"}};
        int ordem = 1;
        for (const QStringList& c : campos)
            db.exec(
                "insert into kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, "
                "tipo, conteudo, formato, tamanho, elimina_espaco_vazio) "
                "values (:c, 2001, :o, :t, :v, :f, 0, 1)",
                {{"c", ordem}, {"o", ordem++}, {"t", c[0]}, {"v", c[1]}, {"f", c.value(2)}});
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void printLabels(benchmark::State& state, double layout) {
    Bench& b = bench();
    const QString port = b.dir.filePath(QStringLiteral("zebra-%1.prn").arg(layout));
    TEtiqueta e;
    e.idLayoutImpressao = layout;
    e.portaImpressora = port;
    e.numeroCaixa = QStringLiteral("00012345");
    e.pesoLiquido = 98.765;
    e.nomeTerminal = QStringLiteral("ESTACAO01");

    // One label first, to learn its size at the port.
    TGeraEtiquetaTesteira::CriarEtq(e);
    TGeraEtiquetaTesteira::AguardaGeradores(60000);
    const qint64 size = QFileInfo(port).size();
    if (size <= 0) {
        state.SkipWithError("the label did not reach the port");
        return;
    }
    for (auto _ : state) {
        QFile::remove(port);
        QElapsedTimer clock;
        clock.start();
        TGeraEtiquetaTesteira::CriarEtq(e);
        while (QFileInfo(port).size() < size)
            std::this_thread::yield();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        TGeraEtiquetaTesteira::AguardaGeradores(60000); // the pause after the label, untimed
    }
    if (!b.dialogs.shown.isEmpty())
        state.SkipWithError(b.dialogs.shown.first().text.toStdString().c_str());
}

void BM_TemplateLabel(benchmark::State& state) {
    printLabels(state, 30);
}
void BM_FieldLabel(benchmark::State& state) {
    printLabels(state, 20);
}

} // namespace

// Each iteration sleeps through the worker's pause outside the clock: few iterations suffice.
BENCHMARK(BM_TemplateLabel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FieldLabel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
