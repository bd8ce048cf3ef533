// Database layer costs that a weighing pays: one round trip for the server clock, the
// five-statement insert transaction of a confirmation, and opening a large list.
// Backend as for the tests: KOVRA_TEST_BACKEND=sqlite|postgresql (and KOVRA_TEST_PG).

#include "TestDatabase.h"
#include "platform/db/Dialect.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

using namespace platform::db;

namespace {

testsupport::TestDatabase& fixture() {
    static testsupport::TestDatabase f(QStringLiteral("BENCH"));
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        TDatabase& db = f.db();
        db.ExecuteScript(
            QStringLiteral("CREATE TABLE quarteio (id INTEGER PRIMARY KEY, id_tabela_pcp NUMERIC(12), "
                           "peso NUMERIC(12,3), data_hora TIMESTAMP, terminal VARCHAR(30))"));
        db.ExecuteScript(QStringLiteral("CREATE TABLE lista (id INTEGER PRIMARY KEY, produto VARCHAR(40), "
                                        "peso NUMERIC(12,3), data_hora TIMESTAMP, pecas INTEGER)"));
        TransactionScope tx(db);
        TQuery ins(db);
        ins.SQL << "INSERT INTO lista (id, produto, peso, data_hora, pecas) VALUES (:id, :p, :w, :d, :n)";
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 1; i <= 10000; ++i) {
            ins.ParamByName(QStringLiteral("id")).SetAsInteger(i);
            ins.ParamByName(QStringLiteral("p")).SetAsString(QStringLiteral("PRODUTO %1").arg(i % 37));
            ins.ParamByName(QStringLiteral("w")).SetAsFloat(50.0 + i % 100 * 0.125);
            ins.ParamByName(QStringLiteral("d")).SetAsDateTime(now.addSecs(i));
            ins.ParamByName(QStringLiteral("n")).SetAsInteger(i % 3 + 1);
            ins.ExecSQL();
        }
        tx.Commit();
    }
    return f;
}

void BM_ServerClock(benchmark::State& state) {
    TDatabase& db = fixture().db();
    const QString sql = QStringLiteral("SELECT %1 AS \"Data\"").arg(db.dialect().serverClock());
    for (auto _ : state) {
        TQuery q(db);
        q.SQL << sql;
        q.Open();
        benchmark::DoNotOptimize(q.Field(0).AsDateTime());
    }
}

void BM_WeighingTransaction(benchmark::State& state) {
    TDatabase& db = fixture().db();
    static qint64 id = 0; // repetitions share the table
    for (auto _ : state) {
        TransactionScope tx(db);
        for (int k = 0; k < 5; ++k) {
            TQuery ins(db);
            ins.SQL << "INSERT INTO quarteio (id, id_tabela_pcp, peso, data_hora, terminal)"
                    << "VALUES (:id, :ordem, :peso, :data, :terminal)";
            ins.ParamByName(QStringLiteral("id")).SetAsInteger(++id);
            ins.ParamByName(QStringLiteral("ordem")).SetAsFloat(1001);
            ins.ParamByName(QStringLiteral("peso")).SetAsFloat(98.765);
            ins.ParamByName(QStringLiteral("data")).SetAsDateTime(QDateTime::currentDateTime());
            ins.ParamByName(QStringLiteral("terminal")).SetAsString(QStringLiteral("BALANCA01"));
            ins.ExecSQL();
        }
        tx.Commit();
    }
}

void BM_Open10000Rows(benchmark::State& state) {
    TDatabase& db = fixture().db();
    for (auto _ : state) {
        TQuery q(db);
        q.SQL << "SELECT id, produto, peso, data_hora, pecas FROM lista ORDER BY id";
        q.Open();
        benchmark::DoNotOptimize(q.RecordCount());
    }
}

} // namespace

BENCHMARK(BM_ServerClock)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WeighingTransaction)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Open10000Rows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
