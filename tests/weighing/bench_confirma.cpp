// One weighing confirmed on the hook-rail screen, on SQLite files and (when KOVRA_TEST_PG names
// a server) on PostgreSQL in the same run: from F5 to the end of the confirmation handler,
// which includes the commit, and from F5 to the last byte of the stock label at the label
// port (a FIFO read by this program). The generator's 800 ms pause after each label is not in
// either figure: each round starts once the previous label's worker is done. Pieces after the
// first of a hook, so the stock label is the only one. Medians and p90 in the counters.

#include "DetalheFixture.h"

#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The value below which a share `q` of the figures lie (0.5 the median, 0.9 the p90).
double quantil(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

void digita(QLineEdit* campo, const QString& texto) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    QTest::keyClick(campo, Qt::Key_Tab);
}

// Waits for the end of one label (its closing ^XZ and line end) on the FIFO; milliseconds
// since `inicio` when it came, or -1.
double esperaEtiqueta(int fifo, const QElapsedTimer& inicio) {
    QByteArray recebido;
    while (inicio.elapsed() < 10000) {
        pollfd p{fifo, POLLIN, 0};
        if (::poll(&p, 1, 5) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            const ssize_t n = ::read(fifo, buf, sizeof buf);
            if (n > 0)
                recebido.append(buf, n);
            if (recebido.endsWith("^XZ\r\n"))
                return double(inicio.nsecsElapsed()) / 1e6;
        }
        // The worker may be waiting for the user-interface thread.
        QCoreApplication::processEvents();
    }
    return -1;
}

void BM_Confirmacao(benchmark::State& state) {
    const bool pg = state.range(0) == 1;
    if (pg && qEnvironmentVariableIsEmpty("KOVRA_TEST_PG")) {
        state.SkipWithError("KOVRA_TEST_PG is not set");
        return;
    }
    qputenv("KOVRA_TEST_BACKEND", pg ? "postgresql" : "sqlite");
    detalhe::DetalheFixture f;
    const QByteArray porta = QFile::encodeName(f.pasta.filePath(QStringLiteral("LPT1")));
    ::mkfifo(porta.constData(), 0600);
    const int fifo = ::open(porta.constData(), O_RDONLY | O_NONBLOCK);
    auto& tela = f.abre();
    tela.F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
    f.tecla(Qt::Key_F1);
    f.tecla(Qt::Key_F6);
    tela.edtProduto->setText(QStringLiteral("1002"));

    // The hook's first piece, with its hook label, outside the measure.
    double bruto = 30.05;
    digita(tela.edtManualID, QStringLiteral("R0000000000106A2"));
    f.pesa(bruto);
    f.tecla(Qt::Key_F5);
    TGeraEtiquetaTesteira::AguardaGeradores(30000);
    for (char buf[4096]; ::read(fifo, buf, sizeof buf) > 0;) {
    }

    std::vector<double> confirmacao, etiqueta;
    for (auto _ : state) {
        // A label read and a piece hung: armed.
        tela.edtManualID->clear();
        f.pesa(bruto);
        digita(tela.edtManualID, QStringLiteral("R0000000000105A2"));
        bruto += 20;
        f.pesa(bruto);
        if (!tela.btnConfirma->isEnabled()) {
            state.SkipWithError(qPrintable(QStringLiteral("not armed: ") + f.mensagens().join(u'|')));
            break;
        }
        QElapsedTimer inicio;
        inicio.start();
        f.tecla(Qt::Key_F5);
        const double ms = double(inicio.nsecsElapsed()) / 1e6;
        const double ultimoByte = esperaEtiqueta(fifo, inicio);
        state.SetIterationTime(ms / 1000.0);
        confirmacao.push_back(ms);
        etiqueta.push_back(ultimoByte);

        state.PauseTiming();
        // The worker's pause after the label, and the label free to be weighed again.
        TGeraEtiquetaTesteira::AguardaGeradores(30000);
        f.exec(QStringLiteral("DELETE FROM kovra_pcp.quarteio WHERE id_registro_abate = 105"));
        f.exec(QStringLiteral("DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada NOT IN (SELECT "
                              "id_lote_entrada FROM kovra_pcp.quarteio WHERE id_lote_entrada IS NOT NULL) "
                              "AND id_pallet = :p"),
               {tela.id_pallet});
        state.ResumeTiming();
    }
    state.counters["F5_committed_ms_median"] = quantil(confirmacao, 0.5);
    state.counters["F5_committed_ms_p90"] = quantil(confirmacao, 0.9);
    state.counters["F5_last_label_byte_ms_median"] = quantil(etiqueta, 0.5);
    state.counters["F5_last_label_byte_ms_p90"] = quantil(etiqueta, 0.9);
    if (!f.mensagens().isEmpty())
        state.SkipWithError(qPrintable(f.mensagens().join(u'|')));
    tela.close();
    TGeraEtiquetaTesteira::AguardaGeradores(30000);
    f.tela.reset();
    ::close(fifo);
}

} // namespace

BENCHMARK(BM_Confirmacao)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("postgresql")
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
