// A second weighing station for the race tests: a hook-rail weighing screen of its own, in its
// own process, on its own connection to the database its arguments name (the connection's
// parameters, one NAME=value per argument: SQLite files or a PostgreSQL server). For every line "<id_pallet>
// <sequencial_produto>" read on its input it makes the address check of a confirmation and answers "pronto";
// on the next line ("grava") it writes the weighing of a new hook's first piece at the line's address through
// the screen's own transaction and answers "ok", or "recusado <message>" when the screen refused it. Between
// the two, the test lets every station pass its check before any writes.

#include "weighing/IListaPesagem.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "HostDatabase.h"

#include "platform/db/Database.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class Lista : public IListaPesagem {
public:
    QVariant CampoLinha(const QString& campo) const override {
        if (campo.compare(QStringLiteral("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0)
            return 1;
        if (campo.compare(QStringLiteral("ID_LINHA_PRODUCAO"), Qt::CaseInsensitive) == 0)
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
    if (argc < 2) {
        std::fprintf(stderr, "usage: estacao_corrida NAME=value...\n");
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
    tela.nome_Terminal = QStringLiteral("CORRIDA%1").arg(QCoreApplication::applicationPid());
    tela.id_linha_producao = 1;
    tela.id_endereco_almox = 100;
    tela.codigo_almox = 10;
    tela.tipo_movimento_entrada = 501;
    tela.ProcessoEtiqueta = false;

    std::string linha;
    while (std::getline(std::cin, linha)) {
        const QStringList partes = QString::fromStdString(linha).split(u' ', Qt::SkipEmptyParts);
        if (partes.size() != 2)
            break;
        dialogos.shown.clear();
        tela.erro = false;
        tela.IniciandoNovoPallet = true;
        tela.id_pallet = partes[0].toDouble();
        tela.sequencial_produto = partes[1].toDouble();
        tela.numero_etiqueta = partes[0];
        tela.peso_liquido = 20;
        bool gravou =
            tela.ValidaEnderecoPallet(tela.id_pallet, tela.sequencial_produto, tela.id_endereco_almox);
        if (gravou) {
            std::cout << "pronto" << std::endl;
            if (!std::getline(std::cin, linha))
                break;
            gravou = tela.GravaPesagem();
        }
        QString resposta = gravou ? QStringLiteral("ok") : QStringLiteral("recusado");
        if (!dialogos.shown.isEmpty())
            resposta += u' ' + QString(dialogos.shown.first().text).replace(u'\r', u' ').replace(u'\n', u' ');
        std::cout << resposta.toStdString() << std::endl;
    }
    return 0;
}
