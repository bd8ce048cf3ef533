// Many stations on one PostgreSQL server: each station is a kovra-host playing a shift on its
// own simulated scale and reader, weighing about a piece a second; some hang their hooks on the
// same collective rail, others on the same single-position address. Afterwards every piece is
// recorded exactly once with its entry lot, label numbers and keys are unique, no hook mixes
// stations, and the addresses hold what they may. The confirmation's latency (F5 until the
// screen is back) is printed, not judged: a loaded build machine says nothing about a plant.
//
// KOVRA_LOAD_STATIONS (5), KOVRA_LOAD_SECONDS (60, one piece a second each) and
// KOVRA_LOAD_SAMPLE (1: every confirmation timed; n: every n-th) size the run;
// scripts/load.sh runs it large.

#include "CaminhoDoTeste.h"
#include "Planta.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using platform::db::TQuery;

namespace {

qint64 instante(const QString& arquivo) {
    return QFileInfo(arquivo).lastModified().toMSecsSinceEpoch();
}

double percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t i = size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(i, v.size() - 1)];
}

} // namespace

class TstCarga : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestDatabase> m_banco;

    qint64 conta(const QString& sql) { return testsupport::scalar(m_banco->db(), sql).toLongLong(); }

private slots:
    void estacoesPesamNoMesmoServidor() {
        if (qEnvironmentVariableIsEmpty("KOVRA_TEST_PG"))
            QSKIP("no PostgreSQL server (KOVRA_TEST_PG)");
        const int estacoes = planta::ambiente("KOVRA_LOAD_STATIONS", 5);
        const int segundos = planta::ambiente("KOVRA_LOAD_SECONDS", 60);
        planta::Turno turno;
        turno.pecas = segundos;
        turno.amostra = planta::ambiente("KOVRA_LOAD_SAMPLE", 1);

        qputenv("KOVRA_TEST_BACKEND", "postgresql");
        m_banco = std::make_unique<testsupport::TestDatabase>(QStringLiteral("CARGA"));
        planta::carrega(m_banco->db(), estacoes);
        for (int s = 0; s < estacoes; ++s)
            planta::carcacas(m_banco->db(), planta::kPrimeiroRegistro + s * planta::kRegistrosPorEstacao,
                             turno.pecas / 2 + 1);
        QString conninfo = m_banco->connectionParams().filter(QStringLiteral("SERVER NAME=")).first();
        conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);

        // Only what the stations write is looked at: the demo plant has rows of its own.
        const qint64 quarteioAntes = conta(QStringLiteral("SELECT MAX(id_quarteio) FROM kovra_pcp.quarteio"));
        const qint64 loteAntes =
            conta(QStringLiteral("SELECT MAX(id_lote_entrada) FROM kovra_pcp.lote_entrada"));
        const qint64 palletAntes = conta(QStringLiteral("SELECT MAX(id_pallet) FROM kovra_pcp.pallet"));
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        std::vector<std::unique_ptr<QProcess>> hosts;
        QElapsedTimer relogio;
        relogio.start();
        for (int s = 0; s < estacoes; ++s) {
            planta::Turno t = turno;
            t.enderecoUnico = s % 2 == 1; // odd stations share the single-position address
            auto host = std::make_unique<QProcess>();
            planta::inicia(*host, testsupport::caminhoDoTeste(KOVRA_HOST_PATH),
                           pasta.filePath(planta::terminal(s)), s, {QStringLiteral("--pg"), conninfo},
                           planta::roteiro(s, t));
            hosts.push_back(std::move(host));
        }
        // However the test ends, no station outlives it.
        const auto fim = qScopeGuard([&] {
            for (auto& h : hosts)
                if (h->state() != QProcess::NotRunning) {
                    h->kill();
                    h->waitForFinished(10000);
                }
        });
        for (auto& h : hosts)
            QVERIFY2(h->waitForStarted(30000), qPrintable(h->errorString()));
        // Bounded: a station that hangs fails the test, with what it printed.
        const qint64 limite = qint64(segundos) * 6000 + 120000;
        for (int s = 0; s < estacoes; ++s) {
            QProcess& h = *hosts[size_t(s)];
            const bool terminou = h.waitForFinished(int(std::max<qint64>(1000, limite - relogio.elapsed())));
            const QString saida = QString::fromUtf8(h.readAllStandardOutput() + h.readAllStandardError());
            QVERIFY2(terminou,
                     qPrintable(planta::terminal(s) + QStringLiteral(" did not finish:\n") + saida));
            QVERIFY2(h.exitStatus() == QProcess::NormalExit && h.exitCode() == 0,
                     qPrintable(planta::terminal(s) + QStringLiteral(" failed:\n") + saida));
        }
        const double duracao = relogio.elapsed() / 1000.0;

        // Every piece once, each with its own entry lot on the same hook and station.
        const qint64 pecas = qint64(estacoes) * turno.pecas;
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_quarteio > %1 "
                                      "AND data_estorno IS NULL")
                           .arg(quarteioAntes)),
                 pecas);
        for (int s = 0; s < estacoes; ++s)
            QCOMPARE(
                conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE nome_terminal = '%1' AND "
                                     "id_registro_abate >= %2 AND id_registro_abate < %3")
                          .arg(planta::terminal(s))
                          .arg(planta::kPrimeiroRegistro + s * planta::kRegistrosPorEstacao)
                          .arg(planta::kPrimeiroRegistro + (s + 1) * planta::kRegistrosPorEstacao)),
                qint64(turno.pecas));
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT id_registro_abate, banda, tipo_peca FROM "
                                 "kovra_pcp.quarteio WHERE data_estorno IS NULL GROUP BY id_registro_abate, "
                                 "banda, tipo_peca HAVING COUNT(*) > 1) x")),
            0);
        QCOMPARE(conta(QStringLiteral(
                           "SELECT COUNT(*) FROM kovra_pcp.quarteio q LEFT JOIN kovra_pcp.lote_entrada l ON "
                           "l.id_lote_entrada = q.id_lote_entrada WHERE q.id_quarteio > %1 AND "
                           "(l.id_lote_entrada IS NULL OR l.id_pallet <> q.id_pallet OR l.nome_terminal <> "
                           "q.nome_terminal "
                           "OR l.peso <> q.peso)")
                           .arg(quarteioAntes)),
                 0);
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.lote_entrada l WHERE l.id_lote_entrada > "
                                 "%1 AND NOT EXISTS (SELECT 1 FROM kovra_pcp.quarteio q WHERE "
                                 "q.id_lote_entrada = l.id_lote_entrada)")
                      .arg(loteAntes)),
            0);
        // Label numbers and the keys the sequences gave are never handed out twice.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT numero_caixa FROM kovra_pcp.lote_entrada "
                                      "GROUP BY numero_caixa HAVING COUNT(*) > 1) x")),
                 0);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM (SELECT id_lote_entrada FROM kovra_pcp.quarteio WHERE "
                     "id_lote_entrada IS NOT NULL GROUP BY id_lote_entrada HAVING COUNT(*) > 1) x")),
                 0);
        // Each hook is one station's, with its own pallet row.
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM (SELECT id_pallet FROM kovra_pcp.quarteio GROUP BY "
                                 "id_pallet HAVING COUNT(DISTINCT nome_terminal) > 1) x")),
            0);
        const qint64 ganchos =
            qint64(estacoes) * ((turno.pecas + turno.pecasPorGancho - 1) / turno.pecasPorGancho);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet p WHERE p.id_pallet > %1 "
                                      "AND p.tipo = 'M' AND EXISTS (SELECT 1 FROM kovra_pcp.quarteio q WHERE "
                                      "q.id_pallet = p.id_pallet AND q.nome_terminal = p.nome_terminal)")
                           .arg(palletAntes)),
                 ganchos);
        // The shared addresses: the stations' hooks are where they were hung; a single-position
        // address never holds two allocated pallets, and an address that does not mix products
        // holds one product.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_quarteio > %1 "
                                      "AND id_endereco_almoxarifado = 102")
                           .arg(quarteioAntes)),
                 qint64(estacoes / 2) * turno.pecas);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM kovra_mat.endereco_almoxarifado e WHERE e.tipo_endereco = 'U' AND "
                     "(SELECT COUNT(*) FROM kovra_pcp.pallet p WHERE p.id_endereco_almoxarifado = "
                     "e.id_endereco_almoxarifado AND p.data_alocacao IS NOT NULL) > 1")),
                 0);
        QCOMPARE(conta(QStringLiteral(
                     "SELECT COUNT(*) FROM (SELECT q.id_endereco_almoxarifado FROM kovra_pcp.quarteio q JOIN "
                     "kovra_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = "
                     "q.id_endereco_almoxarifado "
                     "WHERE e.permite_misturar_produtos = 0 AND q.data_estorno IS NULL GROUP BY "
                     "q.id_endereco_almoxarifado HAVING COUNT(DISTINCT q.sequencial_produto) > 1) x")),
                 0);

        // Labels: one per piece and one per hook at every station.
        std::vector<double> latencias;
        for (int s = 0; s < estacoes; ++s) {
            const QDir estacao(pasta.filePath(planta::terminal(s)));
            QCOMPARE(QDir(estacao.filePath(QStringLiteral("labels")))
                         .entryList({QStringLiteral("*.prn")}, QDir::Files)
                         .size(),
                     turno.pecas + (turno.pecas + turno.pecasPorGancho - 1) / turno.pecasPorGancho);
            const QDir fotos(estacao.filePath(QStringLiteral("screenshots")));
            const double custo = double(instante(fotos.filePath(QStringLiteral("cal2.png"))) -
                                        instante(fotos.filePath(QStringLiteral("cal1.png"))));
            for (int p = 0; p < turno.pecas; p += turno.amostra) {
                const QString n = QStringLiteral("%1.png").arg(p, 5, 10, QLatin1Char('0'));
                const qint64 b = instante(fotos.filePath(u'b' + n));
                const qint64 a = instante(fotos.filePath(u'a' + n));
                if (a > 0 && b > 0)
                    latencias.push_back(std::max(0.0, double(a - b) - custo));
            }
        }
        qInfo().noquote()
            << QStringLiteral("load: %1 stations, %2 pieces in %3 s (%4 pieces/s per station); confirmation "
                              "latency over %5 samples: p50 %6 ms, p99 %7 ms, max %8 ms")
                   .arg(estacoes)
                   .arg(pecas)
                   .arg(duracao, 0, 'f', 1)
                   .arg(double(turno.pecas) / duracao, 0, 'f', 2)
                   .arg(latencias.size())
                   .arg(percentil(latencias, 0.5), 0, 'f', 0)
                   .arg(percentil(latencias, 0.99), 0, 'f', 0)
                   .arg(percentil(latencias, 1.0), 0, 'f', 0);
    }

    void cleanupTestCase() { m_banco.reset(); }
};

QTEST_GUILESS_MAIN(TstCarga)
#include "tst_carga.moc"
