// What barcode reads and typed hook identities say before any database check: completion of
// a typed identity, decoding of a label, product barcodes.

#include "devices/IdentidadeEtiqueta.h"
#include "platform/text/FormatFloat.h"

#include <QTest>

// Qt Test fills the table in each _data slot first, then runs the slot of the same name once per
// row. The whole labels in the tables have 16 characters: a prefix letter, 13 digits of record,
// one character for the side and a last one.
class tst_identidadeetiqueta : public QObject {
    Q_OBJECT

private slots:
    void completaIdentidade_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        // A missing prefix becomes R, and zeros go between the prefix and what was typed: R, one
        // zero and the 14 characters make 16.
        QTest::newRow("14 characters without prefix")
            << QStringLiteral("00000000012341") << QStringLiteral("R000000000012341");
        QTest::newRow("3 characters with R") << QStringLiteral("R12") << QStringLiteral("R000000000000012");
        QTest::newRow("A stays first") << QStringLiteral("A0012") << QStringLiteral("A000000000000012");
        QTest::newRow("one character") << QStringLiteral("7") << QStringLiteral("R000000000000007");
        QTest::newRow("prefix alone") << QStringLiteral("R") << QStringLiteral("R000000000000000");
        QTest::newRow("a whole label")
            << QStringLiteral("R000000000123412") << QStringLiteral("R000000000123412");
        // 17 characters already exceed a label, so the text comes back as it was, without even
        // gaining the R.
        QTest::newRow("longer than a label")
            << QStringLiteral("12345678901234567") << QStringLiteral("12345678901234567");
    }
    void completaIdentidade() {
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        QCOMPARE(CompletaIdentidade(digitado), esperado);
    }

    void decodificaIdentidade_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<qint64>("registro");
        QTest::addColumn<int>("banda");
        QTest::addColumn<bool>("erro");
        QTest::newRow("side 1") << QStringLiteral("R000000000123412") << qint64(1234) << 1 << false;
        QTest::newRow("side A") << QStringLiteral("R0000000001234A2") << qint64(1234) << 1 << false;
        QTest::newRow("side B") << QStringLiteral("R0000000001234B2") << qint64(1234) << 2 << false;
        // the record takes the 13 digits whole, beyond what 32 bits hold
        QTest::newRow("13-digit record")
            << QStringLiteral("R9999999999999A2") << qint64(9999999999999) << 1 << false;
        QTest::newRow("side not a digit") << QStringLiteral("R0000000001234X2") << qint64(0) << 0 << true;
        // The 13 characters after the R are 00000000012X4 and the side is a valid 1, so the record
        // alone causes the error.
        QTest::newRow("record not a number") << QStringLiteral("R00000000012X412") << qint64(0) << 0 << true;
        QTest::newRow("exact PA") << QStringLiteral("PA") << qint64(0) << 0 << true;
        QTest::newRow("empty") << QString() << qint64(0) << 0 << true;
    }
    void decodificaIdentidade() {
        QFETCH(QString, codigo);
        QFETCH(qint64, registro);
        QFETCH(int, banda);
        QFETCH(bool, erro);
        // Error rows end here: the zeros they give for record and side only fill the columns and
        // are not compared.
        if (erro) {
            QVERIFY_THROWS_EXCEPTION(platform::text::EConvertError, DecodificaIdentidade(codigo));
            return;
        }
        const TIdentidadeEtiqueta identidade = DecodificaIdentidade(codigo);
        QCOMPARE(identidade.id_registro_abate, registro);
        QCOMPARE(identidade.banda, banda);
    }

    // One column carries three outcomes: a number is the code expected, an invalid QVariant means
    // the read is no product barcode and gives an empty optional, and a string means the call must
    // throw. An A right after the P marks a hook identity, while another letter there, or nothing
    // at all, is an error.
    void codigoProdutoLido_data() {
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<QVariant>("produto"); // invalid: not a product barcode
        // The code is read from the digits after the P: leading zeros drop out and the trailing
        // XYZ is ignored.
        QTest::newRow("product") << QStringLiteral("P00000012345XYZ") << QVariant(qint64(12345));
        QTest::newRow("short product") << QStringLiteral("P0042") << QVariant(qint64(42));
        QTest::newRow("hook identity PA") << QStringLiteral("PA000000001234") << QVariant();
        QTest::newRow("label") << QStringLiteral("R000000000123412") << QVariant();
        QTest::newRow("P alone") << QStringLiteral("P") << QVariant(QStringLiteral("error"));
        QTest::newRow("letters") << QStringLiteral("PXABC") << QVariant(QStringLiteral("error"));
    }
    void codigoProdutoLido() {
        QFETCH(QString, leitura);
        QFETCH(QVariant, produto);
        if (produto.typeId() == QMetaType::QString) {
            QVERIFY_THROWS_EXCEPTION(platform::text::EConvertError, CodigoProdutoLido(leitura));
            return;
        }
        const auto lido = CodigoProdutoLido(leitura);
        // A mismatch returns from the slot here, so the comparison below runs only when both sides
        // hold a code.
        QCOMPARE(lido.has_value(), produto.isValid());
        if (lido)
            QCOMPARE(*lido, produto.toLongLong());
    }
};

QTEST_GUILESS_MAIN(tst_identidadeetiqueta)
#include "tst_identidadeetiqueta.moc"
