// A station that does nothing but confirm weighings through the hook-rail screen's own
// transaction, as fast as it can, on the database its arguments name (one NAME=value
// connection parameter each): a new hook every fourth piece, like an operator's. After each
// commit it prints "ok <id_quarteio>", so a test that kills it knows what was committed.

#include "weighing/IListaPesagem.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "HostDatabase.h"

#include "host-bridge/U_KOVRA.h"
#include "platform/db/Database.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DialogService.h"

#include <QApplication>

#include <cstdio>

namespace {

// Answers the screen with fixed values, since no real list screen stands behind it: company and
// production line are 1, every other field or parameter is null, and the address check accepts
// whatever it is given.
class Lista : public IListaPesagem {
public:
    QVariant CampoLinha(const QString& campo) const override {
        if (campo.compare(QStringLiteral("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0 ||
            campo.compare(QStringLiteral("ID_LINHA_PRODUCAO"), Qt::CaseInsensitive) == 0)
            return 1;
        return {};
    }
    QVariant Parametro(const QString&) const override { return {}; }
    void ReabreParametros() override {}
    QVariant ParametroBalanca(const QString&) const override { return {}; }
    QString TipoPermissaoEstorno() override { return {}; }
    bool ValidaEnderecamentoBloqueado(double) override { return true; }
    int IdTabelaPcp() const override { return 5001; }
    int IdFamilia() const override { return 0; }
    QString CodigoFamilia() const override { return {}; }
    QString DescricaoFamilia() const override { return {}; }
    bool Ativa() const override { return true; }
    QDate DataMovimento() const override { return QDate::currentDate(); }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is built, because Qt takes its own options out of argc and argv
    // first; what is left is connection parameters.
    if (argc < 2) {
        std::fprintf(stderr, "usage: estacao_confirma NAME=value...\n");
        return 2;
    }
    kovra::hostdb::registerSqliteFunctions();
    platform::db::TDatabase db(QStringLiteral("Data_Base"));
    for (int i = 1; i < argc; ++i)
        db.Params << QString::fromUtf8(argv[i]);
    db.Open();
    platform::ui::ScopedRecordingDialogs dialogos;
    Lista lista;
    TF_PesagemGancheiraDetalhe tela(lista);
    tela.nome_Terminal = QStringLiteral("MORTE");
    tela.id_linha_producao = 1;
    tela.id_endereco_almox = 100;
    tela.codigo_almox = 10;
    tela.tipo_movimento_entrada = 501;
    tela.sequencial_produto = 1002;
    tela.ProcessoEtiqueta = false;
    for (long peca = 0;; ++peca) {
        // Emptied for each piece, so the first message found after a refusal belongs to that piece
        // and the list does not grow in an endless loop.
        dialogos.shown.clear();
        tela.erro = false;
        // Pieces 0, 4, 8 and so on draw a new hook id; pieces 1 to 3 go on the hook of piece 0.
        if (peca % 4 == 0) {
            tela.id_pallet = ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_PALLET"));
            tela.IniciandoNovoPallet = true;
        }
        tela.numero_etiqueta = platform::text::FormatFloat(
            QStringLiteral("00000000"), ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_NUMERO_CAIXA")));
        // The weight cycles from 24.0 to 24.9 by tenths: piece 13 weighs 24.3.
        tela.peso_liquido = 24 + double(peca % 10) / 10;
        if (!tela.GravaPesagem()) {
            const QString texto = dialogos.shown.isEmpty() ? QString() : dialogos.shown.first().text;
            std::fprintf(stderr, "refused: %s\n", qPrintable(texto));
            return 1;
        }
        std::printf("ok %lld\n", static_cast<long long>(tela.id_quarteio));
        // Standard output to a pipe is buffered in blocks, and SIGKILL discards what is still in
        // the buffer. Flushing each line lets the test count this weighing as committed.
        std::fflush(stdout);
    }
}
