/*
 * Lets the operator tick packages in a grid and opens the files of the ticked ones for sending.
 * Selections reach the SQL through the table KOVRA.CLAUSULA_IN, where ids are stored under a
 * numeric key and the queries filter by a subselect on that key. Rows of key 99 have to be in
 * place before the form is shown, because FormShow opens Q_Layout and then ticks packages from
 * Q_ExpGRF. Key 1 is filled by btnConfirmarClick just before it opens Q_GrfItem, and that same
 * dataset is handed to the sending form.
 */
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"

#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PortaImpressao.h"

#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QAbstractItemView>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::FieldType;
using platform::db::TQuery;
using platform::ui::guarded;

namespace {

// The clause keys: the layouts whose packages are wanted, and the packages chosen.
constexpr int kChaveLayouts = 99;
// The SQL texts in the constructor repeat 99 and 1 as literals, so a key changed here has to be
// changed there too, or the subselects would read another selection.
constexpr int kChavePacotes = 1;

// Qt::NoFocus keeps the keyboard focus where it was, so clicking a selection button does not take
// it from the grid.
QPushButton* botaoDeSelecao(QWidget* pai, const QString& nome, const QString& texto, const QString& dica) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF::TF_ImpressaoEtiquetaInternaGRF(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(u"F_ImpressaoEtiquetaInternaGRF"_s);
    setWindowTitle(tr("Selecionar Pacotes GRF"));

    btnConfirmar = AddToolButton(u"btnConfirmar"_s, tr("&Arquivos"), tr("Envia .GRF para a Impressora"));
    btnPorta = AddToolButton(u"btnPorta"_s, tr("&Porta"), tr("Porta Impressora"));
    // "&Arquivos", "&Porta", then "&Sair", from the left edge.
    ToolBarButtons->removeWidget(B_Sair);
    // The index is read after B_Sair has left the layout, so its old place cannot shift the
    // result: with btnPorta at 1, B_Sair goes in at 2.
    ToolBarButtons->insertWidget(ToolBarButtons->indexOf(btnPorta) + 1, B_Sair);

    Q_Grf = new TQuery(platform::db::kDataBase, this);
    Q_Grf->setObjectName(u"Q_Grf"_s);
    // SELECIONADO is a constant 0 in the query with no table column behind it, so ticks are gone
    // once the query is opened again. The ascending id order is a precondition of
    // PreSelecionaPacotes.
    Q_Grf->SQL = {
        u"SELECT 0 AS SELECIONADO, g.*"_s,
        u"  FROM KOVRA_PCP.PACOTE_GRF g"_s,
        u" ORDER BY g.ID_PACOTE_GRF"_s,
    };
    Q_Layout = new TQuery(platform::db::kDataBase, this);
    Q_Layout->setObjectName(u"Q_Layout"_s);
    Q_Layout->SQL = {
        u"SELECT l.ID_LAYOUT_EXP, l.DESCRICAO"_s,
        u"  FROM KOVRA_VEN.LAYOUT_EXP l"_s,
        u" WHERE l.ID_LAYOUT_EXP IN (SELECT c.NUMERO FROM KOVRA.CLAUSULA_IN c WHERE c.CHAVE = 99)"_s,
        u" ORDER BY l.ID_LAYOUT_EXP"_s,
    };
    Q_ExpGRF = new TQuery(platform::db::kDataBase, this);
    Q_ExpGRF->setObjectName(u"Q_ExpGRF"_s);
    // The order has to match that of Q_Grf, since PreSelecionaPacotes walks the two results side
    // by side.
    Q_ExpGRF->SQL = {
        u"SELECT e.ID_PACOTE_GRF"_s,
        u"  FROM KOVRA_VEN.LAYOUT_EXP_GRF e"_s,
        u" WHERE e.ID_LAYOUT_EXP IN (SELECT c.NUMERO FROM KOVRA.CLAUSULA_IN c WHERE c.CHAVE = 99)"_s,
        u" ORDER BY e.ID_PACOTE_GRF"_s,
    };
    Q_GrfItem = new TQuery(platform::db::kDataBase, this);
    Q_GrfItem->setObjectName(u"Q_GrfItem"_s);
    // Files start out ticked, unlike packages. A package without files yields no row at all, which
    // btnConfirmarClick relies on when it tests this result for being empty.
    Q_GrfItem->SQL = {
        u"SELECT 1 AS SELECIONADO, a.ID_ARQUIVOS_GRF, a.NOME_ARQUIVO, p.DESCRICAO AS DESCRICAO_PACOTE"_s,
        u"  FROM KOVRA_PCP.ARQUIVOS_GRF a"_s,
        u"  JOIN KOVRA_PCP.PACOTE_GRF p ON p.ID_PACOTE_GRF = a.ID_PACOTE_GRF"_s,
        u" WHERE a.ID_PACOTE_GRF IN (SELECT c.NUMERO FROM KOVRA.CLAUSULA_IN c WHERE c.CHAVE = 1)"_s,
        u" ORDER BY a.ID_PACOTE_GRF, a.ID_ARQUIVOS_GRF"_s,
    };
    // The outcome of each file lives on screen only.
    Q_GrfItem->AddLocalField(u"STATUS"_s, FieldType::Text);

    auto* v = new QVBoxLayout(ClientArea);
    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName(u"PageControl1"_s);
    v->addWidget(PageControl1);

    tsPacotes = new QWidget(PageControl1);
    tsPacotes->setObjectName(u"tsPacotes"_s);
    auto* vp = new QVBoxLayout(tsPacotes);
    grdGRF = new TDBGrid(tsPacotes);
    grdGRF->setObjectName(u"grdGRF"_s);
    grdGRF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGRF->horizontalHeader()->setStretchLastSection(true);
    grdGRF->SetDataSource(Q_Grf);
    platform::ui::TDBGridColumn marca{u"SELECIONADO"_s, u" "_s};
    marca.CheckBox = true;
    marca.Width = 28;
    grdGRF->SetColumns({
        marca,
        {u"ID_PACOTE_GRF"_s, tr("Código Pacote"), u"0"_s},
        {u"DESCRICAO"_s, tr("Descrição Pacote")},
    });
    vp->addWidget(grdGRF, 1);
    auto* botoes = new QHBoxLayout;
    b_SelecionarTodos =
        botaoDeSelecao(tsPacotes, u"b_SelecionarTodos"_s, tr("Todos"), tr("Selecionar Todos"));
    b_DesmarcarTodos = botaoDeSelecao(tsPacotes, u"b_DesmarcarTodos"_s, tr("Nenhum"), tr("Desmarcar Todos"));
    b_InverterSelecao =
        botaoDeSelecao(tsPacotes, u"b_InverterSelecao"_s, tr("Inverter"), tr("Inverter Seleção"));
    botoes->addWidget(b_SelecionarTodos);
    botoes->addWidget(b_DesmarcarTodos);
    botoes->addWidget(b_InverterSelecao);
    botoes->addStretch(1);
    vp->addLayout(botoes);
    PageControl1->addTab(tsPacotes, tr("Pacotes"));

    tsLayouts = new QWidget(PageControl1);
    tsLayouts->setObjectName(u"tsLayouts"_s);
    auto* vl = new QVBoxLayout(tsLayouts);
    grdLayout = new TDBGrid(tsLayouts);
    grdLayout->setObjectName(u"grdLayout"_s);
    grdLayout->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLayout->horizontalHeader()->setStretchLastSection(true);
    grdLayout->SetDataSource(Q_Layout);
    grdLayout->SetColumns({
        {u"ID_LAYOUT_EXP"_s, tr("Código"), u"0"_s},
        {u"DESCRICAO"_s, tr("Descrição")},
    });
    vl->addWidget(grdLayout, 1);
    PageControl1->addTab(tsLayouts, tr("Layouts Utilizados"));
    resize(560, 420);

    connect(btnConfirmar, &QToolButton::clicked, this,
            guarded(this, &TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick));
    connect(btnPorta, &QToolButton::clicked, this,
            guarded(this, &TF_ImpressaoEtiquetaInternaGRF::btnPortaClick));
    connect(b_SelecionarTodos, &QPushButton::clicked, this,
            guarded(this, &TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick));
    connect(b_DesmarcarTodos, &QPushButton::clicked, this,
            guarded(this, &TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick));
    connect(b_InverterSelecao, &QPushButton::clicked, this,
            guarded(this, &TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick));
}

TF_ImpressaoEtiquetaInternaGRF::~TF_ImpressaoEtiquetaInternaGRF() = default;

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. Skipping it keeps the operator's ticks, which FormShow would reset.
void TF_ImpressaoEtiquetaInternaGRF::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    if (!event->spontaneous())
        platform::ui::runGuarded([this] { FormShow(); });
}

// Closing before opening runs the queries again, so the layouts follow the present rows of key 99
// and the ticks go back to 0. Q_Grf has to be open before PreSelecionaPacotes, which writes into
// its rows.
void TF_ImpressaoEtiquetaInternaGRF::FormShow() {
    Q_Grf->Close();
    Q_Grf->Open();
    Q_Layout->Close();
    Q_Layout->Open();
    btnConfirmar->setEnabled(Q_Grf->RecordCount() > 0);
    PreSelecionaPacotes();
    PageControl1->setCurrentWidget(tsPacotes);
}

// A merge of two ascending lists. With packages 10, 20, 30 and linked ids 20, 20, 30, package 10
// is passed over, 20 is ticked twice to no harm, and the linked 30 then moves the pass on to
// package 30, which is ticked. The loop ends when either list runs out.
void TF_ImpressaoEtiquetaInternaGRF::PreSelecionaPacotes() {
    Q_ExpGRF->Close();
    Q_ExpGRF->Open();
    grdGRF->setUpdatesEnabled(false);
    // Runs on every way out, an exception included, so the grid cannot stay frozen and the cursor
    // ends on the first package.
    auto reativa = qScopeGuard([this] {
        grdGRF->setUpdatesEnabled(true);
        Q_Grf->First();
    });
    const int marca = Q_Grf->FieldIndex(u"SELECIONADO"_s);
    const int idPacote = Q_Grf->FieldIndex(u"ID_PACOTE_GRF"_s);
    // A package that two layouts link comes twice from Q_ExpGRF; the package row stays
    // where it is until the linked ids have passed it.
    int pacote = 0;
    Q_ExpGRF->First();
    while (pacote < Q_Grf->RecordCount() && !Q_ExpGRF->Eof()) {
        const double ligado = Q_ExpGRF->Field(0).AsFloat();
        const double id = Q_Grf->Value(pacote, idPacote).toDouble();
        // The packages already passed are smaller and the current one is larger, so this linked id
        // has no package row and is skipped.
        if (ligado < id) {
            Q_ExpGRF->Next();
        } else if (ligado > id) {
            ++pacote;
        } else {
            Q_Grf->SetValue(pacote, marca, 1);
            Q_ExpGRF->Next();
        }
    }
}

// Rows are addressed by index, so the pass itself needs no cursor movement. `novo` is a plain
// function pointer, which means the lambdas given to it cannot capture anything.
void TF_ImpressaoEtiquetaInternaGRF::marcaPacotes(int (*novo)(int atual)) {
    const int marca = Q_Grf->FieldIndex(u"SELECIONADO"_s);
    if (marca < 0)
        return;
    const int atual = Q_Grf->RecNo();
    for (int linha = 0; linha < Q_Grf->RecordCount(); ++linha)
        Q_Grf->SetValue(linha, marca, novo(Q_Grf->Value(linha, marca).toInt()));
    if (atual > 0)
        Q_Grf->SetRecNo(atual);
}

void TF_ImpressaoEtiquetaInternaGRF::b_SelecionarTodosClick() {
    marcaPacotes([](int) { return 1; });
}

void TF_ImpressaoEtiquetaInternaGRF::b_DesmarcarTodosClick() {
    marcaPacotes([](int) { return 0; });
}

// Anything other than 0 becomes 0, so the result is again 0 or 1, and 1 is the one value
// btnConfirmarClick accepts as ticked.
void TF_ImpressaoEtiquetaInternaGRF::b_InverterSelecaoClick() {
    marcaPacotes([](int atual) { return atual == 0 ? 1 : 0; });
}

// Nothing is taken from the dialog here, because btnConfirmarClick reads the port afresh on each
// press.
void TF_ImpressaoEtiquetaInternaGRF::btnPortaClick() {
    auto porta = std::make_unique<TF_PortaImpressao>(this);
    porta->exec();
}

// The layout selection is removed before the base class handles the exit, so its rows do not stay
// behind under key 99.
void TF_ImpressaoEtiquetaInternaGRF::B_SairClick() {
    LimpaClausulaIn(kChaveLayouts);
    TF_Single_Form5::B_SairClick();
}

// Key 1 is emptied first so that packages of an earlier press do not join this one. Ticking 3 and
// 7 then stores exactly those two ids, and Q_GrfItem must be opened only after they are in.
void TF_ImpressaoEtiquetaInternaGRF::btnConfirmarClick() {
    LimpaClausulaIn(kChavePacotes);
    if (!QFile::exists(ArquivoPortaImpressao())) {
        platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(),
                                  tr("A porta de impressão não foi selecionada!"));
        throw platform::EAbort();
    }
    const QString porta = LePortaImpressao();

    const int marca = Q_Grf->FieldIndex(u"SELECIONADO"_s);
    const int idPacote = Q_Grf->FieldIndex(u"ID_PACOTE_GRF"_s);
    for (int linha = 0; linha < Q_Grf->RecordCount(); ++linha)
        if (Q_Grf->Value(linha, marca).toInt() == 1)
            InsereClausulaIn(kChavePacotes, Q_Grf->Value(linha, idPacote).toDouble());

    Q_GrfItem->Close();
    Q_GrfItem->Open();
    // One test covers two cases: no package ticked, and ticked packages that hold no file.
    if (Q_GrfItem->IsEmpty()) {
        platform::ui::showMessage(platform::ui::MessageKind::Warning, windowTitle(),
                                  tr("É Necessário selecionar ao menos um pacote com arquivo!"));
        throw platform::EAbort();
    }

    // The sending form works directly on Q_GrfItem. Since exec returns only when that form closes
    // and the pointer is released at the end of this method, the dataset outlives it as required.
    auto arquivos = std::make_unique<TF_ImpressaoEtiquetaInternaGRF_Enviar>(Q_GrfItem, this);
    arquivos->sPorta = porta;
    arquivos->exec();
}
