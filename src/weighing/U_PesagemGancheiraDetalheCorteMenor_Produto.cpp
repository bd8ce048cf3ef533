// Product, order and tare entry of the smaller-cut weighing screen: the order's products and
// the line's active orders with their searches, the tare a product brings, the storage
// address check and the piece control of the product's order item. Scale texts are used once a
// product has been accepted on an open weighing.

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Produto.h"
#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "forms/U_MensagemPadrao.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <exception>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::guarded;
using platform::ui::runGuarded;

namespace {

const QString kDataBase = u"Data_Base"_s;

bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// A field's entry, exit and F3 (its search). Focus lost to another window (a dialog, a
// message) is not an exit: the operator has not left the field.
class FiltroCampo : public QObject {
public:
    // The filter is a child of dono and is deleted with it, so the callbacks may capture dono's
    // pointer. An empty callback switches its event off; the filter of cbxEnderecamento, for one,
    // has no entry action and no search.
    FiltroCampo(QObject* dono, std::function<void()> entra, std::function<void()> sai,
                std::function<void()> pesquisa = {})
        : QObject(dono), m_entra(std::move(entra)), m_sai(std::move(sai)), m_pesquisa(std::move(pesquisa)) {}

protected:
    // The type is tested before porOutraJanela is called, because that lambda casts the event to a
    // focus event and the cast is wrong for other types. Focus events go on to the field after the
    // callback; F3 with a search is consumed here, so the field does not see the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto porOutraJanela = [event] {
            const auto r = static_cast<QFocusEvent*>(event)->reason();
            return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        };
        if (event->type() == QEvent::FocusIn && m_entra && !porOutraJanela())
            runGuarded(m_entra);
        else if (event->type() == QEvent::FocusOut && m_sai && !porOutraJanela())
            runGuarded(m_sai);
        else if (event->type() == QEvent::KeyPress && m_pesquisa &&
                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            runGuarded(m_pesquisa);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_entra, m_sai, m_pesquisa;
};

// The module's search dialog; a screen shown without the module loaded uses its own.
QVariant pesquisa(QWidget* dono, const QString& sql) {
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        propria = std::make_unique<TF_PesquisaGlobal5>(dono);
        dialogo = propria.get();
    }
    return dialogo->Open(sql, 1, 1, 3, pgWordSearch);
}

QString titulo(const QString& texto) {
    return TF_PesquisaGlobal5::ColumnTitle(texto);
}

} // namespace

// Completes the queries that criaConsultas created and wires the entry fields, so both the queries
// and the widgets must exist before the call.
void TF_PesagemGancheiraDetalheCorteMenor::CriaProduto() {
    // The inner join on the order's items makes a code that is in the register but not in the
    // order come back empty, which edtProdutoExit reports as not found. A null forma_movimentacao
    // is read as X and passes the filter; in a plain comparison the null would drop the product.
    // The gross weight routine is named through the dialect, so its spelling fits the database in
    // use.
    Q_Produto->SQL = (uR"sql(SELECT /*PRG#7794*/ p.sequencial_produto, p.codigo_produto, p.descricao, p.sexo,
       p.tipo_classificacao, p.utiliza_gancheira, p.tara_gancheira, p.tara_carretilha,
       COALESCE(p.dias_validade, 0) AS dias_validade, COALESCE(p.quantidade_embalagem, 0) AS quantidade_embalagem,
       COALESCE()sql"_s +
                      TDatabase::byName(kDataBase).dialect().routineName(u"KOVRA_VEN.PESO_BRUTO_PRODUTO"_s) +
                      uR"sql((p.sequencial_produto, p.peso_liquido), 0) AS peso_bruto,
       p.quantidade_caixa_pallet, ip.id_item_tabela_pcp, ip.id_parametro_lote, t.operacao,
       COALESCE(t.id_ordem_venda, ip.id_ordem_venda) AS id_ordem_venda
  FROM kovra_ven.produto p
  JOIN kovra_pcp.item_tabela_pcp ip ON ip.sequencial_produto = p.sequencial_produto
  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = ip.id_tabela_pcp
 WHERE t.id_tabela_pcp = :id_tabela_pcp
   AND p.codigo_produto = :codigo_produto
   AND COALESCE(p.forma_movimentacao, 'X') <> 'S')sql"_s)
                         .split(u'\n');

    Q_Tara = new TQuery(kDataBase, this);
    Q_Tara->setObjectName(u"Q_Tara"_s);
    Q_Tara->SQL = weighing::produto::SqlTara();

    Q_Rastreabilidade->SQL = weighing::produto::SqlRastreabilidade();

    // An order is a number: whatever else is typed never reaches a statement.
    edtOrdemProducao->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"\\d{0,12}"_s), edtOrdemProducao));

    using F = TF_PesagemGancheiraDetalheCorteMenor;
    // The callbacks are entry, exit and F3, in that order. The search goes through the button's
    // handler, so F3 obeys the same enabled check as a click.
    edtProduto->installEventFilter(new FiltroCampo(
        this, [this] { edtProdutoEnter(); }, [this] { edtProdutoExit(); }, [this] { btnProdutoClick(); }));
    edtOrdemProducao->installEventFilter(new FiltroCampo(
        this, [this] { edtOrdemProducaoEnter(); }, [this] { edtOrdemProducaoExit(); },
        [this] { btnOrdemProducaoClick(); }));
    cbxEnderecamento->installEventFilter(new FiltroCampo(this, {}, [this] { cbxEnderecamentoExit(); }));
    connect(edtTara, &TNumEdit::Exit, this, guarded(this, &F::edtTaraExit));
    connect(btnProduto, &QToolButton::clicked, this, guarded(this, &F::btnProdutoClick));
    connect(btnOrdemProducao, &QToolButton::clicked, this, guarded(this, &F::btnOrdemProducaoClick));
}

// Empty text and numbers beyond the range of int give 0. Unlike OrdemAtual there is no fallback on
// the list's order, so the exit compares what is in the field itself.
int TF_PesagemGancheiraDetalheCorteMenor::OrdemProducao() const {
    bool ok = false;
    const int ordem = edtOrdemProducao->text().trimmed().toInt(&ok);
    return ok ? ordem : 0;
}

// ---------------------------------------------------------------------------------------------
// Product.

void TF_PesagemGancheiraDetalheCorteMenor::edtProdutoEnter() {
    // Kept for edtProdutoExit, which reloads the product only when the code differs from this one.
    produto_anterior = edtProduto->text().trimmed();
}

// F3 reaches this method even with the button disabled, hence the check at the top. The exit
// handler is called by hand after a choice, because setting the text does not move the focus;
// choosing the code that was already there ends in the exit's comparison and reloads nothing.
void TF_PesagemGancheiraDetalheCorteMenor::btnProdutoClick() {
    if (!btnProduto->isEnabled())
        return;
    produto_anterior = edtProduto->text().trimmed();
    edtProduto->setFocus();
    // The order is spliced in as the number it is, never as the text typed.
    const QString sql = u"SELECT /*PRG#7794*/ p.codigo_produto %1, p.descricao %2"_s.arg(
                            titulo(tr("Código")), titulo(tr("Descrição"))) +
                        u" FROM kovra_ven.produto p"
                        u" JOIN kovra_pcp.item_tabela_pcp ip ON ip.sequencial_produto = p.sequencial_produto"
                        u" WHERE COALESCE(p.forma_movimentacao, 'X') <> 'S'"
                        u" AND ip.id_tabela_pcp = "_s +
                        QString::number(qint64(OrdemAtual()));
    const QVariant codigo = pesquisa(this, sql);
    if (!nulo(codigo)) {
        edtProduto->setText(codigo.toString());
        edtProdutoExit();
    }
}

// Loads the product behind the typed code and decides whether weighing may go on: it stops on an
// empty field, skips an unchanged code, searches within the current order, then takes over
// description, validity, minimum weight and tare. The focus filter, the product search and the
// order's exit all come through here.
void TF_PesagemGancheiraDetalheCorteMenor::edtProdutoExit() {
    produto_atual = edtProduto->text().trimmed();
    // This stands before the unchanged test, so an empty field stops the weighing even when it was
    // empty on entry or is read-only.
    if (produto_atual.isEmpty())
        SetPesando(false);
    if (edtProduto->isReadOnly() || produto_atual == produto_anterior)
        return;
    // The code now being loaded is the one a later exit compares against.
    produto_anterior = produto_atual;

    erro = false;
    Q_Produto->Close();
    if (produto_atual.isEmpty()) {
        if (!Estorno)
            Mensagem(QString());
        txtProduto->clear();
        AtualizaControlePecas();
        return;
    }
    Q_Produto->ParamByName(u"codigo_produto"_s).SetAsString(produto_atual);
    Q_Produto->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(OrdemAtual());
    Q_Produto->Open();

    if (Q_Produto->IsEmpty()) {
        MostraMensagemPadrao(tr("Produto não Encontrado!"), 24, true);
        edtProduto->setFocus();
        txtProduto->clear();
        erro = true;
        SetPesando(false);
    } else if (Q_Produto->FieldByName(u"PESO_BRUTO"_s).AsFloat() == 0) {
        // A product without gross weight is refused because the minimum weight below is a
        // percentage of it and would come out as zero.
        MostraMensagemPadrao(
            tr("Produto sem Peso Bruto Informado no cadastro!\rAcesse o cadastro de Produtos e "
               "informe o Peso Bruto"),
            22, true);
        txtProduto->clear();
        erro = true;
        SetPesando(false);
    } else {
        txtProduto->setText(Q_Produto->FieldByName(u"DESCRICAO"_s).AsString());
        dias_validade = int(Q_Produto->FieldByName(u"DIAS_VALIDADE"_s).AsInteger());
        // The parameter is a percentage of the product's gross weight: with 50 and a gross weight
        // of 30 the minimum is 15.
        PesoMinimoNovaPesagem = Extended(Lista().Parametro(u"LIMITE_PESO_MINIMO_QUARTEIO"_s).toDouble()) /
                                100 * Extended(Q_Produto->FieldByName(u"PESO_BRUTO"_s).AsFloat());
        AtualizaControlePecas();
        // The tare is set before SetPesando, so the first scale text accepted for this product
        // does not meet the tare of the one before.
        CalculaTara();
        if (PesagemAberta() && !erro)
            SetPesando(true);
    }
    if (!Estorno)
        Mensagem(!erro && Pesando() ? tr("Aguardando Pesagem Produto...") : QString());
}

// The shared routine works from the open product row, so Q_Produto must hold a product here. The
// parts of the tare are stored one by one, while the field shows the total the routine gives.
void TF_PesagemGancheiraDetalheCorteMenor::CalculaTara() {
    const auto t = weighing::produto::CalculaTara(*Q_Tara, edtProduto->text().trimmed(), *Q_Produto, Lista());
    valor_tara = t.valor_tara;
    tara_produto = t.tara_produto;
    tara_caixa = t.tara_caixa;
    tara_embalagem = t.tara_embalagem;
    p_pesoCarretilha = t.p_pesoCarretilha;
    p_pesoGancheira = t.p_pesoGancheira;
    edtTara->SetValue(t.total());
}

void TF_PesagemGancheiraDetalheCorteMenor::edtTaraExit() {
    // A tare typed by the operator replaces valor_tara alone; the parts keep their values until
    // CalculaTara runs again.
    valor_tara = edtTara->Value();
}

// ---------------------------------------------------------------------------------------------
// Order.

void TF_PesagemGancheiraDetalheCorteMenor::edtOrdemProducaoEnter() {
    ordem_anterior = OrdemProducao();
}

// Offers the orders of this line that have an open history entry in situation A, the situation
// edtOrdemProducaoExit asks for. The exit is then called by hand, as in the product search.
void TF_PesagemGancheiraDetalheCorteMenor::btnOrdemProducaoClick() {
    if (!btnOrdemProducao->isEnabled())
        return;
    ordem_anterior = OrdemProducao();
    edtOrdemProducao->setFocus();
    const QString sql =
        u"SELECT /*PRG#7794*/ DISTINCT h.id_tabela_pcp %1, t.descricao %2, t.data_programacao %3"_s.arg(
            titulo(tr("Ordem Produção")), titulo(tr("Descrição")), titulo(tr("Data Programação"))) +
        u" FROM kovra_pcp.historico_horas_tabela_pcp h"
        u" JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp"
        u" WHERE t.origem = 'P' AND h.situacao = 'A' AND t.situacao <> 'C' AND h.data_fim IS NULL"
        u" AND t.id_linha_producao = "_s +
        QString::number(qint64(id_linha_producao));
    const QVariant ordem = pesquisa(this, sql);
    if (!nulo(ordem)) {
        // The key passes through a 64-bit integer, so a large order number is written in plain
        // digits and the field's validator pattern still holds.
        edtOrdemProducao->setText(QString::number(qint64(ordem.toDouble())));
        edtOrdemProducaoExit();
    }
}

void TF_PesagemGancheiraDetalheCorteMenor::edtOrdemProducaoExit() {
    // A product of another order must not stay loaded behind an empty product field.
    const auto esvaziaProduto = [this] {
        // Clearing the text does not move the focus, so the exit is run by hand: it sees an empty
        // code, stops the weighing and, if a code was loaded, closes the product query.
        edtProduto->clear();
        edtProdutoExit();
    };
    if (edtOrdemProducao->text().trimmed().isEmpty()) {
        esvaziaProduto();
        return;
    }
    const int ordem = OrdemProducao();
    if (ordem == ordem_anterior)
        return;
    ordem_anterior = ordem;

    // The history situation is read and not filtered on, so that an inactive order can be told
    // from one that is not found on this line; the two get different messages.
    TQuery q(kDataBase);
    q.SQL = {
        u"SELECT /*PRG#7794*/ DISTINCT h.id_tabela_pcp, h.situacao"_s,
        u"  FROM kovra_pcp.historico_horas_tabela_pcp h"_s,
        u"  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp"_s,
        u" WHERE t.origem = 'P'"_s,
        u"   AND t.id_linha_producao = :id_linha_producao"_s,
        u"   AND t.id_tabela_pcp = :id_tabela_pcp"_s,
        u"   AND t.situacao <> 'C'"_s,
        u"   AND h.data_fim IS NULL"_s,
    };
    q.ParamByName(u"id_linha_producao"_s).SetAsFloat(id_linha_producao);
    q.ParamByName(u"id_tabela_pcp"_s).SetAsFloat(ordem);
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(u"SITUACAO"_s).AsString() != u"A"_s) {
        CaixaErro(tr("ATENÇÃO! A Ordem de Produção %1 não está ativa no controle de produção. Por favor "
                     "verifique.")
                      .arg(ordem));
        if (edtOrdemProducao->isEnabled() && edtOrdemProducao->isVisible())
            edtOrdemProducao->setFocus();
        esvaziaProduto();
        // The abort leaves before SetIdTabelaPcp, so the list and the grids stay on the order they
        // had.
        throw platform::EAbort();
    }
    if (q.IsEmpty()) {
        CaixaErro(tr("ATENÇÃO! Ordem de Produção não localizada para a linha de produção %1. Por favor "
                     "verifique.")
                      .arg(qint64(id_linha_producao)));
        if (edtOrdemProducao->isEnabled() && edtOrdemProducao->isVisible())
            edtOrdemProducao->setFocus();
        esvaziaProduto();
    }
    // Taken over by the list first: the lists, the reversal and the reprint read it there.
    Lista().SetIdTabelaPcp(ordem);
    AtualizaPallets();
    Atualiza_Grids();
    // The product goes too: it was found among the items of the earlier order, and its tare and
    // minimum weight were worked out for that item.
    esvaziaProduto();
}

// ---------------------------------------------------------------------------------------------
// Address.

void TF_PesagemGancheiraDetalheCorteMenor::cbxEnderecamentoExit() {
    const QVariant endereco = cbxEnderecamento->KeyValue();
    // A field without an address is passed on as 0 and left to the list to judge. A refusal puts
    // the focus back and aborts, so the operator stays on the field.
    if (!Lista().ValidaEnderecamentoBloqueado(nulo(endereco) ? 0 : endereco.toDouble())) {
        cbxEnderecamento->setFocus();
        throw platform::EAbort();
    }
}

// ---------------------------------------------------------------------------------------------
// Piece control.

void TF_PesagemGancheiraDetalheCorteMenor::AtualizaControlePecas() {
    // The flag is decided anew for a loaded product whose order has operation P; in other cases it
    // keeps its last value. The group box follows the flag, and the counters are read only while
    // the box is in use.
    if (Q_Produto->Active() && !Q_Produto->IsEmpty() &&
        Q_Produto->FieldByName(u"OPERACAO"_s).AsString() == u"P"_s)
        utilizaControlePC = weighing::produto::UtilizaControlePeca(
            Q_Produto->FieldByName(u"ID_ORDEM_VENDA"_s).Value(), Lista());
    gbRastreabilidadePc->setVisible(utilizaControlePC);
    if (utilizaControlePC)
        AtualizaRastreabilidade();
}

void TF_PesagemGancheiraDetalheCorteMenor::AtualizaRastreabilidade() {
    // Closing first means that without a product the counters are empty and do not show the
    // figures of the one before.
    Q_Rastreabilidade->Close();
    if (!Q_Produto->Active() || Q_Produto->IsEmpty())
        return;
    try {
        weighing::produto::AbreRastreabilidade(*Q_Rastreabilidade,
                                               Q_Produto->FieldByName(u"ID_ITEM_TABELA_PCP"_s).Value(),
                                               Q_Produto->FieldByName(u"CODIGO_PRODUTO"_s).AsString());
    } catch (const std::exception&) {
        // The counters are a help to the operator; a failure leaves them empty.
        Q_Rastreabilidade->Close();
    }
}
