// Product choice of the hook-rail weighing screen: the product the order and the carcass
// allow, its search, the tares put in the tare field, the disqualification-reason lists and
// the product-against-carcass checks of a confirmation.

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Produto.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "forms/U_MensagemPadrao.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::text::StrToInt;
using platform::ui::guarded;
using platform::ui::runGuarded;

namespace {

// Builds an unopened query on the shared connection. The text is cut at line breaks because SQL
// holds a list of lines. The caller owns the query, so its result lives only as long as the
// returned pointer.
std::unique_ptr<TQuery> consulta(const QString& sql) {
    auto q = std::make_unique<TQuery>(u"Data_Base"_s);
    q->SQL = sql.split(u'\n');
    return q;
}

// Asks the dialect of the connected database how a stored routine is called there, so that a
// statement calling one is not tied to a single backend.
QString funcaoHost(const QString& nome) {
    return TDatabase::byName(u"Data_Base"_s).dialect().routineName(nome);
}

// The product field's entry, exit and F3 (search). Focus lost to another window is not an exit.
class FiltroProduto : public QObject {
public:
    // The screen is the filter's parent and deletes it, so the plain pointer kept here does not
    // outlive the screen.
    explicit FiltroProduto(TF_PesagemGancheiraDetalhe* tela) : QObject(tela), m_tela(tela) {}

protected:
    // Entry and exit are passed on to the base class after the handler has run, because the field
    // still needs them for its cursor and selection. Handlers run under runGuarded, since Qt does
    // not support an exception leaving an event handler.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Valid for focus events only, because of the cast: both uses test the event type first
        // and rely on the short circuit. The popup reason covers cases such as the field's own
        // context menu.
        const auto porOutraJanela = [event] {
            const auto r = static_cast<QFocusEvent*>(event)->reason();
            return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
        };
        if (event->type() == QEvent::FocusIn && !porOutraJanela())
            runGuarded([this] { m_tela->edtProdutoEnter(); });
        else if (event->type() == QEvent::FocusOut && !porOutraJanela())
            runGuarded([this] { m_tela->edtProdutoExit(); });
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
            runGuarded([this] { m_tela->btnProdutoClick(); });
            // Consuming F3 keeps the field and its parent widgets from acting on the same key
            // press.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TF_PesagemGancheiraDetalhe* m_tela;
};

} // namespace

// Prepares the statements that the other product methods only fill with parameters and open, so it
// must run before any of them. Q_Produto has to exist already; the other queries are created here
// as children of the screen.
void TF_PesagemGancheiraDetalhe::CriaProduto() {
    // A product comes back only if it passes every condition together: the piece type's family,
    // the order's table and the cattle species. DISTINCT removes repeats that the joins can
    // produce. COALESCE on FORMA_MOVIMENTACAO keeps products where it is NULL, which a bare <> 'S'
    // would drop.
    Q_Produto->SQL = (uR"sql(SELECT DISTINCT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.SEXO,
       P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA, P.TARA_CARRETILHA,
       COALESCE(P.DIAS_VALIDADE, 0) AS DIAS_VALIDADE, COALESCE(P.QUANTIDADE_EMBALAGEM, 0) AS QUANTIDADE_EMBALAGEM,
       COALESCE()sql"_s +
                      funcaoHost(u"KOVRA_VEN.PESO_BRUTO_PRODUTO"_s) +
                      uR"sql((P.SEQUENCIAL_PRODUTO, P.PESO_LIQUIDO), 0) AS PESO_BRUTO,
       P.QUANTIDADE_CAIXA_PALLET, F.REFERENCIA_RASTREABILIDADE, P.IMPRIME_ETIQUETA_QUARTEIO
  FROM KOVRA_VEN.PRODUTO P
  JOIN KOVRA_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = P.CODIGO_MATERIAL
  JOIN KOVRA_PCP.FAMILIA F ON F.ID_FAMILIA = FM.ID_FAMILIA
  JOIN KOVRA_PCP.ITEM_TABELA_PCP IT ON IT.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
  JOIN KOVRA_PCP.PARAMETRO_QUARTEIO_ESPECIE PE ON PE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
 WHERE F.REFERENCIA_RASTREABILIDADE = :TIPO
   AND IT.ID_TABELA_PCP = :ID_TABELA_PCP
   AND PE.ID_ESPECIE_GADO = :ID_ESPECIE_GADO
   AND COALESCE(P.FORMA_MOVIMENTACAO, 'X') <> 'S'
   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO)sql"_s)
                         .split(u'\n');

    Q_Tara = new TQuery(u"Data_Base"_s, this);
    Q_Tara->SQL = weighing::produto::SqlTara();

    // This query and the next one return the same two columns from different link tables.
    // edtProdutoExit opens one of them for each product, as a parameter decides.
    Q_MotivoDesclassificacaoProduto = new TQuery(u"Data_Base"_s, this);
    Q_MotivoDesclassificacaoProduto->SQL = QStringLiteral(R"sql(SELECT m.sigla, m.descricao
  FROM kovra_pec.motivo_desclassificacao m
  JOIN kovra_pec.motivo_desclass_quarteio p ON p.sigla_motivo_desclassificacao = m.sigla
 WHERE p.sequencial_produto = :sequencial_produto)sql")
                                               .split(u'\n');

    Q_ParametroQuarteioProdutoMotivo = new TQuery(u"Data_Base"_s, this);
    Q_ParametroQuarteioProdutoMotivo->SQL = QStringLiteral(R"sql(SELECT m.sigla, m.descricao
  FROM kovra_pec.motivo_desclassificacao m
  JOIN kovra_pcp.parametro_quarteio_motivo p ON p.sigla = m.sigla
 WHERE p.sequencial_produto = :sequencial_produto)sql")
                                                .split(u'\n');

    // Finds the product in the family of the piece being weighed. Piece type 9 is looked up as
    // family reference 2, while 3 is looked up as 3. No row means that the product does not belong
    // to the piece.
    Q_ParametroRendimento = new TQuery(u"Data_Base"_s, this);
    Q_ParametroRendimento->SQL = QStringLiteral(R"sql(SELECT m.*
  FROM kovra_pcp.familia_materia_prima m
  JOIN kovra_pcp.familia f ON f.id_familia = m.id_familia
  JOIN kovra_ven.produto p ON p.codigo_material = m.codigo_material
 WHERE f.referencia_rastreabilidade = CASE WHEN :tipo_peca = 9 THEN 2 ELSE :tipo_peca END
   AND p.sequencial_produto = :sequencial_produto)sql")
                                     .split(u'\n');

    edtProduto->installEventFilter(new FiltroProduto(this));
    connect(btnProduto, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraDetalhe::btnProdutoClick));
}

// Looks the code up in the product register alone, without the order, family and species
// conditions of Q_Produto. An unknown code gives 0.
int TF_PesagemGancheiraDetalhe::SequencialProduto(const QString& codigo) {
    auto q = consulta(uR"sql(SELECT SEQUENCIAL_PRODUTO FROM KOVRA_VEN.PRODUTO
 WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO)sql"_s);
    q->ParamByName(u"CODIGO_PRODUTO"_s).SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? 0 : int(q->Field(0).AsInteger());
}

// Remembers the code shown on entry, so that edtProdutoExit can tell a real change from a mere
// pass through the field.
void TF_PesagemGancheiraDetalhe::edtProdutoEnter() {
    produto_anterior = edtProduto->text().trimmed();
}

void TF_PesagemGancheiraDetalhe::btnProdutoClick() {
    // F3 gets here through the event filter without touching the button, so a disabled button has
    // to be respected here.
    if (!btnProduto->isEnabled())
        return;
    // The search below is narrowed by the carcass product of the label, so a label must be loaded
    // first.
    if (!Q_DadosEtiqueta->Active()) {
        MostraMensagemPadrao(tr("É Necessário Informar a Etiqueta!"), 24, true);
        txtProduto->clear();
        erro = true;
        SetPesando(false);
        return;
    }
    // The code shown now becomes the one to compare with, so that picking a different product
    // counts as a change in edtProdutoExit.
    produto_anterior = edtProduto->text().trimmed();
    edtProduto->setFocus();

    // Every value spliced in is a number read here, never text typed by the operator.
    QString sql =
        u"    SELECT P.CODIGO_PRODUTO %1, P.DESCRICAO %2       FROM "
        u"KOVRA_PCP.ITEM_TABELA_PCP IP "
        u" LEFT JOIN KOVRA_VEN.PRODUTO P ON (P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)      WHERE "
        u"IP.ID_TABELA_PCP = "_s.arg(TF_PesquisaGlobal5::ColumnTitle(tr("Código")),
                                     TF_PesquisaGlobal5::ColumnTitle(tr("Descrição"))) +
        QString::number(Lista().IdTabelaPcp());
    // The piece type is the 16th character of the label, index 15, which is why the label must
    // have more than 15 characters. A shorter one leaves the search open to every piece type.
    const QString identidade = edtManualID->text();
    if (identidade.size() > 15) {
        const QString tipos = TiposPecaPermitidos(int(StrToInt(identidade.mid(15, 1))));
        // With no permitted type the list becomes NULL: IN (NULL) matches no product, whereas an
        // empty pair of brackets would be a syntax error.
        sql += u" AND P.TIPO_PECA IN ( "_s + (tipos.isEmpty() ? u"NULL"_s : tipos) + u" )"_s;
    }
    const qint64 carcaca = Q_DadosEtiqueta->FieldByName(u"SEQUENCIAL_PRODUTO_CARCACA"_s).AsInteger();
    if (carcaca != 0) {
        // Keeps products whose group, within the order's family, takes the carcass product's
        // material. EXISTS is used rather than a join so that a product linked several times is
        // listed once. A carcass product of 0 skips this condition.
        sql += u" AND EXISTS (SELECT 1 FROM KOVRA_PCP.GRUPO G"
               u" JOIN KOVRA_PCP.GRUPO_MATERIA_PRIMA GM ON GM.ID_GRUPO = G.ID_GRUPO"
               u" JOIN KOVRA_PCP.FAMILIA_MATERIA_PRIMA FMP ON FMP.ID_FAMILIA_MATERIA_PRIMA = "
               u"GM.ID_FAMILIA_MATERIA_PRIMA"
               u" AND FMP.ID_FAMILIA = G.ID_FAMILIA"
               u" JOIN KOVRA_VEN.PRODUTO PC ON PC.CODIGO_MATERIAL = FMP.CODIGO_MATERIAL"
               u" WHERE G.ID_GRUPO = P.ID_GRUPO AND G.ID_FAMILIA = "_s +
               QString::number(Lista().IdFamilia()) + u" AND PC.SEQUENCIAL_PRODUTO = "_s +
               QString::number(carcaca) + u")"_s;
    }

    // The module's search dialog; a screen shown without the module loaded uses its own.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* pesquisa = F_PesquisaGlobal5;
    if (!pesquisa) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        pesquisa = propria.get();
    }
    const QVariant codigo = pesquisa->Open(sql, 1, 1, 3, pgWordSearch);
    if (!codigo.isNull() && codigo.isValid()) {
        // Setting the text by code causes no focus exit, so the exit is called directly. It stores
        // the new code as the previous one, and the real exit later finds no change and does not
        // load the product twice.
        edtProduto->setText(codigo.toString());
        edtProdutoExit();
    }
}

// Loads the product typed or picked and everything that depends on it: description, validity days,
// minimum weight, tares and reason list. Each refusal stops the weighing and returns before the
// steps that follow.
void TF_PesagemGancheiraDetalhe::edtProdutoExit() {
    if (!Q_DadosEtiqueta->Active())
        return;
    produto_atual = edtProduto->text().trimmed();
    if (produto_atual == produto_anterior)
        return;

    bool falhou = false;
    // The product is checked against the label before the loaded one is touched. On failure the
    // field is emptied and takes the focus again.
    ValidaEtiquetaRastreabilidade(edtProduto, edtManualID->text(), falhou);
    if (falhou) {
        edtProduto->clear();
        edtProduto->setFocus();
        SetPesando(false);
        return;
    }
    // The product now loaded is the one a later exit compares against.
    produto_anterior = produto_atual;

    // Cleared before the load, so that an empty or refused code does not keep the label setting of
    // the product before it.
    produtoImprimeEtiqueta = false;
    Q_Produto->Close();
    if (produto_atual.isEmpty()) {
        txtProduto->clear();
        return;
    }
    Q_Produto->ParamByName(u"CODIGO_PRODUTO"_s).SetAsString(produto_atual);
    Q_Produto->ParamByName(u"ID_TABELA_PCP"_s).SetAsFloat(Lista().IdTabelaPcp());
    Q_Produto->ParamByName(u"TIPO"_s).SetAsFloat(Q_DadosEtiqueta->FieldByName(u"TIPO"_s).AsFloat());
    Q_Produto->ParamByName(u"ID_ESPECIE_GADO"_s)
        .SetAsFloat(Q_DadosEtiqueta->FieldByName(u"ID_ESPECIE"_s).AsFloat());
    Q_Produto->Open();

    // Any of the statement's conditions can leave it empty, so a product that exists but is not
    // allowed for this order, piece or species gets this message too.
    if (Q_Produto->IsEmpty()) {
        MostraMensagemPadrao(tr("Produto não Encontrado!"), 24, true);
        edtProduto->clear();
        edtProduto->setFocus();
        txtProduto->clear();
        erro = true;
        SetPesando(false);
        return;
    }
    const double pesoBruto = Q_Produto->FieldByName(u"PESO_BRUTO"_s).AsFloat();
    // The query turns a NULL gross weight into 0, so a missing weight is caught here as well.
    // Going on with 0 would make the minimum weight below 0 too.
    if (pesoBruto == 0) {
        MostraMensagemPadrao(tr("Produto sem Peso Bruto Informado no cadastro!\rAcesse o cadastro de "
                                "Produtos e informe o Peso "
                                "Bruto"),
                             22, true);
        erro = true;
        SetPesando(false);
        return;
    }

    txtProduto->setText(Q_Produto->FieldByName(u"DESCRICAO"_s).AsString());
    dias_validade = int(Q_Produto->FieldByName(u"DIAS_VALIDADE"_s).AsInteger());
    const QVariant limite = Lista().Parametro(u"LIMITE_PESO_MINIMO_QUARTEIO"_s);
    // The minimum for a new weighing is a percentage of the gross weight, 50 when the parameter is
    // not set. A gross weight of 120 gives 60 by default, and 36 with a parameter of 30.
    const Extended percentual = limite.isNull() ? 50 : Extended(limite.toDouble());
    PesoMinimoNovaPesagem = percentual / 100 * Extended(pesoBruto);
    produtoImprimeEtiqueta = Q_Produto->FieldByName(u"IMPRIME_ETIQUETA_QUARTEIO"_s).AsInteger() == 1;

    // With a read-only field the product is only shown: neither the tare nor the weighing state is
    // changed.
    if (!edtProduto->isReadOnly()) {
        CalculaTara();
        // The caption of the button is what tells that a weighing is open, so the text must stay
        // the one TextoEncerrarPesagem returns. An error raised earlier also keeps the weighing
        // from starting.
        if (btnAbrirPesagem->text() == TextoEncerrarPesagem() && !erro)
            SetPesando(true);
    }

    const double sequencial = Q_Produto->FieldByName(u"SEQUENCIAL_PRODUTO"_s).AsFloat();
    // A parameter that is not set converts to 0 and selects the second query.
    TQuery* motivos = Lista().Parametro(u"UTILIZA_BLOQ_MOT_DESCLAS_QUART"_s).toInt() != 0
                          ? Q_MotivoDesclassificacaoProduto
                          : Q_ParametroQuarteioProdutoMotivo;
    motivos->Close();
    motivos->ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial);
    motivos->Open();
}

// Works from the product loaded in Q_Produto, so that must be open and have a row. The parts are
// kept apart in members for later use, while the field shows only their total.
void TF_PesagemGancheiraDetalhe::CalculaTara() {
    const auto t = weighing::produto::CalculaTara(*Q_Tara, edtProduto->text().trimmed(), *Q_Produto, Lista());
    valor_tara = t.valor_tara;
    tara_produto = t.tara_produto;
    tara_caixa = t.tara_caixa;
    tara_embalagem = t.tara_embalagem;
    p_pesoCarretilha = t.p_pesoCarretilha;
    p_pesoGancheira = t.p_pesoGancheira;
    edtTara->SetValue(t.total());
}

// Runs the checks in order and reports through erro instead of a return value, so the caller has
// to test erro afterwards. It never lowers erro, and a check that fails keeps the later ones from
// running.
void TF_PesagemGancheiraDetalhe::ValidaProdutoEtiqueta() {
    const QString codigo = edtProduto->text().trimmed();
    if (!Q_Produto->Active() && !codigo.isEmpty()) {
        // The product must be loaded now, even when the field still shows the code last left.
        produto_anterior.clear();
        edtProdutoExit();
    }

    if (SequencialProduto(codigo) < 1) {
        if (Q_Produto->Active() && !Q_Produto->IsEmpty())
            MostraMensagemPadrao(
                tr("Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!"), 24, true);
        else
            MostraMensagemPadrao(tr("Produto não Encontrado!!"), 26, true);
        erro = true;
        SetPesando(false);
    }
    // Also stops on an error left by edtProdutoExit above or already set when the method was
    // called.
    if (erro)
        return;

    if (edtManualID->text().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário informar o Código de Barras da Carcaça!"), 20);
        edtManualID->clear();
        edtManualID->setFocus();
        erro = true;
        SetPesando(false);
        return;
    }
    // The checks below compare the product with the carcass, so without a label read there is
    // nothing to compare.
    if (!etiqueta_lida)
        return;

    if (!Q_Produto->Active() || Q_Produto->IsEmpty()) {
        CaixaMensagem(tr("Produto não Encontrado!"), 24);
        edtManualID->clear();
        edtProduto->setFocus();
        txtProduto->clear();
        erro = true;
        SetPesando(false);
        return;
    }

    Q_ParametroRendimento->Close();
    Q_ParametroRendimento->ParamByName(u"tipo_peca"_s).SetAsInteger(tipo_peca);
    Q_ParametroRendimento->ParamByName(u"sequencial_produto"_s)
        .SetAsFloat(Q_Produto->FieldByName(u"SEQUENCIAL_PRODUTO"_s).AsFloat());
    Q_ParametroRendimento->Open();
    if (Q_ParametroRendimento->IsEmpty()) {
        QString texto;
        // Types 2 and 9 share a message because the query above looks both up under the same
        // family.
        if (tipo_peca == 1)
            texto =
                tr("Produto não pertence a família do Traseiro!. Verifique no Parâmetros de Rendimento!!");
        else if (tipo_peca == 2 || tipo_peca == 9)
            texto = tr("Produto não pertence a família do PA!. Verifique no Parâmetros de Rendimento!!");
        else if (tipo_peca == 3)
            texto =
                tr("Produto não pertence a família do Dianteiro!. Verifique no Parâmetros de Rendimento!!");
        CaixaMensagem(texto, 13);
        edtManualID->clear();
        edtProduto->setFocus();
        erro = true;
        SetPesando(false);
        return;
    }

    // The destination of the carcass says whether its sex must match the product's.
    auto q = consulta(uR"sql(SELECT d.validar_sexo_carcaca_quarteio
  FROM kovra_pec.registro_abate r
  LEFT JOIN kovra_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
  JOIN kovra_pec.destino_abate d ON d.id_destino_abate = COALESCE(r.procedencia_final, l.id_destino_abate)
 WHERE r.id_registro_abate = :id_registro_abate)sql"_s);
    q->ParamByName(u"id_registro_abate"_s).SetAsFloat(id_registro_abate);
    q->Open();
    // The record's own final destination goes before that of its lot. Sex is checked when the
    // destination asks for it with 1, and also when no destination is found.
    const bool validaSexo = q->IsEmpty() || q->Field(0).AsInteger() == 1;
    // A carcass without a recorded sex passes. Otherwise the two codes must be exactly equal.
    if (!sexo_carcaca.isEmpty() && sexo_carcaca != Q_Produto->FieldByName(u"SEXO"_s).AsString() &&
        validaSexo) {
        CaixaMensagem(tr("O Sexo do produto informado não confere com o sexo da carcaça!"), 15);
        edtManualID->clear();
        edtProduto->setFocus();
        txtProduto->clear();
        erro = true;
        SetPesando(false);
    }
}
