/*
 * Checks number and date formatting, parsing, and reading and writing of ini files, mostly through
 * tables: each _data function fills rows and the function of the same name runs once per row.
 * Tables for numbers and date masks pass the Portuguese settings explicitly, so they do not depend
 * on the process-wide ones. The two tests that change the process-wide separators hold a
 * ScopedFormatSettings to put them back. The ini tests work on files in their own temporary
 * directories, and those that write also check what a refused or partial change leaves untouched.
 */
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/IniFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace platform::text;

class TstText : public QObject {
    Q_OBJECT
private slots:
    void formatFloat_data();
    void formatFloat();
    void formatFloatWeighingSeparators();
    void floatToStr_data();
    void floatToStr();
    void strToFloat_data();
    void strToFloat();
    void formatDateTime_data();
    void formatDateTime();
    void dayNumbers_data();
    void dayNumbers();
    void strToDate_data();
    void strToDate();
    void settingsAreProcessWide();
    void iniReadWrite();
    void iniReadsStationFiles_data();
    void iniReadsStationFiles();
    void iniRejectsLineBreaks();
    void iniRefusesNamesThatWouldNotReadBack_data();
    void iniRefusesNamesThatWouldNotReadBack();
};

// In these masks "0" is a place that is filled even when the number has no digit for it, "#" one
// that is left out, "," asks for grouping, and ";" separates the sections for positive, negative
// and zero.
void TstText::formatFloat_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Portuguese separators: decimal ",", thousands "."
    QTest::newRow("weight") << "###0.000" << 1234.5678 << "1234,568";
    // The single 0 before the point forces the leading zero and the three after it pad 0,5 to
    // 0,500; the # places add nothing.
    QTest::newRow("weight small") << "###0.000" << 0.5 << "0,500";
    QTest::newRow("weight zero") << "###0.000" << 0.0 << "0,000";
    QTest::newRow("weight negative") << "###0.000" << -12.3456 << "-12,346";
    QTest::newRow("grouped") << ",0.000;(,0.000)" << 1234567.891 << "1.234.567,891";
    // A negative section of its own formats the magnitude, so the parentheses replace the minus
    // sign.
    QTest::newRow("grouped negative section") << ",0.000;(,0.000)" << -1234.5 << "(1.234,500)";
    QTest::newRow("grouped zero") << ",0.000;(,0.000)" << 0.0 << "0,000";
    // Rounding comes before grouping. 999.9994 rounds to 999,999 and needs no separator; 999.9996
    // in the next row becomes 1000,000 and has to gain one.
    QTest::newRow("grouped under thousand") << ",0.000;(,0.000)" << 999.9994 << "999,999";
    QTest::newRow("grouped carry into thousand") << ",0.000;(,0.000)" << 999.9996 << "1.000,000";
    // The percent sign is copied as text; the value is not multiplied by 100.
    QTest::newRow("percent is literal") << "##0.00 %" << 12.345 << "12,35 %";
    QTest::newRow("percent negative") << "##0.00 %" << -5.0 << "-5,00 %";
    QTest::newRow("box number") << "00000000" << 1234.0 << "00001234";
    // With no decimal places in the mask the value is rounded to a whole number, the half going
    // up: 1234.5 gives 1235, then zeros fill the eight places.
    QTest::newRow("box number rounds") << "00000000" << 1234.5 << "00001235";
    // The mask sets a minimum width: nine digits in eight places are all kept.
    QTest::newRow("box number longer than mask") << "00000000" << 123456789.0 << "123456789";
    // 0.125 is exact in binary, so this is a true half and goes away from zero to 0,13. Rounding
    // half to even would give 0,12.
    QTest::newRow("half away from zero") << "0.00" << 0.125 << "0,13";
    QTest::newRow("half away from zero negative") << "0.00" << -0.125 << "-0,13";
    // The double nearest to 2.675 lies slightly below it, so there is no half to round up.
    // Rounding the decimal text instead would give 2,68.
    QTest::newRow("binary below half") << "0.00" << 2.675 << "2,67";
    // The sign is decided after rounding: -0.001 becomes 0,00 and not -0,00.
    QTest::newRow("negative rounding to zero has no sign") << "0.00" << -0.001 << "0,00";
    QTest::newRow("optional decimals") << "0.##" << 1.5 << "1,5";
    // When no optional decimal remains, the separator goes too, giving "1" and not "1,".
    QTest::newRow("optional decimals dropped") << "0.##" << 1.0 << "1";
    QTest::newRow("no integer zero") << "#.##" << 0.5 << ",5";
    // Integer digits are printed even when the mask has no place for them.
    QTest::newRow("mask without integer places") << ".00" << 12.5 << "12,50";
    QTest::newRow("hash grouping") << "#,##0" << 1234567.0 << "1.234.567";
    QTest::newRow("hash grouping small") << "#,##0" << 12.0 << "12";
    // 0.01 rounds to 0,0 in the first section, and a value that rounds to zero takes the zero
    // section.
    QTest::newRow("three sections zero") << "0.0;-0.0;'zero'" << 0.01 << "zero";
    QTest::newRow("three sections positive") << "0.0;-0.0;'zero'" << 2.0 << "2,0";
    // An empty negative section falls back to the first one, and the minus sign is then written.
    QTest::newRow("empty negative section uses first") << "0.0;;zero" << -2.0 << "-2,0";
    QTest::newRow("quoted literal") << "\"R$ \"#,##0.00" << 1500.0 << "R$ 1.500,00";
    QTest::newRow("literal with digits around") << "0' kg'" << 12.4 << "12 kg";
    // The mantissa follows the places before the E: 1234.5 is 1.2345 times 10 to the 3, cut to
    // 1,23. E+ writes the sign of a positive exponent and 00 pads it to two digits.
    QTest::newRow("scientific") << "0.00E+00" << 1234.5 << "1,23E+03";
    QTest::newRow("scientific negative exponent") << "0.0E-0" << 0.00012 << "1,2E-4";
    QTest::newRow("empty mask is general") << "" << 1234.5 << "1234,5";
    QTest::newRow("one decimal pieces") << "0.0" << 3.0 << "3,0";
}

void TstText::formatFloat() {
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatFloat(mask, value, FormatSettings::Portuguese()), expected);
}

void TstText::formatFloatWeighingSeparators() {
    // Put first, so that the separators are restored however the function ends, also when a check
    // returns early.
    ScopedFormatSettings restore;
    setDecimalSeparator(u'.');
    setThousandSeparator(u',');
    QCOMPARE(FormatFloat(QStringLiteral(",0.000;(,0.000)"), 1234.5), QStringLiteral("1,234.500"));
    QCOMPARE(FloatToStr(0.25), QStringLiteral("0.25"));
    double v = 0;
    QVERIFY(TryStrToFloat(QStringLiteral("12.5"), v));
    QCOMPARE(v, 12.5);
    // The comma is now the thousands separator, and parsing accepts only the decimal one.
    QVERIFY(!TryStrToFloat(QStringLiteral("12,5"), v));
}

void TstText::floatToStr_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << 42.0 << "42";
    QTest::newRow("fraction") << 1234.5 << "1234,5";
    // The sum is 0.30000000000000004 as a double; the output has too few significant digits to
    // show the tail.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0,3";
    // Together with the next row this fixes where small values change notation: 0.0001 is still
    // written out, 0.00001 becomes 1E-5.
    QTest::newRow("small fixed") << 0.0001 << "0,0001";
    QTest::newRow("tiny scientific") << 0.00001 << "1E-5";
    QTest::newRow("huge scientific") << 1e20 << "1E20";
    QTest::newRow("negative") << -7.25 << "-7,25";
    QTest::newRow("zero") << 0.0 << "0";
}

void TstText::floatToStr() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(FloatToStr(value, FormatSettings::Portuguese()), expected);
}

void TstText::strToFloat_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << true << 12.0;
    QTest::newRow("decimal") << "12,5" << true << 12.5;
    QTest::newRow("blanks") << "  -3,25 " << true << -3.25;
    QTest::newRow("exponent") << "1,5E3" << true << 1500.0;
    // Grouping is output only: text that FormatFloat wrote with thousands separators does not
    // parse back.
    QTest::newRow("grouping refused") << "1.234,5" << false << 0.0;
    QTest::newRow("other separator refused") << "12.5" << false << 0.0;
    QTest::newRow("two separators") << "1,2,3" << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign only") << "-" << false << 0.0;
}

void TstText::strToFloat() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // A marker no row expects. It shows that a failed parse leaves the caller's variable
    // untouched, which callers holding a default in it can rely on.
    double v = -99;
    QCOMPARE(TryStrToFloat(text, v, FormatSettings::Portuguese()), ok);
    if (ok)
        QCOMPARE(v, value);
    else
        QCOMPARE(v, -99.0);
}

void TstText::formatDateTime_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("expected");
    // Every field but the year is a single digit or needs padding, and month 3 and minute 8
    // differ, so a mix-up of the two shows in the result.
    const QDateTime t(QDate(2024, 3, 5), QTime(7, 8, 9, 45));
    QTest::newRow("short date") << "dd/mm/yyyy" << t << "05/03/2024";
    QTest::newRow("time") << "hh:nn:ss" << t << "07:08:09";
    QTest::newRow("both") << "dd/mm/yyyy hh:nn:ss" << t << "05/03/2024 07:08:09";
    // Elsewhere mm is the month; right after an hour field it is the minutes, so 08 and not 03.
    QTest::newRow("m after h is minutes") << "hh:mm" << t << "07:08";
    QTest::newRow("single digits") << "d/m/yy h:n:s" << t << "5/3/24 7:8:9";
    QTest::newRow("milliseconds") << "ss.zzz" << t << "09.045";
    QTest::newRow("month names") << "d mmm yyyy, mmmm" << t << "5 mar 2024, março";
    QTest::newRow("day names") << "ddd dddd" << t << "ter terça-feira";
    QTest::newRow("ddddd is short date") << "ddddd" << t << "05/03/2024";
    QTest::newRow("c with time") << "c" << t << "05/03/2024 07:08:09";
    // The c mask leaves the time out when it is exactly midnight.
    QTest::newRow("c at midnight") << "c" << QDateTime(QDate(2024, 3, 5), QTime(0, 0)) << "05/03/2024";
    QTest::newRow("quoted") << "yyyymmdd'T'hhnn" << t << "20240305T0708";
    // The marker at the end changes how the h before it is written: 15 becomes 3, so the mask must
    // be searched for the marker before the hour is output.
    QTest::newRow("am/pm") << "h:nn am/pm" << QDateTime(QDate(2024, 3, 5), QTime(15, 4)) << "3:04 pm";
    // Here mm follows the year and stays the month, while nn gives the minutes.
    QTest::newRow("compact stamp") << "yyyymmddhhnnss" << t << "20240305070809";
}

void TstText::formatDateTime() {
    QFETCH(QString, mask);
    QFETCH(QDateTime, value);
    QFETCH(QString, expected);
    QCOMPARE(FormatDateTime(mask, value, FormatSettings::Portuguese()), expected);
}

// A day number counts days from 30 December 1899 in its whole part and holds the time of day as
// its fraction.
void TstText::dayNumbers_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::newRow("epoch") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QTest::newRow("first day") << 1.0 << QDateTime(QDate(1899, 12, 31), QTime(0, 0));
    QTest::newRow("noon") << 45356.5 << QDateTime(QDate(2024, 3, 5), QTime(12, 0));
    QTest::newRow("quarter") << 45356.25 << QDateTime(QDate(2024, 3, 5), QTime(6, 0));
    // The sign applies to the whole days only. -1.25 is one day back, 29 December, plus a quarter
    // of a day forward, 06:00; plain subtraction would give 28 December 18:00.
    QTest::newRow("before epoch keeps time forward") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("leap day") << 36950.0 << QDateTime(QDate(2001, 2, 28), QTime(0, 0));
}

void TstText::dayNumbers() {
    QFETCH(double, number);
    QFETCH(QDateTime, dateTime);
    QCOMPARE(DayNumberToDateTime(number), dateTime);
    QCOMPARE(DateTimeToDayNumber(dateTime), number);
    // a second before midnight survives the round trip to the millisecond
    const QDateTime late(QDate(2024, 3, 5), QTime(23, 59, 59, 999));
    // This fraction of a day has no exact binary form, so the way back has to round to the nearest
    // millisecond; cutting it off could lose one.
    QCOMPARE(DayNumberToDateTime(DateTimeToDayNumber(late)), late);
}

void TstText::strToDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("full") << "05/03/2024" << QDate(2024, 3, 5);
    QTest::newRow("short parts") << "5/3/2024" << QDate(2024, 3, 5);
    QTest::newRow("empty mask") << "  /  /    " << QDate();
    // The parts are numbers, but 2024 has no 31 February; the text is refused, not carried over
    // into March.
    QTest::newRow("invalid day") << "31/02/2024" << QDate();
    QTest::newRow("letters") << "aa/bb/cccc" << QDate();
}

// No settings are passed, so the rows rely on the ones in force reading day, month, year with
// slashes. An invalid expected date stands for a refusal.
void TstText::strToDate() {
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QDate d;
    QCOMPARE(TryStrToDate(text, d), expected.isValid());
    if (expected.isValid())
        QCOMPARE(d, expected);
}

void TstText::settingsAreProcessWide() {
    ScopedFormatSettings restore;
    setDecimalSeparator(u'.');
    QString seen;
    // The separator is set on this thread and read on another. Settings kept per thread would not
    // give the worker "1.50" because of the change above. The join makes seen readable here.
    std::thread worker([&seen] { seen = FormatFloat(QStringLiteral("0.00"), 1.5); });
    worker.join();
    QCOMPARE(seen, QStringLiteral("1.50"));
}

void TstText::iniReadWrite() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("PORT.INI"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "; portas da estacao\r\n[Balanca]\r\nPorta=COM1\r\nBaud=9600\r\n\r\n[Leitor]\r\nPorta=COM2\r\n");
    }
    TIniFile ini(path);
    // Section and key are matched without regard to case, here and in the writes below.
    QCOMPARE(ini.ReadString(QStringLiteral("BALANCA"), QStringLiteral("porta"), QString()),
             QStringLiteral("COM1"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Balanca"), QStringLiteral("Baud"), 0), 9600);
    QVERIFY(ini.SectionExists(QStringLiteral("leitor")));
    QVERIFY(!ini.SectionExists(QStringLiteral("Impressora")));

    // The line found as Porta is replaced whole, so the key takes the spelling used in this call.
    ini.WriteString(QStringLiteral("balanca"), QStringLiteral("PORTA"), QStringLiteral("COM3"));
    ini.WriteString(QStringLiteral("Balanca"), QStringLiteral("Paridade"), QStringLiteral("N"));
    ini.WriteInteger(QStringLiteral("Impressora"), QStringLiteral("Copias"), 2);
    ini.WriteBool(QStringLiteral("Impressora"), QStringLiteral("Ativa"), true);

    // The file is read while ini still exists: each write has to be on disk without waiting for
    // the object to be destroyed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // the replaced key keeps its place, the new key joins its section before the blank line,
    // the comment and the other sections stay as they were, a new section goes at the end
    QCOMPARE(
        QString::fromUtf8(f.readAll()),
        QStringLiteral("; portas da estacao\r\n[Balanca]\r\nPORTA=COM3\r\nBaud=9600\r\nParidade=N\r\n\r\n"
                       "[Leitor]\r\nPorta=COM2\r\n\r\n[Impressora]\r\nCopias=2\r\nAtiva=1\r\n"));
    QVERIFY(ini.ReadBool(QStringLiteral("impressora"), QStringLiteral("ativa"), false));

    // The section is removed by a name in other case, and the keys of its neighbour must survive.
    ini.EraseSection(QStringLiteral("LEITOR"));
    QVERIFY(!ini.SectionExists(QStringLiteral("Leitor")));
    QCOMPARE(ini.ReadString(QStringLiteral("Balanca"), QStringLiteral("Baud"), QString()),
             QStringLiteral("9600"));
    QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("Balanca"), QStringLiteral("Impressora")}));
}

void TstText::iniReadsStationFiles_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF endings") << QByteArray("[S]\nK=v\n") << "K"
                                << "v";
    // Blanks around the section name, the key and the value are dropped; the one inside the value
    // stays.
    QTest::newRow("blanks around") << QByteArray("[ S ]\r\n  K  =  v w  \r\n") << "k"
                                   << "v w";
    QTest::newRow("quotes removed") << QByteArray("[S]\r\nK=\"a b\"\r\n") << "K"
                                    << "a b";
    QTest::newRow("first duplicate wins") << QByteArray("[S]\r\nK=1\r\nK=2\r\n") << "K"
                                          << "1";
    QTest::newRow("comment skipped") << QByteArray("[S]\r\n;K=1\r\nK=2\r\n") << "K"
                                     << "2";
    QTest::newRow("missing key") << QByteArray("[S]\r\nX=1\r\n") << "K"
                                 << "dflt";
    // Byte EA followed by "n" is not valid UTF-8; read as Windows-1252 it is "ê".
    QTest::newRow("windows code page") << QByteArray("[S]\r\nK=Advert\xeancia\r\n") << "K"
                                       << "Advertência";
    // Only the first equals sign separates key and value.
    QTest::newRow("value with equals") << QByteArray("[S]\r\nK=a=b\r\n") << "K"
                                       << "a=b";
}

void TstText::iniReadsStationFiles() {
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("X.INI")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    // Closed before reading, so that the buffered content is on disk when the ini object looks for
    // it.
    f.close();
    // backslash names resolve like the stations' ".\FILE.INI"
    QVERIFY(QDir::setCurrent(dir.path()));
    TIniFile ini(QStringLiteral(".\\X.INI"));
    QCOMPARE(ini.ReadString(QStringLiteral("s"), key, QStringLiteral("dflt")), expected);
}

void TstText::iniRejectsLineBreaks() {
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("A.INI")));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    // a value must not be able to add keys or sections of its own
    QVERIFY_THROWS_EXCEPTION(platform::Exception, ini.WriteString(QStringLiteral("S"), QStringLiteral("K"),
                                                                  QStringLiteral("x\r\n[T]\r\nY=1")));
    // The refusal must come before anything is stored: the old value is still there and no section
    // T has appeared.
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("v"));
    QVERIFY(!ini.SectionExists(QStringLiteral("T")));
    // The stored "v" is not a number, so the default, 7, is returned.
    QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), 7), 7);
}

void TstText::iniRefusesNamesThatWouldNotReadBack_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // a line that starts like a comment or a section header is no entry when read
    QTest::newRow("key like a comment") << QStringLiteral("S") << QStringLiteral(";K") << QStringLiteral("1");
    // Once the blanks around it are dropped, the line starts with a bracket.
    QTest::newRow("key like a header")
        << QStringLiteral("S") << QStringLiteral(" [K] ") << QStringLiteral("1");
    // Key and value together would give the line "[K=x]", which reads as a section header.
    QTest::newRow("key opening a header")
        << QStringLiteral("S") << QStringLiteral("[K") << QStringLiteral("x]");
    // The line would be "K=J=1", read back as key K with the value "J=1".
    QTest::newRow("key with =") << QStringLiteral("S") << QStringLiteral("K=J") << QStringLiteral("1");
    QTest::newRow("section with ]") << QStringLiteral("S]") << QStringLiteral("K") << QStringLiteral("1");
}

void TstText::iniRefusesNamesThatWouldNotReadBack() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.INI"));
    TIniFile ini(path);
    // Gives the file valid content first, so there is something a refused write could damage.
    ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // refused, rather than written and then lost on reading
    QVERIFY_THROWS_EXCEPTION(platform::Exception, ini.WriteString(section, key, value));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, because reading through ini alone would not show a stray line that
    // the reader skips.
    QCOMPARE(file.readAll(), before);
    QCOMPARE(ini.ReadSections(), QStringList{QStringLiteral("S")});
    QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QString()), QStringLiteral("v"));
}

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
