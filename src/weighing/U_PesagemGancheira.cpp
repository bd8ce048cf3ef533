/*
 * Shows what was weighed on one production line on one day, summed per product and order, and
 * opens the weighing, pallet assembly and label package screens. The current row of Q_Linha is the
 * shared state: company, line and process type are read from it by the search, the parameters and
 * the actions. FormShow loads the lines, preselects one, sets the day and searches; only then are
 * the parameters read, and after them the graphics packages, which depend on the layouts. An
 * action checks the day first, and weighing also needs an open production order. The weighing
 * screens receive this form and can ask it for line, parameter and scale values.
 */
#include "weighing/U_PesagemGancheira.h"

#include "weighing/U_PesagemGancheiraDetalhe.h"
#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"
#include "weighing/U_PesagemGancheiraMontagemPallet.h"

#include "forms/U_MensagemPadrao.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QScopeGuard>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using platform::EAbort;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::guarded;

// The constructor does not set this pointer. The destructor resets it, so code using it after the
// form has closed finds null instead of a dead object.
TF_PesagemGancheira* F_PesagemGancheira = nullptr;

// The day mask with nothing typed: blanks in place of the digits, with the two slashes of the
// input mask set in the constructor.
const QString TF_PesagemGancheira::MarcadorSemData = QStringLiteral("  /  /    ");

namespace {

const QString kDataBase = QStringLiteral("Data_Base");

// A static inside a function is created at its first use, so a screen can be registered during
// program start whatever the initialisation order of the source files.
QHash<QString, TF_PesagemGancheira::FabricaTela>& fabricas() {
    static QHash<QString, TF_PesagemGancheira::FabricaTela> f;
    return f;
}

// Asked again at each use rather than stored, because the connection may be lent after this form's
// constants exist.
const platform::db::Dialect& dialeto() {
    return TDatabase::byName(kDataBase).dialect();
}

// A company without a layout, or without a parameters row at all, gives layout 0, which no
// graphics package belongs to, instead of a value the clause table refuses.
QVariant layoutDosParametros(TQuery& parametros, const QString& campo) {
    if (!parametros.Active() || parametros.IsEmpty())
        return 0.0;
    const QVariant v = parametros.FieldByName(campo).Value();
    return v.isNull() || !v.isValid() ? QVariant(0.0) : QVariant(v.toDouble());
}

// One branch of the list: the sums per product and order of the records of one line and
// company. The day is a bound range on the column, so its index serves the search.
QStringList ramoQuarteio(const QString& juncaoPallet, const QString& condicaoDia) {
    // Both branches of the list share this text and differ only in the pallet join and the day
    // condition, so their columns stay alike, as UNION ALL requires. Weights come from the
    // weighing and pieces from its stock entry: a record without an entry adds its weight and 0
    // pieces. A net weight of 100 with tare 2.5 adds 102.5 to the gross sum. The last column
    // merely repeats the bound day.
    return {
        QStringLiteral("SELECT p.codigo_produto, p.descricao, le.id_tabela_pcp,"),
        QStringLiteral("       SUM(COALESCE(q.peso, 0) + COALESCE(q.tara, 0)) AS peso_bruto,"),
        QStringLiteral("       SUM(COALESCE(le.quantidade, 0)) AS qtd_pecas,"),
        QStringLiteral("       SUM(COALESCE(q.peso, 0)) AS peso_liquido,"),
        QStringLiteral("       :data_movimentacao AS data_movimentacao"),
        QStringLiteral("  FROM kovra_pcp.quarteio q"),
        QStringLiteral("  JOIN kovra_ven.produto p ON p.sequencial_produto = q.sequencial_produto"),
        QStringLiteral("  JOIN kovra_mat.almoxarifado a ON a.codigo_almoxarifado = q.codigo_almoxarifado"),
        juncaoPallet,
        QStringLiteral("  LEFT JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"),
        QStringLiteral(" WHERE q.data_estorno IS NULL"),
        QStringLiteral("   AND a.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND q.id_linha_producao = :linha_producao"),
        QStringLiteral("   AND q.origem IN ('G', 'C')"),
        condicaoDia,
        QStringLiteral(" GROUP BY p.codigo_produto, p.descricao, le.id_tabela_pcp"),
    };
}

} // namespace

// Registering under an existing class name replaces that factory. An empty one removes it, after
// which abreTela falls back to its built-in screen, if it has one for the class.
void TF_PesagemGancheira::RegistraTela(const QString& classe, FabricaTela fabrica) {
    if (fabrica)
        fabricas().insert(classe, std::move(fabrica));
    else
        fabricas().remove(classe);
}

// Creates the queries before the controls, because the line box and the grid take them as their
// sources, and connects the signals once all senders exist. Statements that need the user or the
// permission routine are left to FormShow and TipoPermissaoEstorno.
TF_PesagemGancheira::TF_PesagemGancheira(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_PesagemGancheira"));
    setWindowTitle(tr("Pesagem Gancheira"));
    b_detalhe->hide();
    b_imprime->hide();
    SetKeyPreview(false);

    btnPesagem = AddToolButton(QStringLiteral("btnPesagem"), tr("&Pesagem"), tr("Abre a tela de pesagem"));
    btnMontarGancheira = AddToolButton(QStringLiteral("btnMontarGancheira"), tr("&Montar Gancheira"),
                                       tr("Montagem de  Pallet Gancheira"));
    btnCarregarGRF = AddToolButton(QStringLiteral("btnCarregarGRF"), tr("&Carregar GRF"), tr("Carregar GRF"));
    btnMontarGancheira->setMinimumWidth(110);
    btnCarregarGRF->setMinimumWidth(90);
    Localizar1 = PopupMenu3->addAction(tr("&Localizar"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Pesagem1 = PopupMenu3->addAction(tr("&Pesagem"));
    Pesagem1->setObjectName(QStringLiteral("Pesagem1"));

    // The queries are children of the form and are released with it, so none is deleted by hand.
    Q_Linha = new TQuery(kDataBase, this);
    Q_Linha->setObjectName(QStringLiteral("Q_Linha"));
    Q_LinhaPadrao = new TQuery(kDataBase, this);
    Q_LinhaPadrao->setObjectName(QStringLiteral("Q_LinhaPadrao"));
    Q_Quarteio = new TQuery(kDataBase, this);
    Q_Quarteio->setObjectName(QStringLiteral("Q_Quarteio"));
    Q_Parametros = new TQuery(kDataBase, this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametro_Balanca = new TQuery(kDataBase, this);
    Q_Parametro_Balanca->setObjectName(QStringLiteral("Q_Parametro_Balanca"));
    Q_DireitosUsuarioEstorno = new TQuery(kDataBase, this);
    Q_DireitosUsuarioEstorno->setObjectName(QStringLiteral("Q_DireitosUsuarioEstorno"));
    Q_GRF = new TQuery(kDataBase, this);
    Q_GRF->setObjectName(QStringLiteral("Q_GRF"));

    // The statements name host routines through the connection's dialect, which is only
    // known once the host has lent its connection: they are written when first opened.

    Q_Quarteio->SQL << QStringLiteral("SELECT * FROM (");
    // Allocated pallets count on their allocation day.
    Q_Quarteio->SQL << ramoQuarteio(
        QStringLiteral("  JOIN kovra_pcp.pallet pa ON pa.id_pallet = q.id_pallet"),
        QStringLiteral("   AND pa.data_alocacao IS NOT NULL AND pa.data_alocacao >= :dia_inicio "
                       "AND pa.data_alocacao < :dia_fim"));
    // No record can be in both branches, since one needs an allocation date and the other needs
    // none, so nothing is counted twice. A product and order with records of both kinds shows as
    // two rows; a plain UNION would drop one of them if they happened to be equal.
    Q_Quarteio->SQL << QStringLiteral("UNION ALL");
    // Records without a pallet, or on one not allocated yet, count on their own day.
    Q_Quarteio->SQL << ramoQuarteio(
        QStringLiteral("  LEFT JOIN kovra_pcp.pallet pa ON pa.id_pallet = q.id_pallet"),
        QStringLiteral("   AND pa.data_alocacao IS NULL AND q.data_movimentacao >= :dia_inicio "
                       "AND q.data_movimentacao < :dia_fim"));
    // Wrapping the union as `lista` puts the markers and the ordering on finished columns. A
    // condition placed there can name a sum such as qtd_pecas, which a WHERE inside a branch could
    // not. Rows without an order come last.
    Q_Quarteio->SQL << QStringLiteral(") lista") << WhereMarker << OrderByMarker
                    << QStringLiteral("ORDER BY id_tabela_pcp NULLS LAST, descricao");

    // The joins are LEFT joins so that a company without a movement type or a layout still gets
    // its parameters row. Where a limit is empty the statement supplies it: 50 for the minimum
    // weight, 5 for the reversal time and 0 for the maximum pieces.
    Q_Parametros->SQL = {
        QStringLiteral("SELECT t.tipo_mov_quarteio_entrada,"),
        QStringLiteral(
            "       CASE WHEN te.especie_relacionada IS NULL THEN 'PRD' ELSE te.especie_relacionada END "
            "AS especie_mov_entrada,"),
        QStringLiteral("       t.tipo_mov_quarteio_saida, t.tara_carretilha, t.tara_gancheira,"),
        QStringLiteral("       COALESCE(t.limite_peso_minimo_quarteio, 50) AS limite_peso_minimo_quarteio,"),
        QStringLiteral("       t.utiliza_bloq_mot_desclas_quart, t.imprime_etiq_estoque_quartos,"),
        QStringLiteral("       t.layout_quarteio, lq.ativo AS ativo_quarteio,"),
        QStringLiteral("       t.layout_gancheira, lg.ativo AS ativo_gancheira,"),
        QStringLiteral("       t.desmontar_gancheira_automatic, t.imprimir_etq_gancheira_pallet,"),
        QStringLiteral("       t.validar_padrao_etq_rastreab, t.padrao_etq_rastreabilidade,"),
        QStringLiteral("       t.bloqueia_quarteio_pesagem_conf,"),
        QStringLiteral(
            "       COALESCE(t.limite_tempo_estorno_etiqueta, 5) AS limite_tempo_estorno_etiqueta,"),
        QStringLiteral("       t.endereco_almox_quarteio, COALESCE(t.pecas_maxima_gancheira, 0) AS "
                       "pecas_maxima_gancheira,"),
        QStringLiteral("       t.ordem_producao_quarteio, t.layout_pallet_homogeneo,"),
        QStringLiteral("       t.UTILIZA_BLOQ_QUARTEIO_DT_ABATE, t.DIAS_BLOQUEIO_QUARTEIO_ABATE"),
        QStringLiteral("  FROM kovra_pcp.parametros t"),
        QStringLiteral("  LEFT JOIN kovra_mat.tipo_movimentacao te ON te.codigo_tipo_movimentacao = "
                       "t.tipo_mov_quarteio_entrada"),
        QStringLiteral("  LEFT JOIN kovra_ven.layout_exp lq ON lq.id_layout_exp = t.layout_quarteio"),
        QStringLiteral("  LEFT JOIN kovra_ven.layout_exp lg ON lg.id_layout_exp = t.layout_gancheira"),
        QStringLiteral(" WHERE t.codigo_empresa = :codigo_empresa"),
    };

    // COALESCE(PBI.PADRAO, 1) also lets through a station that has no scale item, which the LEFT
    // JOIN returns with NULLs. Such a row carries item id 0 and routine 'F'. Without the COALESCE
    // the station would look as if it had no parameters at all.
    Q_Parametro_Balanca->SQL = {
        QStringLiteral("SELECT P.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') AS ROTINA,"),
        QStringLiteral("       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) AS ID_PARAMETRO_BALANCA_ITEM"),
        QStringLiteral("  FROM KOVRA_PCP.PARAMETRO_BALANCA P"),
        QStringLiteral("  LEFT JOIN KOVRA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = "
                       "P.ID_PARAMETRO_BALANCA"),
        QStringLiteral("  LEFT JOIN KOVRA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA"),
        QStringLiteral(" WHERE COALESCE(PBI.PADRAO, 1) = 1"),
        QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        QStringLiteral("   AND P.ESTACAO = :ESTACAO"),
    };

    // Takes its layouts from the rows stored under key 33, which Q_GRFBeforeOpen has to write
    // before each opening. Open it through abreQ_GRF.
    Q_GRF->SQL = {
        QStringLiteral("SELECT EXG.ID_PACOTE_GRF"),
        QStringLiteral("  FROM KOVRA_VEN.LAYOUT_EXP_GRF EXG"),
        QStringLiteral("  JOIN KOVRA_PCP.PACOTE_GRF PG ON PG.ID_PACOTE_GRF = EXG.ID_PACOTE_GRF"),
        QStringLiteral(" WHERE EXG.ID_LAYOUT_EXP IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 33)"),
    };

    // Controls.
    auto* v = new QVBoxLayout(ClientArea);
    v->setContentsMargins(6, 6, 6, 6);
    auto* topo = new QHBoxLayout;
    auto* lblLinha = new QLabel(tr("Linha"), ClientArea);
    cmbLinha = new TDBLookupComboBox(ClientArea);
    cmbLinha->setObjectName(QStringLiteral("cmbLinha"));
    // The rest of the form reads the chosen line from the current row of Q_Linha and not from the
    // box, so the box and this query must stay tied together.
    cmbLinha->SetListSource(Q_Linha);
    cmbLinha->SetKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    cmbLinha->SetListField(QStringLiteral("DESCRICAO"));
    cmbLinha->setMinimumWidth(260);
    lblLinha->setBuddy(cmbLinha);
    auto* lblData = new QLabel(tr("Data Movimento"), ClientArea);
    edtDataMovimento = new QLineEdit(ClientArea);
    edtDataMovimento->setObjectName(QStringLiteral("edtDataMovimento"));
    // The mask admits only digits but does not check the calendar; that is left to DataMovimento.
    edtDataMovimento->setInputMask(QStringLiteral("99/99/9999; "));
    edtDataMovimento->setMaximumWidth(110);
    lblData->setBuddy(edtDataMovimento);
    topo->addWidget(lblLinha);
    topo->addWidget(cmbLinha, 1);
    topo->addSpacing(12);
    topo->addWidget(lblData);
    topo->addWidget(edtDataMovimento);
    topo->addStretch(1);
    v->addLayout(topo);

    grdQuarteio = new TDBGrid(ClientArea);
    grdQuarteio->setObjectName(QStringLiteral("grdQuarteio"));
    grdQuarteio->SetDataSource(Q_Quarteio);
    // A row is a sum over many weighings with no single record behind it, so an edit could not be
    // written back.
    grdQuarteio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdQuarteio->SetEnterMovesToNextCell(true);
    const auto coluna = [](const QString& campo, const QString& titulo, const QString& formato = QString()) {
        platform::ui::TDBGridColumn c;
        c.FieldName = campo;
        c.Caption = titulo;
        c.DisplayFormat = formato;
        c.HeaderAlignment = Qt::AlignCenter;
        return c;
    };
    // The part after the semicolon is for negative weights, which appear in brackets: -2.5 as
    // (2.500).
    const QString peso = QStringLiteral(",0.000;(,0.000)");
    grdQuarteio->SetColumns({coluna(QStringLiteral("ID_TABELA_PCP"), tr("OP")),
                             coluna(QStringLiteral("CODIGO_PRODUTO"), tr("Produto")),
                             coluna(QStringLiteral("DESCRICAO"), tr("Descrição")),
                             coluna(QStringLiteral("QTD_PECAS"), tr("Qtde. Peças"), QStringLiteral("0.0")),
                             coluna(QStringLiteral("PESO_BRUTO"), tr("Peso Bruto"), peso),
                             coluna(QStringLiteral("PESO_LIQUIDO"), tr("Peso Líquido"), peso)});
    v->addWidget(grdQuarteio, 1);
    ConnectTitleClick(grdQuarteio);
    resize(820, 520);

    // The handlers are wrapped because a refusal leaves by throwing EAbort, and Qt does not
    // support exceptions passing out of a slot. A new handler needs the same wrapper.
    connect(btnPesagem, &QToolButton::clicked, this, guarded(this, &TF_PesagemGancheira::btnPesagemClick));
    connect(btnMontarGancheira, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheira::btnMontarGancheiraClick));
    connect(btnCarregarGRF, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheira::btnCarregarGRFClick));
    connect(Localizar1, &QAction::triggered, this, guarded(this, &TF_PesagemGancheira::Localizar1Click));
    connect(Pesagem1, &QAction::triggered, this, guarded(this, &TF_PesagemGancheira::Pesagem1Click));
    connect(cmbLinha, &TDBLookupComboBox::CloseUp, this,
            guarded(this, &TF_PesagemGancheira::cmbLinhaCloseUp));

    // Runs last, when the queries and controls exist. A virtual call made in a constructor reaches
    // this class's FormCreate and not an override in a class derived from it.
    platform::ui::runGuarded([this] { FormCreate(); });
}

TF_PesagemGancheira::~TF_PesagemGancheira() {
    // The end of another instance must not clear the pointer to the one still in use.
    if (F_PesagemGancheira == this)
        F_PesagemGancheira = nullptr;
}

// Lets the form work only under stock control 2; otherwise it marks itself refused, tells the user
// and closes.
void TF_PesagemGancheira::FormCreate() {
    TF_Consult_Form5::FormCreate();
    const QVariant versao = LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"));
    bool ok = false;
    const double v = versao.toDouble(&ok);
    // A setting that is empty or not a number is refused like any other value: "2" passes, "1" and
    // "2a" do not.
    if (!ok || v != 2) {
        m_closedOnCreate = true;
        platform::ui::showMessage(
            platform::ui::MessageKind::Error, windowTitle(),
            tr("Operação não permitida para Versão de Controle de Estoque diferente de 2!"));
        // Queued because the constructor is still running. The close happens once control is back
        // in the event loop, and m_closedOnCreate keeps FormShow from loading data if the form is
        // shown before that.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void TF_PesagemGancheira::showEvent(QShowEvent* event) {
    TF_Consult_Form5::showEvent(event);
    // The window system re-shows a window restored from minimised: the operator's line, day
    // and search stay as they were.
    if (event->spontaneous())
        return;
    // A refused form opens no query, even if its creator shows it.
    if (!m_closedOnCreate)
        platform::ui::runGuarded([this] { FormShow(); });
}

// Prepares the form each time the program shows it. The order matters: terminal name, line and day
// are all inputs of the search and must be set before it is clicked.
void TF_PesagemGancheira::FormShow() {
    // The search binds this name to find the station's scale, so it has to be known first.
    nomeTerminal = NomeTerminal();

    const auto& d = dialeto();
    Q_Linha->Close();
    // Offers only active lines of process type T or D that are assigned to the user, in companies
    // the user has permission for. The %1 places take SQL expressions of the dialect, not values,
    // which is why they are inserted into the text instead of bound.
    Q_Linha->SQL = {
        QStringLiteral("SELECT l.id_linha_producao, l.codigo_empresa, l.descricao, l.codigo_fabrica,"),
        QStringLiteral("       l.codigo_almoxarifado_producao, l.id_endereco_almoxarifado, l.tipo_processo,"),
        QStringLiteral("       l.desativar_controle_pc_produz, l.DIAS_LIMITE_DATA_ABATE"),
        QStringLiteral("  FROM kovra_pcp.linha_producao l"),
        QStringLiteral("  JOIN kovra_fis.empresa e ON e.codigo_empresa = l.codigo_empresa"),
        QStringLiteral(
            "  JOIN kovra_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao"),
        QStringLiteral(" WHERE l.ativa = 1"),
        QStringLiteral("   AND %1(l.codigo_empresa) = 1")
            .arg(d.routineName(QStringLiteral("KOVRA.PERMISSAO_EMPRESA"))),
        QStringLiteral("   AND l.tipo_processo IN ('T', 'D')"),
        QStringLiteral("   AND u.usuario = TRIM(%1)").arg(d.currentUser()),
        QStringLiteral(" ORDER BY l.descricao"),
    };
    Q_Linha->Open();

    // Finds a line of the current company to preselect, while the list in Q_Linha may span several
    // companies.
    Q_LinhaPadrao->Close();
    Q_LinhaPadrao->SQL = {
        QStringLiteral("SELECT l.id_linha_producao"),
        QStringLiteral("  FROM kovra_pcp.linha_producao l"),
        QStringLiteral(" WHERE %1(l.codigo_empresa) = 1")
            .arg(d.routineName(QStringLiteral("KOVRA.PERMISSAO_EMPRESA"))),
        QStringLiteral("   AND l.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND l.tipo_processo IN ('T', 'D')"),
    };
    Q_LinhaPadrao->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(EmpresaAtual().toDouble());
    Q_LinhaPadrao->Open();
    cmbLinha->SetKeyValue(Q_LinhaPadrao->FieldByName(QStringLiteral("id_linha_producao")).Value());

    // The day comes from the server, so a station with a wrong clock still opens on the right day.
    SetDataMovimento(DataServidor().date());

    B_Localiza->click();
    // Has to precede abreQ_GRF: with the parameters closed, both layouts would be taken as 0 and
    // no package would be found.
    reabreParametros();
    abreQ_GRF();
}

// Gives an empty value when the query is closed, has no row or does not know the column, instead
// of raising. Callers that convert it directly therefore get 0 or an empty text.
QVariant TF_PesagemGancheira::CampoLinha(const QString& campo) const {
    if (!Q_Linha->Active() || Q_Linha->IsEmpty() || Q_Linha->FieldIndex(campo) < 0)
        return {};
    return Q_Linha->FieldByName(campo).Value();
}

// Follows the rule of CampoLinha on the company's parameters. A caller that must tell "not set"
// from 0 has to test the value before converting it.
QVariant TF_PesagemGancheira::Parametro(const QString& campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty() || Q_Parametros->FieldIndex(campo) < 0)
        return {};
    return Q_Parametros->FieldByName(campo).Value();
}

// The same rule for the scale row of this station; a station without one gets an empty value for
// each field asked.
QVariant TF_PesagemGancheira::ParametroBalanca(const QString& campo) const {
    if (!Q_Parametro_Balanca->Active() || Q_Parametro_Balanca->IsEmpty() ||
        Q_Parametro_Balanca->FieldIndex(campo) < 0)
        return {};
    return Q_Parametro_Balanca->FieldByName(campo).Value();
}

// Finds the current user's reversal permission for the company of the chosen line. The answer is
// empty both when the user has no row there and when the row's type is blank, so a caller cannot
// tell the two apart.
QString TF_PesagemGancheira::TipoPermissaoEstorno() {
    // Rights are read when an action starts, never kept.
    Q_DireitosUsuarioEstorno->Close();
    Q_DireitosUsuarioEstorno->SQL = {
        QStringLiteral("SELECT /*PRG# 4901*/ p.codigo_empresa, p.tipo_permissao_estorno, p.forma_leitura, "
                       "p.usuario"),
        QStringLiteral("  FROM kovra_pcp.parametro_usuario_estorno p"),
        QStringLiteral(" WHERE p.usuario = %1").arg(dialeto().currentUser()),
        QStringLiteral("   AND p.codigo_empresa = :codigo_empresa"),
    };
    const QVariant empresa = CampoLinha(QStringLiteral("codigo_empresa"));
    // Without a company NULL is bound, which matches no row, and the answer is that of a user
    // without a permission entry.
    if (empresa.isNull() || !empresa.isValid())
        Q_DireitosUsuarioEstorno->ParamByName(QStringLiteral("codigo_empresa")).Clear();
    else
        Q_DireitosUsuarioEstorno->ParamByName(QStringLiteral("codigo_empresa"))
            .SetAsFloat(empresa.toDouble());
    Q_DireitosUsuarioEstorno->Open();
    if (Q_DireitosUsuarioEstorno->IsEmpty())
        return {};
    return Q_DireitosUsuarioEstorno->FieldByName(QStringLiteral("TIPO_PERMISSAO_ESTORNO"))
        .AsString()
        .trimmed();
}

// Parses strictly: a half-typed day or an impossible one such as 31/02 gives an invalid date,
// which the search and the actions test with isValid.
QDate TF_PesagemGancheira::DataMovimento() const {
    return QDate::fromString(edtDataMovimento->text(), QStringLiteral("dd/MM/yyyy"));
}

// An invalid date empties the field, and DataMovimento then reads it as invalid again, so the two
// methods agree.
void TF_PesagemGancheira::SetDataMovimento(const QDate& date) {
    edtDataMovimento->setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// Reloads the list for the current line and day, then the scale settings of this station. The
// button, the first show, a change of line and the end of a weighing all come through here, so it
// must cope with an empty line or day.
void TF_PesagemGancheira::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    const QVariant empresa = Q_Linha->FieldByName(QStringLiteral("codigo_empresa")).Value();
    const QVariant linha = Q_Linha->FieldByName(QStringLiteral("id_linha_producao")).Value();
    const QDate dia = DataMovimento();

    Q_Quarteio->Close();
    // An empty line or company is bound as NULL and so lists nothing, where 0 would look for a
    // line numbered 0.
    const auto bindFloat = [](TQuery* q, const QString& name, const QVariant& v) {
        if (v.isNull() || !v.isValid())
            q->ParamByName(name).Clear();
        else
            q->ParamByName(name).SetAsFloat(v.toDouble());
    };
    bindFloat(Q_Quarteio, QStringLiteral("Codigo_Empresa"), empresa);
    bindFloat(Q_Quarteio, QStringLiteral("linha_producao"), linha);
    if (dia.isValid()) {
        // This value only fills the column of the same name. The filtering is done by the two
        // bounds below, which serve both branches of the union: from the start of the day up to,
        // but not including, the start of the next.
        Q_Quarteio->ParamByName(QStringLiteral("Data_Movimentacao")).SetAsDate(dia);
        Q_Quarteio->ParamByName(QStringLiteral("dia_inicio")).SetAsDateTime(dia.startOfDay());
        Q_Quarteio->ParamByName(QStringLiteral("dia_fim")).SetAsDateTime(dia.addDays(1).startOfDay());
    } else {
        // No day: nothing is listed.
        Q_Quarteio->ParamByName(QStringLiteral("Data_Movimentacao")).Clear();
        Q_Quarteio->ParamByName(QStringLiteral("dia_inicio")).Clear();
        Q_Quarteio->ParamByName(QStringLiteral("dia_fim")).Clear();
    }
    Q_Quarteio->Open();

    Q_Parametro_Balanca->Close();
    // The name is bound in upper case and compared as it is, so the station has to be stored in
    // upper case in the scale parameters.
    Q_Parametro_Balanca->ParamByName(QStringLiteral("ESTACAO")).SetAsString(nomeTerminal.toUpper());
    bindFloat(Q_Parametro_Balanca, QStringLiteral("codigo_empresa"), empresa);
    Q_Parametro_Balanca->Open();
    // Only a warning: by now the list is open and the search counts as done. It appears again at
    // each search until the station has a row.
    if (Q_Parametro_Balanca->IsEmpty())
        platform::ui::showMessage(
            platform::ui::MessageKind::Error, windowTitle(),
            tr("Terminal: %1. É necessário parametrizar a Balança / Leitor para esta estação!")
                .arg(nomeTerminal));
}

// Rereads the parameters for the company of the chosen line. A change of line only runs the
// search, so weighing and package loading call this first and never work with another company's
// values.
void TF_PesagemGancheira::reabreParametros() {
    Q_Parametros->Close();
    const QVariant empresa = Q_Linha->FieldByName(QStringLiteral("codigo_empresa")).Value();
    if (empresa.isNull() || !empresa.isValid())
        Q_Parametros->ParamByName(QStringLiteral("codigo_empresa")).Clear();
    else
        Q_Parametros->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa.toDouble());
    Q_Parametros->Open();
}

// Empties key 33 before writing the two layouts, otherwise those of an earlier company would still
// match. Q_Parametros must already be open for the right company.
void TF_PesagemGancheira::Q_GRFBeforeOpen() {
    LimpaClausulaIn(33);
    InsereClausulaIn(33, layoutDosParametros(*Q_Parametros, QStringLiteral("LAYOUT_QUARTEIO")));
    InsereClausulaIn(33, layoutDosParametros(*Q_Parametros, QStringLiteral("LAYOUT_GANCHEIRA")));
}

// The statement reads the clause rows at the moment it opens, so they are written between Close
// and Open.
void TF_PesagemGancheira::abreQ_GRF() {
    Q_GRF->Close();
    Q_GRFBeforeOpen();
    Q_GRF->Open();
}

// Never returns: it shows the message, switches weighing off, puts the cursor in the day field and
// throws. The code after a call to it can rely on a valid day.
void TF_PesagemGancheira::recusaSemData(const QString& texto) {
    MostraMensagemPadrao(texto, 27, true);
    ativa = false;
    edtDataMovimento->setFocus();
    throw EAbort();
}

// Finds the factory for a screen class, creates the screen, lets the caller prepare it and shows
// it until it closes. A registered factory wins over the built-in ones, so a screen can be
// replaced without a change here.
void TF_PesagemGancheira::abreTela(const QString& classe, QWidget* owner,
                                   const std::function<void(QDialog*)>& prepara) {
    // value() returns an empty function for an unknown class and adds no entry, so the tests below
    // can rely on it.
    auto fabrica = fabricas().value(classe);
    if (!fabrica && classe == QStringLiteral("TF_PesagemGancheiraDetalhe"))
        fabrica = [this](QWidget* dono) { return new TF_PesagemGancheiraDetalhe(*this, dono); };
    if (!fabrica && classe == QStringLiteral("TF_PesagemGancheiraDetalheCorteMenor"))
        fabrica = [this](QWidget* dono) { return new TF_PesagemGancheiraDetalheCorteMenor(*this, dono); };
    if (!fabrica && classe == QStringLiteral("TF_PesagemGancheiraMontagemPallet"))
        fabrica = [](QWidget* dono) { return new TF_PesagemGancheiraMontagemPallet(dono); };
    if (!fabrica) {
        platform::ui::showMessage(platform::ui::MessageKind::Information, windowTitle(),
                                  tr("A tela %1 não está disponível nesta versão.").arg(classe));
        return;
    }
    // The pointer deletes the screen on leaving, also after an exception. Having an owner does no
    // harm, since a QObject takes itself off its parent when deleted.
    std::unique_ptr<QDialog> tela(fabrica(owner));
    // A factory may return null to open nothing.
    if (!tela)
        return;
    if (prepara)
        prepara(tela.get());
    // Blocks until the screen is closed, so what the caller does next already sees the finished
    // weighings.
    tela->exec();
}

// Starts a weighing: checks the day, rereads the parameters, looks for the open order of the line
// and opens the screen that suits its process type. Without an order the operator gets a message
// and only the list is refreshed.
void TF_PesagemGancheira::btnPesagemClick() {
    if (!DataMovimento().isValid())
        recusaSemData(tr("Não é possível iniciar pesagem! \rInforme uma Data de Movimento!"));

    // Cleared first so that a search without result cannot leave the order or the screen name of
    // the previous weighing in place.
    id_tabela_pcp = 0;
    m_telaPesagem.clear();
    reabreParametros();
    ativa = true;

    const QString tipoProcesso = Q_Linha->FieldByName(QStringLiteral("tipo_processo")).AsString();
    // Orders carry T for lines of type T and P for the others. Q_Linha admits only types T and D,
    // so P here means a line of type D.
    const QString origem = tipoProcesso == QStringLiteral("T") ? QStringLiteral("T") : QStringLiteral("P");
    const QVariant empresa = Q_Linha->FieldByName(QStringLiteral("codigo_empresa")).Value();
    const QVariant linha = Q_Linha->FieldByName(QStringLiteral("id_linha_producao")).Value();

    {
        // Lives in its own block, so the query is released before the weighing screen opens and
        // stays on for a long time.
        TQuery q(kDataBase);
        const auto& d = dialeto();
        // An order qualifies when it has an hours entry in situation A without an end, is not
        // closed itself and is not in situation C. DISTINCT folds an order with several such
        // entries into one row. The group text is cut to 100 characters.
        q.SQL = {
            QStringLiteral("SELECT DISTINCT h.id_tabela_pcp, t.prioridade, t.id_familia, f.descricao, "
                           "f.codigo_familia,"),
            QStringLiteral("       (SELECT SUBSTR(%1, 1, 100) FROM kovra_pcp.grupo g WHERE g.id_familia = "
                           "f.id_familia) AS descricao_grupos")
                .arg(d.stringAggregate(QStringLiteral("g.codigo_grupo || ' - ' || g.descricao"),
                                       QStringLiteral("','"))),
            QStringLiteral("  FROM kovra_pcp.historico_horas_tabela_pcp h"),
            QStringLiteral("  JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp"),
            QStringLiteral("  JOIN kovra_pcp.familia f ON f.id_familia = t.id_familia"),
            QStringLiteral(" WHERE t.origem = :origem"),
            QStringLiteral("   AND t.situacao <> 'C'"),
            QStringLiteral("   AND t.id_linha_producao = :id_linha_producao"),
            QStringLiteral("   AND h.situacao = 'A'"),
            QStringLiteral("   AND t.data_encerramento IS NULL"),
            QStringLiteral("   AND t.codigo_empresa = :codigo_empresa"),
            QStringLiteral("   AND (:id_tabela_pcp = 0 OR t.id_tabela_pcp = :id_tabela_pcp)"),
            QStringLiteral("   AND h.data_fim IS NULL"),
            QStringLiteral(" ORDER BY t.prioridade"),
        };
        q.ParamByName(QStringLiteral("codigo_empresa"))
            .SetValue(empresa.isValid() ? QVariant(empresa.toDouble()) : QVariant());
        q.ParamByName(QStringLiteral("id_linha_producao"))
            .SetValue(linha.isValid() ? QVariant(linha.toDouble()) : QVariant());
        // With 0 the first half of the condition on this parameter is true for all rows, so orders
        // are not narrowed to one number.
        q.ParamByName(QStringLiteral("id_tabela_pcp")).SetAsFloat(0);
        q.ParamByName(QStringLiteral("origem")).SetAsString(origem);
        q.Open();
        if (!q.IsEmpty()) {
            // The rows are sorted by priority and only the first is used: with open orders of
            // priorities 1 and 3, the one with 1 is weighed.
            q.First();
            id_tabela_pcp = int(q.FieldByName(QStringLiteral("id_tabela_pcp")).AsInteger());
            id_familia = int(q.FieldByName(QStringLiteral("id_familia")).AsInteger());
            descricao_familia = q.FieldByName(QStringLiteral("descricao")).AsString();
            codigo_familia = q.FieldByName(QStringLiteral("codigo_familia")).AsString();
            ativa = true;
        } else {
            // id_tabela_pcp still holds the 0 set at the start, which keeps the weighing screen
            // below from opening.
            ativa = false;
            MostraMensagemPadrao(
                tr("Não é possível iniciar a pesagem! \rNão existe Ordem de Produção %1 ativa  para a linha "
                   "%2 !")
                    .arg(origem == QStringLiteral("P") ? tr("Desossa") : tr("Tendal"),
                         Q_Linha->FieldByName(QStringLiteral("id_linha_producao")).AsString()),
                27, true);
        }
    }

    // The list is refreshed whatever the weighing screen does, and also after a refusal.
    const auto atualiza = qScopeGuard([this] { platform::ui::runGuarded([this] { B_Localiza->click(); }); });
    if (id_tabela_pcp > 0) {
        // Makes the same choice as `origem` above. The two must agree, or the screen would get an
        // order meant for the other kind of line.
        m_telaPesagem = tipoProcesso != QStringLiteral("T")
                            ? QStringLiteral("TF_PesagemGancheiraDetalheCorteMenor")
                            : QStringLiteral("TF_PesagemGancheiraDetalhe");
        abreTela(m_telaPesagem, this, [this](QDialog* tela) {
            // This general switch has to come first, because the two buttons below are then set
            // one by one. In the other order the exit button could end up disabled.
            HabilitaControles(tela, ativa);
            // Looked up by name and tested, since a registered replacement screen need not have
            // these buttons.
            if (auto* b = tela->findChild<QWidget*>(QStringLiteral("btnUltimaEtiqueta")))
                b->setEnabled(ativa);
            if (auto* b = tela->findChild<QWidget*>(QStringLiteral("B_Sair")))
                b->setEnabled(true);
        });
    }
}

void TF_PesagemGancheira::btnMontarGancheiraClick() {
    if (!DataMovimento().isValid())
        recusaSemData(tr("Não é possível Montar Gancheira! \rInforme uma Data de Movimento!"));
    // Opened without an owner and without preparation; abreTela still deletes it when it closes.
    abreTela(QStringLiteral("TF_PesagemGancheiraMontagemPallet"), nullptr, {});
}

// Opens the package screen for the layouts of the chosen line's company, after rereading the
// parameters.
void TF_PesagemGancheira::btnCarregarGRFClick() {
    reabreParametros();
    auto pacotes = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>(this);
    // Uses key 99 and leaves the rows of key 33, on which Q_GRF depends, as they are. The layouts
    // are written before exec, so they are in place when the screen starts.
    LimpaClausulaIn(99);
    InsereClausulaIn(99, layoutDosParametros(*Q_Parametros, QStringLiteral("LAYOUT_QUARTEIO")));
    InsereClausulaIn(99, layoutDosParametros(*Q_Parametros, QStringLiteral("LAYOUT_GANCHEIRA")));
    pacotes->exec();
}

// Refreshes the list and the scale settings for the new line; the parameters wait until an action
// needs them.
void TF_PesagemGancheira::cmbLinhaCloseUp() {
    B_Localiza->click();
}

void TF_PesagemGancheira::Localizar1Click() {
    B_Localiza->click();
}

// Goes through the button so that the menu entry does nothing while the button is disabled and
// otherwise follows the same path.
void TF_PesagemGancheira::Pesagem1Click() {
    btnPesagem->click();
}

// Returns true when the address may be used. It is refused only when its situation is 'B' and a
// blocking entry with a reason exists; the operator has then already seen the reason, so the
// caller need not show another message.
bool TF_PesagemGancheira::F_ValidaEnderecamentoBloqueado(double id_endereco_almoxarifado) {
    auto q = std::make_unique<TQuery>(kDataBase, this);
    q->SQL = {
        QStringLiteral("SELECT mb.descricao, h.observacao AS motivo_bloqueio, h.data, h.tipo"),
        QStringLiteral("  FROM kovra_mat.endereco_almoxarifado e"),
        QStringLiteral("  JOIN kovra_mat.historico_bloqueio_endereco h ON h.id_endereco_almoxarifado = "
                       "e.id_endereco_almoxarifado"),
        QStringLiteral("  JOIN kovra_mat.motivo_bloqueio_endereco mb ON mb.id_motivo_bloqueio_endereco = "
                       "h.id_motivo_bloqueio_endereco"),
        QStringLiteral(" WHERE h.tipo = 'B'"),
        QStringLiteral("   AND e.situacao = 'B'"),
        QStringLiteral("   AND e.id_endereco_almoxarifado = :id_endereco_almoxarifado"),
        QStringLiteral(" ORDER BY h.data DESC"),
    };
    q->ParamByName(QStringLiteral("id_endereco_almoxarifado")).SetAsFloat(id_endereco_almoxarifado);
    q->Open();
    bool resultado = true;
    if (!q->IsEmpty()) {
        // The newest entry comes first through the descending date, so an address blocked several
        // times shows its latest reason.
        q->First();
        if (q->FieldByName(QStringLiteral("TIPO")).AsString() == QStringLiteral("B")) {
            MostraMensagemPadrao(
                tr("Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"%1\" !")
                    .arg(q->FieldByName(QStringLiteral("DESCRICAO")).AsString()),
                20, true);
            resultado = false;
        }
    }
    q->Close();
    return resultado;
}
