// The confirmation of a smaller-cut piece: the checks before anything is written, the box
// number, one transaction with the hook's pallet row (first piece of a hook), the quartering
// record of origin 'C', its label row and their link, then the piece's production label.

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Confirma.h"
#include "weighing/PesagemComum_Produto.h"
#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"

#include "forms/NumEdit.h"
#include "forms/U_MensagemPadrao.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/StationLog.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::text::FormatFloat;

namespace {

const QString kDataBase = u"Data_Base"_s;

// Blank text counts as missing, but a configured 0 does not: its text is "0", so callers that
// refuse 0 have to test for it themselves.
bool vazio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// TQuery takes its statement as a list of lines, so the text is split at each line break. The
// caller owns the query, and it goes away with the returned pointer.
std::unique_ptr<TQuery> consulta(const QString& sql) {
    auto q = std::make_unique<TQuery>(kDataBase);
    q->SQL = sql.split(u'\n');
    return q;
}

// A key held as a float that the tables keep NULL when it is 0.
void bindChave(TQuery& q, const QString& nome, double valor) {
    if (valor == 0)
        q.ParamByName(nome).Clear();
    else
        q.ParamByName(nome).SetAsFloat(valor);
}

} // namespace

// Runs the checks, the write and the step to the next piece in that order. Once past the first
// test, each ending with the screen still alive clears the weighing, refreshes the pallets and
// drops pesandoNovoPallet, whether the piece was recorded, refused or failed with an exception,
// which is then passed on.
void TF_PesagemGancheiraDetalheCorteMenor::btnConfirmaClick() {
    // A click that arrives while a confirmation runs (a second F5, the automatic mode from a
    // text read while a message is open) is the same weight, not a second piece.
    if (!btnConfirma->isEnabled() || m_confirmando)
        return;
    m_confirmando = true;
    // Message boxes run events, and the screen may be destroyed while one is open. self is
    // declared before the guard, so it still exists when the guard runs and tells whether
    // m_confirmando may be touched.
    QPointer<TF_PesagemGancheiraDetalheCorteMenor> self(this);
    const auto fim = qScopeGuard([&] {
        if (self)
            m_confirmando = false;
    });

    try {
        VerificaConfirmacao();
        if (!self)
            return;
        bool gravado = false;
        // The outcome of the checks is read from erro, not from the return value. The button is
        // tested again because a scale text handled while a message was open may have called
        // desarma, and then the weight that was confirmed no longer stands.
        if (btnConfirma->isEnabled() && !Estorno && !erro) {
            gravado = GravaPesagem();
            if (!self)
                return;
        }
        // erro is left out of this test on purpose of the cycle: a refused piece also loses its
        // armed button, so it takes a new arming by leituraGenerica before it can be confirmed
        // again.
        if (btnConfirma->isEnabled() && !Estorno) {
            LedConfirma->SetActive(false);
            btnConfirma->setEnabled(false);
            // The entry locked; hook mode: the piece joins the hook's total; single piece: a
            // new pallet, its entry open again.
            if (!erro)
                PecaConfirmada();
            Nova_Pesagem = false;
            // A refused or failed piece has had its error sound; OK only for a recorded one.
            if (gravado)
                SomOK();
            edtProduto->setFocus();
        }
    } catch (...) {
        if (self) {
            LimpaPesagem();
            AtualizaPallets();
            pesandoNovoPallet = false;
        }
        // The clean-up comes first and the exception goes on to the caller, so a failure such as a
        // box number that cannot be built is still reported.
        throw;
    }
    LimpaPesagem();
    AtualizaPallets();
    pesandoNovoPallet = false;
}

// Besides judging the piece, this fills the members that GravaPesagem and GravaDados write, such
// as valor_tara, codigo_almox and the movement types, so it has to run before them. Tare, order,
// factory code and product are each checked even after a refusal, so one click can show several
// messages; most later checks need erro still false.
bool TF_PesagemGancheiraDetalheCorteMenor::VerificaConfirmacao() {
    erro = false;
    // A refusal made through here also switches weighing off, and leituraGenerica then ignores
    // scale texts until SetPesando turns it on again. It does not leave the method, so the code
    // after each call still runs.
    const auto para = [this] {
        erro = true;
        SetPesando(false);
    };

    // Tare.
    if (edtTara->Value() < 0) {
        CaixaMensagem(tr("Valor Tara (%1) não pode ser menor que zero!")
                          .arg(FormatFloat(u"###,###,##0.00"_s, edtTara->Value())),
                      12);
        para();
    }
    // Fixed here for the whole confirmation: GravaDados stores it with the piece, and
    // PecaConfirmada adds it to the net weight to get the hook's first total.
    valor_tara = edtTara->Value();

    // Order: still active for the line's company.
    const QString ordem = edtOrdemProducao->text().trimmed();
    if (!ordem.isEmpty()) {
        qint64 numero = 0;
        bool ativa = false;
        // A number that is not one names no order: it is refused as not active.
        if (platform::text::TryStrToInt(ordem, numero)) {
            // An order is active while it has a history row with situacao 'A' and no end date, and
            // belongs to the company of the line.
            auto q = consulta(uR"sql(SELECT DISTINCT h.id_tabela_pcp
  FROM kovra_pcp.historico_horas_tabela_pcp h
  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp
 WHERE t.origem = 'P' AND h.situacao = 'A' AND t.codigo_empresa = :codigo_empresa
   AND h.data_fim IS NULL AND h.id_tabela_pcp = :id_tabela_pcp)sql"_s);
            const QVariant empresa = Lista().CampoLinha(u"CODIGO_EMPRESA"_s);
            // With no company on the line the parameter is NULL. An SQL comparison with NULL is
            // not true for any row, so the order is then refused as not active.
            if (vazio(empresa))
                q->ParamByName(u"codigo_empresa"_s).Clear();
            else
                q->ParamByName(u"codigo_empresa"_s).SetAsFloat(empresa.toDouble());
            q->ParamByName(u"id_tabela_pcp"_s).SetAsInteger(numero);
            q->Open();
            ativa = !q->IsEmpty();
        }
        if (!ativa) {
            CaixaMensagem(
                tr("Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!")
                    .arg(ordem),
                12);
            edtProduto->setFocus();
            txtProduto->clear();
            para();
        }
    } else {
        CaixaMensagem(tr("Não existe Ordem de Produção de Tendal ativa!"), 12);
        edtProduto->clear();
        edtProduto->setFocus();
        para();
    }

    // Factory code.
    codigo_fabrica = Lista().CampoLinha(u"CODIGO_FABRICA"_s).toString().trimmed();
    // The trimmed code is kept in codigo_fabrica, from which GravaPesagem has the box number
    // built. A line without one is stopped here, before any number is taken.
    if (vazio(Lista().CampoLinha(u"CODIGO_FABRICA"_s))) {
        CaixaMensagem(tr("É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!"),
                      14);
        para();
    }

    // Product.
    if (edtProduto->text().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário informar o Produto!"), 24);
        edtProduto->setFocus();
        txtProduto->clear();
        para();
    }

    // Movements and layout of the production parameters.
    if (!erro) {
        const QVariant entrada = Lista().Parametro(u"TIPO_MOV_QUARTEIO_ENTRADA"_s);
        if (vazio(entrada)) {
            CaixaMensagem(
                tr("Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de "
                   "Produção!!"),
                12);
            para();
        } else {
            tipo_movimento_entrada = entrada.toDouble();
            // A missing species is no reason to refuse the piece: the text is then empty, and
            // GravaDados leaves the parameter unset.
            especie_movimento = Lista().Parametro(u"ESPECIE_MOV_ENTRADA"_s).toString();
        }
    }
    if (!erro) {
        const QVariant saida = Lista().Parametro(u"TIPO_MOV_QUARTEIO_SAIDA"_s);
        if (vazio(saida)) {
            CaixaMensagem(tr("Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de "
                             "Produção!!"),
                          12);
            para();
        } else {
            tipo_movimento_saida = saida.toDouble();
        }
    }
    if (!erro) {
        const QVariant layout = Lista().Parametro(u"LAYOUT_GANCHEIRA"_s);
        if (vazio(layout)) {
            CaixaMensagem(tr("É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
                             "Parâmetros de Produção!!"),
                          12);
            para();
        } else if (Lista().Parametro(u"ATIVO_GANCHEIRA"_s).toDouble() == 0) {
            CaixaMensagem(
                tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()), 12);
            para();
        } else {
            id_layout = layout.toDouble();
        }
    }

    // Address and its store.
    if (!erro) {
        if (Q_Enderecamento->Active() && !Q_Enderecamento->IsEmpty()) {
            // A combo without a key gives 0 here. That is not refused at this point but left to
            // the store query below, which turns down an id with no active address row.
            id_endereco_almox = cbxEnderecamento->KeyValue().toDouble();
        } else {
            CaixaMensagem(tr("É necessário informar o Endereço do Almoxarifado!!"), 12);
            para();
        }
    }
    if (!erro) {
        // The operator picks only the address. The store code written with the piece is taken from
        // that address, which must be active and belong to an existing store.
        auto q = consulta(uR"sql(SELECT E.Codigo_Almoxarifado
  FROM kovra_mat.almoxarifado A
  JOIN kovra_mat.endereco_almoxarifado E ON E.codigo_almoxarifado = A.codigo_almoxarifado
 WHERE E.ATIVO = 1 AND E.id_endereco_almoxarifado = :id_endereco_almoxarifado)sql"_s);
        q->ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(id_endereco_almox);
        q->Open();
        if (q->IsEmpty()) {
            CaixaMensagem(tr("Endereço do Almoxarifado Inválido!!"), 12);
            para();
        } else {
            codigo_almox = q->Field(0).AsFloat();
        }
    }
    // Asked only once the address is known to exist and to be active. A refusal here sets erro
    // without going through para, so weighing is not switched off.
    if (!erro && !Lista().ValidaEnderecamentoBloqueado(id_endereco_almox))
        erro = true;

    // Weight.
    if (!erro && peso_liquido <= 0) {
        MostraMensagemPadrao(tr("Peso Zerado(0)!\rPeso Inválido!!"), 24, true);
        para();
    }

    VerificaControlePecas();
    if (!erro)
        ValidaProduto();

    // Product key and its order item.
    sequencial_produto = SequencialProduto(edtProduto->text().trimmed());
    // Cleared for each piece, so a product that is not among the order's items does not inherit
    // the keys of the piece before it. The zeros are stored as NULL through bindChave.
    id_parametro_lote = 0;
    id_item_tabela_pcp = 0;
    {
        qint64 numero = 0;
        platform::text::TryStrToInt(ordem, numero);
        auto q = consulta(uR"sql(SELECT i.id_parametro_lote, i.id_item_tabela_pcp
  FROM kovra_pcp.item_tabela_pcp i
 WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.sequencial_produto = :seq_produto)sql"_s);
        q->ParamByName(u"id_tabela_pcp"_s).SetAsInteger(numero);
        q->ParamByName(u"seq_produto"_s).SetAsFloat(sequencial_produto);
        q->Open();
        if (!q->IsEmpty()) {
            id_parametro_lote = q->Field(0).AsFloat();
            id_item_tabela_pcp = q->Field(1).AsFloat();
        }
    }

    // This early check refuses the piece before a box number or a pallet number is drawn. It holds
    // no lock, so GravaPesagem repeats it inside the transaction.
    if (!erro && !ValidaEnderecoPallet(id_pallet, sequencial_produto, id_endereco_almox))
        erro = true;
    return !erro;
}

void TF_PesagemGancheiraDetalheCorteMenor::ValidaProduto() {
    // A code typed and confirmed without leaving the field is loaded now.
    if (!Q_Produto->Active() && !edtProduto->text().trimmed().isEmpty())
        edtProdutoExit();
    // A key below 1 means the product cannot be used. An open lookup with a row shows that the
    // product was found but is not permitted; otherwise it was not found at all, and the message
    // differs accordingly.
    if (SequencialProduto(edtProduto->text().trimmed()) < 1) {
        if (Q_Produto->Active() && !Q_Produto->IsEmpty())
            MostraMensagemPadrao(
                tr("Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!"), 24, true);
        else
            MostraMensagemPadrao(tr("Produto não Encontrado!!"), 26, true);
        erro = true;
        SetPesando(false);
    }
    if (!erro && edtProduto->text().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário informar o Produto!"), 20);
        edtProduto->setFocus();
        erro = true;
        SetPesando(false);
    }
}

void TF_PesagemGancheiraDetalheCorteMenor::VerificaControlePecas() {
    if (!utilizaControlePC)
        return;
    // A query of its own reads the counters afresh, because pieces confirmed since the product was
    // loaded may have changed what remains. If that reading fails, the piece is refused.
    try {
        // The piece-control counters as of now, for the product typed and its order item.
        TQuery r(kDataBase);
        r.SQL = weighing::produto::SqlRastreabilidade();
        weighing::produto::AbreRastreabilidade(r, Q_Produto->FieldByName(u"ID_ITEM_TABELA_PCP"_s).Value(),
                                               edtProduto->text().trimmed());
        // The exception is caught a few lines below, so a missing counter row refuses the piece in
        // the same way as a failed query.
        if (r.IsEmpty())
            throw std::runtime_error("no piece-control row");
        const double restante = r.FieldByName(u"QUANTIDADE_PC_RESTANTE"_s).AsFloat();
        if (restante == 0) {
            MostraMensagemPadrao(
                tr("Rastreabilidade Ativada para esta OP!\r\rQuantidade de Peças informada (%1) ultrapassou "
                   "a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!")
                    .arg(Q_Rastreabilidade->FieldByName(u"QUANTIDADE_PC_SAIDA_PRODUTO"_s).AsString(),
                         r.FieldByName(u"QUANTIDADE_PC_RESTANTE"_s).AsString()),
                24, true);
            edtProduto->setFocus();
            txtProduto->clear();
            erro = true;
        }
    } catch (const std::exception&) {
        erro = true;
    }
}

// An empty reason means the pallet may go to the address. Otherwise the reason itself is the
// message shown, and the caller has to set erro.
bool TF_PesagemGancheiraDetalheCorteMenor::ValidaEnderecoPallet(double p_id_pallet, double p_produto,
                                                                double p_id_endereco) {
    const QString motivo = pesagem::MotivoEnderecoPallet(pesagem::OcupacaoEndereco::CorteMenor, p_id_pallet,
                                                         p_produto, p_id_endereco);
    if (motivo.isEmpty())
        return true;
    MostraMensagemPadrao(motivo, 15, true);
    return false;
}

// Uses the lookup of TF_PesagemGancheiraDetalhe, so a change to that rule also changes which
// products this screen accepts.
int TF_PesagemGancheiraDetalheCorteMenor::SequencialProduto(const QString& codigo) {
    return TF_PesagemGancheiraDetalhe::SequencialProduto(codigo);
}

double TF_PesagemGancheiraDetalheCorteMenor::IdiomaLayout(double p_id_layout) {
    return pesagem::IdiomaLayout(p_id_layout);
}

// Returns true once the piece is committed, even if its label then fails. A refusal or database
// error inside the transaction rolls back, sets erro and returns false, while an exception from
// the numbers drawn before the transaction goes up to btnConfirmaClick.
bool TF_PesagemGancheiraDetalheCorteMenor::GravaPesagem() {
    // Taken before the transaction: a factory code that is not a number ends the
    // confirmation here, with nothing written.
    numero_etiqueta = pesagem::NumeroCaixa(Q_ParametroNumeroEtiqueta, codigo_fabrica);

    // The pallet row is written once per pallet: by the piece that starts it, or by the piece that
    // draws its number below. Later pieces on the same pallet find id_pallet filled and
    // IniciandoNovoPallet false, and just refer to the row.
    bool inseriPallet = IniciandoNovoPallet;
    if (id_pallet == 0) {
        // A pallet number drawn here has no row yet: this piece writes it.
        id_pallet = ProximoSequencial(u"KOVRA_PCP.SQ_PALLET"_s);
        inseriPallet = true;
    }

    TDatabase& db = TDatabase::byName(kDataBase);
    try {
        // A transaction that is already open is joined rather than started again, and the commit
        // or rollback below then ends it as well.
        if (!db.InTransaction())
            db.StartTransaction();
        // Another station may have taken the address's last place, or put another product
        // there, since the check: checked again with the address held until the commit.
        const QString recusa = pesagem::MotivoEnderecoPalletSobTrava(
            pesagem::OcupacaoEndereco::CorteMenor, id_pallet, sequencial_produto, id_endereco_almox);
        // The rollback comes before the message, so the address is not kept locked against other
        // stations while the operator reads it.
        if (!recusa.isEmpty()) {
            db.Rollback();
            MostraMensagemPadrao(recusa, 15, true);
            erro = true;
            return false;
        }
        GravaDados(inseriPallet);
        db.Commit();
        qCInfo(lcScreens).noquote() << "weighing" << objectName() << "product" << sequencial_produto << "net"
                                    << peso_liquido << "label" << numero_etiqueta;
    } catch (const std::exception& e) {
        // Nothing of the piece is kept, the hook's pallet row included: the next piece of the
        // hook writes it, so IniciandoNovoPallet stays as it was.
        erro = true;
        // Rolled back before the error is shown, for the same reason as above: no lock should wait
        // for the operator to close a message.
        try {
            if (db.InTransaction())
                db.Rollback();
        } catch (const std::exception&) {
            // The statement's own error is the one worth telling.
        }
        MostraMensagemPadrao(TraduzMensagemErro(platform::ui::exceptionMessage(e)), 12, true);
        return false;
    }
    // Cleared only after the commit, when the pallet row is sure to exist for the pieces that
    // follow.
    IniciandoNovoPallet = false;

    // The label is asked for once the piece is committed: a label never stands for a piece
    // that was rolled back. A label that cannot be asked for is told; the piece stays and
    // Ctrl+F3 prints it again.
    try {
        Imprime_Etiquetas(id_lote_entrada, IdiomaLayout(id_layout), 0, 0);
    } catch (const std::exception& e) {
        // Caught here so that the result stays true: the caller then still moves the cycle on with
        // PecaConfirmada. Letting the error out would skip that step for a piece that is already
        // stored.
        MostraMensagemPadrao(TraduzMensagemErro(platform::ui::exceptionMessage(e)), 12, true);
    }
    return true;
}

// Writes everything inside the transaction that GravaPesagem opened and does not commit by itself,
// so an exception from any statement undoes the whole piece. The quartering record goes in without
// its label row, which does not exist yet; the last statement joins the two.
void TF_PesagemGancheiraDetalheCorteMenor::GravaDados(bool inseriPallet) {
    const int dias = Q_Produto->Active() && !Q_Produto->IsEmpty()
                         ? int(Q_Produto->FieldByName(u"DIAS_VALIDADE"_s).AsInteger())
                         : 0;
    // Shelf life counts from the movement date: 30 days from 1 March gives 31 March. A missing,
    // zero or negative value gives the movement date itself.
    const QDate validade = data_movimento.addDays(dias < 1 ? 0 : dias);
    const double idioma = IdiomaLayout(id_layout);
    double camara = 0;
    // Locate moves the address list to the chosen address so that its chamber can be read. If it
    // is not found, camara stays 0 and is stored as NULL.
    if (id_endereco_almox > 0 && Q_Enderecamento->Active() &&
        Q_Enderecamento->Locate(u"ID_ENDERECO_ALMOXARIFADO"_s, id_endereco_almox))
        camara = Q_Enderecamento->FieldByName(u"ID_CAMARA"_s).AsFloat();
    const QString sif = Q_ParametroNumeroEtiqueta->Active() && !Q_ParametroNumeroEtiqueta->IsEmpty()
                            ? Q_ParametroNumeroEtiqueta->FieldByName(u"SIF"_s).AsString()
                            : QString();
    qint64 ordem = 0;
    platform::text::TryStrToInt(edtOrdemProducao->text().trimmed(), ordem);

    const auto& dialeto = TDatabase::byName(kDataBase).dialect();

    // Both keys are drawn before the inserts: the final update needs the two together, and
    // GravaPesagem uses id_lote_entrada again to ask for the label.
    id_quarteio = ProximoSequencial(u"Kovra_Pcp.SQ_quarteio"_s);
    id_lote_entrada = ProximoSequencial(u"kovra_pcp.sq_lote_entrada"_s);
    // The list's movement date at the server's time of day.
    const QDateTime data(data_movimento, DataServidor().time());

    // Goes first because both rows written below carry this id_pallet.
    if (inseriPallet)
        pesagem::InserePalletGancheira(
            {id_pallet, id_endereco_almox, 0, codigo_almox, u"E"_s, 1, nomeTerminal});
    {
        TQuery q(kDataBase);
        // The user is put in as the dialect's own SQL expression, not as a bound value.
        // SqlUltimoPeso compares usuario_criacao with that same expression to find the user's last
        // piece, so the two must stay alike.
        q.SQL = QStringLiteral(
                    R"sql(INSERT /*PRG#7794*/ INTO Kovra_Pcp.Quarteio (id_quarteio, codigo_almoxarifado,
   id_endereco_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara,
   usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca, id_lote_entrada_saida, id_registro_abate,
   banda, origem, historico_estoque, ID_PALLET, nome_terminal)
VALUES (:id_quarteio, :codigo_almoxarifado, :id_endereco_almoxarifado, :sequencial_produto, NULL, :data,
    :peso, :tara, TRIM(%1), :id_linha_producao, 'Q', NULL, NULL, NULL, NULL, 'C', NULL, :id_pallet,
    :nome_terminal))sql")
                    .arg(dialeto.currentUser())
                    .split(u'\n');
        q.ParamByName(u"id_quarteio"_s).SetAsFloat(id_quarteio);
        q.ParamByName(u"codigo_almoxarifado"_s).SetAsFloat(codigo_almox);
        q.ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(id_endereco_almox);
        q.ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial_produto);
        q.ParamByName(u"data"_s).SetAsDateTime(data);
        q.ParamByName(u"peso"_s).SetAsFloat(peso_liquido);
        q.ParamByName(u"tara"_s).SetAsFloat(valor_tara);
        q.ParamByName(u"id_linha_producao"_s).SetAsFloat(id_linha_producao);
        q.ParamByName(u"id_pallet"_s).SetAsFloat(id_pallet);
        q.ParamByName(u"nome_terminal"_s).SetAsString(nomeTerminal);
        q.ExecSQL();
    }
    {
        TQuery q(kDataBase);
        // The toolbar's search for the user's last label relies on producao being 1 here, as well
        // as on the order stored in id_tabela_pcp. Each piece gets a label row of its own, with
        // quantity 1.
        q.SQL = QStringLiteral(
                    R"sql(INSERT /*PRG#7794*/ INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa,
   data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade,
   tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, tara_embalagem, tara_caixa,
   id_idioma, data_impressa, codigo_sif, codigo_almoxarifado, id_endereco_almoxarifado, id_camara,
   quarteio, id_lote_anterior, data_abate, id_item_recepcao_produto, id_tabela_pcp, corte_menor,
   quarteio_sem_corte_menor, id_gancheira, quantidade_gancheira, id_pallet, nome_terminal,
   id_linha_producao, id_parametro_lote, id_item_tabela_pcp)
VALUES (:id_lote_entrada, :numero_caixa, :data_producao, :sequencial_produto, :peso, :tipo_movimento,
    :especie_movimento, :data_validade, 1, 1, :tara_total, 0, 1, 0, :tara_embalagem, :tara_caixa,
    :id_idioma, NULL, :codigo_sif, :codigo_almoxarifado, :id_endereco_almoxarifado, :id_camara,
    1, NULL, NULL, NULL, :id_tabela_pcp, 0, 1, NULL, NULL, :id_pallet, :nome_terminal,
    :id_linha_producao, :id_parametro_lote, :id_item_tabela_pcp))sql")
                    .split(u'\n');
        q.ParamByName(u"id_lote_entrada"_s).SetAsFloat(id_lote_entrada);
        q.ParamByName(u"numero_caixa"_s).SetAsString(numero_etiqueta);
        // Stored as the start of the movement day, whereas the quartering record above keeps the
        // time of day too.
        q.ParamByName(u"data_producao"_s).SetAsDateTime(data_movimento.startOfDay());
        q.ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial_produto);
        q.ParamByName(u"peso"_s).SetAsFloat(peso_liquido);
        q.ParamByName(u"tipo_movimento"_s).SetAsFloat(tipo_movimento_entrada);
        if (!especie_movimento.isEmpty())
            q.ParamByName(u"especie_movimento"_s).SetAsString(especie_movimento);
        q.ParamByName(u"data_validade"_s).SetAsDateTime(validade.startOfDay());
        // These three tares come from members of their own. The tare typed on the screen,
        // valor_tara, is stored in the quartering record instead.
        q.ParamByName(u"tara_total"_s).SetAsFloat(tara_produto);
        q.ParamByName(u"tara_embalagem"_s).SetAsFloat(tara_embalagem);
        q.ParamByName(u"tara_caixa"_s).SetAsFloat(tara_caixa);
        bindChave(q, u"id_idioma"_s, idioma);
        if (!sif.isEmpty())
            q.ParamByName(u"codigo_sif"_s).SetAsString(sif);
        q.ParamByName(u"codigo_almoxarifado"_s).SetAsFloat(codigo_almox);
        q.ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(id_endereco_almox);
        bindChave(q, u"id_camara"_s, camara);
        bindChave(q, u"id_tabela_pcp"_s, double(ordem));
        q.ParamByName(u"id_pallet"_s).SetAsFloat(id_pallet);
        q.ParamByName(u"nome_terminal"_s).SetAsString(nomeTerminal);
        q.ParamByName(u"id_linha_producao"_s).SetAsFloat(id_linha_producao);
        // Both are 0 when VerificaConfirmacao found no item of the order for this product, and the
        // columns then stay NULL.
        bindChave(q, u"id_parametro_lote"_s, id_parametro_lote);
        bindChave(q, u"id_item_tabela_pcp"_s, id_item_tabela_pcp);
        q.ExecSQL();
    }
    {
        TQuery q(kDataBase);
        // The reversal query and the last-label query both reach the piece through
        // quarteio.id_lote_entrada, so without this link neither would find it.
        q.SQL = {u"UPDATE /*PRG#7794*/ kovra_pcp.quarteio SET id_lote_entrada = :id_lote_entrada,"_s,
                 u"       id_lote_anterior = NULL WHERE id_quarteio = :id_quarteio"_s};
        q.ParamByName(u"id_lote_entrada"_s).SetAsFloat(id_lote_entrada);
        q.ParamByName(u"id_quarteio"_s).SetAsFloat(id_quarteio);
        q.ExecSQL();
    }
}
