/*
 * Checks the numeric edit box from the keyboard side and from the value side: which keys it takes,
 * how its text becomes a number, how the number is painted, and what happens when the focus
 * leaves. Portuguese separators are put in place before each test and taken away after it, so a
 * comma marks decimals and a point marks thousands unless a test sets others. Typing and parsing
 * are table-driven. Refused keys and out-of-range values are noticed through a sound log, which
 * has to exist before the keys are sent.
 */
#include "forms/NumEdit.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/SoundService.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using platform::text::FormatSettings;
using platform::text::ScopedFormatSettings;
using platform::ui::ScopedSoundLog;

namespace {

// The second edit gives Tab somewhere to go, so the tests can tell a box that kept the focus from
// one that let it go.
struct Window : QWidget {
    Window() {
        auto* v = new QVBoxLayout(this);
        edt = new TNumEdit(this);
        edt->setObjectName(QStringLiteral("edtCamara"));
        next = new QLineEdit(this);
        v->addWidget(edt);
        v->addWidget(next);
    }
    TNumEdit* edt;
    QLineEdit* next;
};

bool showActive(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class TstNumEdit : public QObject {
    Q_OBJECT
private slots:
    void init() { m_pt = std::make_unique<ScopedFormatSettings>(FormatSettings::Portuguese()); }
    void cleanup() { m_pt.reset(); }
    void typing_data();
    void typing();
    void parsing_data();
    void parsing();
    void painting();
    void pasteWithSeparators();
    void rangeOnLeaving();
    void clickSelectsAll();

private:
    std::unique_ptr<ScopedFormatSettings> m_pt;
};

void TstNumEdit::typing_data() {
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("start"); // text after entering the box
    QTest::addColumn<int>("caret");     // -1 = everything selected
    QTest::addColumn<QString>("keys");  // "\b" = Backspace
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // Reads as: start text, caret, keys, then result and beeps. Here "1,23" is accepted and the 4
    // is refused with one beep.
    QTest::newRow("decimals are limited") << 2 << "" << -1 << "1,234"
                                          << "1,23" << 1;
    QTest::newRow("no separator without decimals") << 0 << "12" << 2 << ","
                                                   << "12" << 1;
    QTest::newRow("point is the separator key") << 2 << "12" << 2 << ".5"
                                                << "12,5" << 0;
    QTest::newRow("minus makes negative") << 2 << "15" << 2 << "-"
                                          << "-15" << 0;
    QTest::newRow("minus twice restores") << 2 << "15" << 1 << "--"
                                          << "15" << 0;
    // The caret starts between 1 and 5. The minus gives "-15" with the caret still before the 5,
    // so 9 makes "-195".
    QTest::newRow("minus keeps the caret on its digit") << 2 << "15" << 1 << "-9"
                                                        << "-195" << 0;
    QTest::newRow("minus on zero does nothing") << 2 << "0" << 1 << "-"
                                                << "0" << 0;
    QTest::newRow("minus with all selected is typed") << 2 << "15" << -1 << "-"
                                                      << "-" << 0;
    QTest::newRow("nothing before the sign") << 2 << "-15" << 0 << "1"
                                             << "-15" << 1;
    QTest::newRow("letters refused") << 2 << "12" << 2 << "a+"
                                     << "12" << 2;
    // The comma adds nothing but moves the caret behind the existing one, so 3 lands before the 5.
    QTest::newRow("separator jumps to the existing one") << 2 << "12,5" << 1 << ",3"
                                                         << "12,35" << 0;
    // A comma after "12" leaves "345" as decimals, and with two allowed the 5 is dropped.
    QTest::newRow("separator cuts extra digits") << 2 << "12345" << 2 << ","
                                                 << "12,34" << 0;
    // Right after the comma, 9 would give "1,923"; the last digit falls off. With the caret at the
    // end, as in the next row, there is no digit to push out and the key is refused.
    QTest::newRow("full decimals push out the last") << 2 << "1,23" << 2 << "9"
                                                     << "1,92" << 0;
    QTest::newRow("full decimals at the end refuse") << 2 << "1,23" << 4 << "9"
                                                     << "1,23" << 1;
    QTest::newRow("backspace in full decimals") << 2 << "1,23" << 3 << "\b"
                                                << "1,3" << 0;
    QTest::newRow("backspace at the end") << 2 << "1,23" << 4 << "\b"
                                          << "1,2" << 0;
}

void TstNumEdit::typing() {
    QFETCH(int, decimals);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    Window w;
    w.edt->SetDecimals(decimals);
    QVERIFY(showActive(&w));
    w.edt->setFocus();
    QVERIFY(w.edt->hasFocus());
    // An empty start keeps the text the box shows on getting the focus. With a caret of -1 that
    // text is selected and the first key replaces it.
    if (!start.isEmpty())
        w.edt->setText(start);
    if (caret < 0)
        w.edt->selectAll();
    else
        w.edt->setCursorPosition(caret);
    // Created after the setup, so the count covers the keys below and not the preparation.
    ScopedSoundLog log;
    for (QChar c : keys) {
        if (c == u'\b')
            QTest::keyClick(w.edt, Qt::Key_Backspace);
        else
            QTest::keyClick(w.edt, c.toLatin1());
    }
    QCOMPARE(w.edt->text(), expected);
    QCOMPARE(log.played.size(), qsizetype(beeps));
}

void TstNumEdit::parsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "1234,5" << 1234.5;
    QTest::newRow("thousands point skipped") << "1.234,56" << 1234.56;
    // A minus counts at the front and is skipped elsewhere, so the digits join to 123.
    QTest::newRow("inner minus skipped") << "12-3" << 123.0;
    QTest::newRow("leading minus") << "-1,5" << -1.5;
    QTest::newRow("minus zero") << "-" << 0.0;
    // The first comma starts the decimals and the second is ignored, leaving 1 and then 23.
    QTest::newRow("second separator skipped") << "1,2,3" << 1.23;
    QTest::newRow("letters skipped") << "R$ 7" << 7.0;
    QTest::newRow("the component's name") << "edtCamara" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TstNumEdit::parsing() {
    QFETCH(QString, text);
    QFETCH(double, value);
    Window w;
    // setText goes around the key filter, so Value() has to cope with text that could not be
    // typed.
    w.edt->setText(text);
    QCOMPARE(w.edt->Value(), value);
}

void TstNumEdit::painting() {
    Window w;
    w.edt->SetDecimals(2);
    w.edt->SetValue(1234.5);
    // The editable text has no thousands separator; it appears in the painted text and can be
    // switched off there.
    QCOMPARE(w.edt->text(), QStringLiteral("1234,50"));
    QCOMPARE(w.edt->PaintedText(), QStringLiteral("1.234,50"));
    w.edt->SetShowSeparator(false);
    QCOMPARE(w.edt->PaintedText(), QStringLiteral("1234,50"));
    w.edt->SetShowSeparator(true);
    w.edt->SetDecimals(0);
    // 1234.5 is rounded up to 1235, not to the even 1234.
    QCOMPARE(w.edt->text(), QStringLiteral("1235"));
    w.edt->SetDecimals(3);
    QCOMPARE(w.edt->Alignment(), Qt::Alignment(Qt::AlignRight));
    QVERIFY(showActive(&w));
    w.next->setFocus();
    const QImage unfocused = w.edt->grab().toImage();
    w.edt->setFocus();
    // Going from no decimals to three shows 1235,000 and not 1234,500: the fraction was lost in
    // the earlier rounding.
    QCOMPARE(w.edt->text(), QStringLiteral("1235,000")); // the plain value while typing
    QVERIFY(w.edt->selectedText() == w.edt->text());
    QVERIFY(!unfocused.isNull());
    w.edt->setEnabled(false);
    QVERIFY(!w.edt->grab().isNull());

    // the weighing screens' separators, read at each operation
    ScopedFormatSettings weighing;
    // These settings are nested in the ones from init() and end with this function. The new box
    // has no decimals set and shows two.
    platform::text::setDecimalSeparator(u'.');
    platform::text::setThousandSeparator(u',');
    TNumEdit other;
    other.SetValue(1234.5);
    QCOMPARE(other.text(), QStringLiteral("1234.50"));
    QCOMPARE(other.PaintedText(), QStringLiteral("1,234.50"));
}

void TstNumEdit::pasteWithSeparators() {
    Window w;
    QVERIFY(showActive(&w));
    w.edt->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("1.234,56"));
    QTest::keyClick(w.edt, Qt::Key_V, Qt::ControlModifier);
    // The check is on the value: the pasted thousands point must not be taken for a decimal
    // separator.
    QCOMPARE(w.edt->Value(), 1234.56);
}

void TstNumEdit::rangeOnLeaving() {
    Window w;
    w.edt->SetMinValue(1);
    w.edt->SetMaxValue(10);
    QSignalSpy exits(w.edt, &TNumEdit::Exit);
    QVERIFY(showActive(&w));
    w.edt->setFocus();
    // 11 is above the maximum of 10, so Tab must bring the focus back, beep once, select the text
    // and hold back the Exit signal.
    w.edt->SetValue(11);
    ScopedSoundLog log;
    QTest::keyClick(w.edt, Qt::Key_Tab);
    // Retried, because the focus may come back only after further events have run.
    QTRY_VERIFY(w.edt->hasFocus());
    QCOMPARE(log.played, QStringList{QStringLiteral("beep")});
    QCOMPARE(exits.size(), 0);
    QCOMPARE(w.edt->selectedText(), w.edt->text());

    int calls = 0;
    w.edt->OnOutOfRange = [&calls](TNumEdit*) { ++calls; };
    // 0.5 is below the minimum of 1. The handler is called once and the log still has the one beep
    // from before.
    w.edt->SetValue(0.5);
    QTest::keyClick(w.edt, Qt::Key_Tab);
    QTRY_VERIFY(w.edt->hasFocus());
    QCOMPARE(calls, 1);
    QCOMPARE(log.played.size(), 1); // the handler replaces the beep

    w.edt->SetValue(5);
    QTest::keyClick(w.edt, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(w.next->hasFocus());
    // The two refused attempts sent no Exit, so this single one belongs to the accepted value 5.
    QCOMPARE(exits.size(), 1);
}

void TstNumEdit::clickSelectsAll() {
    Window w;
    w.edt->SetValue(42);
    QVERIFY(showActive(&w));
    w.next->setFocus();
    // The click that brings the focus selects the whole text wherever it lands, so typing replaces
    // the old value.
    QTest::mouseClick(w.edt, Qt::LeftButton, {}, w.edt->rect().center());
    QVERIFY(w.edt->hasFocus());
    QCOMPARE(w.edt->selectedText(), QStringLiteral("42,00"));
    QTest::mouseClick(w.edt, Qt::LeftButton, {}, QPoint(w.edt->width() - 4, w.edt->height() / 2));
    QVERIFY(!w.edt->hasSelectedText()); // a click in a focused box places the caret
}

QTEST_MAIN(TstNumEdit)
#include "tst_NumEdit.moc"
