// The display queries of the hook-rail weighing screen: the storage addresses, the day's
// hooks at this terminal and their weighings, the terminal's last hook, the label numbering
// parameters and the piece-traceability counters.

#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "platform/db/Database.h"

using platform::db::TQuery;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// The hook-rail records of the day at this terminal, shared by the hook list, its
// weighings and the terminal's last hook. The day is a bound range on the column, so its
// index serves the search; a pallet allocated counts on its allocation day. Records without a
// hook sort after the hooks on every backend, so the first row is always the newest hook.
QStringList selecaoQuarteio(bool porOrdem, const QStringList& juncoesExtras = {}) {
    QStringList s{
        QStringLiteral("  FROM kovra_pcp.quarteio q"),
        QStringLiteral("  JOIN kovra_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado"),
        QStringLiteral("  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"),
        QStringLiteral("  LEFT JOIN kovra_pcp.pallet p ON p.id_pallet = COALESCE(le.id_pallet, q.id_pallet)"),
    };
    s << juncoesExtras;
    s << QStringList{
        QStringLiteral(" WHERE q.origem = 'G'"),
        QStringLiteral("   AND q.id_linha_producao = :linha_producao"),
        QStringLiteral("   AND a.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND q.data_estorno IS NULL"),
        QStringLiteral("   AND COALESCE(q.nome_terminal, :nome_terminal) = :nome_terminal"),
        QStringLiteral("   AND ((p.data_alocacao IS NOT NULL AND p.data_alocacao >= :dia_inicio"),
        QStringLiteral("         AND p.data_alocacao < :dia_fim)"),
        QStringLiteral("     OR (p.data_alocacao IS NULL AND q.data_movimentacao >= :dia_inicio"),
        QStringLiteral("         AND q.data_movimentacao < :dia_fim))"),
    };
    if (porOrdem)
        s << QStringLiteral("   AND le.id_tabela_pcp = :id_tabela_pcp");
    return s;
}

// The piece-traceability counters of one order item and product: pieces that entered the
// order (heads times the item's factor), pieces produced of the product, of the other
// products of its group (each by its own item's factor) and of its composition, and what is
// left. The slaughter day is a bound range (:abate_inicio, :abate_fim) on the column.
QStringList sqlRastreabilidade() {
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
        QStringLiteral("                                       ELSE COALESCE(le.quantidade, 0)"),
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

} // namespace

void TF_PesagemGancheiraDetalhe::criaConsultas() {
    const auto consulta = [this](const QString& nome) {
        auto* q = new TQuery(kDataBase, this);
        q->setObjectName(nome);
        return q;
    };
    Q_Enderecamento = consulta(QStringLiteral("Q_Enderecamento"));
    Q_Pallet = consulta(QStringLiteral("Q_Pallet"));
    Q_PesagemGancheira = consulta(QStringLiteral("Q_PesagemGancheira"));
    Q_UltimoPallet = consulta(QStringLiteral("Q_UltimoPallet"));
    Q_ParametroNumeroEtiqueta = consulta(QStringLiteral("Q_ParametroNumeroEtiqueta"));
    Q_Rastreabilidade = consulta(QStringLiteral("Q_Rastreabilidade"));
    Q_DadosEtiqueta = consulta(QStringLiteral("Q_DadosEtiqueta"));
    Q_Produto = consulta(QStringLiteral("Q_Produto"));

    Q_Enderecamento->SQL = {
        QStringLiteral(
            "SELECT ea.id_endereco_almoxarifado, ea.descricao, ea.codigo_almoxarifado, c.id_camara"),
        QStringLiteral("  FROM kovra_mat.endereco_almoxarifado ea"),
        QStringLiteral("  JOIN kovra_mat.camara c ON c.id_camara = ea.id_camara"),
        QStringLiteral(" WHERE ea.codigo_almoxarifado = :codigo_almoxarifado"),
        QStringLiteral("   AND c.tipo_camara = 'P'"),
        QStringLiteral("   AND ea.ativo = 1"),
        QStringLiteral(" ORDER BY ea.busca"),
    };

    Q_Pallet->SQL << QStringLiteral("SELECT COALESCE(le.id_pallet, q.id_pallet) AS id_pallet,")
                  << QStringLiteral("       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)) AS peso_bruto,")
                  << QStringLiteral("       SUM(COALESCE(le.quantidade, 0)) AS qtd_pecas,")
                  << QStringLiteral("       SUM(COALESCE(q.peso, 0)) AS peso_liquido")
                  << selecaoQuarteio(true) << QStringLiteral(" GROUP BY COALESCE(le.id_pallet, q.id_pallet)")
                  << QStringLiteral(" ORDER BY 1 DESC NULLS LAST");

    Q_UltimoPallet->SQL << QStringLiteral("SELECT COALESCE(le.id_pallet, q.id_pallet) AS id_pallet,")
                        << QStringLiteral("       SUM(COALESCE(le.quantidade, 0)) AS qtd_pecas,")
                        << QStringLiteral("       SUM(COALESCE(q.peso, 0)) AS peso_liquido")
                        << selecaoQuarteio(false)
                        << QStringLiteral(" GROUP BY COALESCE(le.id_pallet, q.id_pallet)")
                        << QStringLiteral(" ORDER BY 1 DESC NULLS LAST");

    Q_PesagemGancheira->SQL
        << QStringLiteral("SELECT q.data_movimentacao AS hora, le.numero_caixa AS etiqueta,")
        << QStringLiteral("       COALESCE(q.peso, 0) AS peso, COALESCE(le.quantidade, 0) AS pecas,")
        << QStringLiteral("       q.data_movimentacao AS data_impressao,")
        << QStringLiteral("       COALESCE(le.id_pallet, q.id_pallet) AS pallet, le.id_lote_entrada,")
        << QStringLiteral("       pr.codigo_produto, pr.descricao, q.id_quarteio, le.id_pallet,")
        << QStringLiteral(
               "       i.id_item_tabela_pcp, COALESCE(t.id_ordem_venda, i.id_ordem_venda) AS id_ordem_venda,")
        << QStringLiteral("       t.operacao")
        << selecaoQuarteio(
               true,
               {QStringLiteral(
                    "  JOIN kovra_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
                QStringLiteral(
                    "  LEFT JOIN kovra_pcp.item_tabela_pcp i ON i.id_tabela_pcp = le.id_tabela_pcp"),
                QStringLiteral("        AND i.sequencial_produto = le.sequencial_produto"),
                QStringLiteral("  LEFT JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp")})
        << QStringLiteral(
               " ORDER BY COALESCE(le.id_pallet, q.id_pallet) DESC NULLS LAST, q.id_quarteio DESC");

    Q_ParametroNumeroEtiqueta->SQL = {
        QStringLiteral("SELECT p.*, e.sif"),
        QStringLiteral("  FROM kovra_pcp.parametro_numero_etiqueta p"),
        QStringLiteral("  JOIN kovra_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"),
        QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa"),
    };

    Q_Rastreabilidade->SQL = sqlRastreabilidade();
}
