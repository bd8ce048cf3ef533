// The display queries of the smaller-cut weighing screen: the storage addresses of the line's
// store, the day's pallets of the line and order with their labels, the day's weighings, and
// the label numbering parameters.

#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"

#include "weighing/IListaPesagem.h"

#include "platform/db/Database.h"

#include <QLineEdit>

using platform::db::TQuery;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// The smaller-cut weighings of the day on the line, of the company and the order, not
// reversed. The day is a bound range on the column, so its index serves the search.
QStringList selecaoCorteMenor(const QStringList& juncoesExtras = {}) {
    // The extra joins must land between the fixed joins and the WHERE, so the list is built in
    // three parts. Joins passed in can rely on the aliases q, a and le, and the caller puts its
    // own SELECT before this text and its GROUP BY or ORDER BY after it.
    QStringList s{
        QStringLiteral("  FROM kovra_pcp.quarteio q"),
        QStringLiteral("  JOIN kovra_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado"),
        QStringLiteral("  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"),
    };
    s << juncoesExtras;
    s << QStringList{
        QStringLiteral(" WHERE q.origem = 'C'"),
        QStringLiteral("   AND q.data_estorno IS NULL"),
        QStringLiteral("   AND q.id_linha_producao = :linha_producao"),
        QStringLiteral("   AND a.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND q.data_movimentacao >= :dia_inicio AND q.data_movimentacao < :dia_fim"),
        QStringLiteral("   AND le.id_tabela_pcp = :id_tabela_pcp"),
    };
    return s;
}

} // namespace

// Creates the queries as children of the form, so they go when it goes, and sets the texts that
// are fixed; nothing is opened here. Q_Produto and Q_Rastreabilidade get no text in this method:
// CriaProduto fills them in, so it has to run after this one.
void TF_PesagemGancheiraDetalheCorteMenor::criaConsultas() {
    const auto consulta = [this](const QString& nome) {
        auto* q = new TQuery(kDataBase, this);
        q->setObjectName(nome);
        return q;
    };
    Q_Enderecamento = consulta(QStringLiteral("Q_Enderecamento"));
    Q_Pallet = consulta(QStringLiteral("Q_Pallet"));
    Q_PesagemGancheira = consulta(QStringLiteral("Q_PesagemGancheira"));
    Q_PesagemQuarteio = consulta(QStringLiteral("Q_PesagemQuarteio"));
    Q_ParametroNumeroEtiqueta = consulta(QStringLiteral("Q_ParametroNumeroEtiqueta"));
    Q_Produto = consulta(QStringLiteral("Q_Produto"));
    Q_Rastreabilidade = consulta(QStringLiteral("Q_Rastreabilidade"));

    Q_Enderecamento->SQL = {
        QStringLiteral(
            "SELECT /*PRG#7794*/ ea.id_endereco_almoxarifado, ea.descricao, ea.codigo_almoxarifado,"),
        QStringLiteral("       ea.id_camara"),
        QStringLiteral("  FROM kovra_mat.endereco_almoxarifado ea"),
        QStringLiteral(" WHERE ea.codigo_almoxarifado = :codigo_almoxarifado"),
        QStringLiteral("   AND ea.ativo = 1"),
        QStringLiteral(" ORDER BY ea.busca"),
    };

    // The label's own pallet wins; the weighing's pallet is the fallback. A null weight or tare
    // counts as zero before the addition, because a null on either side would make the sum null
    // and SUM would pass over the row. Weighings of 20 with tare 1.5 and of 22 with a null tare
    // give a gross weight of 43.5 and a net weight of 42.
    Q_Pallet->SQL << QStringLiteral("SELECT /*PRG#7794*/ COALESCE(le.id_pallet, q.id_pallet) AS id_pallet,")
                  << QStringLiteral("       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)) AS peso_bruto,")
                  << QStringLiteral("       SUM(COALESCE(le.quantidade, 0)) AS qtd_pecas,")
                  << QStringLiteral("       SUM(COALESCE(q.peso, 0)) AS peso_liquido") << selecaoCorteMenor()
                  << QStringLiteral(" GROUP BY le.id_pallet, q.id_pallet")
                  << QStringLiteral(" ORDER BY le.id_pallet DESC NULLS LAST");

    // Built on the same selection as Q_Pallet, so that the list and the totals speak of the same
    // weighings. The item and order joins are outer ones, which keeps a weighing in the list when
    // its product has no item in the order. The line with the second condition of the item join
    // must stay right after that join.
    Q_PesagemGancheira->SQL
        << QStringLiteral("SELECT /*PRG#7794*/ q.data_movimentacao AS hora, le.numero_caixa AS etiqueta,")
        << QStringLiteral("       COALESCE(q.peso, 0) AS peso, COALESCE(le.quantidade, 0) AS pecas,")
        << QStringLiteral(
               "       COALESCE(le.data_impressa, le.data_etiqueta, q.data_movimentacao) AS data_impressao,")
        << QStringLiteral("       COALESCE(le.id_pallet, q.id_pallet) AS pallet, le.id_lote_entrada,")
        << QStringLiteral("       pr.codigo_produto, pr.descricao, q.id_quarteio,")
        << QStringLiteral(
               "       i.id_item_tabela_pcp, COALESCE(t.id_ordem_venda, i.id_ordem_venda) AS id_ordem_venda,")
        << QStringLiteral("       t.operacao")
        << selecaoCorteMenor(
               {QStringLiteral(
                    "  JOIN kovra_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"),
                QStringLiteral(
                    "  LEFT JOIN kovra_pcp.item_tabela_pcp i ON i.id_tabela_pcp = le.id_tabela_pcp"),
                QStringLiteral("        AND i.sequencial_produto = le.sequencial_produto"),
                QStringLiteral("  LEFT JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp")})
        << QStringLiteral(" ORDER BY le.id_pallet DESC NULLS LAST, q.id_quarteio DESC");

    // Every weighing of the day on the line for the order, whoever made it; the newest first.
    Q_PesagemQuarteio->SQL = {
        QStringLiteral("SELECT /*PRG#7794*/ q.id_quarteio, q.data_movimentacao, q.peso, q.tara, q.origem,"),
        QStringLiteral(
            "       q.id_pallet, q.usuario_criacao, p.codigo_produto, p.descricao AS descricao_produto,"),
        QStringLiteral("       e.descricao AS descricao_endereco, le.id_lote_entrada, le.numero_caixa,"),
        QStringLiteral("       le.id_idioma, le.quantidade"),
        QStringLiteral("  FROM kovra_pcp.quarteio q"),
        QStringLiteral("  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"),
        QStringLiteral("  JOIN kovra_ven.produto p ON p.sequencial_produto = q.sequencial_produto"),
        QStringLiteral("  LEFT JOIN kovra_mat.endereco_almoxarifado e"),
        QStringLiteral("         ON e.id_endereco_almoxarifado = q.id_endereco_almoxarifado"),
        QStringLiteral(" WHERE q.data_estorno IS NULL"),
        QStringLiteral("   AND q.data_movimentacao >= :dia_inicio AND q.data_movimentacao < :dia_fim"),
        QStringLiteral("   AND q.id_linha_producao = :linha_producao"),
        QStringLiteral("   AND le.id_tabela_pcp = :id_tabela_pcp"),
        QStringLiteral(" ORDER BY q.data_movimentacao DESC, q.id_quarteio DESC"),
    };

    // The inner join starts from the parameters, so a company without them yields no row at all,
    // rather than a row with just e.sif.
    Q_ParametroNumeroEtiqueta->SQL = {
        QStringLiteral("SELECT /*PRG#7794*/ p.*, e.sif"),
        QStringLiteral("  FROM kovra_pcp.parametro_numero_etiqueta p"),
        QStringLiteral("  JOIN kovra_fis.empresa e ON e.codigo_empresa = p.codigo_empresa"),
        QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa"),
    };
}

// A number typed in the order field wins over the list's order, even before the list has taken it
// over. Text that does not parse, an empty field included, falls back on the list's order.
double TF_PesagemGancheiraDetalheCorteMenor::OrdemAtual() const {
    bool ok = false;
    const double ordem = edtOrdemProducao->text().trimmed().toDouble(&ok);
    return ok ? ordem : double(m_lista.IdTabelaPcp());
}

// Binds the day as a half-open range: for the 14th the bounds are the 14th at 00:00 and the 15th
// at 00:00, so a weighing at 23:59:59 is in and one at midnight belongs to the 15th. The next day
// is found by calendar and not by adding 24 hours, which stays right on days when the clocks
// change.
void TF_PesagemGancheiraDetalheCorteMenor::bindDia(TQuery* q) const {
    if (data_movimento.isValid()) {
        q->ParamByName(QStringLiteral("dia_inicio")).SetAsDateTime(data_movimento.startOfDay());
        q->ParamByName(QStringLiteral("dia_fim")).SetAsDateTime(data_movimento.addDays(1).startOfDay());
    } else {
        q->ParamByName(QStringLiteral("dia_inicio")).Clear();
        q->ParamByName(QStringLiteral("dia_fim")).Clear();
    }
}

// Both queries share selecaoCorteMenor and so take the same parameters, which is why one loop
// binds them; a parameter added to that selection must be bound here too. Reopening loses the
// cursor position, and AtualizaPallets is the method that puts it back.
void TF_PesagemGancheiraDetalheCorteMenor::reabrePallets() {
    for (TQuery* q : {Q_Pallet, Q_PesagemGancheira}) {
        q->Close();
        q->ParamByName(QStringLiteral("codigo_empresa"))
            .SetAsFloat(m_lista.CampoLinha(QStringLiteral("CODIGO_EMPRESA")).toDouble());
        q->ParamByName(QStringLiteral("linha_producao")).SetAsFloat(id_linha_producao);
        q->ParamByName(QStringLiteral("id_tabela_pcp")).SetAsFloat(OrdemAtual());
        bindDia(q);
    }
    Q_PesagemGancheira->Open();
    Q_Pallet->Open();
}

// Reopens the list of the day's weighings, which has no origin or company condition and therefore
// needs fewer parameters than the pallet queries. The row that had the focus is not restored.
void TF_PesagemGancheiraDetalheCorteMenor::Atualiza_Grids() {
    Q_PesagemQuarteio->Close();
    bindDia(Q_PesagemQuarteio);
    Q_PesagemQuarteio->ParamByName(QStringLiteral("linha_producao")).SetAsFloat(id_linha_producao);
    Q_PesagemQuarteio->ParamByName(QStringLiteral("id_tabela_pcp")).SetAsFloat(OrdemAtual());
    Q_PesagemQuarteio->Open();
}

void TF_PesagemGancheiraDetalheCorteMenor::AtualizaPallets() {
    // The keys are read before reabrePallets closes the queries, since the current rows are gone
    // after that. A closed or empty query leaves an invalid value, and its Locate is then skipped.
    const QVariant focado = Q_Pallet->Active() && !Q_Pallet->IsEmpty()
                                ? Q_Pallet->FieldByName(QStringLiteral("ID_PALLET")).Value()
                                : QVariant();
    const QVariant linhaFocada = Q_PesagemGancheira->Active() && !Q_PesagemGancheira->IsEmpty()
                                     ? Q_PesagemGancheira->FieldByName(QStringLiteral("ID_QUARTEIO")).Value()
                                     : QVariant();
    reabrePallets();
    // A pallet row can carry a null key, when neither the label nor the weighing has a pallet, and
    // there is nothing to look for then. The search goes by key because new weighings shift the
    // row positions.
    if (focado.isValid() && !focado.isNull())
        Q_Pallet->Locate(QStringLiteral("ID_PALLET"), focado.toDouble());
    if (linhaFocada.isValid() && !linhaFocada.isNull())
        Q_PesagemGancheira->Locate(QStringLiteral("ID_QUARTEIO"), linhaFocada.toDouble());
    AtualizaControlePecas();
}
