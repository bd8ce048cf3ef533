/*
 * Drives the single, consult and filter forms with real key and button events and checks focus,
 * modal results, SQL text and the order of the rows. A template puts the same four controls on
 * whichever form is under test, so differences in Enter and Esc handling come from the form
 * itself. The tests that need data open a query on a small table that is rebuilt before each test
 * function. Modal tests queue their input with a timer first, because ShowModal does not return
 * until the form closes. Window activation has to come before the key events, since the results
 * are read from the application's focus widget.
 */
#include "TestDatabase.h"

#include "forms/C_Consult_Form5.h"
#include "forms/C_Filter5.h"
#include "forms/C_Form5.h"
#include "forms/NumEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::TQuery;

namespace {

// A screen with two edits, a memo and a grid, in that tab order.
template <class Base> struct Screen : Base {
    // The controls are created in the order in which Qt is to chain them for Tab. ClientArea is
    // their parent and deletes them. The base is a template parameter, so its members are reached
    // through this->.
    Screen() {
        auto* v = new QVBoxLayout(this->ClientArea);
        edt1 = new QLineEdit(this->ClientArea);
        edt2 = new QLineEdit(this->ClientArea);
        memo = new QPlainTextEdit(this->ClientArea);
        grid = new TDBGrid(this->ClientArea);
        for (QWidget* w : {static_cast<QWidget*>(edt1), static_cast<QWidget*>(edt2),
                           static_cast<QWidget*>(memo), static_cast<QWidget*>(grid)})
            v->addWidget(w);
    }
    QLineEdit* edt1;
    QLineEdit* edt2;
    QPlainTextEdit* memo;
    TDBGrid* grid;
};

// A screen whose form-level key handlers fail on F5 and on the character "x", once each.
struct FailingKeys : Screen<TF_Single_Form5> {
    // Counts the F5 presses that reached the handler, the failing one included; xs does the same
    // for "x". The tests read both to see that later keys still arrive.
    int f5 = 0;
    int xs = 0;
    // The counter goes up for F5 alone, because && stops at other keys. The first F5 throws with
    // f5 at 1; the second makes it 2 and is reported as handled without asking the base class.
    bool FormKeyDown(QWidget* target, QKeyEvent* e) override {
        if (e->key() == Qt::Key_F5 && ++f5 == 1)
            throw platform::Exception(QStringLiteral("F5 falhou"));
        return e->key() == Qt::Key_F5 || Screen<TF_Single_Form5>::FormKeyDown(target, e);
    }
    // The first "x" raises EAbort, the exception that is meant to show no message. From the second
    // on, "x" goes to the base class like other characters.
    bool FormKeyPress(QWidget* target, QKeyEvent* e) override {
        if (e->text() == u"x" && ++xs == 1)
            throw platform::EAbort();
        return Screen<TF_Single_Form5>::FormKeyPress(target, e);
    }
};

// Focus checks need an active window, so this waits for activation and returns false if it does
// not come in time; callers wrap it in QVERIFY.
bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Events posted by the focus change are delivered before the caller sends its first key.
void focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Reads one field in result order, so comparing the list with an expected one checks the sorting
// too.
QStringList column(TQuery& q, int field) {
    QStringList out;
    for (int r = 0; r < q.RecordCount(); ++r)
        out << q.Value(r, field).toString();
    return out;
}

} // namespace

class TstCForm5 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void enterMovesLikeTab();
    void enterInGridMovesColumn();
    void escClosesThroughSair_data();
    void escClosesThroughSair();
    void localizarFinishesEdit();
    void filterEnterAndButtons();
    void cliqueTituloKeepsOneOrderBy();
    void cliqueTituloQuotesAndFailures();
    void keyHandlerErrorsGoToTheGuard();

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<TQuery> lines();
};

void TstCForm5::init() {
    // The old database is destroyed first. With the assignment alone, the new one would be built
    // while the old one still existed.
    m_db.reset();
    m_db = std::make_unique<testsupport::TestDatabase>();
    // The rows go in as 2, 3, 1, which is sorted neither by number nor by description, so a sort
    // that does nothing cannot pass.
    m_db->db().ExecuteScript(QStringLiteral("CREATE TABLE linha (id_linha INTEGER, descricao VARCHAR(40));"
                                            "INSERT INTO linha VALUES (2, 'Tendal B');"
                                            "INSERT INTO linha VALUES (3, 'Desossa');"
                                            "INSERT INTO linha VALUES (1, 'Tendal A')"));
}

// The statement has no marker comments, so a title click has to add them itself. It relies on the
// table made by init().
std::unique_ptr<TQuery> TstCForm5::lines() {
    auto q = std::make_unique<TQuery>();
    q->SQL = QStringList{QStringLiteral("SELECT id_linha, descricao"), QStringLiteral("FROM linha")};
    q->Open();
    return q;
}

void TstCForm5::enterMovesLikeTab() {
    Screen<TF_Single_Form5> f;
    QVERIFY(showActive(&f));
    focus(f.edt1);
    QTest::keyClick(f.edt1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edt2);
    QTest::keyClick(f.edt2, Qt::Key_Enter); // the keypad key too
    QCOMPARE(QApplication::focusWidget(), f.memo);
    // in a memo Enter is a new line
    QTest::keyClicks(f.memo, QStringLiteral("a"));
    QTest::keyClick(f.memo, Qt::Key_Return);
    QTest::keyClicks(f.memo, QStringLiteral("b"));
    QCOMPARE(f.memo->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(QApplication::focusWidget(), f.memo);
    // the last control wraps to the first of the tab order
    f.memo->hide();
    // Hidden widgets cannot take the focus, so with memo and grid both gone edt2 is the last stop.
    f.grid->hide();
    focus(f.edt2);
    QTest::keyClick(f.edt2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edt1);
    // without key preview the form leaves Enter alone
    f.SetKeyPreview(false);
    QTest::keyClick(f.edt1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.edt1);
}

void TstCForm5::enterInGridMovesColumn() {
    // Declared before the form so that it outlives the grid showing it.
    auto q = lines();
    Screen<TF_Single_Form5> f;
    f.grid->SetDataSource(q.get());
    QVERIFY(showActive(&f));
    focus(f.grid);
    f.grid->SetSelectedIndex(0);
    QTest::keyClick(f.grid, Qt::Key_Return);
    QCOMPARE(f.grid->SelectedIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), f.grid);
    QTest::keyClick(f.grid, Qt::Key_Return); // from the last column back to the first
    QCOMPARE(f.grid->SelectedIndex(), 0);
    QCOMPARE(q->RecNo(), 1); // the row stays
}

void TstCForm5::escClosesThroughSair_data() {
    QTest::addColumn<bool>("consult");
    QTest::newRow("single form") << false;
    QTest::newRow("consult form") << true;
}

void TstCForm5::escClosesThroughSair() {
    QFETCH(bool, consult);
    std::unique_ptr<TF_Single_Form5> f;
    if (consult)
        f = std::make_unique<Screen<TF_Consult_Form5>>();
    else
        f = std::make_unique<Screen<TF_Single_Form5>>();
    QSignalSpy sair(f->B_Sair, &QToolButton::clicked);
    // The timer fires inside the event loop that ShowModal runs, so it must be set before that
    // call. With the form as context, it is dropped if the form is destroyed.
    QTimer::singleShot(0, f.get(), [&f] {
        QApplication::setActiveWindow(f.get());
        // Esc goes to the focused control as from a real keyboard, or to the form if nothing has
        // the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_Escape);
    });
    const int result = f->ShowModal();
    // One click on B_Sair shows that Esc closed the form by way of the button and not around it.
    QCOMPARE(sair.size(), 1);
    QCOMPARE(result, int(platform::ui::mrCancel));
    QVERIFY(!f->isVisible());
}

void TstCForm5::localizarFinishesEdit() {
    Screen<TF_Consult_Form5> f;
    QCOMPARE(f.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    QVERIFY(f.b_grafico->isHidden());
    auto* num = new TNumEdit(f.ClientArea);
    f.ClientArea->layout()->addWidget(num);
    QSignalSpy exited(num, &TNumEdit::Exit);
    QVERIFY(showActive(&f));
    focus(num);
    QTest::keyClicks(num, QStringLiteral("42"));
    // click() called from code does not move the focus, so the Exit signal and the lost focus must
    // come from the form's own handling of the button.
    f.B_Localiza->click();
    QCOMPARE(exited.size(), 1);
    QVERIFY(!num->hasFocus());
    QCOMPARE(num->Value(), 42.0);
}

void TstCForm5::filterEnterAndButtons() {
    Screen<TFilter5> f;
    QVERIFY(showActive(&f));
    focus(f.memo);
    QTest::keyClick(f.memo, Qt::Key_Return); // no exception for a memo here
    QCOMPARE(QApplication::focusWidget(), f.grid);
    QVERIFY(f.memo->toPlainText().isEmpty());
    // Esc alone does nothing in a filter dialog
    QTest::keyClick(f.grid, Qt::Key_Escape);
    QVERIFY(f.isVisible());

    auto* num = new TNumEdit(f.ClientArea);
    f.ClientArea->layout()->addWidget(num);
    QSignalSpy exited(num, &TNumEdit::Exit);
    // Typing and the click both happen while the dialog is modal. SpeedButton2 ends it with mrOk;
    // the second round shows the same form again and ends it with mrCancel through SpeedButton1.
    QTimer::singleShot(0, &f, [&] {
        focus(num);
        QTest::keyClicks(num, QStringLiteral("7"));
        f.SpeedButton2->click();
    });
    QCOMPARE(f.ShowModal(), int(platform::ui::mrOk));
    QCOMPARE(exited.size(), 1); // the edit was finished before closing
    QTimer::singleShot(0, &f, [&] { f.SpeedButton1->click(); });
    QCOMPARE(f.ShowModal(), int(platform::ui::mrCancel));
}

void TstCForm5::cliqueTituloKeepsOneOrderBy() {
    auto q = lines();
    TF_Consult_Form5 f;
    // The grid is on the stack although it has a parent. Being declared after the form, it is
    // destroyed first and leaves its parent, so it is not deleted twice.
    TDBGrid grid(f.ClientArea);
    grid.SetColumns({{QStringLiteral("ID_LINHA"), QStringLiteral("Linha")},
                     {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
    grid.SetDataSource(q.get());
    f.ConnectTitleClick(&grid);

    // This goes through the connected signal; the loop below calls CliqueTitulo directly. The grid
    // column is named DESCRICAO, yet the clause must carry the query's lower-case name, as quoted
    // names can be case-sensitive.
    emit grid.TitleClick(1);
    const int desc = q->FieldIndex(QStringLiteral("descricao"));
    const int id = q->FieldIndex(QStringLiteral("id_linha"));
    QCOMPARE(q->SQL,
             (QStringList{QStringLiteral("SELECT id_linha, descricao"), QStringLiteral("FROM linha"),
                          QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                          QStringLiteral("ORDER BY \"descricao\"")}));
    QCOMPARE(column(*q, desc), (QStringList{QStringLiteral("Desossa"), QStringLiteral("Tendal A"),
                                            QStringLiteral("Tendal B")}));
    QCOMPARE(grid.model()->rowCount(), 3);

    // Sorting by another column and then by the same one again keeps five lines: two of statement,
    // two markers and one ORDER BY. The second click does not reverse the order.
    for (int click = 0; click < 2; ++click) {
        f.CliqueTitulo(&grid, 0);
        QCOMPARE(q->SQL.size(), 5);
        QCOMPARE(q->SQL.filter(QStringLiteral("/* Clausula ORDER BY */")).size(), 1);
        QCOMPARE(q->SQL.filter(QStringLiteral("/* Clausula WHERE */")).size(), 1);
        QCOMPARE(q->SQL.last(), QStringLiteral("ORDER BY \"id_linha\""));
        QCOMPARE(column(*q, id),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }
}

void TstCForm5::cliqueTituloQuotesAndFailures() {
    // The column's real name is x"y, so the quote inside it must be doubled in ORDER BY. The inner
    // SELECT is there because a WHERE cannot see an alias given in its own SELECT list.
    TQuery q;
    // a search condition after the WHERE marker survives the re-sort
    q.SQL =
        QStringList{QStringLiteral("SELECT * FROM (SELECT descricao AS \"x\"\"y\" FROM linha) t"),
                    QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE \"x\"\"y\" LIKE 'Tendal%'"),
                    QStringLiteral("/* Clausula ORDER BY */")};
    q.Open();
    TF_Consult_Form5 f;
    TDBGrid grid;
    grid.SetDataSource(&q);
    f.CliqueTitulo(&grid, 0);
    QCOMPARE(q.SQL.last(), QStringLiteral("ORDER BY \"x\"\"y\""));
    // The condition is still at index 2: both markers were already there, so the sort added its
    // clause at the end.
    QCOMPARE(q.SQL.at(2), QStringLiteral("WHERE \"x\"\"y\" LIKE 'Tendal%'"));
    QCOMPARE(column(q, 0), (QStringList{QStringLiteral("Tendal A"), QStringLiteral("Tendal B")}));

    // a statement that fails to reopen raises its error and leaves no wait cursor behind
    q.SQL[0] = QStringLiteral("SELECT * FROM (SELECT descricao AS \"x\"\"y\" FROM tabela_inexistente) t");
    QVERIFY_THROWS_EXCEPTION(platform::db::EDatabaseError, f.CliqueTitulo(&grid, 0));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// What a form's key handler throws goes to the guard, never into Qt's event loop; the key it
// was handling goes no further, and the next keys reach the handlers as before.
void TstCForm5::keyHandlerErrorsGoToTheGuard() {
    QStringList erros;
    platform::ui::setExceptionHandler(
        [&](const std::exception& e) { erros << platform::ui::exceptionMessage(e); });
    // The handler refers to erros, so it must be removed before that list dies. The guard is
    // declared later and therefore runs earlier, also when a failed check returns from the middle
    // of the test.
    const auto restaura = qScopeGuard([] { platform::ui::setExceptionHandler({}); });
    FailingKeys f;
    QVERIFY(showActive(&f));
    focus(f.edt1);
    QTest::keyClick(f.edt1, Qt::Key_F5);
    QCOMPARE(erros, QStringList{"F5 falhou"});
    QTest::keyClick(f.edt1, Qt::Key_F5);
    QCOMPARE(f.f5, 2);
    QCOMPARE(erros.size(), 1);

    QTest::keyClicks(f.edt1, QStringLiteral("xax"));
    // Of "xax", the first x is aborted, a is typed and the second x is typed, which leaves "ax"
    // with both x counted.
    QCOMPARE(f.xs, 2);
    QCOMPARE(f.edt1->text(), QStringLiteral("ax")); // the failing key was not typed
    QCOMPARE(erros.size(), 1);                      // a silent abort shows nothing
    QTest::keyClick(f.edt1, Qt::Key_Return);        // Enter still moves on
    QCOMPARE(QApplication::focusWidget(), f.edt2);
}

QTEST_MAIN(TstCForm5)
#include "tst_C_Form5.moc"
