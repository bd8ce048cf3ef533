/*
 * Runs one lookup from a parameter record to a list of texts. The caller fills parametrosPesquisa
 * and calls Open(), which sets up the buttons and check boxes and hands the statement to run() of
 * the base; the overrides here then supply the grid's columns, the active-column condition and the
 * check made before a search. Marks are kept in the SEL column of the query's own rows, where the
 * buttons, the double click, the row colours and the collection of results meet. Open() resets the
 * record at its end, so it has to be filled again before each call.
 */
#include "forms/C_PesquisaGlobal5Report.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

using platform::ui::guarded;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
const QString kSel = QStringLiteral("SEL");
// The grid has a fixed set of columns: the check column and at most this many data columns.
constexpr int kColunasDados = 9;
} // namespace

// DefaultOperator counts from 1 in this list, so the record's default of 3 means "Contendo";
// reordering the words would change what the callers' numbers select. The three flags after the
// list are, in order, autoChooseSingleRow, offerRowId and hideRowId.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaGlobal5(
          Traits{{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                  QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                  QStringLiteral(">="), QStringLiteral("<>")},
                 true,
                 true,
                 false},
          parent) {
    btnSelecionarTodos = AddToolButton(QStringLiteral("btnSelecionarTodos"), QString(), QString());
    btnDesmarcarTodos = AddToolButton(QStringLiteral("btnDesmarcarTodos"), QString(), QString());
    btnInverterSelecao = AddToolButton(QStringLiteral("btnInverterSelecao"), QString(), QString());
    for (QToolButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        b->setMinimumWidth(100);
    // Only active rows are asked for at first, because chkInativos starts unticked.
    chkAtivos = new QCheckBox(Panel1);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(Panel1);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    Panel1->layout()->addWidget(chkAtivos);
    Panel1->layout()->addWidget(chkInativos);
    // Has to come after the five widgets are created: it writes to each of them, and the buttons
    // were made with empty captions.
    traduzTextos();

    // A double click marks the row and closes with OK (instead of the plain OK of the base).
    disconnect(DBGrid1, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            guarded(this, &TF_PesquisaGlobal5Report::DBGrid1DblClick));
    connect(btnSelecionarTodos, &QToolButton::clicked, this,
            guarded(this, &TF_PesquisaGlobal5Report::btnSelecionarTodosClick));
    connect(btnDesmarcarTodos, &QToolButton::clicked, this,
            guarded(this, &TF_PesquisaGlobal5Report::btnDesmarcarTodosClick));
    connect(btnInverterSelecao, &QToolButton::clicked, this,
            guarded(this, &TF_PesquisaGlobal5Report::btnInverterSelecaoClick));
    // No title handling in this variant.
    disconnect(DBGrid1, &TDBGrid::TitleClick, this, nullptr);
    DBGrid1->dataSetModel()->setRowColors([this](int row) { return coresLinha(row); });
    parametrosPesquisa = TParametrosPesquisa{};
}

void TF_PesquisaGlobal5Report::traduzTextos() {
    btnSelecionarTodos->setText(tr("Selecionar Todos"));
    btnSelecionarTodos->setToolTip(tr("Selecionar Todos"));
    btnDesmarcarTodos->setText(tr("Desmarcar Todos"));
    btnDesmarcarTodos->setToolTip(tr("Desmarcar Todos"));
    btnInverterSelecao->setText(tr("Inverter Seleção"));
    btnInverterSelecao->setToolTip(tr("Inverter Seleção"));
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
}

// The traduzTextos of the base is private and not virtual, so the widgets added here need their
// own call when the language changes.
void TF_PesquisaGlobal5Report::changeEvent(QEvent* event) {
    TF_PesquisaGlobal5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        traduzTextos();
}

// The mark is tested first, so a row that is both marked and inactive shows as marked. In the
// active column just a 0 that is not null turns the row red; null keeps the normal colours.
platform::ui::RowColors TF_PesquisaGlobal5Report::coresLinha(int row) const {
    if (row < 0 || !Query1->Active())
        return {};
    if (const int sel = Query1->FieldIndex(kSel); sel >= 0 && Query1->Value(row, sel).toInt() == 1)
        return {QColor(Qt::white), QColor(0, 0, 128)};
    const QString ativo = campoAtivo();
    if (const int a = ativo.isEmpty() ? -1 : Query1->FieldIndex(ativo); a >= 0) {
        const QVariant v = Query1->Value(row, a);
        if (!v.isNull() && v.toInt() == 0)
            return {QColor(Qt::red), QColor()};
    }
    return {};
}

// The name given in the record wins; failing that, the text ATIVO in the statement, in any letter
// case, selects that name. The answer comes from parametrosPesquisa, so it holds only while the
// record is filled.
QString TF_PesquisaGlobal5Report::campoAtivo() const {
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty())
        return parametrosPesquisa.nomeCampoAtivo;
    if (parametrosPesquisa.Sql.contains(QStringLiteral("ATIVO"), Qt::CaseInsensitive))
        return QStringLiteral("ATIVO");
    return {};
}

// SEL and the active column have controls of their own (the check column and the two check boxes),
// so the word search does not list them.
bool TF_PesquisaGlobal5Report::offeredInSearch(const QString& column) const {
    if (column.compare(kSel, Qt::CaseInsensitive) == 0)
        return false;
    const QString ativo = campoAtivo();
    return ativo.isEmpty() || column.compare(ativo, Qt::CaseInsensitive) != 0;
}

// Without this stop condicoesExtras would take two unticked boxes for "inactive only", since it
// looks at chkAtivos alone to choose between 1 and 0.
bool TF_PesquisaGlobal5Report::podePesquisar() {
    if (!campoAtivo().isEmpty() && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        platform::ui::showMessage(platform::ui::MessageKind::Warning, windowTitle(),
                                  tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return false;
    }
    return true;
}

// With only "Ativos" ticked the condition is the quoted column = 1, with only "Inativos" it is =
// 0, and with both there is none. A row whose active column is null meets neither comparison, so
// it appears only when both are ticked.
QStringList TF_PesquisaGlobal5Report::condicoesExtras() const {
    const QString ativo = campoAtivo();
    if (ativo.isEmpty() || (chkAtivos->isChecked() && chkInativos->isChecked()))
        return {};
    // The active column as the result names it (letter case differs between backends).
    QString nome = ativo;
    if (const int i = Query1->FieldIndex(ativo); i >= 0)
        nome = Query1->Columns()[size_t(i)].sqlName();
    nome = platform::db::Dialect::quoteIdentifier(nome);
    return {QStringLiteral("%1 = %2").arg(nome, chkAtivos->isChecked() ? QStringLiteral("1")
                                                                       : QStringLiteral("0"))};
}

// The check column is added even when the result has no SEL or only one row may be chosen; it is
// then hidden, so the data columns keep their positions in the grid.
void TF_PesquisaGlobal5Report::afterQueryOpen() {
    QList<platform::ui::TDBGridColumn> columns;
    const int sel = Query1->FieldIndex(kSel);
    platform::ui::TDBGridColumn check;
    check.CheckBox = true;
    check.Width = 24;
    check.Caption = QStringLiteral(" ");
    check.Visible = sel >= 0 && m_multiplaSelecao;
    check.FieldName = sel >= 0 ? Query1->Columns()[size_t(sel)].name : kSel;
    columns << check;
    // The list already holds the check column, so the bound lets in nine data columns: at size 9
    // (check plus eight) one more is added, and at 10 the loop stops. SEL is skipped without using
    // up a place.
    for (int i = 0; i < Query1->FieldCount() && columns.size() <= kColunasDados; ++i) {
        if (i == sel)
            continue;
        platform::ui::TDBGridColumn col;
        col.FieldName = Query1->Columns()[size_t(i)].name;
        columns << col;
    }
    DBGrid1->SetColumns(columns);
    if (Query1->Columns().size() > 3)
        DBGrid1->resizeColumnsToContents();
}

// Open() presets m_searchedOnShow to true for styles other than pgWordSearch, which turns the
// automatic first search off. The flag is set before the call is queued, so showing the window
// again does not queue a second one.
void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event) {
    TF_PesquisaGlobal5::showEvent(event);
    if (!m_searchedOnShow) {
        m_searchedOnShow = true;
        // Run once the modal loop is running: a search that finds a single row closes the
        // dialog, and a dialog closed before its loop starts would leave that loop waiting
        // for ever on a hidden window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The dialog may have been closed between queueing and delivery; then there is
                // nothing left to search for.
                if (isVisible())
                    platform::ui::runGuarded([this] { B_LocalizaClick(); });
            },
            Qt::QueuedConnection);
    }
}

// No value comes back on cancel, but also on OK with a closed or empty query. An OK with several
// rows and none marked gives a list that is present but empty, so callers must tell the two apart.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    const TParametrosPesquisa p = parametrosPesquisa;
    m_searchedOnShow = p.Style != pgWordSearch;
    m_multiplaSelecao = p.utilizaMultiplasSelecao;
    btnSelecionarTodos->setVisible(p.utilizaMultiplasSelecao);
    btnDesmarcarTodos->setVisible(p.utilizaMultiplasSelecao);
    btnInverterSelecao->setVisible(p.utilizaMultiplasSelecao);
    chkAtivos->setVisible(!campoAtivo().isEmpty());
    chkInativos->setVisible(!campoAtivo().isEmpty());

    std::optional<QStringList> resultado;
    // run() closes the query on return, so the chosen rows are read before that, on OK.
    const int resultField = p.ResultField.toInt();
    // Connected before run(), because finished is emitted while run() is still on the stack. The
    // handler writes to resultado by reference.
    const auto conexao = connect(this, &QDialog::finished, this, [&](int r) {
        if (r != platform::ui::mrOk || !Query1->Active() || Query1->IsEmpty())
            return;
        QStringList textos;
        if (p.utilizaMultiplasSelecao) {
            const int sel = Query1->FieldIndex(kSel);
            // ResultField counts the columns after SEL; without SEL it is the plain 1-based
            // position, as in a single selection.
            const int coluna = sel >= 0 ? sel + resultField : resultField - 1;
            // With SEL at index 0, ResultField 1 reads index 1; without SEL it reads index 0.
            if (coluna < 0 || coluna >= Query1->FieldCount())
                return;
            // A single row needs no mark: OK alone chooses it.
            if (Query1->RecordCount() == 1) {
                textos << Query1->Value(0, coluna).toString();
            } else {
                for (int row = 0; row < Query1->RecordCount(); ++row)
                    if (sel >= 0 && Query1->Value(row, sel).toInt() == 1)
                        textos << Query1->Value(row, coluna).toString();
            }
        } else if (resultField >= 1 && resultField <= Query1->FieldCount()) {
            textos << Query1->Field(resultField - 1).AsString();
        }
        resultado = textos;
    });
    run(p.Sql, resultField, p.DefaultField.toInt(), p.DefaultOperator.toInt(), p.Style, QString());
    // The handler refers to locals of this call, so it must not outlive it; a later showing would
    // otherwise write to a dead variable.
    disconnect(conexao);
    // Not earlier: campoAtivo() reads the record all through run(), for the colours and the
    // conditions.
    parametrosPesquisa = TParametrosPesquisa{};
    return resultado;
}

// Goes through all rows of the result, not just those in view. Anything but 1 counts as unmarked,
// so inverting turns 1 into 0 and a null into 1.
void TF_PesquisaGlobal5Report::marca(int mode) {
    const int sel = Query1->FieldIndex(kSel);
    if (sel < 0 || !Query1->Active())
        return;
    for (int row = 0; row < Query1->RecordCount(); ++row) {
        const bool marcado = Query1->Value(row, sel).toInt() == 1;
        const bool novo = mode == 2 ? !marcado : mode == 1;
        Query1->SetValue(row, sel, novo ? 1 : 0);
    }
}

void TF_PesquisaGlobal5Report::btnSelecionarTodosClick() {
    marca(1);
}

void TF_PesquisaGlobal5Report::btnDesmarcarTodosClick() {
    marca(0);
}

void TF_PesquisaGlobal5Report::btnInverterSelecaoClick() {
    marca(2);
}

// The mark is set, not toggled, so a double click on a marked row keeps it, and rows marked before
// stay in the result too. RecNo counts from 1 and rows from 0, hence the minus one. The mark has
// to be written before B_OKClick, as the results are collected when the dialog finishes.
void TF_PesquisaGlobal5Report::DBGrid1DblClick() {
    const int sel = Query1->FieldIndex(kSel);
    if (sel >= 0 && Query1->Active() && !Query1->IsEmpty())
        Query1->SetValue(Query1->RecNo() - 1, sel, 1);
    B_OKClick();
}
