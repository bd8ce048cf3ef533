#pragma once

// What product entry on the two weighing screens (hook-rail and smaller cut) has in common:
// the tare a product brings to the tare field, and the piece control of an order item (whether
// it applies, and its counters).

#include <QString>
#include <QStringList>
#include <QVariant>

class IListaPesagem;

namespace platform::db {
class TQuery;
}

namespace weighing::produto {

// The tare statement (Q_Tara): parameters p_codigo_produto, p_qtd_pc, p_qtd_cx; columns
// embalagem_individual, embalagem_coletiva, tara_total, peso_embalagem.
QStringList SqlTara();

// The parts of a product's tare as the screens record them.
struct Taras {
    double valor_tara = 0;
    double tara_produto = 0;
    double tara_caixa = 0;
    double tara_embalagem = 0;
    double p_pesoCarretilha = 0;
    double p_pesoGancheira = 0;
    // What goes into the tare field: the product's tare with its trolley and hook.
    double total() const { return valor_tara + p_pesoCarretilha + p_pesoGancheira; }
};

// Runs `qTara` for one piece of the product `codigo` and adds, for a product of classification
// "CCO", the trolley tare and (when it hangs on a hook) the hook tare: the product's own when
// greater than 0, else the production parameters'. `produto` is the screen's open product row
// (TIPO_CLASSIFICACAO, TARA_CARRETILHA, TARA_GANCHEIRA, UTILIZA_GANCHEIRA). A negative tare is
// refused with its warning and the handler stops silently.
Taras CalculaTara(platform::db::TQuery& qTara, const QString& codigo, platform::db::TQuery& produto,
                  IListaPesagem& lista);

// Whether piece control applies to an order of operation 'P': the destination of its sales
// order, or the first domestic deboning destination when it has none, uses piece control, and
// the line does not switch it off. An error reading it counts as no.
bool UtilizaControlePeca(const QVariant& idOrdemVenda, const IListaPesagem& lista);

// The piece-traceability counters of one order item and product: pieces that entered the
// order (heads times the item's factor), pieces produced of the product, of the other
// products of its group (each by its own item's factor) and of its composition, and what is
// left (QUANTIDADE_PC_SAIDA_PRODUTO, QUANTIDADE_PC_SAIDA_GRUPO, QUANTIDADE_PC_ENTRADA_CONV,
// QUANTIDADE_PC_RESTANTE). The slaughter day is a bound range (:abate_inicio, :abate_fim).
QStringList SqlRastreabilidade();

// Closes `q` (a query on SqlRastreabilidade) and opens it for the order item and product code.
// Raises when it cannot; the query is left closed then.
void AbreRastreabilidade(platform::db::TQuery& q, const QVariant& idItemTabelaPcp,
                         const QString& codigoProduto);

} // namespace weighing::produto
