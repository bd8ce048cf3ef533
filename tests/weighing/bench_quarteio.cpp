// Opening the production list's quartering query for one line and day, on a database holding a
// year of quartering across three lines (pallets allocated the same or the next day, some never),
// on the backend named by KOVRA_TEST_BACKEND. Arguments: records, the days they span back from
// today, and whether the allocation day of pallets has an index of its own. The same records per
// day over a month and over a year show whether the time depends on the table's size.

#include "weighing/U_PesagemGancheira.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DialogService.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using platform::db::Backend;
using platform::db::TQuery;

namespace {

double p90(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(0.9 * double(s.size())))];
}

struct Plant {
    std::unique_ptr<testsupport::TestDatabase> test;
    long records = 0;
    long days = 0;
    bool indexed = false;
};

Plant& plant() {
    static Plant p;
    return p;
}

void run(platform::db::TDatabase& db, const QString& sql) {
    TQuery q(db);
    q.SQL = {sql};
    q.ExecSQL();
}

// `days` back from today: record i is weighed at minute i * (span / records) of the span, on
// line i % 3 + 1; every ten records share a pallet, allocated the next day for one pallet in
// three, the same day for another, never for the third.
void fill(long records, long days) {
    Plant& p = plant();
    p.test.reset();
    p.test = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
    auto& db = p.test->db();
    kovra::hostdb::loadSchema(db);
    kovra::hostdb::loadDemoData(db, QStringLiteral("ESTACAO01"));
    // The generated year replaces the demo's own day of quartering.
    for (const char* table : {"quarteio", "conta_corrente_lote", "lote_entrada", "pallet"})
        run(db, QStringLiteral("DELETE FROM kovra_pcp.%1").arg(QLatin1String(table)));
    const long minutes = days * 24 * 60;
    const QString back = QString::number(days - 1);
    const QString n = QString::number(records);
    const QString step = QString::number(double(minutes) / double(records), 'f', 6);
    if (db.backend() == Backend::SQLite) {
        const QString series =
            QStringLiteral(
                "WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i + 1 < %1) ")
                .arg(n);
        const QString start =
            QStringLiteral("datetime('now', 'localtime', 'start of day', '-%2 days', '+' || "
                           "CAST(CAST(i * %1 AS INTEGER) AS TEXT) || ' minutes')")
                .arg(step, back);
        run(db,
            QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, tipo, data_alocacao) ") + series +
                QStringLiteral("SELECT i / 10 + 1, 'M', CASE (i / 10) % 3 WHEN 0 THEN datetime(%1, '+1 day') "
                               "WHEN 1 THEN %1 END FROM s WHERE i % 10 = 0")
                    .arg(start));
        run(db, QStringLiteral(
                    "INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, quantidade, id_tabela_pcp) ") +
                    series + QStringLiteral("SELECT i + 1, 1, 5001 + i % 3 FROM s"));
        run(db, QStringLiteral(
                    "INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
                    "data_movimentacao, peso, tara, id_linha_producao, origem, id_pallet, "
                    "id_lote_entrada) ") +
                    series +
                    QStringLiteral(
                        "SELECT i + 1, 10, 1001 + i % 3, %1, 50 + i % 40, 3.2, i % 3 + 1, 'G', i / 10 + 1, "
                        "i + 1 FROM s")
                        .arg(start));
    } else {
        const QString series = QStringLiteral("FROM generate_series(0, %1 - 1) AS s(i) ").arg(n);
        const QString start = QStringLiteral("(CAST(LOCALTIMESTAMP(0) AS DATE) - %2 + make_interval(mins => "
                                             "CAST(floor(i * %1) AS INTEGER)))")
                                  .arg(step, back);
        run(db,
            QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, tipo, data_alocacao) SELECT i / 10 + 1, "
                           "'M', CASE (i / 10) % 3 WHEN 0 THEN %1 + INTERVAL '1 day' WHEN 1 THEN %1 END ")
                    .arg(start) +
                series + QStringLiteral("WHERE i % 10 = 0"));
        run(db,
            QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, quantidade, id_tabela_pcp) "
                           "SELECT i + 1, 1, 5001 + i % 3 ") +
                series);
        run(db, QStringLiteral(
                    "INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
                    "data_movimentacao, peso, tara, id_linha_producao, origem, id_pallet, "
                    "id_lote_entrada) SELECT i + 1, 10, 1001 + i % 3, %1, 50 + i % 40, 3.2, i % 3 + 1, "
                    "'G', i / 10 + 1, i + 1 ")
                        .arg(start) +
                    series);
    }
    // The shipped schema indexes the allocation day; the plain variant measures without it.
    run(db, QStringLiteral("DROP INDEX IF EXISTS kovra_pcp.ix_pallet_data_alocacao"));
    run(db, QStringLiteral("ANALYZE"));
    p.records = records;
    p.days = days;
    p.indexed = false;
}

void indexAllocationDay() {
    auto& db = plant().test->db();
    run(db,
        db.backend() == Backend::SQLite
            ? QStringLiteral(
                  "CREATE INDEX IF NOT EXISTS kovra_pcp.ix_pallet_data_alocacao ON pallet (data_alocacao)")
            : QStringLiteral(
                  "CREATE INDEX IF NOT EXISTS ix_pallet_data_alocacao ON kovra_pcp.pallet (data_alocacao)"));
    run(db, QStringLiteral("ANALYZE"));
    plant().indexed = true;
}

void BM_Q_Quarteio(benchmark::State& state) {
    const long records = long(state.range(0));
    const long days = long(state.range(1));
    const bool indexed = state.range(2) != 0;
    if (!plant().test || plant().records != records || plant().days != days || (plant().indexed && !indexed))
        fill(records, days);
    if (indexed && !plant().indexed)
        indexAllocationDay();

    platform::ui::ScopedRecordingDialogs dialogs;
    TF_PesagemGancheira form(nullptr);
    form.show();
    form.cmbLinha->SetKeyValue(1);
    form.SetDataMovimento(QDate::currentDate().addDays(-10));
    form.B_LocalizaClick(); // binds line, company and day
    int rows = 0;
    for (auto _ : state) {
        form.Q_Quarteio->Close();
        form.Q_Quarteio->Open();
        rows = form.Q_Quarteio->RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    state.SetLabel(QStringLiteral("%1, %2 records over %3 days%4")
                       .arg(plant().test->backendName())
                       .arg(records)
                       .arg(days)
                       .arg(indexed ? QString() : QStringLiteral(", no allocation-day index"))
                       .toStdString());
}

} // namespace

BENCHMARK(BM_Q_Quarteio)
    ->Args({30000, 365, 1}) // a tenth of the rows per day
    ->Args({30000, 37, 1})  // a month, as many rows per day as the year
    ->Args({300000, 365, 0})
    ->Args({300000, 365, 1})
    ->Args({3000000, 365, 1})   // a hundred times the records of each day
    ->Args({3000000, 36500, 1}) // the year's records a day over a table a hundred times larger:
                                // the list must not slow with the table
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", "ESTACAO01");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plant().test.reset();
    return 0;
}
