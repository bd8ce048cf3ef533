// The lookup dialogs on the module's connection, on the backend the suite runs on, against
// the demo plant's products. Each case drives the modal dialog from inside its own loop.

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using platform::db::TQuery;

namespace {

// Column positions matter to the cases: Código is combo index 0 and Descrição index 1, while the
// numbers given to Open count from 1. The quoted aliases keep their accents and case on whatever
// backend runs the suite, so captions can be compared as written.
const QString kProdutos =
    QStringLiteral("SELECT codigo_produto AS \"Código\", descricao AS \"Descrição\" FROM kovra_ven.produto");

// Runs `inside` once the dialog's modal loop runs; a dialog still open afterwards is cancelled,
// so a failing case never hangs.
template <class Dialog, class OpenCall> auto driven(Dialog& d, std::function<void()> inside, OpenCall open) {
    QTimer::singleShot(0, &d, [&d, inside] {
        inside();
        // A search that chose its single row has already closed the dialog, and so has a click on
        // OK. Cancelling then would come after the result was settled, hence the test on
        // visibility.
        if (d.isVisible())
            d.B_CancelaClick();
    });
    return open();
}

} // namespace

// Runs the search dialogs against a freshly loaded database and checks the rows found, the value
// returned and the state left behind. Most cases go through driven(): a zero timer operates the
// widgets from inside the modal loop, and the value of Open comes back once the dialog closes.
// Counts and lists are therefore collected inside the callback and compared after it. init()
// rebuilds the data before each case, so rows a case inserts or updates do not reach the next one,
// and the expected counts rest on the six products that init() leaves.
class tst_PesquisaGlobal : public QObject {
    Q_OBJECT

private:
    // Holds a database between init() and cleanup() only, so db() and exec() must not be called
    // outside a running case.
    std::unique_ptr<testsupport::TestDatabase> m_test;
    platform::db::TDatabase& db() { return m_test->db(); }
    void exec(const QString& sql) { testsupport::exec(db(), sql); }

    // Searches with the given settings; the number of rows found, or -1 when the dialog
    // closed by itself (then `chosen` holds the value).
    int search(TF_PesquisaGlobal5& d, const QString& sql, int column, int op,
               QRadioButton* TF_PesquisaGlobal5::*mode, const QString& text, QVariant* chosen) {
        int count = -2;
        *chosen = driven(
            d,
            [&] {
                (d.*mode)->setChecked(true);
                d.Word_Search->setText(text);
                d.ComboBox1->setCurrentIndex(column);
                d.ComboBox2->setCurrentIndex(op);
                d.B_Localiza->click();
                // Visibility is tested first because the dialog closes its query when it picks the
                // row by itself, so there would be no record count left to read.
                count = d.isVisible() ? d.Query1->RecordCount() : -1;
            },
            [&] { return d.Open(sql, 1, 2, 3, pgWordSearch); });
        return count;
    }

private slots:
    // The schema has to be in place before the demo rows are loaded, and the deletion comes last
    // because it trims those rows. Codes compare as text: '1004' is above '1003' and starts with
    // 10, so it goes, while '2001' is above '1003' too but is kept by the LIKE.
    void init() {
        m_test = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
        kovra::hostdb::loadSchema(db());
        kovra::hostdb::loadDemoData(db(), QStringLiteral("ESTACAO01"));
        // The searches count rows of the plant's first catalogue; products the demo plant
        // grew later for the weighing screens stay out of it.
        exec(QStringLiteral("DELETE FROM kovra_ven.produto WHERE codigo_produto > '1003' "
                            "AND codigo_produto LIKE '10%'"));
    }
    // The dialogs are locals of the cases, so they are already destroyed when the database goes.
    void cleanup() { m_test.reset(); }

    // Operators are given by their position in ComboBox2: 0 to 2 are Iniciado, Finalizado and
    // Contendo, and 3 to 8 are =, <, <=, >, >= and <>. Reordering that combo means renumbering
    // these rows. The name alias is local, so the test function spells the same pointer type out
    // in QFETCH, which requires the fetched type to match the column's type.
    void operatorsAndCaseOptions_data() {
        using Mode = QRadioButton* TF_PesquisaGlobal5::*;
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("op");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        const Mode up = &TF_PesquisaGlobal5::rdbMaiusculas;
        const Mode low = &TF_PesquisaGlobal5::rdbMinusculas;
        const Mode same = &TF_PesquisaGlobal5::rdbIdentico;
        QTest::newRow("Iniciado, lower text upper-cased") << 1 << 0 << up << QStringLiteral("quarto") << 2;
        // The text ends in a blank although the stored descriptions end in VACUO, so the two rows
        // are found only if that blank does not take part in the comparison.
        QTest::newRow("Finalizado") << 1 << 1 << up << QStringLiteral("vacuo ") << 2;
        QTest::newRow("Contendo, Minúsculas") << 1 << 2 << low << QStringLiteral("BOVINA") << 4;
        // The descriptions are stored in upper case. With the text taken as typed, "bovina"
        // matches none of them, while the next row finds four with "BOVINA".
        QTest::newRow("Idêntico keeps the case") << 1 << 2 << same << QStringLiteral("bovina") << 0;
        QTest::newRow("Idêntico in the column's case") << 1 << 2 << same << QStringLiteral("BOVINA") << 4;
        // Equality on a full description leaves exactly one row, so the dialog closes by itself
        // and search() reports -1 instead of a count of 1.
        QTest::newRow("= whole text") << 1 << 3 << up << QStringLiteral("meia carcaca bovina") << -1;
        // The code rows fit together: two codes lie below 1003 and three up to it, two lie above
        // 2001 and three from it on. That makes six products, so <> 2001 leaves five.
        QTest::newRow("< on a code") << 0 << 4 << same << QStringLiteral("1003") << 2;
        QTest::newRow("<=") << 0 << 5 << same << QStringLiteral("1003") << 3;
        QTest::newRow(">") << 0 << 6 << up << QStringLiteral("2001") << 2;
        QTest::newRow(">=") << 0 << 7 << up << QStringLiteral("2001") << 3;
        QTest::newRow("<>") << 0 << 8 << up << QStringLiteral("2001") << 5;
        // An asterisk has to be looked for as a character. No description contains one, so the
        // result is 0 rows and not the whole table.
        QTest::newRow("wildcards of another backend are text") << 1 << 2 << same << QStringLiteral("*") << 0;
    }
    void operatorsAndCaseOptions() {
        QFETCH(int, column);
        QFETCH(int, op);
        QFETCH(QRadioButton * TF_PesquisaGlobal5::*, mode);
        QFETCH(QString, text);
        QFETCH(int, rows);
        TF_PesquisaGlobal5 d;
        QVariant chosen;
        QCOMPARE(search(d, kProdutos, column, op, mode, text, &chosen), rows);
        // Setting a combo to an index it does not have leaves no selection, so this proves that
        // the operator number of the data row really exists in the list.
        QCOMPARE(d.ComboBox2->itemText(op).isEmpty(), false);
    }

    // One match ends the search without a click on OK: "picanha" is in a single description, so
    // Open returns its code, 2001. The query must be closed afterwards, which is why the value is
    // taken from Open and not from the grid.
    void singleRowIsChosenAtOnce() {
        TF_PesquisaGlobal5 d;
        QVariant chosen;
        QCOMPARE(search(d, kProdutos, 1, 2, &TF_PesquisaGlobal5::rdbMaiusculas, QStringLiteral("picanha"),
                        &chosen),
                 -1);
        QCOMPARE(chosen.toString(), QStringLiteral("2001"));
        QVERIFY(!d.Query1->Active());
    }

    // Two descriptions differ only in the apostrophe. Searching d'agua must find Q1 alone: if the
    // quote were dropped, the text would match Q2 instead, and if it ended the literal early, the
    // statement would break. The doubled quote in the INSERT is plain SQL escaping for one
    // apostrophe.
    void quoteInTheSearchTextIsData() {
        exec(QStringLiteral("INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao) "
                            "VALUES (9001, 'Q1', 'PALETA D''AGUA')"));
        exec(QStringLiteral("INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao) "
                            "VALUES (9002, 'Q2', 'PALETA DAGUA')"));
        TF_PesquisaGlobal5 d;
        QVariant chosen;
        QCOMPARE(
            search(d, kProdutos, 1, 2, &TF_PesquisaGlobal5::rdbMaiusculas, QStringLiteral("d'agua"), &chosen),
            -1);
        QCOMPARE(chosen.toString(), QStringLiteral("Q1"));
        // The statement never carries the text.
        QCOMPARE(search(d, kProdutos, 1, 2, &TF_PesquisaGlobal5::rdbMaiusculas,
                        QStringLiteral("x') OR 1=1 --"), &chosen),
                 0);
    }

    // Both searches run in one opening of the dialog. The first finds all six products and the
    // second five, and the statement must still hold a single line starting with WHERE, so the new
    // condition takes the place of the old one. The -1 start values make the checks fail if the
    // callback does not run.
    void searchingTwiceReplacesTheCondition() {
        TF_PesquisaGlobal5 d;
        int whereLines = -1, first = -1, second = -1;
        driven(
            d,
            [&] {
                d.ComboBox1->setCurrentIndex(1);
                d.ComboBox2->setCurrentIndex(2);
                d.Word_Search->setText(QStringLiteral("bovin"));
                d.B_Localiza->click();
                first = d.Query1->RecordCount();
                d.Word_Search->setText(QStringLiteral("resfriad"));
                d.B_Localiza->click();
                second = d.Query1->RecordCount();
                // SQL is a list of lines, so the anchored pattern counts the lines that begin a
                // condition. It has to be read before the dialog closes.
                whereLines = int(d.Query1->SQL.filter(QRegularExpression(QStringLiteral("^WHERE "))).size());
            },
            [&] { return d.Open(kProdutos, 1, 2, 3, pgWordSearch); });
        QCOMPARE(first, 6);
        QCOMPARE(second, 5);
        QCOMPARE(whereLines, 1);
    }

    // Sorting by a title must keep the condition of the last search. The dialog opens with Código
    // as its order, then the title of Descrição is clicked twice. The rows must still be the four
    // with BOVINA, in ascending order of description, so a second click does not turn the order
    // round.
    void titleClickKeepsTheSearch() {
        TF_PesquisaGlobal5 d;
        QStringList shown;
        int found = -1;
        driven(
            d,
            [&] {
                d.ComboBox1->setCurrentIndex(1);
                d.ComboBox2->setCurrentIndex(2);
                d.Word_Search->setText(QStringLiteral("bovina"));
                d.B_Localiza->click();
                found = d.Query1->RecordCount();
                emit d.DBGrid1->TitleClick(1);
                emit d.DBGrid1->TitleClick(1); // the same way again
                // Field(1) counts from 0, so it is the description. The rows are walked while the
                // dialog is open because its query may be closed afterwards.
                for (d.Query1->First(); !d.Query1->Eof(); d.Query1->Next())
                    shown << d.Query1->Field(1).AsString();
            },
            [&] { return d.Open(kProdutos, 1, 2, 3, pgWordSearch, QStringLiteral("Código")); });
        QCOMPARE(found, 4);
        QCOMPARE(shown.size(), 4);
        QStringList sorted = shown;
        sorted.sort();
        QCOMPARE(shown, sorted);
        for (const QString& s : shown)
            QVERIFY(s.contains(QStringLiteral("BOVINA")));
    }

    // A ROWID column must stay in the query but out of the operator's sight, in the grid as well
    // as in the list of searchable columns. With ROWID in front, Código is column 2 and Descrição
    // column 3, so Open gets 2 and 3 where the plain statement gets 1 and 2.
    void rowIdIsHiddenAndNotOffered() {
        TF_PesquisaGlobal5 d;
        QStringList offered;
        QStringList visible;
        QString selected;
        driven(
            d,
            [&] {
                for (int i = 0; i < d.ComboBox1->count(); ++i)
                    offered << d.ComboBox1->itemText(i);
                selected = d.ComboBox1->currentText();
                // The hidden column still counts as a grid column, so the visible ones are picked
                // by their flag and not by their position.
                for (int i = 0; i < d.DBGrid1->ColumnCount(); ++i)
                    if (d.DBGrid1->Column(i).Visible)
                        visible << d.DBGrid1->Column(i).FieldName;
            },
            [&] {
                return d.Open(
                    QStringLiteral(
                        "SELECT sequencial_produto AS ROWID, codigo_produto AS \"Código\", descricao "
                        "AS \"Descrição\" FROM kovra_ven.produto"),
                    2, 3, 1, pgWordSearch);
            });
        QCOMPARE(offered, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
        QCOMPARE(selected, QStringLiteral("Descrição"));
        QCOMPARE(visible, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
    }

    // In the first opening the current row is moved but nothing is confirmed, so driven() cancels
    // and the value must be null. In the second the same move is followed by OK. The rows come in
    // order of Código, 1001 then 1002, and SetRecNo counts from 1, so record 2 gives 1002.
    void cancelReturnsNullAndOkTheCurrentRow() {
        TF_PesquisaGlobal5 d;
        QVariant r = driven(
            d, [&] { d.Query1->SetRecNo(2); },
            [&] { return d.Open(kProdutos, 1, 2, 1, pgSingle, QStringLiteral("Código")); });
        QVERIFY(r.isNull());
        // isHidden() tells that the panel itself was hidden. A check for not visible would prove
        // nothing here, since the children of a closed dialog are never visible.
        QVERIFY(d.Panel1->isHidden());
        r = driven(
            d,
            [&] {
                d.Query1->SetRecNo(2);
                d.B_OK->click();
            },
            [&] { return d.Open(kProdutos, 1, 2, 1, pgSingle, QStringLiteral("Código")); });
        QCOMPARE(r.toString(), QStringLiteral("1002"));
    }

    // This dialog differs from the previous one in two ways: ROWID is offered as a search column,
    // and a single match leaves the dialog open. The search finds one row, driven() then cancels,
    // and the null result shows that no row was chosen on its own.
    void variant2OffersRowIdAndNeverChoosesAlone() {
        TF_PesquisaGlobal2 d;
        QStringList offered;
        int rows = -1;
        const QVariant r = driven(
            d,
            [&] {
                for (int i = 0; i < d.ComboBox1->count(); ++i)
                    offered << d.ComboBox1->itemText(i).toUpper();
                // ROWID takes index 0 in this list and Código index 1, which puts the description
                // at 2.
                d.ComboBox1->setCurrentIndex(2);
                d.ComboBox2->setCurrentIndex(0); // Contendo comes first here
                d.Word_Search->setText(QStringLiteral("picanha"));
                d.B_Localiza->click();
                rows = d.Query1->RecordCount();
            },
            [&] {
                return d.Open(
                    QStringLiteral(
                        "SELECT sequencial_produto AS ROWID, codigo_produto AS \"Código\", descricao "
                        "AS \"Descrição\" FROM kovra_ven.produto"),
                    2, 3, 1, pgWordSearch);
            });
        QVERIFY(offered.contains(QStringLiteral("ROWID")));
        QCOMPARE(rows, 1);
        QVERIFY(r.isNull());
    }

    // Here the caller owns the statement and the dialog fills :WordSearch. The column is
    // upper-cased in the SQL, so the typed "alcatra" can match only if the bound value is
    // upper-cased too. ResultField 2 makes Open return the description, and GetResults(1) still
    // gives the code of the same row after the dialog has closed.
    void variant1BindsWordSearchAndKeepsTheRow() {
        TF_PesquisaGlobal d;
        d.Query1->SQL = {QStringLiteral("SELECT codigo_produto, descricao FROM kovra_ven.produto"),
                         QStringLiteral("WHERE UPPER(descricao) LIKE :WordSearch")};
        d.ResultField = 2;
        QTimer::singleShot(0, &d, [&] {
            d.rdbIniciado->setChecked(true);
            d.Word_Search->setText(QStringLiteral("alcatra"));
            d.B_Pesquisar->click();
            // Both branches close the dialog, so the case ends even when the search finds another
            // number of rows. That makes driven() unnecessary here.
            if (d.Query1->RecordCount() == 1)
                d.B_OK->click();
            else
                d.B_Cancela->click();
        });
        QCOMPARE(d.Open().toString(), QStringLiteral("ALCATRA BOVINA RESFRIADA A VACUO"));
        QCOMPARE(d.GetResults(1).toString(), QStringLiteral("2002"));
    }

    // Follows the marks through a refused search. Of products 1001 to 1003 the last is made
    // inactive, so two show on opening. Selecting all marks both, the search without a situation
    // is refused, inverting clears both marks, and one mark is then set by hand on 1002. The
    // result is 1002 alone only if the refused search left rows and marks untouched.
    void reportVariantReturnsMarkedRows() {
        exec(QStringLiteral(
            "UPDATE kovra_ven.produto SET utiliza_gancheira = 0 WHERE codigo_produto = '1003'"));
        TF_PesquisaGlobal5Report d;
        platform::ui::ScopedRecordingDialogs dialogs;
        d.parametrosPesquisa.Sql = QStringLiteral(
            "SELECT 0 AS SEL, codigo_produto AS CODIGO, descricao AS DESCRICAO, utiliza_gancheira AS ATIVO "
            "FROM kovra_ven.produto WHERE codigo_produto LIKE '10%' ORDER BY codigo_produto");
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        d.parametrosPesquisa.ResultField = 1;
        int shownOnOpen = -1;
        QStringList offered;
        // The search on show runs once the dialog's loop runs; look after it.
        QTimer::singleShot(0, &d, [&] {
            QTimer::singleShot(0, &d, [&] {
                shownOnOpen = d.Query1->RecordCount(); // only the active ones
                for (int i = 0; i < d.ComboBox1->count(); ++i)
                    offered << d.ComboBox1->itemText(i).toUpper();
                d.chkAtivos->setChecked(false);
                d.chkInativos->setChecked(false);
                d.btnSelecionarTodos->click();
                d.B_Localiza->setEnabled(true);
                d.B_LocalizaClick(); // refused: neither box ticked
                d.chkAtivos->setChecked(true);
                d.btnInverterSelecao->click();
                // Row and column count from 0 here: row 1 is product 1002 and column 0 is SEL,
                // where the value 1 marks the row.
                d.Query1->SetValue(1, 0, 1);
                d.B_OK->click();
            });
        });
        const auto r = d.Open();
        QCOMPARE(shownOnOpen, 2);
        // SEL and ATIVO steer the dialog and are not searchable, so neither may be offered.
        QCOMPARE(offered, (QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")}));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        QVERIFY(r.has_value());
        QCOMPARE(*r, QStringList{QStringLiteral("1002")});
        // Reset after OK.
        QVERIFY(d.parametrosPesquisa.Sql.isEmpty());
        QCOMPARE(d.parametrosPesquisa.ResultField.toInt(), 1);
    }

    // Multiple selection over a statement without SEL, or with SEL after other columns: the
    // only row's value comes from the column ResultField names, counted after SEL when there
    // is one and from the first column when there is none.
    void reportVariantResultColumn_data() {
        QTest::addColumn<QString>("colunas");
        QTest::addColumn<int>("resultField");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("SEL first") << "0 AS SEL, codigo_produto AS CODIGO, descricao AS DESCRICAO" << 1
                                   << "1002";
        QTest::newRow("no SEL, first column")
            << "codigo_produto AS CODIGO, descricao AS DESCRICAO" << 1 << "1002";
        QTest::newRow("no SEL, second column")
            << "descricao AS DESCRICAO, codigo_produto AS CODIGO" << 2 << "1002";
        QTest::newRow("SEL second") << "descricao AS DESCRICAO, 0 AS SEL, codigo_produto AS CODIGO" << 1
                                    << "1002";
    }
    void reportVariantResultColumn() {
        QFETCH(QString, colunas);
        QFETCH(int, resultField);
        QFETCH(QString, esperado);
        TF_PesquisaGlobal5Report d;
        d.parametrosPesquisa.Sql =
            QStringLiteral("SELECT %1 FROM kovra_ven.produto WHERE codigo_produto = '1002'").arg(colunas);
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        d.parametrosPesquisa.ResultField = resultField;
        // The search on show finds the one row and closes with it, as the operator's OK would.
        QTimer vigia; // a dialog still open after the bound is a failure, not a hang
        // reject() ends the modal loop without a choice, so Open comes back and the has_value()
        // check below reports the failure.
        connect(&vigia, &QTimer::timeout, &d, [&d] { d.reject(); });
        vigia.start(10000);
        const auto r = d.Open();
        QVERIFY(r.has_value());
        QCOMPARE(*r, QStringList{esperado});
    }

    // The report grid: the check column first and at most nine data columns; a tick in the
    // grid marks the row; marked rows white on dark blue, inactive rows red.
    void reportVariantGrid() {
        exec(QStringLiteral(
            "UPDATE kovra_ven.produto SET utiliza_gancheira = 0 WHERE codigo_produto = '1003'"));
        TF_PesquisaGlobal5Report d;
        d.parametrosPesquisa.Sql = QStringLiteral(
            "SELECT 0 AS SEL, codigo_produto AS C1, descricao AS C2, utiliza_gancheira AS ATIVO, 4 AS C4, "
            "5 AS C5, 6 AS C6, 7 AS C7, 8 AS C8, 9 AS C9, 10 AS C10, 11 AS C11 "
            "FROM kovra_ven.produto WHERE codigo_produto IN ('1001', '1002', '1003') ORDER BY "
            "codigo_produto");
        d.parametrosPesquisa.utilizaMultiplasSelecao = true;
        d.parametrosPesquisa.ResultField = 1;
        QStringList captions;
        bool firstIsCheck = false;
        QVariant markedBackground, markedForeground, inactiveForeground, plainForeground;
        QTimer::singleShot(0, &d, [&] {
            d.chkInativos->setChecked(true);
            d.B_Localiza->setEnabled(true);
            d.B_LocalizaClick(); // both situations: the inactive row shows too
            QAbstractItemModel* m = d.DBGrid1->model();
            for (int c = 0; c < m->columnCount(); ++c)
                captions << m->headerData(c, Qt::Horizontal).toString().trimmed();
            firstIsCheck = m->flags(m->index(0, 0)).testFlag(Qt::ItemIsUserCheckable);
            // rows: 1001, 1002, 1003 (inactive); the operator ticks the second with the space bar.
            d.DBGrid1->setFocus();
            // The space bar toggles the check of the current cell, so the current index has to be
            // in column 0, on the row of 1002.
            d.DBGrid1->setCurrentIndex(m->index(1, 0));
            QTest::keyClick(d.DBGrid1, Qt::Key_Space);
            // The model is asked for again after the tick, so the colours come from whatever model
            // the grid uses at that moment. Column 2 is a data column, which shows that the
            // colours cover the row and not just its check cell.
            m = d.DBGrid1->model();
            markedBackground = m->data(m->index(1, 2), Qt::BackgroundRole);
            markedForeground = m->data(m->index(1, 2), Qt::ForegroundRole);
            inactiveForeground = m->data(m->index(2, 2), Qt::ForegroundRole);
            plainForeground = m->data(m->index(0, 2), Qt::ForegroundRole);
            d.B_OK->click();
        });
        const auto r = d.Open();
        QCOMPARE(captions.size(), 10);
        QCOMPARE(captions.first(), QString());
        QCOMPARE(captions.mid(1).join(u',').toUpper(), QStringLiteral("C1,C2,ATIVO,C4,C5,C6,C7,C8,C9"));
        QVERIFY(firstIsCheck);
        QCOMPARE(markedBackground.value<QColor>(), QColor(0, 0, 128));
        QCOMPARE(markedForeground.value<QColor>(), QColor(Qt::white));
        QCOMPARE(inactiveForeground.value<QColor>(), QColor(Qt::red));
        // An invalid value leaves the colour to the view, so an active, unmarked row has no colour
        // of its own.
        QVERIFY(!plainForeground.isValid());
        QVERIFY(r.has_value());
        QCOMPARE(*r, QStringList{QStringLiteral("1002")});
    }
};

// Generates main() with the application object that widgets need. The moc include after it must
// stay, because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_PesquisaGlobal)
#include "tst_pesquisaglobal.moc"
