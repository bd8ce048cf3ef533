/*
 * Runs a lookup over the statement the caller left in Query1->SQL. Open clears what the last run
 * left and shows the form, and showEvent makes the first search with WordSearch. Each later search
 * only changes the parameter's value, while a click on a column title rewrites the sort of the
 * statement. On OK the current row is copied into m_results before the query closes, and
 * GetResults reads from that copy.
 */
#include "forms/C_PesquisaGlobal.h"

#include "platform/core/AsciiUpper.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::TQuery;
using platform::ui::guarded;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
// Without the colon; the statement writes it as :WordSearch.
const QString kParam = QStringLiteral("WordSearch");

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TPesquisaBase(parent) {
    B_Pesquisar = AddToolButton(QStringLiteral("B_Pesquisar"), QString(), QString());
    auto* h = new QHBoxLayout;
    Word_Search = new QLineEdit(ClientArea);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    auto* opcoes = new QGroupBox(ClientArea);
    auto* oh = new QHBoxLayout(opcoes);
    rdbConteudo = new QRadioButton(opcoes);
    rdbIniciado = new QRadioButton(opcoes);
    rdbFinalizado = new QRadioButton(opcoes);
    rdbConteudo->setChecked(true);
    oh->addWidget(rdbConteudo);
    oh->addWidget(rdbIniciado);
    oh->addWidget(rdbFinalizado);
    h->addWidget(Word_Search, 1);
    h->addWidget(opcoes);
    m_coluna->insertLayout(0, h);
    // Fills only this class's captions; the base constructor has already set its own. The controls
    // must exist by now.
    traduzTextos();

    connect(B_Pesquisar, &QToolButton::clicked, this, guarded(this, &TF_PesquisaGlobal::B_PesquisarClick));
    connect(DBGrid1, &TDBGrid::TitleClick, this, guarded(this, &TF_PesquisaGlobal::DBGrid1TitleClick));
}

void TF_PesquisaGlobal::traduzTextos() {
    B_Pesquisar->setText(tr("&Pesquisar"));
    B_Pesquisar->setToolTip(tr("Pesquisa"));
    rdbConteudo->setText(tr("Conteúdo"));
    rdbIniciado->setText(tr("Iniciado por"));
    rdbFinalizado->setText(tr("Finalizado por"));
}

void TF_PesquisaGlobal::changeEvent(QEvent* event) {
    TPesquisaBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        traduzTextos();
}

// A statement without the parameter is opened as it stands, so the search text then has no effect
// on the rows.
void TF_PesquisaGlobal::abre(const QString& valor) {
    Query1->Close();
    if (Query1->FindParam(kParam))
        Query1->ParamByName(kParam).SetAsString(valor);
    Query1->Open();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // A restore from minimised keeps the search and its rows.
    if (event->spontaneous())
        return;
    Word_Search->clear();
    Word_Search->setFocus();
    // A WordSearch of " ana " becomes "%ANA%", and an empty one "%%".
    platform::ui::runGuarded([this] { abre(u'%' + platform::UpperAscii(WordSearch.trimmed()) + u'%'); });
}

// The query is opened by showEvent during ShowModal, not here. The sort state is cleared because
// the caller may have set another statement; the first title click then sorts ascending.
QVariant TF_PesquisaGlobal::Open() {
    m_results.clear();
    m_ordem.clear();
    m_descendente = false;
    QVariant result;
    if (ShowModal() == platform::ui::mrOk && Query1->Active() && !Query1->IsEmpty()) {
        for (int i = 0; i < Query1->FieldCount(); ++i)
            m_results.append(Query1->Field(i).Value());
        result = GetResults(ResultField);
    }
    // The row has to be copied before this, since the query's fields are read from the open query.
    Query1->Close();
    return result;
}

// Index 1 reads m_results[0]. After a cancelled run the list is empty, so any index gives a null
// QVariant.
QVariant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > m_results.size())
        return {};
    return m_results[index - 1];
}

// For "ana" the value is "%ANA%" for rdbConteudo, "ANA%" for rdbIniciado and "%ANA" for
// rdbFinalizado.
void TF_PesquisaGlobal::B_PesquisarClick() {
    const QString texto = platform::UpperAscii(Word_Search->text().trimmed());
    QString valor = u'%' + texto + u'%';
    if (rdbIniciado->isChecked())
        valor = texto + u'%';
    else if (rdbFinalizado->isChecked())
        valor = u'%' + texto;
    abre(valor);
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    if (column < 0 || column >= DBGrid1->ColumnCount())
        return;
    // The sort name is quoted, and quoting makes case count on many databases, so the query's own
    // spelling is preferred to the grid's. A name the query doesn't find is used as it is.
    QString field = DBGrid1->Column(column).FieldName;
    if (const int i = Query1->FieldIndex(field); i >= 0)
        field = Query1->Columns()[size_t(i)].sqlName();
    const QStringList anterior = Query1->SQL;
    const QString texto = anterior.join(u'\n');
    static const QRegularExpression whereRe(QStringLiteral("\\bwhere\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression orderRe(QStringLiteral("\\border\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Cuts the text into what precedes the first "where" and the condition after it, and drops the
    // old sort. "select * from T where A like :WordSearch order by A" leaves "select * from T" and
    // "A like :WordSearch", to which the new sort is added below.
    const auto w = whereRe.match(texto);
    QString base = w.hasMatch() ? texto.left(w.capturedStart()) : texto;
    QString condicao = w.hasMatch() ? texto.mid(w.capturedEnd()) : QString();
    if (!w.hasMatch()) {
        if (const auto o = orderRe.match(base); o.hasMatch())
            base = base.left(o.capturedStart());
    } else if (const auto o = orderRe.match(condicao); o.hasMatch()) {
        condicao = condicao.left(o.capturedStart());
    }
    // Clicking the same column repeatedly goes asc, desc, asc; another column starts at asc.
    m_descendente = m_ordem == field ? !m_descendente : false;
    m_ordem = field;
    QStringList sql{base.trimmed()};
    if (w.hasMatch())
        sql << QStringLiteral("where ") + condicao.trimmed();
    sql << QStringLiteral("order by %1 %2")
               .arg(platform::db::Dialect::quoteIdentifier(field),
                    m_descendente ? QStringLiteral("desc") : QStringLiteral("asc"));
    // If the database refuses the new statement, the one kept in anterior is put back and opened,
    // so the grid has rows to show again.
    try {
        Query1->Close();
        Query1->SQL = sql;
        Query1->Open();
    } catch (const platform::Exception&) {
        platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(), tr("Erro no filtro!"));
        Query1->Close();
        Query1->SQL = anterior;
        Query1->Open();
    }
}

bool TF_PesquisaGlobal::FormKeyDown(QWidget* target, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        B_CancelaClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the search box searches and moves to the grid, so a second Enter there accepts
        // the row. The keys return true, which keeps QDialog from acting on them as well.
        if (target == Word_Search) {
            platform::ui::runGuarded([this] { B_PesquisarClick(); });
            DBGrid1->setFocus();
        } else {
            B_OKClick();
        }
        return true;
    default:
        return false;
    }
}
