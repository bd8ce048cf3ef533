/*
 * Holds the database side of confirming a weighing: whether a pallet may go to an address, the
 * insert of a hook-rail pallet, the box number and a layout's language. An address check answers
 * with the reason for refusal, and an empty text means the pallet may be placed. The variant under
 * lock runs the same check after holding the address row, so it belongs in the same transaction as
 * the write that follows it. Everything runs on the one connection named by kDataBase.
 */
#include "weighing/PesagemComum_Confirma.h"

#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/text/FormatFloat.h"

#include <QCoreApplication>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::Backend;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::text::FormatFloat;

namespace pesagem {

namespace {

const QString kDataBase = u"Data_Base"_s;

// SQL holds one entry per line, hence the split. Parameters are bound by the caller before Open.
std::unique_ptr<TQuery> consulta(const QString& sql) {
    auto q = std::make_unique<TQuery>(kDataBase);
    q->SQL = sql.split(u'\n');
    return q;
}

// The pallets that already hold a place at the address E, other than :id_pallet.
QString ocupadas(OcupacaoEndereco ocupacao) {
    // Both forms leave out :id_pallet, so a pallet already at the address does not take up a place
    // against itself. This one counts allocated pallets (DATA_ALOCACAO filled) that still carry an
    // unreversed weighing of origin 'G' with a label; a pallet whose weighings are all reversed no
    // longer counts.
    if (ocupacao == OcupacaoEndereco::Gancheira)
        return uR"sql((SELECT COUNT(*) FROM kovra_pcp.pallet P
         WHERE P.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
           AND P.DATA_ALOCACAO IS NOT NULL
           AND P.ID_PALLET <> :id_pallet
           AND EXISTS (SELECT 1 FROM kovra_pcp.quarteio Q
                         JOIN kovra_pcp.lote_entrada L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
                         JOIN kovra_pcp.item_tabela_pcp I ON I.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP
                        WHERE Q.ID_PALLET = P.ID_PALLET AND Q.DATA_ESTORNO IS NULL
                          AND Q.ORIGEM = 'G')))sql"_s;
    // Here the count is of pallets not yet allocated (DATA_ALOCACAO null). A pallet is skipped
    // when it has a reversed 'Q' weighing at this same address without a label.
    return uR"sql((SELECT COUNT(*) FROM kovra_pcp.pallet P
         WHERE P.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
           AND P.DATA_ALOCACAO IS NULL
           AND P.ID_PALLET <> :id_pallet
           AND NOT EXISTS (SELECT 1 FROM kovra_pcp.quarteio Q
                            WHERE Q.ID_PALLET = P.ID_PALLET
                              AND Q.ID_ENDERECO_ALMOXARIFADO = P.ID_ENDERECO_ALMOXARIFADO
                              AND Q.FORMA_PESAGEM = 'Q' AND Q.DATA_ESTORNO IS NOT NULL
                              AND Q.ID_LOTE_ENTRADA IS NULL)))sql"_s;
}

} // namespace

// Checks run from the address itself to its contents, and the first that fails gives the message:
// the address must exist and be active, then have room, then accept the product. The text is ready
// to show to the operator, so callers need only test whether it is empty.
QString MotivoEnderecoPallet(OcupacaoEndereco ocupacao, double idPallet, double produto, double idEndereco) {
    auto q = consulta(uR"sql(SELECT E.TIPO_ENDERECO, E.ALOCADO, E.NUMERO_POSICOES,
       E.BUSCA || ' - ' || E.DESCRICAO AS ENDERECO,
       COALESCE(E.MODO_ARMAZENAGEM, 'C') AS MODO_ARMAZENAGEM,
       COALESCE(E.PERMITE_MISTURAR_PRODUTOS, 1) AS PERMITE_MISTURAR_PRODUTOS,
       %1 AS QUANTIDADE_ENDERECADA
  FROM kovra_mat.endereco_almoxarifado E
  JOIN kovra_mat.almoxarifado A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO
 WHERE E.ID_ENDERECO_ALMOXARIFADO = :id_endereco AND E.ATIVO = 1)sql"_s.arg(ocupadas(ocupacao)));
    q->ParamByName(u"id_pallet"_s).SetAsFloat(idPallet);
    q->ParamByName(u"id_endereco"_s).SetAsFloat(idEndereco);
    q->Open();
    if (q->IsEmpty())
        return QCoreApplication::translate(
            "PesagemComum", "Operação não permitida! Endereço não localizado ou não disponível!");

    const QString tipo = q->FieldByName(u"TIPO_ENDERECO"_s).AsString().trimmed();
    const qint64 enderecada = q->FieldByName(u"QUANTIDADE_ENDERECADA"_s).AsInteger();
    const qint64 posicoes = q->FieldByName(u"NUMERO_POSICOES"_s).AsInteger();
    const QString endereco = q->FieldByName(u"ENDERECO"_s).AsString();
    // Type 'U' takes a single pallet, so one other pallet is enough to refuse. This comes before
    // the ALOCADO test because its message can name the address.
    if (tipo == u"U"_s && enderecada >= 1)
        return QCoreApplication::translate("PesagemComum",
                                           "Operação não permitida! O Endereço \"%1\" é do tipo "
                                           "Único e já existe um Pallet endereçado!")
            .arg(endereco);
    // Catches a 'U' address flagged as taken although no pallet was counted there. For other types
    // the flag is ignored.
    if (q->FieldByName(u"ALOCADO"_s).AsInteger() == 1 && tipo == u"U"_s)
        return QCoreApplication::translate("PesagemComum", "Operação não permitida! Endereço já alocado!");
    // With 10 positions and 9 other pallets one place is left and the check passes; with 10 it
    // refuses. Types other than 'U' and 'C' have no capacity limit here.
    if (tipo == u"C"_s && posicoes - enderecada < 1)
        return QCoreApplication::translate("PesagemComum",
                                           "Operação não permitida! O Endereço \"%1\" é do tipo Coletivo com "
                                           "Capacidade para %2 Pallets, e já existem %3 Pallets endereçadas!")
            .arg(endereco, QString::number(posicoes), QString::number(enderecada));

    // Returns rows only for an address that forbids mixing and holds a different product on live
    // labels: not cancelled, not released, not shipped. A null PERMITE_MISTURAR_PRODUTOS does not
    // equal 0, so it allows mixing. DISTINCT is needed because the joins give one row per
    // weighing: three weighings on one pallet count as one pallet.
    auto m = consulta(uR"sql(SELECT COUNT(DISTINCT P.ID_PALLET) AS QTDE_PALLETS, PR.CODIGO_PRODUTO,
       PR.DESCRICAO AS DESCRICAO_PRODUTO
  FROM kovra_mat.endereco_almoxarifado E
  JOIN kovra_pcp.pallet P ON P.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO
  JOIN kovra_pcp.quarteio Q ON Q.ID_PALLET = P.ID_PALLET
  JOIN kovra_pcp.lote_entrada L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA
  JOIN kovra_ven.produto PR ON PR.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO
 WHERE E.ID_ENDERECO_ALMOXARIFADO = :id_endereco AND E.ATIVO = 1
   AND E.PERMITE_MISTURAR_PRODUTOS = 0
   AND Q.DATA_ESTORNO IS NULL AND Q.FORMA_PESAGEM = 'Q'
   AND L.CANCELADO = 0 AND COALESCE(L.LIBERADO_SAIDA, 0) = 0 AND L.EXPEDIDO = 0
   AND Q.SEQUENCIAL_PRODUTO <> :produto
 GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO
 ORDER BY PR.CODIGO_PRODUTO)sql"_s);
    m->ParamByName(u"id_endereco"_s).SetAsFloat(idEndereco);
    m->ParamByName(u"produto"_s).SetAsFloat(produto);
    m->Open();
    // Several other products may come back; the message names the first by product code.
    if (!m->IsEmpty())
        return QCoreApplication::translate(
                   "PesagemComum", "Já existem %1 Pallets do Produto %2 - %3 endereçadas neste endereço, "
                                   "e não é permitido misturar Produtos! Por favor, verifique!")
            .arg(QString::number(m->FieldByName(u"QTDE_PALLETS"_s).AsInteger()),
                 m->FieldByName(u"CODIGO_PRODUTO"_s).AsString(),
                 m->FieldByName(u"DESCRICAO_PRODUTO"_s).AsString());
    return {};
}

QString MotivoEnderecoPalletSobTrava(OcupacaoEndereco ocupacao, double idPallet, double produto,
                                     double idEndereco) {
    // Two stations could otherwise both count the last free place and both take it. FOR UPDATE
    // makes the second wait until the first one's transaction ends, so the lock only helps if the
    // caller keeps its transaction open until the pallet is written. It must come before the
    // count, which then sees what the first station committed. On another backend the check runs
    // without this lock.
    if (TDatabase::byName(kDataBase).backend() == Backend::PostgreSQL) {
        auto trava = consulta(uR"sql(SELECT id_endereco_almoxarifado FROM kovra_mat.endereco_almoxarifado
 WHERE id_endereco_almoxarifado = :id_endereco_almoxarifado FOR UPDATE)sql"_s);
        trava->ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(idEndereco);
        trava->Open();
    }
    return MotivoEnderecoPallet(ocupacao, idPallet, produto, idEndereco);
}

void InserePalletGancheira(const PalletGancheira& pallet) {
    // Clock and user are SQL expressions of the dialect, not values, so they go into the text
    // through arg() while the rest is bound. The pallet is opened and closed at the same server
    // time, and DATA_ALOCACAO starts null, so the hook-rail count above does not include it until
    // that column is filled.
    const auto& dialeto = TDatabase::byName(kDataBase).dialect();
    TQuery q(kDataBase);
    q.SQL = QStringLiteral(R"sql(INSERT /*PRG#7794*/ INTO KOVRA_PCP.PALLET (ID_PALLET, SEQUENCIAL_PRODUTO,
   ID_ENDERECO_ALMOXARIFADO, id_camara, DATA_ABERTURA, DATA_ENCERRAMENTO, USUARIO_ABERTURA,
   USUARIO_ENCERRAMENTO, DESTINO, SITUACAO, CODIGO_ALMOXARIFADO, CODIGO_CLIENTE, ID_CONTRATO, PESO,
   DATA_ALOCACAO, USUARIO_ALOCACAO, ID_ORDEM_VENDA, ID_DESTINO_ABATE, DESMONTAR_AUTOMATICO, TIPO,
   NOME_TERMINAL)
VALUES (:ID_PALLET, NULL, :id_endereco_almoxarifado, :id_camara, %1, %1, TRIM(%2), TRIM(%2), 'PRD', :situacao,
    :codigo_almoxarifado, NULL, NULL, NULL, NULL, NULL, NULL, NULL, :DESMONTAR_AUTOMATICO, 'M',
    :NOME_TERMINAL))sql")
                .arg(dialeto.serverClock(), dialeto.currentUser())
                .split(u'\n');
    q.ParamByName(u"ID_PALLET"_s).SetAsFloat(pallet.idPallet);
    q.ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(pallet.idEndereco);
    // Zero stands for no id_camara; the parameter is then left unset instead of storing a 0.
    if (pallet.idCamara != 0)
        q.ParamByName(u"id_camara"_s).SetAsFloat(pallet.idCamara);
    q.ParamByName(u"situacao"_s).SetAsString(pallet.situacao);
    q.ParamByName(u"codigo_almoxarifado"_s).SetAsFloat(pallet.codigoAlmoxarifado);
    q.ParamByName(u"DESMONTAR_AUTOMATICO"_s).SetAsFloat(pallet.desmontarAutomatico);
    q.ParamByName(u"NOME_TERMINAL"_s).SetAsString(pallet.nomeTerminal);
    q.ExecSQL();
}

// A null, closed or empty `parametros` is accepted: the number then takes the default format and
// no factory code.
QString NumeroCaixa(TQuery* parametros, const QString& codigoFabrica) {
    const bool comLinha = parametros && parametros->Active() && !parametros->IsEmpty();
    const bool imprimeEmpresa = comLinha && parametros->FieldByName(u"IMPRIME_EMPRESA"_s).AsInteger() == 1;
    // Read before the number is taken: a factory code that is not a number stops here.
    qint64 fabrica = 0;
    if (imprimeEmpresa && !platform::text::TryStrToInt(codigoFabrica.trimmed(), fabrica))
        throw platform::Exception(
            QCoreApplication::translate("PesagemComum", "'%1' não é um valor inteiro válido")
                .arg(codigoFabrica.trimmed()));
    // Taken only after the factory code has been parsed, so a bad code does not use up a number.
    const double sequencia = ProximoSequencial(u"KOVRA_PCP.SQ_NUMERO_CAIXA"_s);
    QString formato;
    if (comLinha)
        formato = parametros->FieldByName(u"FORMATO_NUMERO_CAIXA"_s).AsString().trimmed();
    if (formato.isEmpty())
        formato = u"00000000"_s;
    QString numero = FormatFloat(formato, sequencia);
    // The factory follows the sequence, padded to three digits: sequence 1234 in the default
    // format and factory 12 give "00001234012".
    if (imprimeEmpresa)
        numero += FormatFloat(u"000"_s, double(fabrica));
    return numero;
}

double IdiomaLayout(double idLayout) {
    auto q = consulta(u"SELECT id_idioma FROM kovra_ven.layout_exp WHERE id_layout_exp = :id_layout"_s);
    q->ParamByName(u"id_layout"_s).SetAsFloat(idLayout);
    q->Open();
    // A layout that does not exist gives 0, so callers must not take 0 for a language found.
    return q->IsEmpty() ? 0 : q->Field(0).AsFloat();
}

} // namespace pesagem
