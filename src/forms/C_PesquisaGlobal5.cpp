/*
 * Wraps the caller's SELECT in a derived table, so that it can be filtered and sorted without
 * parsing its text. run builds the statement as a list of lines with a marker for the search and
 * one for the sort, opens it to learn the columns, and then shows the dialog. B_LocalizaClick
 * replaces the lines between the markers and DBGrid1TitleClick those from the sort marker on, so
 * each keeps the other's work. Query1->SQL is therefore where the current search and sort live.
 * m_traits holds what differs between the dialogs built on this class.
 */
#include "forms/C_PesquisaGlobal5.h"

#include "platform/core/AsciiUpper.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::TQuery;
using platform::ui::guarded;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

// Both markers are SQL comments, so the statement stays valid while there is no search or sort
// beside them.
const QString TF_PesquisaGlobal5::WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString TF_PesquisaGlobal5::OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString TF_PesquisaGlobal5::SearchParam = QStringLiteral("PESQUISA_TEXTO");

// Makes a quoted SQL name of any title, doubling the quotes inside it: Cod "x" becomes "Cod
// ""x""". The copy is needed because replace changes the string it is called on.
QString TF_PesquisaGlobal5::ColumnTitle(const QString& text) {
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

namespace {

// Looks from the end, so the markers that run appends are found before the same text inside the
// caller's own SELECT. Returns -1 when no line has it.
qsizetype lastLineWith(const QStringList& sql, const QString& marker) {
    for (qsizetype i = sql.size() - 1; i >= 0; --i)
        if (sql[i].contains(marker))
            return i;
    return -1;
}

// The database converts every letter of the column; the typed text changes only a-z, as the
// stations always did.
QString caseAZ(const QString& text, bool upper) {
    return upper ? platform::UpperAscii(text) : platform::LowerAscii(text);
}

QString quoteIdentifier(const QString& name) {
    return platform::db::Dialect::quoteIdentifier(name);
}

bool isRowId(const QString& column) {
    return column.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0;
}

// The operator words of the search. The list keeps each word as the item's data, which is
// what the search compares; its text is the word in the language in effect.
const char* const kOperadores[] = {QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Iniciado"),
                                   QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Finalizado"),
                                   QT_TRANSLATE_NOOP("TF_PesquisaGlobal5", "Contendo")};

// The context given to translate must match the one in QT_TRANSLATE_NOOP, or no translation is
// found and the source word comes back.
QString textoOperador(const QString& chave) {
    for (const char* palavra : kOperadores)
        if (chave == QString::fromUtf8(palavra))
            return QCoreApplication::translate("TF_PesquisaGlobal5", palavra);
    return chave; // a symbol: the same in every language
}

} // namespace

// Changes sql in place and returns the condition as given. The condition must bring its own WHERE
// word; an empty one adds no line.
QString insereCondicaoPesquisa(QStringList& sql, const QString& condition) {
    qsizetype where = lastLineWith(sql, TF_PesquisaGlobal5::WhereMarker);
    const qsizetype order = lastLineWith(sql, TF_PesquisaGlobal5::OrderByMarker);
    if (where < 0) {
        // A statement without markers gets them before its sort, so a search still narrows it.
        where = order >= 0 ? order : sql.size();
        sql.insert(where, TF_PesquisaGlobal5::WhereMarker);
    } else if (order > where) {
        sql.erase(sql.begin() + where, sql.begin() + order);
    } else {
        sql.removeAt(where);
    }
    sql.insert(where, TF_PesquisaGlobal5::WhereMarker);
    if (!condition.isEmpty())
        sql.insert(where + 1, condition);
    return condition;
}

// The order of the operators is part of the interface, because Open takes DefaultOperator as a
// position: 1 is "Iniciado", 4 is "=" and 9 is "<>".
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaGlobal5(
          Traits{{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                  QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                  QStringLiteral(">="), QStringLiteral("<>")},
                 true,
                 false,
                 true},
          parent) {}

// m_traits must be set before build, which fills ComboBox2 from it.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(const Traits& traits, QWidget* parent)
    : TPesquisaBase(parent), m_traits(traits) {
    build();
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

void TF_PesquisaGlobal5::build() {
    B_Localiza = AddToolButton(QStringLiteral("B_Localiza"), QString(), QString());

    m_coluna->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QWidget(ClientArea);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(Panel1);
    h->setContentsMargins(0, 0, 0, 0);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const QString& op : m_traits.operators)
        ComboBox2->addItem(op, op);
    auto* caseBox = new QGroupBox(Panel1);
    auto* ch = new QHBoxLayout(caseBox);
    rdbMaiusculas = new QRadioButton(caseBox);
    rdbMaiusculas->setObjectName(QStringLiteral("rdbMaiusculas"));
    rdbMinusculas = new QRadioButton(caseBox);
    rdbMinusculas->setObjectName(QStringLiteral("rdbMinusculas"));
    rdbIdentico = new QRadioButton(caseBox);
    rdbIdentico->setObjectName(QStringLiteral("rdbIdentico"));
    rdbMaiusculas->setChecked(true);
    ch->addWidget(rdbMaiusculas);
    ch->addWidget(rdbMinusculas);
    ch->addWidget(rdbIdentico);
    h->addWidget(Word_Search, 2);
    h->addWidget(ComboBox1, 1);
    h->addWidget(ComboBox2);
    h->addWidget(caseBox);
    m_coluna->insertWidget(0, Panel1);

    PopupMenu1 = new QMenu(this);
    Localizar1 = PopupMenu1->addAction(QString());
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    // Makes the grid emit customContextMenuRequested instead of handling the menu itself.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    connect(B_Localiza, &QToolButton::clicked, this, guarded(this, &TF_PesquisaGlobal5::B_LocalizaClick));
    connect(Localizar1, &QAction::triggered, this, guarded(this, &TF_PesquisaGlobal5::B_LocalizaClick));
    connect(Word_Search, &QLineEdit::textChanged, this,
            guarded(this, &TF_PesquisaGlobal5::updateLocalizaEnabled));
    connect(DBGrid1, &TDBGrid::TitleClick, this, guarded(this, &TF_PesquisaGlobal5::DBGrid1TitleClick));
    // For a scroll area such as the grid the position comes in viewport coordinates, hence the
    // mapping through viewport().
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            guarded([this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); }));
    // Connected before the first Open, so the grid's columns are set again after each opening,
    // searches and sorts included.
    connect(Query1, &TQuery::afterOpen, this, guarded(this, &TF_PesquisaGlobal5::afterQueryOpen));
    // These two calls write to the controls made above, so they stay last.
    traduzTextos();
    updateLocalizaEnabled();
}

void TF_PesquisaGlobal5::traduzTextos() {
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    rdbMaiusculas->setText(tr("&Maiúsculas"));
    rdbMinusculas->setText(tr("Mi&núsculas"));
    rdbIdentico->setText(tr("&Idêntico"));
    Localizar1->setText(tr("&Localizar"));
    // Only the visible text changes. The item data and the selected index stay, so a language
    // change doesn't alter the chosen operator.
    for (int i = 0; i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, textoOperador(ComboBox2->itemData(i).toString()));
}

void TF_PesquisaGlobal5::changeEvent(QEvent* event) {
    TPesquisaBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        traduzTextos();
}

// Called on each change of the text, and by run once m_pesquisando is known. The text is tested
// untrimmed, as in podePesquisar, so a single space counts as text.
void TF_PesquisaGlobal5::updateLocalizaEnabled() {
    const bool enabled = !Word_Search->text().isEmpty();
    B_Localiza->setEnabled(enabled);
    Localizar1->setEnabled(enabled && m_pesquisando);
}

// ROWID is hidden in the grid only. It remains a field of the query, so ResultField still counts
// it and can return it.
void TF_PesquisaGlobal5::afterQueryOpen() {
    QList<platform::ui::TDBGridColumn> columns;
    for (const auto& c : Query1->Columns()) {
        platform::ui::TDBGridColumn col;
        col.FieldName = c.name;
        col.Visible = !(m_traits.hideRowId && isRowId(c.name));
        columns.append(col);
    }
    DBGrid1->SetColumns(columns);
}

bool TF_PesquisaGlobal5::offeredInSearch(const QString& column) const {
    return m_traits.offerRowId || !isRowId(column);
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField) {
    return run(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// Shared by the Open methods. DefaultField, DefaultOperator and ResultField are 1-based; a value
// out of range selects nothing in particular, and for ResultField the result is a null QVariant.
QVariant TF_PesquisaGlobal5::run(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const QString& OrderField) {
    Query1->Close();
    // The derived table carries a name, as PostgreSQL requires of one.
    QStringList sql{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") PESQUISA"), WhereMarker,
                    OrderByMarker};
    // The whole text is quoted as one column name. It stands after the sort marker, so the first
    // title click replaces this sort instead of adding to it.
    if (!OrderField.trimmed().isEmpty())
        sql << QStringLiteral("ORDER BY ") + quoteIdentifier(OrderField.trimmed());
    Query1->SQL = sql;
    // Closes the query on each way out, also when Open throws. The chosen value is already in
    // result by the time the guard runs.
    const auto closeQuery = qScopeGuard([this] { Query1->Close(); });
    Query1->Open();

    // Set before updateLocalizaEnabled and ShowModal, because the menu action and the focus chosen
    // in showEvent depend on it.
    m_pesquisando = Style == pgWordSearch;
    B_Localiza->setVisible(m_pesquisando);
    Panel1->setVisible(m_pesquisando);
    if (m_pesquisando) {
        ComboBox1->clear();
        for (const auto& c : Query1->Columns())
            ComboBox1->addItem(c.name);
        // With columns ROWID, CODIGO, NOME and DefaultField 3, index 2 selects NOME. Removing
        // ROWID afterwards moves NOME to index 1, and it stays selected. The removal loop runs
        // backwards so that the indexes still to visit don't shift.
        if (DefaultField >= 1 && DefaultField <= ComboBox1->count())
            ComboBox1->setCurrentIndex(DefaultField - 1);
        // Taken out after the default was chosen by position, as the callers count columns.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (!offeredInSearch(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
        // Otherwise ComboBox2 keeps the operator of the previous run, since its items are filled
        // once in build.
        if (DefaultOperator >= 1 && DefaultOperator <= ComboBox2->count())
            ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    updateLocalizaEnabled();

    QVariant result;
    // OK can also come with no rows after a search that found nothing, so the query is checked
    // before a field is read.
    if (ShowModal() == platform::ui::mrOk && Query1->Active() && !Query1->IsEmpty() && ResultField >= 1 &&
        ResultField <= Query1->FieldCount())
        result = Query1->Field(ResultField - 1).Value();
    return result;
}

// Word_Search keeps its text from the last run; selecting it lets the first key typed replace it.
// In the other style Panel1 is hidden, so the grid gets the focus.
void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    if (m_pesquisando) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

// Turns the controls into one condition plus a parameter value and reopens the query. With NOME,
// "Contendo", rdbMaiusculas and "ana" the condition is UPPER(CAST(NOME AS VARCHAR(4000))) LIKE
// :PESQUISA_TEXTO, with NOME quoted, and the value is "%ANA%". The typed text goes into the
// parameter and not into the statement, so a quote in it can't break the SQL.
void TF_PesquisaGlobal5::B_LocalizaClick() {
    if (!m_pesquisando)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Override cursors are stacked, so each set needs one restore, also on the early return below
    // or an exception.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!podePesquisar())
        return;

    QStringList condicoes;
    const QString text = Word_Search->text().trimmed();
    QString value;
    if (ComboBox1->currentIndex() >= 0 && !Word_Search->text().isEmpty()) {
        // The list shows the names as the host gives them; the condition needs the
        // backend's own spelling of the column.
        QString nome = ComboBox1->currentText();
        if (const int i = Query1->FieldIndex(nome); i >= 0)
            nome = Query1->Columns()[size_t(i)].sqlName();
        const QString column = quoteIdentifier(nome);
        // Reads the item's data, not its translated text. A symbol such as "<=" goes into the
        // statement as it is; the three words become LIKE or GLOB.
        const QString op = ComboBox2->currentData().toString();
        const bool like = op == QStringLiteral("Iniciado") || op == QStringLiteral("Finalizado") ||
                          op == QStringLiteral("Contendo");
        // Comparing as text needs a text column on every backend (numbers included).
        const QString asText = QStringLiteral("CAST(%1 AS VARCHAR(4000))").arg(column);
        QString expression;
        bool exato = false;
        if (rdbMinusculas->isChecked()) {
            expression = QStringLiteral("LOWER(%1)").arg(asText);
            value = caseAZ(text, false);
        } else if (rdbIdentico->isChecked()) {
            // With a symbol the bare column is compared and keeps its own type. The other two
            // choices compare as text, where "10" comes before "9".
            expression = like ? asText : column;
            value = text;
            // SQLite's LIKE ignores the case of a-z; an identical search there uses GLOB,
            // whose own wildcards in the typed text are matched literally.
            exato = like && platform::db::TDatabase::byName(Query1->DatabaseName()).backend() ==
                                platform::db::Backend::SQLite;
        } else {
            expression = QStringLiteral("UPPER(%1)").arg(asText);
            value = caseAZ(text, true);
        }
        if (op == QStringLiteral("Iniciado"))
            value += u'%';
        else if (op == QStringLiteral("Finalizado"))
            value.prepend(u'%');
        else if (op == QStringLiteral("Contendo"))
            value = u'%' + value + u'%';
        if (exato) {
            // Replaces the value built with "%" above. Each wildcard is put in brackets: "a*b"
            // with "Iniciado" becomes "a[*]b*".
            QString glob;
            for (const QChar c : text) {
                if (c == u'*' || c == u'?' || c == u'[')
                    glob += u'[' + QString(c) + u']';
                else
                    glob += c;
            }
            if (op == QStringLiteral("Iniciado"))
                glob += u'*';
            else if (op == QStringLiteral("Finalizado"))
                glob.prepend(u'*');
            else
                glob = u'*' + glob + u'*';
            value = glob;
        }
        // One arg call fills the three places together. With chained calls, a "%2" inside a column
        // name would be taken for a placeholder.
        condicoes << QStringLiteral("%1 %2 :%3")
                         .arg(expression,
                              exato  ? QStringLiteral("GLOB")
                              : like ? QStringLiteral("LIKE")
                                     : op,
                              SearchParam);
    }
    condicoes << condicoesExtras();

    QStringList sql = Query1->SQL;
    insereCondicaoPesquisa(sql, condicoes.isEmpty()
                                    ? QString()
                                    : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")));
    // The value is set after the new text, because the parameter exists only if the statement
    // names it. Without a search condition there is none to set.
    Query1->Close();
    Query1->SQL = sql;
    if (Query1->FindParam(SearchParam))
        Query1->ParamByName(SearchParam).SetAsString(value);
    Query1->Open();

    // Accepting closes the dialog, and run then reads the current row, so the query must stay open
    // and in place here.
    if (Query1->RecordCount() == 1 && m_traits.autoChooseSingleRow) {
        escolheUnicaLinha();
        return;
    }
    if (Query1->RecordCount() > 1)
        Query1->First();
}

// Checked before the statement is touched, so a refused search leaves the rows as they were. The
// index is -1 when no column is offered, as with a result that has only ROWID in a dialog that
// doesn't offer it.
bool TF_PesquisaGlobal5::podePesquisar() {
    return ComboBox1->currentIndex() >= 0 && !Word_Search->text().isEmpty();
}

// Entries are bare conditions, with neither WHERE nor AND, since B_LocalizaClick joins them and
// adds both.
QStringList TF_PesquisaGlobal5::condicoesExtras() const {
    return {};
}

void TF_PesquisaGlobal5::escolheUnicaLinha() {
    B_OKClick();
}

// Sorts by the clicked column with no direction word, so ascending each time; a second click on
// the same title doesn't reverse it.
void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    if (column < 0 || column >= DBGrid1->ColumnCount())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QString field = DBGrid1->Column(column).FieldName;
    if (const int i = Query1->FieldIndex(field); i >= 0)
        field = Query1->Columns()[size_t(i)].sqlName();
    QStringList sql = Query1->SQL;
    const qsizetype marker = lastLineWith(sql, OrderByMarker);
    // Drops the marker and the old ORDER BY after it; both are written anew below. The search
    // lines stand before the marker and are not touched.
    if (marker >= 0)
        sql.erase(sql.begin() + marker, sql.end());
    sql << OrderByMarker << QStringLiteral("ORDER BY ") + quoteIdentifier(field);
    // The search line stays, and its parameter keeps its value across the change of text.
    Query1->Close();
    Query1->SQL = sql;
    Query1->Open();
}

bool TF_PesquisaGlobal5::FormKeyDown(QWidget* target, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_F3:
        // F3 is swallowed even when there is nothing to search for.
        if (m_pesquisando && !Word_Search->text().isEmpty())
            platform::ui::runGuarded([this] { B_LocalizaClick(); });
        return true;
    case Qt::Key_Escape:
        B_CancelaClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (target == Word_Search) {
            if (!Word_Search->text().isEmpty())
                platform::ui::runGuarded([this] { B_LocalizaClick(); });
            // The search may have found a single row and closed the dialog by choosing it; the
            // focus moves only if it is still open.
            if (isVisible())
                DBGrid1->setFocus();
            return true;
        }
        // Enter on a search option moves to the next control, so it doesn't accept a row by
        // accident while the search is being set up.
        if (target == ComboBox1 || target == ComboBox2 || target == rdbMaiusculas ||
            target == rdbMinusculas || target == rdbIdentico) {
            focusNextChild();
            return true;
        }
        B_OKClick();
        return true;
    default:
        return false;
    }
}

// Swallows nothing, so typed characters reach the control that has the focus.
bool TF_PesquisaGlobal5::FormKeyPress(QWidget*, QKeyEvent*) {
    return false;
}
