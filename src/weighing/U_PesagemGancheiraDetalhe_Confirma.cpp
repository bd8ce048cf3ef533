// The confirmation of a hook-rail weighing: the checks before anything is written, the label
// number, one transaction with the hook's pallet row, the quartering record and the entry lot,
// and the labels. Also the screen's two printing operations, which the label dialogs call too.

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Confirma.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "forms/NumEdit.h"
#include "forms/U_MensagemPadrao.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/core/Exception.h"
#include "platform/core/StationLog.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using namespace Qt::StringLiterals;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::text::FormatFloat;

namespace {

bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Missing, empty and blank text all count as not configured. A numeric 0 does not, because its
// text is "0".
bool vazio(const QVariant& v) {
    return nulo(v) || v.toString().trimmed().isEmpty();
}

const QString kDataBase = u"Data_Base"_s;

// The caller owns the query. The raw SQL text is cut at its line breaks because TQuery takes a
// list of lines; parameters are bound and the query run by the caller.
std::unique_ptr<TQuery> consulta(const QString& sql) {
    auto q = std::make_unique<TQuery>(kDataBase);
    q->SQL = sql.split(u'\n');
    return q;
}

// A key held as a float that the tables keep NULL when it is 0.
void bindChave(TQuery& q, const QString& nome, double valor) {
    // Zero stands for "none" in the screen's key fields. Written as 0 it would look like a
    // reference to a record, so id_registro_abate 0 becomes NULL while 815 is stored as it is.
    if (valor == 0)
        q.ParamByName(nome).Clear();
    else
        q.ParamByName(nome).SetAsFloat(valor);
}

// Binds the variant with its own type, for values read from the list whose type is not fixed here.
void bindVariante(TQuery& q, const QString& nome, const QVariant& valor) {
    if (nulo(valor))
        q.ParamByName(nome).Clear();
    else
        q.ParamByName(nome).SetValue(valor);
}

// The text begins with its own separator because it is appended straight after the side letter in
// the success message. An unlisted type gives an empty string and so leaves no loose dash.
QString descricaoPeca(int tipo) {
    switch (tipo) {
    case 1:
        return QCoreApplication::translate("TF_PesagemGancheiraDetalhe", " - Traseiro");
    case 2:
        return QCoreApplication::translate("TF_PesagemGancheiraDetalhe", " - PA");
    case 3:
        return QCoreApplication::translate("TF_PesagemGancheiraDetalhe", " - Dianteiro");
    case 9:
        return QCoreApplication::translate("TF_PesagemGancheiraDetalhe", " - Traseiro Capote");
    default:
        return {};
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Printing.

void TF_PesagemGancheiraDetalhe::Imprime_Etiquetas(double p_id_lote_entrada, double p_id_idioma,
                                                   double p_setar2Via, double p_idMotivo2Via) {
    // The parameters are read again before each print, so a layout changed while the screen is
    // open takes effect with the next label.
    Lista().ReabreParametros();
    const QVariant layout = Lista().Parametro(u"LAYOUT_QUARTEIO"_s);
    if (vazio(layout)) {
        CaixaMensagem(tr("É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
                         "Parâmetros de Produção!!!"),
                      15);
        return;
    }
    // Whatever the scale sent while the label is prepared is stale by the time it prints.
    if (parametroPeriferico.TerminalSemPortaSerial == 0 && ComPortBalanca && ComPortBalanca->Connected())
        ComPortBalanca->ClearBuffer(true, true);

    // A layout that is configured but inactive is refused here, before any label data is put
    // together.
    if (Lista().Parametro(u"ATIVO_QUARTEIO"_s).toDouble() == 0) {
        CaixaMensagem(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()),
                      15);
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
    // The default for a first print; only the second-copy branch below replaces it with a real
    // number.
    etq.numeroCaixa = u"ISENTO"_s;
    // For a second copy the number comes from the current row of Q_PesagemGancheira, not from
    // p_id_lote_entrada. The caller must have that query on the same lot, as LocalizaCaixa leaves
    // it, or the label would mix two boxes.
    if (p_setar2Via == 1) {
        etq.numeroCaixa = Q_PesagemGancheira->FieldByName(u"ETIQUETA"_s).AsString();
        etq.seta2ViaImpressa = true;
        etq.idMotivoSegundaVia = p_idMotivo2Via;
    }
    TGeraEtiquetaTesteira::CriarEtq(etq, false);
}

// Follows the same steps as Imprime_Etiquetas with the hook's layout, and identifies the label by
// pallet instead of by lot. A missing or inactive layout ends in a message with nothing printed.
// Exceptions from the label generator are not caught here; GravaPesagem catches them for a new
// weighing.
void TF_PesagemGancheiraDetalhe::ImprimeEtiquetaPallet(double p_id_pallet) {
    Lista().ReabreParametros();
    const QVariant layout = Lista().Parametro(u"LAYOUT_GANCHEIRA"_s);
    if (vazio(layout)) {
        CaixaMensagem(tr("É necessário configurar o Layout de Etiqueta da Gancheira!!!"), 15);
        return;
    }
    if (Lista().Parametro(u"ATIVO_GANCHEIRA"_s).toDouble() == 0) {
        CaixaMensagem(tr(" O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()),
                      15);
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

// ---------------------------------------------------------------------------------------------
// The confirmation.

void TF_PesagemGancheiraDetalhe::btnConfirmaClick() {
    // The checks show messages, during which another scale text or key may ask for confirmation
    // again. m_confirmando turns that second call away, so one piece is not recorded twice.
    if (!btnConfirma->isEnabled() || m_confirmando)
        return;
    m_confirmando = true;
    QPointer<TF_PesagemGancheiraDetalhe> self(this);
    // Clears the flag on each way out, early returns included. If the screen was destroyed
    // meanwhile, self is null and the flag no longer exists.
    const auto fim = qScopeGuard([&] {
        if (self)
            m_confirmando = false;
    });

    erro_codigo_barras = false;
    LocalizaParametros(CodBarra.size(), u"NUMERO_CAIXA"_s);
    // The returned value is not used: the outcome is read from erro below. The checks also fill
    // the members that GravaDados writes, such as tare, movement types, store and address.
    VerificaConfirmacao();
    if (!self)
        return;

    // The state is read again after the checks, so a button disabled or a reversal begun while a
    // message was showing also stops the recording.
    if (btnConfirma->isEnabled() && !Estorno && !erro) {
        // Fixed before GravaPesagem, which stores it as the lot's numero_caixa and logs it.
        numero_etiqueta = NumeroEtiqueta();
        // The hindquarter refusal leaves the weighing armed, as the operator left it.
        if (id_registro_abate != 0 &&
            !ValidaQuartoTraseiro(tipo_peca, banda, sequencial_produto, id_registro_abate))
            return;
        GravaPesagem();
        if (!self)
            return;
    }
    // Runs after a refusal as well as after a recorded piece; it tells them apart by erro.
    FinalizaConfirmacao();
}

bool TF_PesagemGancheiraDetalhe::VerificaConfirmacao() {
    // Records the refusal. With false it also stops the weighing, for faults that the next piece
    // would meet again; with true the scale goes on being read.
    const auto para = [this](bool pesando) {
        erro = true;
        if (!pesando)
            SetPesando(false);
    };

    // a
    if (edtTara->Value() < 0) {
        CaixaMensagem(tr("Valor Tara (%1) não pode ser menor que zero!")
                          .arg(FormatFloat(u"###,###,##0.00"_s, edtTara->Value())),
                      12);
        para(false);
    }
    // b
    if (cbxEnderecamento->Text().trimmed().isEmpty()) {
        CaixaMensagem(tr("Atenção! Informe o Endereçamento"), 16);
        // A missing address marks the error but leaves the weighing running, so the operator can
        // choose one and confirm again.
        para(true);
    }
    // c
    if (id_pallet == 0) {
        CaixaMensagem(tr("É Necessário Iniciar uma Nova Gancheira!"), 18);
        para(false);
    }
    // d
    valor_tara = edtTara->Value();
    // e, e'
    const int ordem = Lista().IdTabelaPcp();
    // The checks up to the product box run even after an earlier one has failed, so the operator
    // may get several messages in a row. From the label check on, the messages wait for a state
    // without error.
    if (ordem != 0) {
        // The order must still have an open period in the hour history: active, without an end and
        // of origin T. An order closed at another station since this screen was opened is refused
        // here.
        auto q = consulta(uR"sql(SELECT h.id_tabela_pcp
  FROM kovra_pcp.historico_horas_tabela_pcp h
  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp
 WHERE t.origem = 'T' AND h.situacao = 'A' AND t.codigo_empresa = :codigo_empresa
   AND h.data_fim IS NULL AND h.id_tabela_pcp = :id_tabela_pcp)sql"_s);
        bindVariante(*q, u"codigo_empresa"_s, Lista().CampoLinha(u"CODIGO_EMPRESA"_s));
        q->ParamByName(u"id_tabela_pcp"_s).SetAsInteger(ordem);
        q->Open();
        if (q->IsEmpty()) {
            CaixaMensagem(
                tr("Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!")
                    .arg(ordem),
                12);
            edtProduto->setFocus();
            txtProduto->clear();
            para(false);
        }
    } else {
        CaixaMensagem(tr("Não existe Ordem de Produção de Tendal ativa!"), 12);
        edtManualID->clear();
        edtManualID->setFocus();
        para(false);
    }
    // f
    codigo_fabrica = Lista().CampoLinha(u"CODIGO_FABRICA"_s).toString().trimmed();
    // The factory code goes into the box number built by NumeroEtiqueta, so it has to be present
    // before a number is asked for.
    if (codigo_fabrica.isEmpty()) {
        CaixaMensagem(tr("É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!"),
                      14);
        para(false);
    }
    // g
    if (edtProduto->text().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário informar o Produto!"), 24);
        edtProduto->setFocus();
        txtProduto->clear();
        para(false);
    }
    // h
    if (!erro && edtManualID->text().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário informar o Código de Barras!"), 24);
        // FinalizaConfirmacao reads this flag to put the cursor back in the label box, whichever
        // type of reader the station has.
        erro_codigo_barras = true;
        para(false);
    }
    // i, j
    if (!erro) {
        const QVariant entrada = Lista().Parametro(u"TIPO_MOV_QUARTEIO_ENTRADA"_s);
        if (vazio(entrada)) {
            CaixaMensagem(
                tr("Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de "
                   "Produção!!"),
                12);
            para(false);
        } else {
            // Kept in members because GravaDados writes both values into the entry lot after the
            // checks have ended.
            tipo_movimento_entrada = entrada.toDouble();
            especie_movimento = Lista().Parametro(u"ESPECIE_MOV_ENTRADA"_s).toString();
        }
    }
    if (!erro) {
        const QVariant saida = Lista().Parametro(u"TIPO_MOV_QUARTEIO_SAIDA"_s);
        if (vazio(saida)) {
            CaixaMensagem(tr("Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de "
                             "Produção!!"),
                          12);
            para(false);
        } else {
            tipo_movimento_saida = saida.toDouble();
        }
    }
    // k, k'
    if (!erro) {
        const QVariant layout = Lista().Parametro(u"LAYOUT_GANCHEIRA"_s);
        if (vazio(layout)) {
            CaixaMensagem(tr("É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
                             "Parâmetros de Produção!!"),
                          12);
            para(false);
        } else if (Lista().Parametro(u"ATIVO_GANCHEIRA"_s).toDouble() == 0) {
            CaixaMensagem(
                tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()), 12);
            para(false);
        } else {
            // GravaDados derives the lot's language from this layout, and ImprimeEtiquetasPesagem
            // the language of the piece label.
            id_layout = layout.toDouble();
        }
    }
    // l
    if (!erro) {
        // The query is tested before the combo's key is read, so a leftover key is not used when
        // no addresses are loaded.
        if (!Q_Enderecamento->Active() || Q_Enderecamento->IsEmpty()) {
            CaixaMensagem(tr("É necessário informar o Endereço do Almoxarifado!!"), 12);
            para(false);
        } else {
            id_endereco_almox = cbxEnderecamento->KeyValue().toDouble();
        }
    }
    // m, m'
    if (!erro) {
        // The address must be active at this moment, whatever the combo showed when it was filled.
        // The query also gives the store to which the address belongs.
        auto q = consulta(uR"sql(SELECT A.Codigo_Almoxarifado
  FROM kovra_mat.almoxarifado A
  JOIN kovra_mat.endereco_almoxarifado E ON E.codigo_almoxarifado = A.codigo_almoxarifado
 WHERE E.ATIVO = 1 AND E.id_endereco_almoxarifado = :id_endereco_almoxarifado)sql"_s);
        q->ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(id_endereco_almox);
        q->Open();
        if (q->IsEmpty()) {
            CaixaMensagem(tr("Endereço do Almoxarifado Inválido!!"), 12);
            para(false);
        } else {
            // The store of the address is the starting value; the search for the owner's store
            // below may replace it.
            codigo_almox = q->Field(0).AsFloat();
            // The field is looked up as optional because the open label query may not have that
            // column. An absent field and a NULL one both keep the address's store.
            const std::optional<platform::db::TField> registro =
                Q_DadosEtiqueta->Active() ? Q_DadosEtiqueta->FindField(u"ID_REGISTRO_ABATE"_s) : std::nullopt;
            if (registro && !registro->IsNull()) {
                // Cattle slaughtered for a third party go to the owner's own store.
                auto d = consulta(uR"sql(SELECT a.codigo_almoxarifado
  FROM kovra_pec.registro_abate r
  JOIN kovra_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
  JOIN kovra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN kovra_mat.almoxarifado a ON a.id_entidade_relacionada = o.id_entidade_proprietario
 WHERE r.id_registro_abate = :id_registro_abate AND o.tipo_abate = 'T')sql"_s);
                d->ParamByName(u"id_registro_abate"_s).SetAsFloat(registro->AsFloat());
                d->Open();
                // When the purchase is of type T and its owner has a store, that store replaces
                // the first. Otherwise the address's own store stands. The address itself does not
                // change.
                if (!d->IsEmpty())
                    codigo_almox = d->Field(0).AsFloat();
            }
        }
    }
    // n
    if (!erro && !Lista().ValidaEnderecamentoBloqueado(id_endereco_almox))
        erro = true;
    // o
    if (!erro && peso_liquido <= 0) {
        // A net of exactly zero is refused as well as a negative one, before the label and the
        // weight limits are looked at.
        MostraMensagemPadrao(tr("Peso Zerado(0)!\rPeso Inválido!!"), 24, true);
        para(false);
    }
    // p
    if (!erro) {
        // LerEtiqueta can set erro itself, so the product is compared with the label only after a
        // reading that went through.
        LerEtiqueta();
        if (!erro)
            ValidaProdutoEtiqueta();
    }
    // q
    sequencial_produto = SequencialProduto(edtProduto->text().trimmed());
    // r
    if (!erro) {
        double minimo = 0;
        double maximo = 0;
        // A maximum of 0 means no upper limit. With limits 40 and 0, a piece of 120 passes and one
        // of 39.999 is refused; with 40 and 90, both ends are accepted.
        if (LimitesPeso(sequencial_produto, minimo, maximo) &&
            (peso_liquido < minimo || (maximo > 0 && peso_liquido > maximo))) {
            MostraMensagemPadrao(tr("Peso Inválido!!\rO peso deve estar entre %1 Kg e %2 Kg.")
                                     .arg(FormatFloat(u",0.000"_s, minimo), FormatFloat(u",0.000"_s, maximo)),
                                 24, true);
            // Sets erro without stopping the weighing, unlike most refusals above, as the fault
            // lies with this piece and not with the setup.
            erro = true;
        }
    }
    // s
    if (!erro && !ValidaEnderecoPallet(id_pallet, sequencial_produto, id_endereco_almox))
        erro = true;
    return !erro;
}

// Gives the weight range for the product in the current order. False means that no range applies,
// and both outputs are then 0.
bool TF_PesagemGancheiraDetalhe::LimitesPeso(double sequencial, double& minimo, double& maximo) const {
    minimo = 0;
    maximo = 0;
    auto q =
        consulta(uR"sql(SELECT I.Limite_Minimo_Peso AS pcp_peso_min, I.Limite_Maximo_Peso AS pcp_peso_max,
       P.limite_peso_minimo AS prd_peso_min, P.limite_peso_maximo AS prd_peso_max,
       L.valida_peso, (SELECT MAX(C.versao_controle_estoque) FROM KOVRA.CONFIG_KOVRA C) AS versao_controle_estoque
  FROM KOVRA_VEN.Produto P
  LEFT JOIN kovra_pcp.item_tabela_pcp I ON I.sequencial_produto = P.sequencial_produto
        AND I.id_tabela_pcp = :id_tabela_pcp
  LEFT JOIN KOVRA_PCP.Parametro_Lote L ON L.id_parametro_lote = I.id_parametro_lote
 WHERE P.sequencial_produto = :sequencial_produto)sql"_s);
    q->ParamByName(u"id_tabela_pcp"_s).SetAsInteger(m_lista.IdTabelaPcp());
    q->ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial);
    q->Open();
    // The check applies only under stock control version 2 and with valida_peso set in the lot
    // parameters. A product without an item in the order reaches no lot parameters, so it has no
    // weight check.
    if (q->IsEmpty() || q->FieldByName(u"versao_controle_estoque"_s).AsInteger() != 2 ||
        q->FieldByName(u"valida_peso"_s).AsInteger() != 1)
        return false;
    // The order's limit wins over the product's, and each bound is chosen by itself. With 55 in
    // the order and 60 in the product the result is 55; with 0 in the order it is 60; with neither
    // it is 0.
    const auto limite = [&q](const QString& pcp, const QString& prd) {
        const double a = q->FieldByName(pcp).AsFloat();
        if (a > 0)
            return a;
        const double b = q->FieldByName(prd).AsFloat();
        return b > 0 ? b : 0.0;
    };
    minimo = limite(u"pcp_peso_min"_s, u"prd_peso_min"_s);
    maximo = limite(u"pcp_peso_max"_s, u"prd_peso_max"_s);
    return true;
}

// When the screen does not issue its own labels, the piece keeps the barcode that was read.
// Otherwise a new box number is built from the factory code and the numbering parameters.
QString TF_PesagemGancheiraDetalhe::NumeroEtiqueta() {
    if (!ProcessoEtiqueta)
        return CodBarra;
    codigo_fabrica = Lista().CampoLinha(u"CODIGO_FABRICA"_s).toString().trimmed();
    return pesagem::NumeroCaixa(Q_ParametroNumeroEtiqueta, codigo_fabrica);
}

// Returns true once the weighing is committed, even if a label then fails. On a refusal or an
// error it rolls back, sets erro and returns false, so FinalizaConfirmacao neither raises the hook
// reference nor plays the OK sound.
bool TF_PesagemGancheiraDetalhe::GravaPesagem() {
    // c: the order item of the product.
    id_parametro_lote = 0;
    // Cleared first so that a product outside the order does not inherit the item of the previous
    // piece; the zeros are stored as NULL.
    id_item_tabela_pcp = 0;
    {
        auto q = consulta(uR"sql(SELECT i.id_parametro_lote, i.id_item_tabela_pcp
  FROM kovra_pcp.item_tabela_pcp i
 WHERE i.id_tabela_pcp = :id_tabela_pcp AND i.sequencial_produto = :seq_produto)sql"_s);
        q->ParamByName(u"id_tabela_pcp"_s).SetAsInteger(m_lista.IdTabelaPcp());
        q->ParamByName(u"seq_produto"_s).SetAsFloat(sequencial_produto);
        q->Open();
        if (!q->IsEmpty()) {
            id_parametro_lote = q->Field(0).AsFloat();
            id_item_tabela_pcp = q->Field(1).AsFloat();
        }
    }

    TDatabase& db = TDatabase::byName(kDataBase);
    // A copy, because the member is cleared after the commit while the printing that follows still
    // has to know that this piece opened the hook.
    const bool inseriPallet = IniciandoNovoPallet;
    try {
        // A transaction already open on this connection is joined instead of started again, and
        // the commit below then closes it.
        if (!db.InTransaction())
            db.StartTransaction();

        // Another station may have taken the address's last place since the check: the check
        // again, with the address held until the commit.
        const QString recusa = pesagem::MotivoEnderecoPalletSobTrava(
            pesagem::OcupacaoEndereco::Gancheira, id_pallet, sequencial_produto, id_endereco_almox);
        if (!recusa.isEmpty()) {
            // The rollback comes before the message, so the address is not held for other stations
            // while the operator reads.
            db.Rollback();
            MostraMensagemPadrao(recusa, 15, true);
            erro = true;
            tmMensagem->start();
            return false;
        }

        // All rows are written between the check under lock and the commit. An exception from
        // either call goes to the handler below, which undoes them together.
        GravaDados(inseriPallet);
        db.Commit();
        qCInfo(lcScreens).noquote() << "weighing" << objectName() << "product" << sequencial_produto << "net"
                                    << peso_liquido << "label" << numero_etiqueta;
    } catch (const std::exception& e) {
        // Nothing of the piece is kept, the hook's pallet row included: the next piece writes it.
        erro = true;
        // The rollback has its own handler because it can throw too, for instance on a lost
        // connection. That second error must not hide the first, nor leave this function.
        try {
            if (db.InTransaction())
                db.Rollback();
        } catch (const std::exception&) {
            // The connection's own error is the one worth telling.
        }
        tmMensagem->start();
        MostraMensagemPadrao(TraduzMensagemErro(platform::ui::exceptionMessage(e)), 12, true);
        return false;
    }

    tmMensagem->start();
    // Cleared only after the commit, so a failed first piece leaves the hook still to be created.
    IniciandoNovoPallet = false;
    // The label's own text holds the count. Text that is not a number reads as 0, so the next
    // piece shows 1.
    lblContador->setText(QString::number(lblContador->text().toLongLong() + 1));

    // A label that fails is told; the weighing stays.
    try {
        // Runs outside the transaction, so a slow or failing printer holds no rows and cannot undo
        // the weighing.
        ImprimeEtiquetasPesagem(inseriPallet);
    } catch (const std::exception& e) {
        MostraMensagemPadrao(TraduzMensagemErro(platform::ui::exceptionMessage(e)), 12, true);
    }
    return true;
}

// Writes one piece inside the transaction that GravaPesagem opened, and neither commits nor
// handles errors itself. It draws both keys, writes the hook's row if this piece opens it, then
// the quartering record and the entry lot, and at the end links the two.
void TF_PesagemGancheiraDetalhe::GravaDados(bool inseriPallet) {
    // The shelf life counts from the slaughter, or from the opening of the screen.
    const QDateTime abate = nulo(data_abate) ? QDateTime() : data_abate.toDateTime();
    const QDate base =
        abate.isValid() ? abate.date() : platform::text::DayNumberToDateTime(data_abertura).date();
    // With a shelf life of 30 days the date is the base day plus 30. Zero or a negative number
    // gives the base day itself, never an earlier date.
    const QDate validade = base.addDays(dias_validade < 1 ? 0 : dias_validade);
    const double idioma = IdiomaLayout(id_layout);
    double camara = 0;
    // Moves the address query to the chosen address to read its chamber. If it is not found,
    // camara stays 0 and is stored as NULL.
    if (Q_Enderecamento->Active() &&
        Q_Enderecamento->Locate(u"ID_ENDERECO_ALMOXARIFADO"_s, id_endereco_almox))
        camara = Q_Enderecamento->FieldByName(u"ID_CAMARA"_s).AsFloat();
    const QString sif = Q_ParametroNumeroEtiqueta->Active() && !Q_ParametroNumeroEtiqueta->IsEmpty()
                            ? Q_ParametroNumeroEtiqueta->FieldByName(u"SIF"_s).AsString()
                            : QString();
    // Types 1 to 3 are stored as they are, and 9 is stored as 2, so it counts as a P.A. piece when
    // ValidaQuartoTraseiro searches the records. Another value gives 0, for which no piece type is
    // bound.
    const int peca = (tipo_peca >= 1 && tipo_peca <= 3) ? tipo_peca : (tipo_peca == 9 ? 2 : 0);

    const auto& dialeto = TDatabase::byName(kDataBase).dialect();

    // Both keys are drawn before the inserts because the records refer to each other: the last
    // statement needs the two, and printing uses the lot's key later.
    id_quarteio = ProximoSequencial(u"Kovra_Pcp.SQ_quarteio"_s);
    id_lote_entrada = ProximoSequencial(u"kovra_pcp.sq_lote_entrada"_s);
    // One server time serves both records, so the weighing and its lot cannot fall on different
    // days around midnight or follow the station's clock.
    const QDateTime agora = DataServidor();

    // Only the first piece of a hook writes this row. It goes first because both records below
    // carry its id_pallet.
    if (inseriPallet)
        pesagem::InserePalletGancheira({id_pallet, id_endereco_almox, camara, codigo_almox, u"C"_s,
                                        desmontar_automatico, nome_Terminal});
    {
        TQuery q(kDataBase);
        // The recording user is not a parameter: the dialect's expression for the current user is
        // put into the text, so the server fills it in. The lot key is not written yet, as the lot
        // does not exist at this point.
        q.SQL = QStringLiteral(
                    R"sql(INSERT /*PRG#7794*/ INTO Kovra_Pcp.Quarteio (id_quarteio, codigo_almoxarifado,
   id_endereco_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara,
   usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca, id_lote_entrada_saida, id_registro_abate,
   banda, origem, historico_estoque, ID_PALLET, nome_terminal, id_tabela_pcp)
VALUES (:id_quarteio, :codigo_almoxarifado, :id_endereco_almoxarifado, :sequencial_produto,
    :id_carcaca_pesagem, :data, :peso, :tara, TRIM(%1), :id_linha_producao, 'Q', :tipo_peca, NULL,
    :id_registro_abate, :banda, 'G', :historico_estoque, :id_pallet, :nome_terminal, :id_tabela_pcp))sql")
                    .arg(dialeto.currentUser())
                    .split(u'\n');
        q.ParamByName(u"id_quarteio"_s).SetAsFloat(id_quarteio);
        q.ParamByName(u"codigo_almoxarifado"_s).SetAsFloat(codigo_almox);
        q.ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(id_endereco_almox);
        q.ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial_produto);
        // Optional references go through bindChave, here and in the lot below, so that a piece
        // without a carcass or an order is stored with NULL and not with key 0.
        bindChave(q, u"id_carcaca_pesagem"_s, id_carcaca_pesagem);
        q.ParamByName(u"data"_s).SetAsDateTime(agora);
        q.ParamByName(u"peso"_s).SetAsFloat(peso_liquido);
        q.ParamByName(u"tara"_s).SetAsFloat(valor_tara);
        q.ParamByName(u"id_linha_producao"_s).SetAsFloat(id_linha_producao);
        // Bound only for a known type, so 0 is not sent as if it were one.
        if (peca != 0)
            q.ParamByName(u"tipo_peca"_s).SetAsInteger(peca);
        bindChave(q, u"id_registro_abate"_s, id_registro_abate);
        bindChave(q, u"banda"_s, banda);
        if (!historico_estoque.isEmpty())
            q.ParamByName(u"historico_estoque"_s).SetAsString(historico_estoque);
        q.ParamByName(u"id_pallet"_s).SetAsFloat(id_pallet);
        q.ParamByName(u"nome_terminal"_s).SetAsString(nome_Terminal);
        bindChave(q, u"id_tabela_pcp"_s, m_lista.IdTabelaPcp());
        q.ExecSQL();
    }
    {
        TQuery q(kDataBase);
        // One piece makes one lot, with quantity 1 and the production and quartering marks set to
        // 1. The lot carries the same product, net weight, store, address and pallet as the
        // quartering record.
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
    :id_idioma, :data_abate, :codigo_sif, :codigo_almoxarifado, :id_endereco_almoxarifado, :id_camara,
    1, NULL, :data_abate, NULL, :id_tabela_pcp, 0, 1, NULL, NULL, :id_pallet, :nome_terminal,
    :id_linha_producao, :id_parametro_lote, :id_item_tabela_pcp))sql")
                    .split(u'\n');
        q.ParamByName(u"id_lote_entrada"_s).SetAsFloat(id_lote_entrada);
        q.ParamByName(u"numero_caixa"_s).SetAsString(numero_etiqueta);
        // Production is kept as a day, at midnight, while the quartering record holds the full
        // time of the same reading of the clock.
        q.ParamByName(u"data_producao"_s).SetAsDateTime(agora.date().startOfDay());
        q.ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial_produto);
        q.ParamByName(u"peso"_s).SetAsFloat(peso_liquido);
        q.ParamByName(u"tipo_movimento"_s).SetAsFloat(tipo_movimento_entrada);
        if (!especie_movimento.isEmpty())
            q.ParamByName(u"especie_movimento"_s).SetAsString(especie_movimento);
        q.ParamByName(u"data_validade"_s).SetAsDateTime(validade.startOfDay());
        q.ParamByName(u"tara_total"_s).SetAsFloat(tara_produto);
        q.ParamByName(u"tara_embalagem"_s).SetAsFloat(tara_embalagem);
        q.ParamByName(u"tara_caixa"_s).SetAsFloat(tara_caixa);
        bindChave(q, u"id_idioma"_s, idioma);
        // Bound only when the slaughter date is known. The opening day that may stand in for it as
        // the base of the shelf life is not stored as a slaughter date.
        if (abate.isValid())
            q.ParamByName(u"data_abate"_s).SetAsDateTime(abate);
        if (!sif.isEmpty())
            q.ParamByName(u"codigo_sif"_s).SetAsString(sif);
        q.ParamByName(u"codigo_almoxarifado"_s).SetAsFloat(codigo_almox);
        q.ParamByName(u"id_endereco_almoxarifado"_s).SetAsFloat(id_endereco_almox);
        bindChave(q, u"id_camara"_s, camara);
        bindChave(q, u"id_tabela_pcp"_s, m_lista.IdTabelaPcp());
        q.ParamByName(u"id_pallet"_s).SetAsFloat(id_pallet);
        q.ParamByName(u"nome_terminal"_s).SetAsString(nome_Terminal);
        q.ParamByName(u"id_linha_producao"_s).SetAsFloat(id_linha_producao);
        bindChave(q, u"id_parametro_lote"_s, id_parametro_lote);
        bindChave(q, u"id_item_tabela_pcp"_s, id_item_tabela_pcp);
        q.ExecSQL();
    }
    {
        TQuery q(kDataBase);
        // Ties the weighing to its lot now that both exist. The last-weighing, reversal and
        // last-label queries of this screen join on this column, so without it the piece would be
        // recorded but not found by them.
        q.SQL = {u"UPDATE /*PRG#7794*/ kovra_pcp.quarteio SET id_lote_entrada = :id_lote_entrada,"_s,
                 u"       id_lote_anterior = NULL WHERE id_quarteio = :id_quarteio"_s};
        q.ParamByName(u"id_lote_entrada"_s).SetAsFloat(id_lote_entrada);
        q.ParamByName(u"id_quarteio"_s).SetAsFloat(id_quarteio);
        q.ExecSQL();
    }
}

// etiquetaGancheira is true only for the piece that opened the hook, so the hook label comes out
// once and later pieces do not repeat it. It also needs its parameter set to 1.
void TF_PesagemGancheiraDetalhe::ImprimeEtiquetasPesagem(bool etiquetaGancheira) {
    if (etiquetaGancheira && Lista().Parametro(u"IMPRIMIR_ETQ_GANCHEIRA_PALLET"_s).toDouble() == 1)
        ImprimeEtiquetaPallet(id_pallet);
    // Labels for the whole process print for each product; labels by product print only if this
    // one is flagged. When neither applies, the operator gets a message as the only sign that the
    // piece was stored.
    if (ProcessoEtiqueta || (ProcessoEtiquetaProduto && produtoImprimeEtiqueta)) {
        Imprime_Etiquetas(id_lote_entrada, IdiomaLayout(id_layout), 0, 0);
    } else {
        QString numero = numero_etiqueta;
        if (CodBarra.startsWith(u'R') && CodBarra != numero)
            numero = CodBarra;
        // Side 1 is shown as A and any other value as B. A type 1 piece of 50.5 kg on side 1 gives
        // "Banda: A - Traseiro" and a weight of 50.50.
        Mensagem(tr("Etiqueta : %1. Banda: %2%3. Peso Liquido: %4, Gravada com Sucesso")
                     .arg(numero, banda == 1 ? u"A"_s : u"B"_s, descricaoPeca(tipo_peca),
                          FormatFloat(u"0.00"_s, peso_liquido)));
    }
}

void TF_PesagemGancheiraDetalhe::FinalizaConfirmacao() {
    // After a reversal, or if the button was disabled during the checks, this block is skipped:
    // the hook reference and the boxes stay, and only the reading and the grid are refreshed
    // below.
    if (btnConfirma->isEnabled() && !Estorno) {
        // The confirmation is disarmed whether or not the piece was recorded, so the same weight
        // has to be armed again by a new scale reading.
        LedConfirma->SetActive(false);
        btnConfirma->setEnabled(false);
        if (!erro) {
            HabilitaEntradaPesagem(false);
            // Raises the hook reference by this piece, which makes the next net weight start from
            // zero. A refused piece must not do this, or its weight would be missing from the next
            // attempt.
            PecaConfirmada();
        }
        Nova_Pesagem = false;
        // A refused or failed weighing has had its error sound; OK only for a recorded piece.
        if (!erro)
            SomOK();
        edtManualID->clear();
        // The cursor returns to the label box when the barcode was missing, or when the box can be
        // typed in and the reader type is L. Otherwise it goes to the product.
        if (erro_codigo_barras || (edtManualID->isVisible() && edtManualID->isEnabled() &&
                                   !edtManualID->isReadOnly() && parametroPeriferico.TipoLeitor == u"L"_s))
            edtManualID->setFocus();
        else
            edtProduto->setFocus();
    }
    // Comes after the recording and printing, which still use the data of the label that was read.
    LimpaLeituraEtiqueta(false);
    AtualizaGrid();
}

// ---------------------------------------------------------------------------------------------
// Address, hindquarter, layout language.

bool TF_PesagemGancheiraDetalhe::ValidaEnderecoPallet(double p_id_pallet, double p_produto,
                                                      double p_id_endereco) {
    // An empty reason means that the address is accepted; otherwise the reason itself is the
    // message shown to the operator.
    const QString motivo = MotivoEnderecoPallet(p_id_pallet, p_produto, p_id_endereco);
    if (motivo.isEmpty())
        return true;
    MostraMensagemPadrao(motivo, 15, true);
    return false;
}

QString TF_PesagemGancheiraDetalhe::MotivoEnderecoPallet(double p_id_pallet, double p_produto,
                                                         double p_id_endereco) {
    // Asks the same question as GravaPesagem does later, but without holding the address. A yes
    // here is therefore provisional, and the check under lock has the last word.
    return pesagem::MotivoEnderecoPallet(pesagem::OcupacaoEndereco::Gancheira, p_id_pallet, p_produto,
                                         p_id_endereco);
}

bool TF_PesagemGancheiraDetalhe::ValidaQuartoTraseiro(int p_tipo_peca, int p_banda, double p_produto,
                                                      double p_id_registro_abate) {
    // The rule is tested from both directions, as either cut may be weighed first. This branch
    // handles a P.A. piece, type 2 or 9, and refuses it if a hindquarter product was recorded for
    // the same carcass and side.
    if (p_tipo_peca == 2 || p_tipo_peca == 9) {
        // Reversed records count: the hindquarter was cut from this side all the same.
        auto q = consulta(uR"sql(SELECT q.id_quarteio FROM kovra_pcp.quarteio q
  JOIN kovra_ven.produto p ON p.sequencial_produto = q.sequencial_produto
 WHERE q.id_registro_abate = :id_registro_abate AND q.banda = :banda AND p.quarto_traseiro = 1)sql"_s);
        q->ParamByName(u"id_registro_abate"_s).SetAsFloat(p_id_registro_abate);
        q->ParamByName(u"banda"_s).SetAsInteger(p_banda);
        q->Open();
        if (!q->IsEmpty()) {
            MostraMensagemPadrao(
                tr("Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro "
                   "dessa carcaça."),
                15, true);
            return false;
        }
        return true;
    }
    auto p = consulta(uR"sql(SELECT p.quarto_traseiro FROM kovra_ven.produto p
 WHERE p.sequencial_produto = :sequencial_produto)sql"_s);
    p->ParamByName(u"sequencial_produto"_s).SetAsFloat(p_produto);
    p->Open();
    // Only products flagged as hindquarter can clash with a P.A. piece. Others, and a product that
    // is not found, pass without a look at the records.
    if (p->IsEmpty() || p->Field(0).AsInteger() != 1)
        return true;
    // The opposite direction: a hindquarter is refused once a P.A. piece of the same carcass and
    // side has been recorded. There is no filter on the reversal date here either, so a reversed
    // P.A. weighing still blocks it.
    auto q = consulta(uR"sql(SELECT q.id_quarteio FROM kovra_pcp.quarteio q
 WHERE q.id_registro_abate = :id_registro_abate AND q.banda = :banda AND q.tipo_peca IN (2, 9))sql"_s);
    q->ParamByName(u"id_registro_abate"_s).SetAsFloat(p_id_registro_abate);
    q->ParamByName(u"banda"_s).SetAsInteger(p_banda);
    q->Open();
    if (!q->IsEmpty()) {
        MostraMensagemPadrao(tr("Operação não permitida! Não é possivel produzir quarto traseiro dessa "
                                "carcaça pois a etiqueta "
                                "de P.A já foi baixada"),
                             15, true);
        return false;
    }
    return true;
}

double TF_PesagemGancheiraDetalhe::IdiomaLayout(double p_id_layout) {
    return pesagem::IdiomaLayout(p_id_layout);
}
