// The confirmation of a hook-rail weighing: the checks before anything is written, the label
// number, one transaction with the hook's pallet row, the quartering record and the entry lot,
// and the labels. Also the screen's two printing operations, which the label dialogs call too.

#include "weighing/IListaPesagem.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/db/Database.h"
#include "platform/io/ComPort.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using platform::db::TQuery;

namespace {

bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool vazio(const QVariant& v) {
    return nulo(v) || v.toString().trimmed().isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Printing.

void TF_PesagemGancheiraDetalhe::Imprime_Etiquetas(double p_id_lote_entrada, double p_id_idioma,
                                                   double p_setar2Via, double p_idMotivo2Via) {
    Lista().ReabreParametros();
    const QVariant layout = Lista().Parametro(u"LAYOUT_QUARTEIO"_s);
    if (vazio(layout)) {
        CaixaMensagem(u"É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
                      u"Parâmetros de Produção!!!"_s,
                      15);
        return;
    }
    // Whatever the scale sent while the label is prepared is stale by the time it prints.
    if (parametroPeriferico.TerminalSemPortaSerial == 0 && ComPortBalanca && ComPortBalanca->Connected())
        ComPortBalanca->ClearBuffer(true, true);

    if (Lista().Parametro(u"ATIVO_QUARTEIO"_s).toDouble() == 0) {
        CaixaMensagem(
            u"O Layout ("_s + layout.toString() + u") encontra-se inativo! Por favor, verifique! "_s, 15);
        return;
    }
    TEtiqueta etq;
    etq.qtdEtiquetas = 1;
    etq.portaImpressora = F_Impressora->Porta();
    etq.nomeTerminal = nome_Terminal;
    etq.idLayoutImpressao = layout.toDouble();
    etq.idLoteEntrada = p_id_lote_entrada;
    etq.idIdioma = p_id_idioma;
    etq.idLinhaProducao = 0;
    etq.codigoEmpresa = Lista().CampoLinha(u"CODIGO_EMPRESA"_s);
    etq.numeroCaixa = u"ISENTO"_s;
    if (p_setar2Via == 1) {
        etq.numeroCaixa = Q_PesagemGancheira->FieldByName(u"ETIQUETA"_s).AsString();
        etq.seta2ViaImpressa = true;
        etq.idMotivoSegundaVia = p_idMotivo2Via;
    }
    TGeraEtiquetaTesteira::CriarEtq(etq, false);
}

void TF_PesagemGancheiraDetalhe::ImprimeEtiquetaPallet(double p_id_pallet) {
    Lista().ReabreParametros();
    const QVariant layout = Lista().Parametro(u"LAYOUT_GANCHEIRA"_s);
    if (vazio(layout)) {
        CaixaMensagem(u"É necessário configurar o Layout de Etiqueta da Gancheira!!!"_s, 15);
        return;
    }
    if (Lista().Parametro(u"ATIVO_GANCHEIRA"_s).toDouble() == 0) {
        CaixaMensagem(
            u" O Layout ("_s + layout.toString() + u") encontra-se inativo! Por favor, verifique! "_s, 15);
        return;
    }
    TEtiqueta etq;
    etq.qtdEtiquetas = 1;
    etq.sqlFixaImpressao.clear();
    etq.portaImpressora = F_Impressora->Porta();
    etq.idLayoutImpressao = layout.toDouble();
    etq.idPallet = p_id_pallet;
    etq.codigoEmpresa = EmpresaAtual();
    etq.numeroCaixa = u"ISENTO"_s;
    TGeraEtiquetaTesteira::CriarEtq(etq, false);
}
