/*
 * Works out a product's tare and the piece-control answers for the weighing screens, on data read
 * through queries. The two Sql functions only build texts. The caller puts a text on its own
 * query, and CalculaTara or AbreRastreabilidade then closes, binds and opens that query, so the
 * text must be set beforehand. Values of the production line and of the parameters come through
 * IListaPesagem, which keeps these functions free of any particular screen. Failures differ by
 * function: a negative tare aborts, UtilizaControlePeca answers no, and AbreRastreabilidade lets
 * the exception through.
 */
#include "weighing/PesagemComum_Produto.h"

#include "weighing/IListaPesagem.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QDate>

#include <exception>

using namespace Qt::StringLiterals;
using platform::db::TDatabase;
using platform::db::TQuery;

namespace weighing::produto {

namespace {

// The queries created here and the dialect that spells the routine name in SqlTara use this one
// connection; naming different ones would mix the spelling of one database with statements run on
// another.
const QString kDataBase = u"Data_Base"_s;

bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Binds NULL where there is no value. A comparison with NULL matches no row, whereas 0 would
// search for a record with key 0.
void bindFloat(TQuery& q, const QString& nome, const QVariant& v) {
    if (nulo(v))
        q.ParamByName(nome).Clear();
    else
        q.ParamByName(nome).SetAsFloat(v.toDouble());
}

} // namespace

// Built at each call rather than kept as a constant, because the routine's name depends on the
// connection's dialect. The LEFT JOIN keeps a product without packaging in the result, with a
// packaging weight of 0.
QStringList SqlTara() {
    return (uR"sql(SELECT /*PRG#7794*/ COALESCE(P.embalagem_individual, 0) AS embalagem_individual,
       COALESCE(P.embalagem_coletiva, 0) AS embalagem_coletiva,
       )sql"_s +
            TDatabase::byName(kDataBase).dialect().routineName(u"KOVRA_VEN.PESO_BRUTO_PRODUTO"_s) +
            uR"sql((P.Sequencial_Produto, 0, :p_qtd_pc, :p_qtd_cx) AS tara_total,
       COALESCE(E.Peso, 0) AS peso_embalagem
  FROM kovra_ven.produto P
  LEFT JOIN kovra_ven.embalagem E ON E.id_embalagem = P.id_embalagem
 WHERE P.codigo_produto = :p_codigo_produto)sql"_s)
        .split(u'\n');
}

Taras CalculaTara(TQuery& qTara, const QString& codigo, TQuery& produto, IListaPesagem& lista) {
    qTara.Close();
    qTara.ParamByName(u"p_codigo_produto"_s).SetAsString(codigo);
    // The routine multiplies nothing for the caller afterwards: tara_total is the figure for these
    // quantities, one piece and one box, and is used as it comes.
    qTara.ParamByName(u"p_qtd_pc"_s).SetAsFloat(1);
    qTara.ParamByName(u"p_qtd_cx"_s).SetAsFloat(1);
    qTara.Open();
    const double tara = qTara.FieldByName(u"tara_total"_s).AsFloat();
    // Only values below zero are refused; a product with tare 0 goes on.
    if (tara < 0) {
        platform::ui::showMessage(
            platform::ui::MessageKind::Warning, QCoreApplication::translate("PesagemComum", "Atenção"),
            QCoreApplication::translate(
                "PesagemComum", "ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique "
                                "no cadastro do produto as embalagens cadastradas, embalagem individual e "
                                "coletiva"));
        // Thrown after the message, so no Taras reaches the caller and a negative tare cannot
        // enter a weighing.
        throw platform::EAbort();
    }
    Taras t;
    // total() reads valor_tara but neither tara_caixa nor tara_embalagem. Those two are recorded
    // beside it, and adding them to the total would change the tare field.
    t.valor_tara = tara;
    t.tara_produto = tara;
    t.tara_caixa = qTara.FieldByName(u"peso_embalagem"_s).AsFloat();
    t.tara_embalagem = qTara.FieldByName(u"embalagem_individual"_s).AsFloat() +
                       qTara.FieldByName(u"embalagem_coletiva"_s).AsFloat();
    // Trimmed so that a code padded with blanks still matches. With another classification both
    // extras stay at 0.
    if (produto.FieldByName(u"TIPO_CLASSIFICACAO"_s).AsString().trimmed() == u"CCO"_s) {
        if (nulo(lista.Parametro(u"CODIGO_EMPRESA"_s)))
            lista.ReabreParametros();
        // The parameter is taken first and the product's own tare replaces it only when above 0:
        // parameter 4.5 with product 0 gives 4.5, with product 3.8 it gives 3.8.
        t.p_pesoCarretilha = lista.Parametro(u"TARA_CARRETILHA"_s).toDouble();
        if (produto.FieldByName(u"TARA_CARRETILHA"_s).AsFloat() > 0)
            t.p_pesoCarretilha = produto.FieldByName(u"TARA_CARRETILHA"_s).AsFloat();
        // The hook tare follows the same rule, but a product not flagged for a hook keeps 0 even
        // when its TARA_GANCHEIRA is filled.
        if (produto.FieldByName(u"UTILIZA_GANCHEIRA"_s).AsInteger() == 1) {
            t.p_pesoGancheira = lista.Parametro(u"TARA_GANCHEIRA"_s).toDouble();
            if (produto.FieldByName(u"TARA_GANCHEIRA"_s).AsFloat() > 0)
                t.p_pesoGancheira = produto.FieldByName(u"TARA_GANCHEIRA"_s).AsFloat();
        }
    }
    return t;
}

// Chooses one of two statements by whether the item has a sales order, then joins the
// destination's flag with the switch of the line. No destination found means no piece control.
bool UtilizaControlePeca(const QVariant& idOrdemVenda, const IListaPesagem& lista) {
    try {
        TQuery q(kDataBase);
        if (nulo(idOrdemVenda)) {
            // Several destinations can match here. The ordering makes the lowest id the first row,
            // so the answer stays the same from call to call.
            q.SQL = {
                u"SELECT d.utiliza_controle_peca FROM kovra_pec.destino_abate d"_s,
                u" WHERE d.mercado_interno = 1 AND d.tipo_destino = 'D'"_s,
                u" ORDER BY d.id_destino_abate"_s,
            };
        } else {
            // The inner join gives no row for a sales order without a destination; such an order
            // does not fall back to the domestic one.
            q.SQL = {
                u"SELECT d.utiliza_controle_peca FROM kovra_ven.ordem_venda o"_s,
                u"  JOIN kovra_pec.destino_abate d ON d.id_destino_abate = o.id_destino_abate"_s,
                u" WHERE o.id_ordem_venda = :id_ordem_venda"_s,
            };
            q.ParamByName(u"id_ordem_venda"_s).SetAsFloat(idOrdemVenda.toDouble());
        }
        q.Open();
        q.First();
        // IsEmpty comes first so that the field is read only when there is a row. A line field
        // that comes back empty converts to 0 and so does not switch the control off.
        return !q.IsEmpty() && q.FieldByName(u"UTILIZA_CONTROLE_PECA"_s).AsFloat() == 1 &&
               lista.CampoLinha(u"DESATIVAR_CONTROLE_PC_PRODUZ"_s).toDouble() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Works in two steps: a small query finds the order, its day and the product's key, and these are
// then bound into `q` with the two values received.
void AbreRastreabilidade(TQuery& q, const QVariant& idItemTabelaPcp, const QString& codigoProduto) {
    // Closed before anything can fail, so an error below cannot leave the counters of the previous
    // item on display.
    q.Close();
    // The order, its programmed day and the product's key, bound so that the counters need no
    // day arithmetic and no correlated derived table on either backend.
    TQuery base(kDataBase);
    // The product is joined by its code alone, not through the item, so it may differ from the
    // item's own product. No row comes back when either of the two does not exist.
    base.SQL = {
        u"SELECT i.id_tabela_pcp, t.data_programacao, p.sequencial_produto"_s,
        u"  FROM kovra_pcp.item_tabela_pcp i"_s,
        u"  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp"_s,
        u"  JOIN kovra_ven.produto p ON p.codigo_produto = :codigo_produto"_s,
        u" WHERE i.id_item_tabela_pcp = :id_item_tabela_pcp"_s,
    };
    bindFloat(base, u"id_item_tabela_pcp"_s, idItemTabelaPcp);
    base.ParamByName(u"codigo_produto"_s).SetAsString(codigoProduto);
    base.Open();
    // An invalid QDate stands for "no day" and leads to the NULL bounds further down.
    const QDate dia = base.IsEmpty() ? QDate() : base.FieldByName(u"data_programacao"_s).AsDateTime().date();

    bindFloat(q, u"ID_ITEM_TABELA_PCP"_s, idItemTabelaPcp);
    q.ParamByName(u"CODIGO_PRODUTO"_s).SetAsString(codigoProduto);
    bindFloat(q, u"id_tabela_pcp"_s,
              base.IsEmpty() ? QVariant() : base.FieldByName(u"id_tabela_pcp"_s).Value());
    bindFloat(q, u"sequencial_produto"_s,
              base.IsEmpty() ? QVariant() : base.FieldByName(u"sequencial_produto"_s).Value());
    // The range includes its start and excludes its end: a carcass of 23:59:59 counts, one of
    // 00:00 on the next day does not. No time of day has to be cut off the column.
    if (dia.isValid()) {
        q.ParamByName(u"abate_inicio"_s).SetAsDateTime(dia.startOfDay());
        q.ParamByName(u"abate_fim"_s).SetAsDateTime(dia.addDays(1).startOfDay());
    } else {
        // With NULL bounds the carcass count is 0, while the deboning weighings and the produced
        // pieces still count, since they do not depend on the day.
        q.ParamByName(u"abate_inicio"_s).Clear();
        q.ParamByName(u"abate_fim"_s).Clear();
    }
    q.Open();
}

// Nested in three levels because a column alias cannot be used beside its own definition: the
// innermost SELECT counts, the middle one converts heads into pieces, the outer one subtracts. The
// two deboning counts complement each other, one for materials of the product's group and one for
// materials of no group, so a material belonging only to other groups is left out.
QStringList SqlRastreabilidade() {
    // With 10 heads and factor 4, 40 pieces entered. If 12 pieces of this product, 6 of another
    // product of the group with factor 2, and 5 of the composition are out, the 6 weigh as 6 / 2 *
    // 4 = 12, and 40 - (12 + 12 + 5) = 11 remain. A factor of 0 on the other product takes its
    // quantity undivided, which avoids a division by zero. For this item an empty factor counts as
    // 0, so no pieces enter.
    return {
        QStringLiteral("SELECT /*PRG# 4902*/ x.quantidade_pc_saida_produto, x.quantidade_pc_saida_grupo,"),
        QStringLiteral("       x.quantidade_pc_composicao, x.quantidade_cabeca_entrada,"),
        QStringLiteral("       x.quantidade_pc_entrada_conv,"),
        QStringLiteral("       ROUND(x.quantidade_pc_entrada_conv - (x.quantidade_pc_saida_produto"),
        QStringLiteral("             + x.quantidade_pc_saida_grupo + x.quantidade_pc_composicao), 2)"),
        QStringLiteral("         AS quantidade_pc_restante"),
        QStringLiteral("  FROM (SELECT y.*, ROUND(y.quantidade_cabeca_entrada * y.fator, 2) AS "
                       "quantidade_pc_entrada_conv"),
        QStringLiteral("          FROM (SELECT COALESCE(i.fator_rastreabilidade_desossa, 0) AS fator,"),
        // Pieces of this product.
        QStringLiteral(
            "       COALESCE((SELECT SUM(COALESCE(le.quantidade, 0)) FROM kovra_pcp.lote_entrada le"),
        QStringLiteral("                  WHERE le.id_tabela_pcp = i.id_tabela_pcp"),
        QStringLiteral("                    AND le.sequencial_produto = p.sequencial_produto), 0)"),
        QStringLiteral("         AS quantidade_pc_saida_produto,"),
        // Pieces of the other products of the group, each by its item's factor.
        QStringLiteral(
            "       ROUND(COALESCE((SELECT SUM(CASE WHEN COALESCE(i2.fator_rastreabilidade_desossa, 1) = 0"),
        QStringLiteral("                                       THEN COALESCE(le.quantidade, 0)"),
        // Multiplied by 1.0 first: SQLite divides whole numbers as whole numbers.
        QStringLiteral("                                       ELSE COALESCE(le.quantidade, 0) * 1.0"),
        QStringLiteral("                                            / "
                       "COALESCE(i2.fator_rastreabilidade_desossa, 1) END)"),
        QStringLiteral("                         FROM kovra_pcp.lote_entrada le"),
        QStringLiteral("                         JOIN kovra_ven.produto p2 ON p2.sequencial_produto = "
                       "le.sequencial_produto"),
        QStringLiteral("                         JOIN kovra_pcp.item_tabela_pcp i2 ON i2.id_tabela_pcp = "
                       "le.id_tabela_pcp"),
        QStringLiteral("                              AND i2.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("                        WHERE le.id_tabela_pcp = i.id_tabela_pcp"),
        QStringLiteral("                          AND p2.id_grupo = p.id_grupo"),
        QStringLiteral("                          AND p2.sequencial_produto <> p.sequencial_produto), 0)"),
        QStringLiteral(
            "             * COALESCE(i.fator_rastreabilidade_desossa, 0), 2) AS quantidade_pc_saida_grupo,"),
        // Composition: the busiest product of the composition family's groups, plus the
        // products that name this product's group in their own composition.
        QStringLiteral("       COALESCE((SELECT MAX(s.total) FROM (SELECT le.sequencial_produto, "
                       "SUM(COALESCE(le.quantidade, 0)) AS total"),
        QStringLiteral("                   FROM kovra_pcp.lote_entrada le"),
        QStringLiteral(
            "                   JOIN kovra_ven.produto p3 ON p3.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("                   JOIN kovra_pcp.grupo g3 ON g3.id_grupo = p3.id_grupo"),
        QStringLiteral("                   JOIN kovra_pcp.familia_composicao_produto f3 ON f3.id_familia = "
                       "g3.id_familia"),
        QStringLiteral("                  WHERE le.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral("                    AND f3.sequencial_produto = :sequencial_produto"),
        QStringLiteral("                  GROUP BY le.sequencial_produto) s), 0)"),
        QStringLiteral(
            "       + COALESCE((SELECT SUM(COALESCE(le.quantidade, 0)) FROM kovra_pcp.lote_entrada le"),
        QStringLiteral("                    JOIN kovra_pcp.familia_composicao_produto f4 ON "
                       "f4.sequencial_produto = le.sequencial_produto"),
        QStringLiteral("                   WHERE le.id_tabela_pcp = i.id_tabela_pcp"),
        QStringLiteral("                     AND f4.id_grupo = p.id_grupo), 0) AS quantidade_pc_composicao,"),
        // Heads that entered the order: deboning weighings of the order, and the carcasses
        // slaughtered on the order's day for its company and item.
        QStringLiteral(
            "       (SELECT COUNT(DISTINCT pd.id_registro_abate) FROM kovra_pec.pesagem_desossa pd"),
        QStringLiteral(
            "          JOIN kovra_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao"),
        QStringLiteral(
            "          JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao"),
        QStringLiteral(
            "          JOIN kovra_ven.produto pp ON pp.sequencial_produto = pd.sequencial_produto"),
        QStringLiteral("         WHERE op.id_tabela_pcp = i.id_tabela_pcp AND lp.tipo_processo = 'D'"),
        QStringLiteral("           AND EXISTS (SELECT 1 FROM kovra_pcp.grupo_materia_prima gm"),
        QStringLiteral("                        WHERE gm.id_grupo = p.id_grupo AND gm.codigo_material = "
                       "pp.codigo_material))"),
        QStringLiteral(
            "       + (SELECT COUNT(DISTINCT pd.id_registro_abate) FROM kovra_pec.pesagem_desossa pd"),
        QStringLiteral(
            "          JOIN kovra_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao"),
        QStringLiteral(
            "          JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao"),
        QStringLiteral(
            "          JOIN kovra_ven.produto pp ON pp.sequencial_produto = pd.sequencial_produto"),
        QStringLiteral("         WHERE op.id_tabela_pcp = i.id_tabela_pcp AND lp.tipo_processo = 'D'"),
        QStringLiteral("           AND NOT EXISTS (SELECT 1 FROM kovra_pcp.grupo_materia_prima gm"),
        QStringLiteral("                            WHERE gm.codigo_material = pp.codigo_material))"),
        QStringLiteral("       + (SELECT COUNT(*) FROM kovra_pec.carcaca_pesagem cp"),
        QStringLiteral(
            "          JOIN kovra_pec.registro_abate r ON r.id_registro_abate = cp.id_registro_abate"),
        QStringLiteral("          JOIN kovra_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate"),
        QStringLiteral("          JOIN kovra_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = "
                       "la.id_ordem_compra_gado"),
        QStringLiteral(
            "          JOIN kovra_pcp.linha_producao lm ON lm.id_linha_producao = r.id_linha_abate"),
        QStringLiteral(
            "          JOIN kovra_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate"),
        QStringLiteral(
            "          LEFT JOIN kovra_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda"),
        QStringLiteral("         WHERE r.data_abate >= :abate_inicio AND r.data_abate < :abate_fim"),
        QStringLiteral("           AND la.codigo_empresa = t.codigo_empresa"),
        QStringLiteral("           AND la.id_item_tabela_pcp = i.id_item_tabela_pcp"),
        QStringLiteral("           AND lm.tipo_processo = 'M'"),
        QStringLiteral(
            "           AND ((i.id_ordem_venda IS NOT NULL AND d.id_destino_abate = ov.id_destino_abate"),
        QStringLiteral(
            "                 AND ((d.modelo_rastreabilidade = 'N' AND cp.classificacao IN ('EX', 'NR'))"),
        QStringLiteral(
            "                   OR (d.modelo_rastreabilidade IN ('S', 'B') AND cp.classificacao = 'EX')))"),
        QStringLiteral("             OR (i.id_ordem_venda IS NULL AND d.mercado_interno = 1 AND "
                       "d.tipo_destino = 'D')))"),
        QStringLiteral("         AS quantidade_cabeca_entrada"),
        QStringLiteral("                  FROM kovra_ven.produto p"),
        QStringLiteral("                  JOIN kovra_pcp.item_tabela_pcp i ON i.id_item_tabela_pcp = "
                       ":id_item_tabela_pcp"),
        QStringLiteral("                  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = i.id_tabela_pcp"),
        QStringLiteral("                 WHERE p.codigo_produto = :codigo_produto) y) x"),
    };
}

} // namespace weighing::produto
