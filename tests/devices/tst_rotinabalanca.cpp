// The scale-text parser: fixed-position weights, stability rules, sequence mode, the bracketed
// protocol and stream framing, plus a randomized run that may never break its promises.

#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "platform/text/FormatSettings.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

// One scale setup for the parser, with defaults that fit a text such as "M  1234": M at position
// 1, six weight characters from position 2, two decimals. A case builds a fresh TBalanca, passes a
// Config through configura, feeds texts to processarString and then reads Peso, PesoEstavel and
// StringProcessada. The order of the texts matters, because a refused text leaves the earlier
// weight in place and counting compares neighbouring readings. Initializers such as Config{1, "M",
// 2, 6, 2, 1, 0} rely on the order of these fields.
struct Config {
    // Counted from 1 on the raw text, line breaks and STX included; a position past the end of the
    // text means unstable.
    int posEstab = 1;
    QString carEstab = QStringLiteral("M");
    int posPeso = 2;
    int tamPeso = 6;
    // Implied decimals: the digits 1234 with 2 give 12.34, with 0 they give 1234.
    int decimais = 2;
    // 0 settles by counting equal readings, 1 by the character at posEstab, 2 by neither of them.
    int utiliza = 1;
    // Repeats wanted after the first reading of a weight, so 3 settles on the fourth equal text.
    int verificacoes = 0;
};

// Sets only what Config holds. Protocol, Prt1, buffer length and the sequence settings keep the
// object's defaults until a case sets them itself. The casts narrow to 16 bits, so a value above
// 32767 would not arrive intact.
void configura(TBalanca& b, const Config& c) {
    b.SetPosicaoCaracterEstabilizacao(int16_t(c.posEstab));
    b.SetCaracterPesoEstavel(c.carEstab);
    b.SetPosicaoInicioPeso(int16_t(c.posPeso));
    b.SetTamanhoPeso(int16_t(c.tamPeso));
    b.SetCasasDecimaisPeso(int16_t(c.decimais));
    b.SetUtilizaEstabilizacaoBalanca(int16_t(c.utiliza));
    b.SetQuantidadeVerificacoesPeso(int16_t(c.verificacoes));
}

// Weights such as 12.34 have no exact binary form and Extended may be wider than double, so
// equality needs a tolerance. A NaN weight fails here too, because its comparison is false.
bool mesmoPeso(Extended a, double b) {
    return std::fabs(double(a) - b) < 1e-9;
}

} // namespace

// These let addColumn and QFETCH carry the lists as column types. They stand outside the unnamed
// namespace because the macro specializes a template and has to be used at global scope.
Q_DECLARE_METATYPE(QList<double>)
Q_DECLARE_METATYPE(QList<bool>)

class TestRotinaBalanca : public QObject {
    Q_OBJECT

    platform::text::ScopedFormatSettings m_formats;

private slots:
    // Runs once before the first case. The expected values that keep a point, such as 12.34 from
    // "1.23.4", depend on the separators being set by then.
    void initTestCase() { TLeituraBalanca::AjustaSeparadores(); }

    // The defaults matter to the cases that skip configura: protocolo2 and the framing cases set
    // only a few properties and take the rest from a new object.
    void novaInstancia() {
        TBalanca b;
        QCOMPARE(double(b.Peso()), 0.0);
        QVERIFY(!b.PesoEstavel());
        QVERIFY(!b.StringProcessada());
        QCOMPARE(b.UtilizaEstabilizacaoBalanca(), 0);
        QCOMPARE(b.CaracterPesoEstavel(), QString());
        QCOMPARE(b.QuantidadeVezesPesoVerificado, 0);
    }

    // Fixed-position path: the last text of each row decides.
    void posicaoFixa_data() {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<int>("posPeso");
        QTest::addColumn<int>("tamPeso");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<int>("posEstab");
        QTest::addColumn<double>("peso");
        QTest::addColumn<bool>("estavel");

        // Positions 2 to 7 hold "  1234"; the leading blanks are skipped and two decimals make
        // 12.34.
        QTest::newRow("stable character") << QStringList{"M  1234"} << 2 << 6 << 2 << 1 << 12.34 << true;
        QTest::newRow("other character") << QStringList{"X  1234"} << 2 << 6 << 2 << 1 << 12.34 << false;
        // The first text sets 12.34 and the second is refused, so the row sees the old weight
        // survive. Without the first text, a refusal would look the same as a reading of zero.
        QTest::newRow("minus keeps previous")
            << QStringList{"M  1234", "M -1234"} << 2 << 6 << 2 << 1 << 12.34 << true;
        QTest::newRow("letter keeps previous")
            << QStringList{"M  1234", "M  12A4"} << 2 << 6 << 2 << 1 << 12.34 << true;
        // With a comma present the point counts as grouping and both drop out: 1.234,5 becomes
        // 12345 with no decimals configured.
        QTest::newRow("comma and point") << QStringList{"M1.234,5"} << 2 << 7 << 0 << 1 << 12345.0 << true;
        // The digits 1234 with one decimal would give 123.4. The row expects 12.34, so one of the
        // two points still acts as a decimal point on top of the configured decimals.
        QTest::newRow("two points") << QStringList{"M1.23.4"} << 2 << 6 << 1 << 1 << 12.34 << true;
        QTest::newRow("three points keep previous")
            << QStringList{"M  0500", "M1.2.3.4"} << 2 << 7 << 2 << 1 << 5.0 << true;
        QTest::newRow("two commas keep previous")
            << QStringList{"M  0500", "M1,2,34"} << 2 << 6 << 2 << 1 << 5.0 << true;
        QTest::newRow("blank between digits keeps previous")
            << QStringList{"M  0500", "M 12 34"} << 2 << 6 << 2 << 1 << 5.0 << true;
        QTest::newRow("shorter than the weight position")
            << QStringList{"M  0500", "M"} << 2 << 6 << 2 << 1 << 5.0 << true;
        // The field asks for six characters and only " 12" is left; what is there is read instead
        // of refusing the text.
        QTest::newRow("field cut at the end of the text")
            << QStringList{"M 12"} << 2 << 6 << 0 << 1 << 12.0 << true;
        // Once CR and LF are dropped the weight sits at positions 2 to 7 again, but stability
        // looks at the raw text, where position 1 is the CR and not the M.
        QTest::newRow("line breaks skipped for the weight, counted for stability")
            << QStringList{"\r\nM  1234"} << 2 << 6 << 2 << 1 << 12.34 << false;
        // Both positions move up by one against the plain row, 3 for the weight and 2 for the M,
        // because STX is not skipped as line breaks are.
        QTest::newRow("STX counts as position 1")
            << QStringList{"\x02M  1234\x03\r\n"} << 3 << 6 << 2 << 2 << 12.34 << true;
        QTest::newRow("no decimals") << QStringList{"M001250"} << 2 << 6 << 0 << 1 << 1250.0 << true;
        QTest::newRow("three decimals") << QStringList{"M001250"} << 2 << 6 << 3 << 1 << 1.25 << true;
        QTest::newRow("stability beyond the end")
            << QStringList{"M  1234"} << 2 << 6 << 2 << 30 << 12.34 << false;
    }
    void posicaoFixa() {
        QFETCH(QStringList, textos);
        QFETCH(int, posPeso);
        QFETCH(int, tamPeso);
        QFETCH(int, decimais);
        QFETCH(int, posEstab);
        QFETCH(double, peso);
        QFETCH(bool, estavel);
        TBalanca b;
        // Stability by character with M as the mark is fixed for all rows, so the estavel column
        // depends on posEstab and the texts alone. Counting is covered by estabilidade.
        configura(b, Config{posEstab, QStringLiteral("M"), posPeso, tamPeso, decimais, 1, 0});
        for (const QString& t : textos)
            b.processarString(t);
        QVERIFY2(mesmoPeso(b.Peso(), peso), qPrintable(QString::number(double(b.Peso()))));
        QCOMPARE(b.PesoEstavel(), estavel);
        // Holds as well for the rows whose last text is refused; under protocol 2 a refused text
        // such as [1U2] turns the flag off.
        QVERIFY(b.StringProcessada());
    }

    // The separator in force decides how a remaining point converts.
    void separadorEmVigor() {
        // The separator is set by a free function and not on b, so it outlives the object. The
        // scope is opened before the change so that the comma stays within this case.
        platform::text::ScopedFormatSettings scope;
        platform::text::setDecimalSeparator(u',');
        TBalanca b;
        configura(b, Config{1, "M", 2, 6, 1, 1, 0});
        // One decimal is configured here: 0500 becomes 50.0 with no point in the text, so the
        // comma separator does not get in its way.
        b.processarString(QStringLiteral("M 0500"));
        QVERIFY(mesmoPeso(b.Peso(), 50.0));
        b.processarString(QStringLiteral("M1.23.4")); // "12.34" does not convert with ","
        QVERIFY(mesmoPeso(b.Peso(), 50.0));
    }

    // Stability by counting or by switch, text after text.
    void estabilidade_data() {
        QTest::addColumn<int>("utiliza");
        QTest::addColumn<int>("verificacoes");
        QTest::addColumn<bool>("prt1");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<bool>>("esperado");
        // Four equal texts are just enough for a count of 3: the first sets the weight and the
        // other three repeat it.
        const QStringList quatro{"M  0500", "M  0500", "M  0500", "M  0500"};
        QTest::newRow("counting 3: fourth equal reading settles")
            << 0 << 3 << false << quatro << QList<bool>{false, false, false, true};
        // The fourth text changes the weight to 5.10 and starts over at zero, so its three repeats
        // settle only on the seventh text. Two weights must not share one count.
        QTest::newRow("counting 3: a different weight resets")
            << 0 << 3 << false
            << QStringList{"M  0500", "M  0500", "M  0500", "M  0510", "M  0510", "M  0510", "M  0510"}
            << QList<bool>{false, false, false, false, false, false, true};
        // The X shows that the character has no say while counting; one repeat is enough.
        QTest::newRow("counting 1") << 0 << 1 << false << QStringList{"X  0500", "X  0500"}
                                    << QList<bool>{false, true};
        QTest::newRow("counting with 0 never settles")
            << 0 << 0 << false << quatro << QList<bool>{false, false, false, false};
        QTest::newRow("switch 2 never settles")
            << 2 << 1 << false << quatro << QList<bool>{false, false, false, false};
        // Prt1 overrides the switch: the same setting that does not settle in four texts is stable
        // on its first one.
        QTest::newRow("switch 2 with protocol Prt1")
            << 2 << 1 << true << QStringList{"X  0500"} << QList<bool>{true};
        QTest::newRow("counting 0 with protocol Prt1")
            << 0 << 0 << true << QStringList{"X  0500"} << QList<bool>{true};
        // Each text decides by its own character, so stability comes and goes with the M while the
        // weight stays at 5.00.
        QTest::newRow("character switch ignores the count")
            << 1 << 3 << false << QStringList{"X  0500", "M  0500", "X  0500"}
            << QList<bool>{false, true, false};
    }
    void estabilidade() {
        QFETCH(int, utiliza);
        QFETCH(int, verificacoes);
        QFETCH(bool, prt1);
        QFETCH(QStringList, textos);
        QFETCH(QList<bool>, esperado);
        TBalanca b;
        configura(b, Config{1, "M", 2, 6, 2, utiliza, verificacoes});
        b.SetUtilizaProtocoloPrt1(prt1);
        // Stability is noted after each text and not just at the end, since the rows are about the
        // exact text on which it changes.
        QList<bool> obtido;
        for (const QString& t : textos) {
            b.processarString(t);
            obtido << b.PesoEstavel();
        }
        QCOMPARE(obtido, esperado);
    }

    void protocolo2_data() {
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QList<double>>("pesos");
        QTest::addColumn<QList<bool>>("processada");
        QTest::addColumn<bool>("estavelNoFim");
        // Until the third equal reading the old weight, here 0, stays in force and
        // StringProcessada is false. The trailing CR and LF do not make the third text a different
        // one.
        QTest::newRow("three equal readings confirm")
            << QStringList{"[12.5]", "[12.5]", "[12.5]\r\n"} << QList<double>{0, 0, 12.5}
            << QList<bool>{false, false, true} << true;
        // The U marks the reading as unstable but does not block it: 12.5 is still confirmed by
        // the third text.
        QTest::newRow("unstable marker")
            << QStringList{"[U12.5]", "[U12.5]", "[U12.5]"} << QList<double>{0, 0, 12.5}
            << QList<bool>{false, false, true} << false;
        QTest::newRow("blank after the bracket is unstable")
            << QStringList{"[ 12.5]", "[ 12.5]", "[ 12.5]"} << QList<double>{0, 0, 12.5}
            << QList<bool>{false, false, true} << false;
        QTest::newRow("negative weight is stable")
            << QStringList{"[-0.5]", "[-0.5]", "[-0.5]"} << QList<double>{0, 0, -0.5}
            << QList<bool>{false, false, true} << true;
        // The refused text leaves weight and stability alone and only turns StringProcessada off.
        QTest::newRow("doubled bracket rejected")
            << QStringList{"[12.5]", "[12.5]", "[12.5]", "[[13.5]"} << QList<double>{0, 0, 12.5, 12.5}
            << QList<bool>{false, false, true, false} << true;
        // Damaged texts right after a confirmed weight keep that weight, not the one before it.
        QTest::newRow("not a number after a confirmed weight")
            << QStringList{"[12.5]", "[12.5]", "[12.5]", "[abc]", "[12.5]"}
            << QList<double>{0, 0, 12.5, 12.5, 12.5} << QList<bool>{false, false, true, true, true} << true;
        QTest::newRow("rejected after a confirmed weight")
            << QStringList{"[12.5]", "[12.5]", "[12.5]", "[1U2]"} << QList<double>{0, 0, 12.5, 12.5}
            << QList<bool>{false, false, true, false} << true;
        QTest::newRow("two points rejected")
            << QStringList{"[1.2.5]"} << QList<double>{0} << QList<bool>{false} << false;
        QTest::newRow("U inside rejected")
            << QStringList{"[1U2]", "[U1U]"} << QList<double>{0, 0} << QList<bool>{false, false} << false;
        // 13.0 has to be seen three times like the first weight. Meanwhile 12.5 stays in force,
        // and the flag is false for the two readings that are not yet confirmed.
        QTest::newRow("a different weight starts the count again")
            << QStringList{"[12.5]", "[12.5]", "[12.5]", "[13.0]", "[13.0]", "[13.0]"}
            << QList<double>{0, 0, 12.5, 12.5, 12.5, 13.0}
            << QList<bool>{false, false, true, false, false, true} << true;
    }
    void protocolo2() {
        QFETCH(QStringList, textos);
        QFETCH(QList<double>, pesos);
        QFETCH(QList<bool>, processada);
        QFETCH(bool, estavelNoFim);
        TBalanca b;
        // No character or count is configured: under protocol 2 the text itself says whether the
        // weight is stable.
        b.SetProtocoloCapturaPeso(2);
        b.SetUtilizaEstabilizacaoBalanca(1);
        QList<double> p;
        QList<bool> proc;
        for (const QString& t : textos) {
            b.processarString(t);
            p << double(b.Peso());
            proc << b.StringProcessada();
        }
        // The weights in the rows, such as 12.5, 13.0 and -0.5, are exact in binary, so the lists
        // can be compared without mesmoPeso.
        QCOMPARE(p, pesos);
        QCOMPARE(proc, processada);
        QCOMPARE(b.PesoEstavel(), estavelNoFim);
    }

    // In this mode a text starts with an indicator. The first text with a new indicator yields 0,
    // and the next ones with the same indicator yield their weight: "002 0013.00" gives 0, then
    // "002 0007.25" gives 7.25.
    void modoSequencia() {
        TBalanca b;
        // The weight position is left at 0 and the stability character is empty; the position read
        // back below comes from the indicator instead.
        configura(b, Config{0, "", 0, 7, 2, 1, 0});
        b.SetFormaEnvioPeso(1);
        b.SetPosicaoInicioIndicadorPesagem(1);
        struct Passo {
            const char* texto;
            double peso;
        } passos[] = {{"001 0012.50", 0}, {"001 0012.50\r\n", 12.5}, {"001 0013.00", 13.0},
                      {"002 0013.00", 0}, {"002 0007.25", 7.25},     {"X02 0001.00", 1.0}};
        for (const Passo& p : passos) {
            b.processarString(QString::fromLatin1(p.texto));
            QVERIFY2(mesmoPeso(b.Peso(), p.peso), p.texto);
            QVERIFY(b.PesoEstavel());
            QVERIFY(b.StringProcessada());
        }
        // The indicator starts at 1 and takes 4 characters, "001" and the blank, so the weight
        // begins at 1 + 4 = 5. Seven characters from there are "0012.50".
        QCOMPARE(b.TamanhoIndicadorPesagem(), 4);
        QCOMPARE(b.PosicaoInicioPeso(), 5);
        // A damaged indicator counts as the last one, so its text is read as a weight.
        QCOMPARE(double(b.vSeqPesagemAnterior), 2.0);
    }

    void tamanhoBuffer() {
        TBalanca b;
        configura(b, Config{1, "M", 2, 6, 2, 1, 0});
        // The weight field ends at position 7, so a text of seven characters is just long enough.
        b.SetTamanhoBuffer(7);
        b.processarString(QStringLiteral("M  1234"));
        QVERIFY(mesmoPeso(b.Peso(), 12.34));
        b.processarString(QStringLiteral("X  9")); // too short: ignored
        QVERIFY(mesmoPeso(b.Peso(), 12.34));
        QVERIFY(b.PesoEstavel());
        // Ignoring a short text differs from refusing a damaged field in posicaoFixa: weight and
        // stability stay, but the flag goes off.
        QVERIFY(!b.StringProcessada());
        b.processarString(QStringLiteral("X  2000999")); // cut to its first 7 characters
        QVERIFY(mesmoPeso(b.Peso(), 20.0));
        QVERIFY(!b.PesoEstavel());
    }

    void variantes_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<double>("peso");
        QTest::newRow("null") << QVariant() << 5.0;
        // The number 12 becomes the text "12"; from position 2 only "2" is left, and two decimals
        // make it 0.02.
        QTest::newRow("number as its text") << QVariant(12) << 0.02;
        QTest::newRow("bytes") << QVariant(QByteArray("M  0700")) << 7.0;
    }
    void variantes() {
        QFETCH(QVariant, valor);
        QFETCH(double, peso);
        TBalanca b;
        configura(b, Config{1, "M", 2, 6, 2, 1, 0});
        // Gives the null row a weight to keep, so that an ignored value can be told from one read
        // as zero.
        b.processarString(QStringLiteral("M  0500"));
        b.processarString(valor);
        QVERIFY(mesmoPeso(b.Peso(), peso));
    }

    // Calls build on each other: text is collected until a start character has a full frame of
    // TamanhoBuffer characters behind it. The frame comes back without its start character.
    void geraStringLeitura() {
        TBalanca b;
        b.SetCaracterInicioString(2);
        b.SetTamanhoBuffer(8);
        QCOMPARE(b.geraStringLeitura(QStringLiteral("xx")), QString());
        // The literal is split because a hex escape takes in all hex digits that follow it, so
        // "\x021234" would be a single character.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("\x02"
                                                    "1234")),
                 QString());
        QCOMPARE(b.geraStringLeitura(QStringLiteral("567")), QString());
        // 1234, 567 and 8 from three calls make up the eight characters.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("8\x02")), QStringLiteral("12345678"));
        // The final STX stayed and opens the next reading.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("ABCDEFGH")), QStringLiteral("ABCDEFGH"));

        TBalanca d; // default length 25
        d.SetCaracterInicioString('#');
        QCOMPARE(d.geraStringLeitura(QString(24, u'z')), QString());
        // The 24 letters from the call before have no # in front of them, so they are passed over
        // and the frame starts after the #.
        QCOMPARE(d.geraStringLeitura(QStringLiteral("#") + QString(25, u'1')), QString(25, u'1'));
    }

    void geraStringLeituraLimitaBuffer() {
        TBalanca b;
        b.SetCaracterInicioString(2);
        b.SetTamanhoBuffer(8);
        // 100 calls of 37 characters are 3700 in all, far more than the buffer holds.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(b.geraStringLeitura(QString(37, u'n')), QString()); // never a start character
        // Only 200 characters were kept, so a reading still frames after the flood.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("\x02"
                                                    "87654321")),
                 QStringLiteral("87654321"));
        // Fifty pieces of four characters make 200, each with a start character. A frame may span
        // several pieces, so the results in the loop are not compared.
        for (int i = 0; i < 50; ++i)
            b.geraStringLeitura(QStringLiteral("\x02") + QString(3, u'p')); // start without a whole frame
        // Only the length is asked for, not 11112222, because starts left over from the loop come
        // first in the buffer.
        QCOMPARE(b.geraStringLeitura(QStringLiteral("\x02"
                                                    "11112222"))
                     .size(),
                 8);
    }

    // Arbitrary bytes never raise, never yield a non-finite weight, and every weight is the
    // previous one or one that a received text carried.
    void aleatorio_data() {
        QTest::addColumn<quint32>("semente");
        // Fixed seeds make a failure repeatable: the row name gives the seed that brings it back.
        for (quint32 s : {1u, 7u, 42u, 1234u, 99991u, 31337u, 2024u, 5u})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void aleatorio() {
        QFETCH(quint32, semente);
        QRandomGenerator rng(semente);
        for (int rodada = 0; rodada < 20; ++rodada) {
            TBalanca b;
            Config c;
            // The upper bound of bounded is exclusive, so positions and lengths run from 0 to 9,
            // decimals from 0 to 3 and the switch from 0 to 2. Zero is included on purpose as an
            // edge value.
            c.posEstab = rng.bounded(0, 10);
            c.carEstab = QString(QChar(char16_t(rng.bounded(32, 127))));
            c.posPeso = rng.bounded(0, 10);
            c.tamPeso = rng.bounded(0, 10);
            c.decimais = rng.bounded(0, 4);
            c.utiliza = rng.bounded(0, 3);
            c.verificacoes = rng.bounded(0, 4);
            configura(b, c);
            const bool p2 = rng.bounded(4) == 0;
            if (p2)
                b.SetProtocoloCapturaPeso(2);
            // Weights already traced to a text, starting with the 0 of a new object.
            QList<Extended> vistos{0};
            const QString alfabeto = QStringLiteral("0123456789 .,-+U[]\r\n\x02\x03MX");
            for (int i = 0; i < 1500; ++i) {
                QString t;
                const int n = rng.bounded(0, 20);
                // Half of the texts are plain noise; the others draw from characters that the
                // parser knows, so that more of them get past its first checks.
                const bool bytes = rng.bounded(2) == 0;
                for (int k = 0; k < n; ++k)
                    t += bytes ? QChar(char16_t(rng.bounded(0, 256)))
                               : alfabeto[rng.bounded(qsizetype(alfabeto.size()))];
                const Extended antes = b.Peso();
                b.processarString(t);
                const Extended p = b.Peso();
                QVERIFY(std::isfinite(double(p)));
                // An unchanged or already traced weight needs no search in this text.
                if (p == antes || vistos.contains(p))
                    continue;
                // "[2e1]" is 20 while its digits read 21, and no shift of the point leads from one
                // to the other. Only the bracketed protocol takes exponents; a letter in the fixed
                // field refuses the text.
                if (p2 && (t.contains(u'e') || t.contains(u'E'))) { // an exponent scales the digits
                    vistos << p;
                    continue;
                }
                // A new weight must come from this text's digits, with some decimal point.
                QString s1 = t;
                s1.remove(u'\r');
                s1.remove(u'\n');
                // The fixed-position path reads only its field; the bracketed one the whole text.
                const QString digitos =
                    SomenteNumeros(p2 ? s1 : s1.mid(qMax(c.posPeso, 1) - 1, qMax(c.tamPeso, 0)));
                bool achou = false;
                // Tries the point at each place: the digits 1234 match 12.34 at casas 2. The sign
                // is left out by fabs on the weight, and a weight from a text without digits fails
                // at once. The tolerance grows with values above 1.
                for (int casas = -8; casas <= 16 && !achou && !digitos.isEmpty(); ++casas) {
                    const long double v =
                        std::strtold(digitos.toLatin1().constData(), nullptr) / std::pow(10.0L, casas);
                    achou = std::fabs(double(std::fabs(p) - v)) <= 1e-9 * std::max(1.0, double(v));
                }
                // Shows the text in hex, since it may hold control characters; its characters stay
                // below 256, so Latin-1 loses none.
                QVERIFY2(achou, qPrintable(QStringLiteral("weight %1 from %2")
                                               .arg(double(p))
                                               .arg(QString::fromLatin1(t.toLatin1().toHex()))));
                vistos << p;
            }
        }
    }

    // The separator is passed in, so these rows do not depend on the format settings in force.
    // Blanks are allowed around the number only; a tab, an inner blank or a grouping comma refuses
    // it.
    void texto_para_numero_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("valor");
        QTest::newRow("blanks around") << "  12.5 " << true << 12.5;
        QTest::newRow("sign") << "-3" << true << -3.0;
        QTest::newRow("exponent") << "1.5E2" << true << 150.0;
        QTest::newRow("point only") << "." << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("inner blank") << "1 2" << false << 0.0;
        QTest::newRow("tab") << "\t1" << false << 0.0;
        QTest::newRow("grouping") << "1,000.5" << false << 0.0;
        // Beyond the range of long double as well, so it has to be refused instead of turning into
        // infinity.
        QTest::newRow("overflow") << "1e99999" << false << 0.0;
    }
    void texto_para_numero() {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(double, valor);
        // The value is compared only when the conversion succeeds, so the 0.0 in the failing rows
        // means nothing.
        Extended v = -1;
        QCOMPARE(TextoParaNumero(texto, u'.', v), ok);
        if (ok)
            QVERIFY(mesmoPeso(v, valor));
    }
};

QTEST_MAIN(TestRotinaBalanca)
#include "tst_rotinabalanca.moc"
