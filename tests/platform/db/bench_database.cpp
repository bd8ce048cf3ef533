// Database layer costs that a weighing pays: one round trip for the server clock, the
// five-statement insert transaction of a confirmation, and opening a large list.
// Backend as for the tests: KOVRA_TEST_BACKEND=sqlite|postgresql (and KOVRA_TEST_PG).

#include "TestDatabase.h"
#include "platform/db/Dialect.h"
#include "platform/db/NativeHandle.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <libpq-fe.h>
#include <sqlite3.h>

using namespace platform::db;

namespace {

double p90(const std::vector<double>& v) {
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    return s.empty() ? 0 : s[std::min(s.size() - 1, size_t(0.9 * double(s.size())))];
}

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

// Opening and then reading every value of every row in its own type, as a screen filling a grid
// would: what the values deferred at Open cost when they are all asked for.
void BM_Open10000RowsReadAll(benchmark::State& state) {
    TDatabase& db = fixture().db();
    for (auto _ : state) {
        TQuery q(db);
        q.SQL << "SELECT id, produto, peso, data_hora, pecas FROM lista ORDER BY id";
        q.Open();
        double sum = 0;
        qint64 chars = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            sum += double(q.Field(0).AsInteger()) + q.Field(2).AsFloat() + double(q.Field(4).AsInteger());
            chars += q.Field(1).AsString().size();
            chars += q.Field(3).AsDateTime().time().minute();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

// The same statement stepped with the engine's own client API, reading every value in its
// native form: the floor the layer's Open is measured against.
void BM_Open10000RowsRaw(benchmark::State& state) {
    TDatabase& db = fixture().db();
    const KovraDbHandle h = db.Handle();
    const char* sql = "SELECT id, produto, peso, data_hora, pecas FROM lista ORDER BY id";
    for (auto _ : state) {
        qint64 rows = 0, bytes = 0;
        double sum = 0;
        if (h.backend == KOVRA_DB_SQLITE) {
            auto* conn = static_cast<sqlite3*>(h.native);
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(conn));
                break;
            }
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                ++rows;
                sum += double(sqlite3_column_int64(stmt, 0)) + sqlite3_column_double(stmt, 2) +
                       double(sqlite3_column_int64(stmt, 4));
                bytes += std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))) +
                         std::strlen(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
            }
            sqlite3_finalize(stmt);
        } else {
            auto* conn = static_cast<PGconn*>(h.native);
            PGresult* res = PQexecParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
            if (PQresultStatus(res) != PGRES_TUPLES_OK) {
                state.SkipWithError(PQerrorMessage(conn));
                PQclear(res);
                break;
            }
            const int n = PQntuples(res);
            for (int r = 0; r < n; ++r) {
                ++rows;
                sum += double(std::strtoll(PQgetvalue(res, r, 0), nullptr, 10)) +
                       std::strtod(PQgetvalue(res, r, 2), nullptr) +
                       double(std::strtoll(PQgetvalue(res, r, 4), nullptr, 10));
                bytes += PQgetlength(res, r, 1) + PQgetlength(res, r, 3);
            }
            PQclear(res);
        }
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace

BENCHMARK(BM_ServerClock)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WeighingTransaction)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Open10000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Open10000RowsReadAll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Open10000RowsRaw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ComputeStatistics("p90", p90)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
