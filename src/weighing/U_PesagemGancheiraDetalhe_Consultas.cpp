// The display queries of the hook-rail weighing screen: the storage addresses, the day's
// hooks at this terminal and their weighings, the terminal's last hook, the label numbering
// parameters and the piece-traceability counters.

#include "weighing/PesagemComum_Produto.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "platform/db/Database.h"

using platform::db::TQuery;

namespace {

// Builds the read queries of the weighing screen as SQL text with named parameters; nothing is
// opened here. The hook list, the weighings and the last hook share one FROM and WHERE block, so a
// change to that block moves all three together. Each adds its own column list before the block
// and its grouping or sort after it. The parameters must be bound before a query is opened, and a
// second call to the creating method would replace the member pointers with new objects.
const QString kDataBase = QStringLiteral("Data_Base");

// The hook-rail records of the day at this terminal, shared by the hook list, its
// weighings and the terminal's last hook. The day is a bound range on the column, so its
// index serves the search; a pallet allocated counts on its allocation day. Records without a
// hook sort after the hooks on every backend, so the first row is always the newest hook.
QStringList selecaoQuarteio(bool porOrdem, const QStringList& juncoesExtras = {}) {
    // The hook comes from the entry lot first and from the weighing record only when the lot has
    // none. The left join keeps records without a hook, which an inner join would drop.
    QStringList s{
        QStringLiteral("  FROM kovra_pcp.quarteio q"),
        QStringLiteral("  JOIN kovra_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado"),
        QStringLiteral("  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"),
        QStringLiteral("  LEFT JOIN kovra_pcp.pallet p ON p.id_pallet = COALESCE(le.id_pallet, q.id_pallet)"),
    };
    // Extra joins must go in before WHERE, and they may refer to the aliases q, a, le and p.
    s << juncoesExtras;
    // The day includes its start and excludes its end: with bounds of midnight on the 10th and the
    // 11th, a weighing at exactly midnight on the 11th counts for the 11th. A record with no
    // terminal name matches whichever terminal is bound.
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
    // The parameter :id_tabela_pcp exists in the text only on this path.
    if (porOrdem)
        s << QStringLiteral("   AND le.id_tabela_pcp = :id_tabela_pcp");
    return s;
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
    // This query and Q_Produto get no SQL text in this method, so theirs has to be set before they
    // are opened.
    Q_DadosEtiqueta = consulta(QStringLiteral("Q_DadosEtiqueta"));
    Q_Produto = consulta(QStringLiteral("Q_Produto"));

    // Only active addresses in chambers of type 'P' are listed, sorted by a column that is not
    // selected.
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

    // Gross weight is net plus tare: 120 and 8 give 128. A null tare counts as zero; otherwise the
    // whole sum for that row would be null and SUM would skip its net weight too. ORDER BY 1 means
    // the first selected column, so the hook must stay first.
    Q_Pallet->SQL << QStringLiteral("SELECT COALESCE(le.id_pallet, q.id_pallet) AS id_pallet,")
                  << QStringLiteral("       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)) AS peso_bruto,")
                  << QStringLiteral("       SUM(COALESCE(le.quantidade, 0)) AS qtd_pecas,")
                  << QStringLiteral("       SUM(COALESCE(q.peso, 0)) AS peso_liquido")
                  << selecaoQuarteio(true) << QStringLiteral(" GROUP BY COALESCE(le.id_pallet, q.id_pallet)")
                  << QStringLiteral(" ORDER BY 1 DESC NULLS LAST");

    // Passing false leaves out the order filter, so the last hook is found across all orders of
    // the day. The query returns every hook, and the caller's answer is the first row.
    Q_UltimoPallet->SQL << QStringLiteral("SELECT COALESCE(le.id_pallet, q.id_pallet) AS id_pallet,")
                        << QStringLiteral("       SUM(COALESCE(le.quantidade, 0)) AS qtd_pecas,")
                        << QStringLiteral("       SUM(COALESCE(q.peso, 0)) AS peso_liquido")
                        << selecaoQuarteio(false)
                        << QStringLiteral(" GROUP BY COALESCE(le.id_pallet, q.id_pallet)")
                        << QStringLiteral(" ORDER BY 1 DESC NULLS LAST");

    // Sorting by the same hook expression as the hook list keeps both in step, with the newest
    // weighing first inside a hook. The column pallet carries the resolved hook, while id_pallet
    // is the lot's own and may be null. The left joins keep weighings whose product has no item in
    // the order table, and the sales order of the table header wins over that of the item.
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

    // The inner join means that a company without a row in empresa yields no parameters at all.
    Q_ParametroNumeroEtiqueta->SQL = {
        QStringLiteral("SELECT p.*, e.sif"),
        QStringLiteral("  FROM kovra_pcp.parametro_numero_etiqueta p"),
        QStringLiteral("  JOIN kovra_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"),
        QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa"),
    };

    Q_Rastreabilidade->SQL = weighing::produto::SqlRastreabilidade();
}
