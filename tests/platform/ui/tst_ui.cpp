/*
 * Exercises the data-aware widgets, the exception guard and the sound service against small local
 * datasets, with no database connection. The datasets push changes to the model, grid, combo or
 * label watching them, and choices made in a grid or combo move the dataset's cursor back, so the
 * tests check both directions. Widgets receive raw dataset pointers, so the dataset is declared
 * first and outlives them. The exception handler, sound folder and number format outlast a single
 * call, so tests that change them restore them by an explicit reset or a scoped object.
 */
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SoundService.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace platform::ui;
using platform::db::FieldType;
using platform::db::TQuery;

namespace {

// A local dataset of pallets (master) or boxes (detail), as the weighing screens list them.
std::unique_ptr<TQuery> pallets() {
    auto q = std::make_unique<TQuery>();
    q->AddLocalField(QStringLiteral("ID_PALLET"), FieldType::Float);
    q->AddLocalField(QStringLiteral("QTD_PECAS"), FieldType::Float);
    q->AddLocalField(QStringLiteral("PESO_LIQUIDO"), FieldType::Float);
    q->AddLocalField(QStringLiteral("DESCRICAO"), FieldType::Text);
    q->CreateDataSet();
    // The rows give easy totals: pieces 2 + 1 = 3 and weights 1234.5 + 80.25 = 1314.75. The third
    // row holds NULLs, which must display as blank and add nothing to a sum.
    q->Append({10.0, 2.0, 1234.5, QStringLiteral("Traseiro")});
    q->Append({11.0, 1.0, 80.25, QStringLiteral("Dianteiro")});
    q->Append({12.0, QVariant(), QVariant(), QStringLiteral("Vazio")});
    // Append leaves the cursor on the new row, so go back to let tests start from record 1.
    q->First();
    return q;
}

// Pallet 10 owns boxes 1 and 3, pallet 11 owns box 2, and pallet 12 has none. The boxes of pallet
// 10 are deliberately not adjacent, so a detail row number differs from the record number in this
// dataset.
std::unique_ptr<TQuery> boxes() {
    auto q = std::make_unique<TQuery>();
    q->AddLocalField(QStringLiteral("ID_LOTE_ENTRADA"), FieldType::Float);
    q->AddLocalField(QStringLiteral("PALLET"), FieldType::Float);
    q->AddLocalField(QStringLiteral("PESO"), FieldType::Float);
    q->CreateDataSet();
    q->Append({1.0, 10.0, 600.0});
    q->Append({2.0, 11.0, 80.25});
    q->Append({3.0, 10.0, 634.5});
    q->First();
    return q;
}

} // namespace

// Qt Test runs the private slots as test functions; the one ending in _data is not a test but
// fills the table for its namesake.
class TstUi : public QObject {
    Q_OBJECT
private slots:
    void guardRoutesExceptions_data();
    void guardRoutesExceptions();
    void guardFallsBackWhenHandlerFails();
    void guardedSlotTakesSignalArguments();
    void soundPlaysFileOrBeeps();
    void modelFormatsAndFollowsCursor();
    void modelRefreshesWithDataSet();
    void gridFooterSums();
    void gridDetailLevel();
    void lookupComboMovesDataSet();
    void lookupComboCloseUpSeesTheChosenRow();
    void dbTextFollowsCursor();
    void radioGroup();
};

void TstUi::guardRoutesExceptions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected"); // "" = nothing reaches the handler
    QTest::newRow("silent abort") << 0 << "";
    QTest::newRow("module error") << 1 << "ORA-00001: chave duplicada";
    QTest::newRow("standard exception") << 2 << "bad thing";
    QTest::newRow("anything else") << 3 << "Erro desconhecido";
}

// Runs once per table row. Comparing the whole list catches a handler called twice as well as one
// not called.
void TstUi::guardRoutesExceptions() {
    QFETCH(int, kind);
    QFETCH(QString, expected);
    QStringList seen;
    setExceptionHandler([&seen](const std::exception& e) { seen << exceptionMessage(e); });
    runGuarded([kind] {
        switch (kind) {
        case 0:
            throw platform::EAbort();
        case 1:
            throw platform::Exception(QStringLiteral("ORA-00001: chave duplicada"));
        case 2:
            throw std::runtime_error("bad thing");
        default:
            // An int is no std::exception, yet the handler takes one, so the guard has to supply
            // an exception with a generic message.
            throw 42;
        }
    });
    // Reset before comparing: a failed QCOMPARE returns at once, and the handler would keep a
    // reference to the local list.
    setExceptionHandler({});
    QCOMPARE(seen, expected.isEmpty() ? QStringList() : QStringList{expected});
}

void TstUi::guardFallsBackWhenHandlerFails() {
    ScopedRecordingDialogs dialogs;
    // no handler installed: the message goes through the dialog service
    runGuarded([] { throw platform::Exception(QStringLiteral("falhou")); });
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, MessageKind::Error);
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("falhou"));
    // a handler that fails itself does not swallow the original error
    setExceptionHandler([](const std::exception&) { throw std::runtime_error("translation failed"); });
    runGuarded([] { throw platform::Exception(QStringLiteral("original")); });
    setExceptionHandler({});
    // One more entry, not two: only the original error is shown, not the handler's own
    // "translation failed".
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[1].text, QStringLiteral("original"));
}

void TstUi::guardedSlotTakesSignalArguments() {
    QStringList seen;
    setExceptionHandler([&seen](const std::exception& e) { seen << exceptionMessage(e); });
    QPushButton button;
    button.setCheckable(true);
    bool checkedSeen = false;
    int plainCalls = 0;
    // The flag is stored before the throw, so the test can tell that the signal's argument arrived
    // even though the slot fails.
    QObject::connect(&button, &QPushButton::toggled, &button, guarded([&](bool checked) {
        checkedSeen = checked;
        throw platform::Exception(QStringLiteral("inside"));
    }));
    // Qt calls slots in connection order, so this one runs after the throwing one; a count of 1
    // shows the exception did not cut the emission short. It also covers a callable that ignores
    // the signal's bool.
    QObject::connect(&button, &QPushButton::toggled, &button, guarded([&] { ++plainCalls; }));
    button.toggle(); // must not throw into the caller
    setExceptionHandler({});
    QVERIFY(checkedSeen);
    QCOMPARE(plainCalls, 1);
    QCOMPARE(seen, QStringList{QStringLiteral("inside")});
}

void TstUi::soundPlaysFileOrBeeps() {
    QTemporaryDir dir;
    SoundService::SetSoundFolder(dir.path());
    ScopedSoundLog log;
    SoundService::PlayFile(QStringLiteral("C:\\Work\\Erro.wav")); // not installed
    // Created only after the first call, so the same request beeps once and then finds the file.
    // Only the name at the end of the Windows path matters; the folder comes from SetSoundFolder.
    QFile f(dir.filePath(QStringLiteral("Erro.wav")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
    f.close();
    SoundService::PlayFile(QStringLiteral("C:\\Work\\Erro.wav"));
    SoundService::SetSoundFolder({});
    QCOMPARE(log.played, (QStringList{QStringLiteral("beep"), QFileInfo(f).absoluteFilePath()}));
}

void TstUi::modelFormatsAndFollowsCursor() {
    // Portuguese settings swap the separators: the dot in a format still marks the decimals, but
    // the output has a decimal comma, so "0.0" turns 2 into "2,0".
    platform::text::ScopedFormatSettings pt(platform::text::FormatSettings::Portuguese());
    auto q = pallets();
    DataSetModel model(q.get());
    // The last column checks two things: field names match regardless of case, and an empty title
    // falls back to the name as written here.
    model.setColumns(
        {{QStringLiteral("ID_PALLET"), QStringLiteral("Pallet")},
         {QStringLiteral("QTD_PECAS"), QStringLiteral("Peças"), QStringLiteral("0.0")},
         {QStringLiteral("PESO_LIQUIDO"), QStringLiteral("Peso Líquido"), QStringLiteral(",0.000;(,0.000)")},
         {QStringLiteral("descricao"), QString()}});
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Peças"));
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("descricao"));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("10"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("2,0"));
    QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("1.234,500"));
    QCOMPARE(model.data(model.index(2, 2)).toString(), QString()); // NULL shows nothing
    QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("Dianteiro"));
    // Mask out the horizontal flag, since the role may carry vertical alignment as well.
    QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));

    QSignalSpy moved(&model, &DataSetModel::currentRowChanged);
    q->Next();
    QCOMPARE(model.currentRow(), 1);
    QCOMPARE(moved.last().at(0).toInt(), 1);
    model.setCurrentRow(2);
    // Model rows count from 0 and RecNo from 1, so row 2 is record 3.
    QCOMPARE(q->RecNo(), 3);
    QCOMPARE(q->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Vazio"));
}

void TstUi::modelRefreshesWithDataSet() {
    auto q = pallets();
    TDBGrid grid;
    grid.SetDataSource(q.get());
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(grid.ColumnCount(), 4); // every field when no columns are given
    q->Append({13.0, 1.0, 5.0, QStringLiteral("Novo")});
    QCOMPARE(grid.model()->rowCount(), 4);
    QCOMPARE(grid.currentIndex().row(), 3); // the appended row is current
    q->Close();
    QCOMPARE(grid.model()->rowCount(), 0);
    // moving in the grid moves the cursor
    q->CreateDataSet();
    // The field definitions survive Close, so CreateDataSet needs no new AddLocalField calls.
    // After two appends the cursor is on record 2, which makes the move to record 1 below a real
    // one.
    q->Append({1.0, 1.0, 1.0, QStringLiteral("a")});
    q->Append({2.0, 1.0, 1.0, QStringLiteral("b")});
    grid.setCurrentIndex(grid.model()->index(0, 2));
    QCOMPARE(q->RecNo(), 1);
    QCOMPARE(grid.SelectedIndex(), 2);
}

void TstUi::gridFooterSums() {
    platform::text::ScopedFormatSettings pt(platform::text::FormatSettings::Portuguese());
    auto q = pallets();
    TDBGrid grid;
    grid.SetColumns({{QStringLiteral("ID_PALLET"), QStringLiteral("Pallet")},
                     {QStringLiteral("QTD_PECAS"), QStringLiteral("Peças")},
                     {QStringLiteral("PESO_LIQUIDO"), QStringLiteral("Peso Líquido")}});
    grid.SetDataSource(q.get());
    // Without a summary the grid reserves no footer.
    QVERIFY(!grid.FooterVisible());
    grid.SetFooterSummary(QStringLiteral("qtd_pecas"), FooterKind::Sum, QStringLiteral("0"));
    grid.SetFooterSummary(QStringLiteral("PESO_LIQUIDO"), FooterKind::Sum, QStringLiteral(",0.000"));
    // Text in single quotes is copied literally into the result, and the 0 after it takes the
    // count.
    grid.SetFooterSummary(QStringLiteral("ID_PALLET"), FooterKind::Count, QStringLiteral("'Total: '0"));
    QCOMPARE(grid.FooterText(1), QStringLiteral("3"));
    QCOMPARE(grid.FooterText(2), QStringLiteral("1.314,750"));
    QCOMPARE(grid.FooterText(0), QStringLiteral("Total: 3"));
    // the footer follows the rows
    q->Append({14.0, 4.0, 0.25, QStringLiteral("x")});
    // Pieces go from 3 to 7 with the new 4, and the weight from 1314.75 to 1315.
    QCOMPARE(grid.FooterText(1), QStringLiteral("7"));
    QCOMPARE(grid.FooterText(2), QStringLiteral("1.315,000"));
    q->Close();
    // A closed dataset sums to a formatted zero, not to blank text.
    QCOMPARE(grid.FooterText(2), QStringLiteral("0,000"));

    // shown for real, the footer sits under the rows and the rows above it stay reachable
    q->CreateDataSet();
    // Forty rows cannot fit in the 300 pixel height set below, so the scrolling check has
    // something to scroll.
    for (int i = 0; i < 40; ++i)
        q->Append({double(i), 1.0, 1.0, QStringLiteral("r")});
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The viewport must end more than 20 pixels above the grid's lower edge, leaving room for the
    // footer.
    QCOMPARE(grid.viewport()->geometry().bottom() < grid.height() - 20, true);
    grid.scrollToBottom();
    // visualRect is in viewport coordinates, so a bottom within the viewport's height means the
    // footer does not cover the last row.
    const QRect last = grid.visualRect(grid.model()->index(39, 0));
    QVERIFY(last.bottom() <= grid.viewport()->height());
}

void TstUi::gridDetailLevel() {
    auto master = pallets();
    auto detail = boxes();
    TDBGrid grid;
    grid.SetColumns({{QStringLiteral("ID_PALLET"), QStringLiteral("Pallet")}});
    grid.SetDataSource(master.get());
    // Links the two datasets: a box belongs to a master row when its PALLET equals that row's
    // ID_PALLET.
    grid.SetDetailLevel(detail.get(), QStringLiteral("ID_PALLET"), QStringLiteral("PALLET"),
                        {{QStringLiteral("ID_LOTE_ENTRADA"), QStringLiteral("Etiqueta")},
                         {QStringLiteral("PESO"), QStringLiteral("Peso")}});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("+"));

    grid.SetExpanded(0, true);
    // Expanding inserts one extra view row that holds the detail grid, however many boxes there
    // are: 3 becomes 4.
    QCOMPARE(grid.model()->rowCount(), 4);
    TDBGrid* boxesOfTen = grid.DetailGrid(0);
    QVERIFY(boxesOfTen);
    QCOMPARE(boxesOfTen->model()->rowCount(), 2); // boxes 1 and 3 belong to pallet 10
    QCOMPARE(boxesOfTen->model()->data(boxesOfTen->model()->index(1, 0)).toString(), QStringLiteral("3"));
    // Master and view row numbers part once something is expanded. View row 0 is pallet 10, 1 its
    // detail and 2 pallet 11, so view row 1 maps to no master row and gives -1.
    QCOMPARE(grid.viewRow(1), 2); // the master row after the expanded one moved down
    QCOMPARE(grid.masterRow(1), -1);

    // the expansion click goes through the row header too
    grid.verticalHeader()->sectionClicked(grid.viewRow(1));
    QVERIFY(grid.IsExpanded(1));
    QCOMPARE(grid.DetailGrid(1)->model()->rowCount(), 1);

    // choosing a box in a detail grid moves the detail cursor
    boxesOfTen->setCurrentIndex(boxesOfTen->model()->index(1, 0));
    // Row 1 of the filtered grid is the third record of the whole detail dataset, so the grid must
    // translate the row before moving the cursor.
    QCOMPARE(detail->FieldByName(QStringLiteral("ID_LOTE_ENTRADA")).AsInteger(), 3);

    // a reopened master keeps what was expanded, by key
    master->Append({15.0, 0.0, 0.0, QStringLiteral("novo")});
    QVERIFY(grid.IsExpanded(0));
    QVERIFY(grid.IsExpanded(1));
    // new rows in the detail show under their master
    detail->Append({4.0, 10.0, 1.0});
    QCOMPARE(grid.DetailGrid(0)->model()->rowCount(), 3);
    grid.SetExpanded(0, false);
    QCOMPARE(grid.DetailGrid(0), nullptr);
}

void TstUi::lookupComboMovesDataSet() {
    auto lines = std::make_unique<TQuery>();
    lines->AddLocalField(QStringLiteral("ID_LINHA_PRODUCAO"), FieldType::Float);
    lines->AddLocalField(QStringLiteral("DESCRICAO"), FieldType::Text);
    lines->CreateDataSet();
    // Keys are out of order so that key, list index and record number differ: index 2 is record 3
    // with key 2.
    lines->Append({3.0, QStringLiteral("Desossa")});
    lines->Append({1.0, QStringLiteral("Tendal 1")});
    lines->Append({2.0, QStringLiteral("Tendal 2")});
    lines->First();
    TDBLookupComboBox cmbLinha;
    QVERIFY(cmbLinha.inherits("TDBLookupComboBox"));
    cmbLinha.SetListSource(lines.get());
    cmbLinha.SetKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    cmbLinha.SetListField(QStringLiteral("DESCRICAO"));
    QCOMPARE(cmbLinha.count(), 3);
    // Filling the list chooses nothing, even though the dataset already stands on its first
    // record.
    QCOMPARE(cmbLinha.currentIndex(), -1);

    cmbLinha.setCurrentIndex(2);
    QCOMPARE(lines->RecNo(), 3);
    QCOMPARE(cmbLinha.KeyValue().toDouble(), 2.0);

    cmbLinha.SetKeyValue(3.0);
    QCOMPARE(cmbLinha.currentText(), QStringLiteral("Desossa"));
    QCOMPARE(lines->RecNo(), 1);

    // a key that is not in the list shows nothing and leaves the list where it is
    lines->SetRecNo(2);
    cmbLinha.SetKeyValue(99.0);
    QCOMPARE(cmbLinha.currentIndex(), -1);
    QCOMPARE(lines->RecNo(), 2);

    // the keyboard moves the list too
    cmbLinha.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cmbLinha));
    cmbLinha.setFocus();
    cmbLinha.setCurrentIndex(0);
    QTest::keyClick(&cmbLinha, Qt::Key_Down);
    QCOMPARE(cmbLinha.currentIndex(), 1);
    QCOMPARE(lines->FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("Tendal 1"));

    // a reopened list finds the key again
    QSignalSpy closeUp(&cmbLinha, &TDBLookupComboBox::CloseUp);
    // CreateDataSet empties the list, but the combo keeps key 1 from the Down key above. That key
    // now comes second, so the combo must select it by value, not by its old position.
    lines->CreateDataSet();
    lines->Append({2.0, QStringLiteral("Tendal 2")});
    lines->Append({1.0, QStringLiteral("Tendal 1")});
    QCOMPARE(cmbLinha.count(), 2);
    QCOMPARE(cmbLinha.currentText(), QStringLiteral("Tendal 1"));
    QCOMPARE(lines->RecNo(), 2);
    cmbLinha.show();
    cmbLinha.showPopup();
    cmbLinha.hidePopup();
    // The close-up signal may arrive later through the event loop, so poll for up to two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(closeUp.size(), 1, 2000);
    // Hiding with no list open (as when the window closes) is no close-up.
    cmbLinha.hidePopup();
    // Lets a late close-up arrive before counting, or a wrongly sent one could go unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(closeUp.size(), 1);
}

void TstUi::lookupComboCloseUpSeesTheChosenRow() {
    auto lines = std::make_unique<TQuery>();
    lines->AddLocalField(QStringLiteral("ID_LINHA_PRODUCAO"), FieldType::Float);
    lines->AddLocalField(QStringLiteral("DESCRICAO"), FieldType::Text);
    lines->CreateDataSet();
    lines->Append({1.0, QStringLiteral("Tendal A")});
    lines->Append({2.0, QStringLiteral("Tendal B")});
    TDBLookupComboBox cmbLinha;
    cmbLinha.SetListSource(lines.get());
    cmbLinha.SetKeyField(QStringLiteral("ID_LINHA_PRODUCAO"));
    cmbLinha.SetListField(QStringLiteral("DESCRICAO"));
    // Starts on "Tendal A", so reading "Tendal B" later proves the cursor moved before CloseUp was
    // emitted.
    cmbLinha.SetKeyValue(1.0);
    cmbLinha.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cmbLinha));
    // What a close-up handler reads: the list's row, as the production list's search does.
    QList<QString> seen;
    connect(&cmbLinha, &TDBLookupComboBox::CloseUp, this,
            [&] { seen << lines->FieldByName(QStringLiteral("DESCRICAO")).AsString(); });
    cmbLinha.showPopup();
    QAbstractItemView* list = cmbLinha.view();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 2000);
    list->setCurrentIndex(list->model()->index(1, 0));
    // The open list takes the key, not the combo: setting the current index only highlights the
    // row, and Return chooses it and closes the list.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, 2000);
    QCOMPARE(seen.first(), QStringLiteral("Tendal B"));
}

void TstUi::dbTextFollowsCursor() {
    platform::text::ScopedFormatSettings pt(platform::text::FormatSettings::Portuguese());
    auto q = pallets();
    TDBText lbl;
    lbl.SetDataSource(q.get());
    lbl.SetDataField(QStringLiteral("peso_liquido"));
    lbl.SetDisplayFormat(QStringLiteral("0.000"));
    // This format has no leading comma, so there is no thousands separator: "1234,500", where
    // ",0.000" would give "1.234,500".
    QCOMPARE(lbl.text(), QStringLiteral("1234,500"));
    q->Next();
    QCOMPARE(lbl.text(), QStringLiteral("80,250"));
    q->Close();
    QCOMPARE(lbl.text(), QString());
}

void TstUi::radioGroup() {
    TRadioGroup rdb(QStringLiteral("Entrada"));
    QVERIFY(rdb.inherits("TRadioGroup"));
    QVERIFY(rdb.inherits("QGroupBox"));
    rdb.SetItems({QStringLiteral("Leitor"), QStringLiteral("Manual")});
    QCOMPARE(rdb.ItemIndex(), -1);
    QSignalSpy clicks(&rdb, &TRadioGroup::Click);
    // Setting the index from code emits Click just as a user's click does, so handlers run in both
    // cases.
    rdb.SetItemIndex(1);
    QCOMPARE(rdb.ItemIndex(), 1);
    QCOMPARE(clicks.size(), 1);
    // The buttons are found by object name, "item" plus the index from 0.
    rdb.findChild<QAbstractButton*>(QStringLiteral("item0"))->click();
    QCOMPARE(rdb.ItemIndex(), 0);
    QCOMPARE(clicks.size(), 2);
    // The choice is kept by position, not by caption: index 0 was "Leitor" and is now "A".
    rdb.SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}); // keeps the choice
    QCOMPARE(rdb.ItemIndex(), 0);
    rdb.SetItemIndex(-1);
    QCOMPARE(rdb.ItemIndex(), -1);
}

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstUi)
#include "tst_ui.moc"
