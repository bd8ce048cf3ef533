/*
 * Checks how labels are printed from a stored ZPL template: a query supplies the rows, and each
 * row fills the <<COLUMN>> markers of a copy of the template. The printing tests store a layout
 * with templateLayout, pass the query's parameters in a TParametrosEtiquetaList to
 * ImprimeEtiquetaZPL, and compare the bytes that PtyPrinter reads back or the error that was
 * raised. The parameter list and SubstituiMarcadores are also tested alone. Refusals arrive as
 * platform::Exception, and then the printer must have received nothing.
 */
#include "LabelFixture.h"

#include "labels/U_EtiquetaZPL.h"

#include <QTest>

using platform::db::FieldType;
using testsupport::LabelDatabase;
using testsupport::PtyPrinter;

class TestEtiquetaZPL : public QObject {
    Q_OBJECT
private:
    // Replaced by init and released by cleanup around each test function and each data row, which
    // is why the rows of one test can store their layout under the same id.
    std::unique_ptr<LabelDatabase> m_db;

    // The two parameters that the layout queries refer to as :PESO and :CODIGO_PRODUTO. The names
    // match in any case, and 12.5 appears on a label as 12,5.
    static void pesoEProduto(TParametrosEtiquetaList& lista) {
        lista.Add(QStringLiteral("PESO"), 12.5, FieldType::Float);
        lista.Add(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("P01"), FieldType::Text);
    }

private slots:
    // Names the station for the whole run; resolutionOfTheStation relies on it when it stores a
    // row for ESTACAO01 or for another station.
    void initTestCase() { qputenv("ClientName", "ESTACAO01"); }
    void init() {
        m_db = std::make_unique<LabelDatabase>();
        m_db->setEmpresa(1);
    }
    void cleanup() { m_db.reset(); }

    // Add returns the index of the new entry and accepts a name that is already there: PESO
    // becomes entry 1 beside Peso at 0, and a search then gives the earlier one.
    void listFindsNamesInAnyCase() {
        TParametrosEtiquetaList lista;
        QCOMPARE(lista.Add(QStringLiteral("Peso"), 1.0, FieldType::Float), 0);
        QCOMPARE(lista.Add(QStringLiteral("PESO"), 2.0, FieldType::Float), 1);
        QCOMPARE(lista.Add(QStringLiteral("DATA_ABATE"), QVariant(), FieldType::DateTime), 2);
        QCOMPARE(lista.GetParam(QStringLiteral("peso"))->valor.toDouble(), 1.0); // the first one
        // Both calls must lead to the same entry, not to two equal copies.
        QCOMPARE(lista.GetParam(QStringLiteral("data_abate")), lista.Get(2));
        // The whole name is compared, so PESO_BRUTO does not find PESO, and an unknown name gives
        // null.
        QVERIFY(!lista.GetParam(QStringLiteral("PESO_BRUTO")));
        QCOMPARE(lista.Count(), 3);
    }

    void markers_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("every occurrence") << "A<<PESO>>B<<PESO>>"
                                          << "PESO"
                                          << "12,5"
                                          << "A12,5B12,5";
        // The search for the marker is exact, with the column name as given. <<peso>> alone is not
        // <<PESO>>, so the text stays as it was.
        QTest::newRow("lower-case marker only") << "^FD<<peso>>"
                                                << "PESO"
                                                << "12,5"
                                                << "^FD<<peso>>";
        // One exact <<PESO>> is enough to start the replacement, which then ignores case and takes
        // <<Peso>> along.
        QTest::newRow("found exactly, replaced in any case") << "<<PESO>>/<<Peso>>"
                                                             << "PESO"
                                                             << "1"
                                                             << "1/1";
        // The UNICODE marker decodes the value as hex, two bytes per character with the low byte
        // first: 4100 is U+0041 (A) and 4200 is U+0042 (B).
        QTest::newRow("unicode") << "^FD<<UNICODE NOME>>^FS"
                                 << "NOME"
                                 << "41004200"
                                 << "^FDAB^FS";
        // The plain marker inserts the hex digits as they stand, while the UNICODE one turns E900
        // into U+00E9, so one column can serve both.
        QTest::newRow("plain and unicode of one column") << "<<NOME>>|<<UNICODE NOME>>"
                                                         << "NOME"
                                                         << "E900"
                                                         << "E900|é";
        QTest::newRow("other column untouched") << "<<PESO>>"
                                                << "PESO_BRUTO"
                                                << "9"
                                                << "<<PESO>>";
    }
    void markers() {
        QFETCH(QString, modelo);
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        // Works in place: modelo is both the template and the result.
        SubstituiMarcadores(modelo, coluna, valor);
        QCOMPARE(modelo, esperado);
    }

    // Three rows, three labels, each from a fresh copy of the template; the layout's use
    // is recorded.
    void printsOneLabelPerRow() {
        PtyPrinter impressora;
        QVERIFY(impressora.ok());
        // One entry of the list serves all three uses of the parameter, including the one in lower
        // case. PESO is in the list but not in this SQL, which is no error.
        m_db->templateLayout(10,
                             "SELECT * FROM (SELECT 1 AS \"N\", :CODIGO_PRODUTO AS \"COD\" UNION ALL "
                             "SELECT 2, :CODIGO_PRODUTO UNION ALL SELECT 3, :codigo_produto) T ORDER BY 1",
                             "^XA^FD<<N>>-<<COD>>-<<COD>>^FS^XZ");
        TParametrosEtiquetaList lista;
        pesoEProduto(lista);
        // The empty third argument leaves the layout's own SQL in force, and the code "1" selects
        // the 203 dpi template.
        QVERIFY(ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), QStringLiteral("1"), 10));
        // Each label is followed by its own CR LF, also the last one.
        QCOMPARE(impressora.read(), QByteArray("^XA^FD1-P01-P01^FS^XZ\r\n"
                                               "^XA^FD2-P01-P01^FS^XZ\r\n"
                                               "^XA^FD3-P01-P01^FS^XZ\r\n"));
        QVERIFY(!m_db->value("select data_utilizacao from kovra_ven.layout_exp where id_layout_exp = 10")
                     .isNull());
    }

    // A layout SQL as the host's layouts are written, without quoted aliases: its markers
    // carry the names in upper case, as the host's database returns them, on every backend.
    // A quoted alias keeps its case, so only a marker written the same way matches it.
    void unquotedColumnsMatchUpperCaseMarkers() {
        PtyPrinter impressora;
        QVERIFY(impressora.ok());
        m_db->templateLayout(12,
                             "select l.id_layout_exp as id, :PESO peso, :codigo_produto \"Cod\" "
                             "from kovra_ven.layout_exp l where l.id_layout_exp = 12",
                             "^XA^FD<<ID>>|<<PESO>>|<<COD>>^FS^XZ");
        TParametrosEtiquetaList lista;
        pesoEProduto(lista);
        QVERIFY(ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), QStringLiteral("1"), 12));
        // The integer id prints as 12, and 12.5 gets a decimal comma whatever the backend.
        QCOMPARE(impressora.read(), QByteArray("^XA^FD12|12,5|<<COD>>^FS^XZ\r\n"));
    }

    void replacementSqlAndNoRows() {
        PtyPrinter impressora;
        m_db->templateLayout(11, "SELECT 'layout' AS \"T\"", "^FD<<T>>");
        TParametrosEtiquetaList lista;
        pesoEProduto(lista);
        // The SQL argument takes the place of the layout's query but not of its template: <<T>>
        // receives 12,5 and not the word layout.
        QVERIFY(ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), "SELECT :PESO AS \"T\"",
                                   QStringLiteral("1"), 11));
        QCOMPARE(impressora.read(), QByteArray("^FD12,5\r\n"));
        // No rows: nothing sent, still a success.
        QVERIFY(ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"),
                                   "SELECT 'x' AS \"T\" FROM kovra_ven.layout_exp WHERE 1 = 0",
                                   QStringLiteral("1"), 11));
        QCOMPARE(impressora.read(), QByteArray());
    }

    // The three template columns stand in the order 203, 300 and 600 dpi, chosen by the codes "1",
    // "2" and "3". Each row leaves one condition unmet and gives the exact message for it.
    void refusals_data() {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("t203");
        QTest::addColumn<QString>("t300");
        QTest::addColumn<QString>("t600");
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("mensagem");
        const QString ok = "SELECT :PESO AS \"P\"";
        QTest::newRow("no layout") << "1" << ok << "x"
                                   << ""
                                   << "" << 99.0
                                   << "Layout Etiqueta (99) não localizado. Por favor verifique.";
        // Two spaces count as an empty query, just as one space counts as an empty template in the
        // next row.
        QTest::newRow("blank SQL")
            << "1"
            << "  "
            << "x"
            << ""
            << "" << 12.0 << "O campo Comando SQL do Layout Etiqueta (12) está vazio. Por favor verifique.";
        QTest::newRow("203 dpi blank")
            << "1" << ok << " "
            << "y"
            << "z" << 12.0
            << "O campo Código ZPL 203 dpi do Layout Etiqueta (12) está vazio. Por favor "
               "verifique.";
        // A blank template is refused even when another resolution has one; there is no fallback
        // to 203 dpi.
        QTest::newRow("300 dpi blank, 203 filled")
            << "2" << ok << "x"
            << ""
            << "z" << 12.0
            << "O campo Código ZPL 300 dpi do Layout Etiqueta (12) está vazio. Por favor verifique.";
        QTest::newRow("600 dpi blank")
            << "3" << ok << "x"
            << "y"
            << "" << 12.0
            << "O campo Código ZPL 600 dpi do Layout Etiqueta (12) está vazio. Por favor "
               "verifique.";
        QTest::newRow("parameter not offered") << "1"
                                               << "SELECT :PESO AS \"P\", :NAO_PREVISTO AS \"Q\""
                                               << "x"
                                               << ""
                                               << "" << 12.0
                                               << "Parâmetro (NAO_PREVISTO) informado no SQL do Layout de "
                                                  "Etiqueta (12) não previsto na Rotina de "
                                                  "Impressão";
        // QUANTIDADE is declared Float but holds the text dez, so binding it fails. The message
        // gives the name and the raw value, which lets the caller find the bad entry.
        QTest::newRow("value does not fit its type")
            << "1"
            << "SELECT :CODIGO_PRODUTO AS \"P\", :QUANTIDADE AS \"Q\""
            << "x"
            << ""
            << "" << 12.0 << "Atenção Problemas no parâmetro QUANTIDADE com valor dez e tipo de dados 6";
    }
    void refusals() {
        QFETCH(QString, resolucao);
        QFETCH(QString, sql);
        QFETCH(QString, t203);
        QFETCH(QString, t300);
        QFETCH(QString, t600);
        QFETCH(double, id);
        QFETCH(QString, mensagem);
        PtyPrinter impressora;
        // The layout is stored under 12 in every row, so only the row asking for id 99 finds none.
        m_db->templateLayout(12, sql, t203, t300, t600);
        TParametrosEtiquetaList lista;
        pesoEProduto(lista);
        lista.Add(QStringLiteral("QUANTIDADE"), QStringLiteral("dez"), FieldType::Float);
        try {
            ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), resolucao, id);
            // QFAIL leaves the test function, so the check of the printer below is reached only
            // after an exception.
            QFAIL("no error");
        } catch (const platform::Exception& e) {
            QCOMPARE(e.Message(), mensagem);
        }
        QCOMPARE(impressora.read(100), QByteArray());
    }

    // Without a code from the caller, the station's row decides; no row means 203 dpi.
    void resolutionOfTheStation_data() {
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<QByteArray>("esperado");
        // The stored row belongs to OUTRA, so its code 3 must not apply to ESTACAO01, and the
        // default of 203 dpi is used.
        QTest::newRow("no station row") << "OUTRA"
                                        << "3" << QByteArray("203\r\n");
        QTest::newRow("300 dpi") << "ESTACAO01"
                                 << "2" << QByteArray("300\r\n");
        QTest::newRow("600 dpi") << "ESTACAO01"
                                 << "3" << QByteArray("600\r\n");
    }
    void resolutionOfTheStation() {
        QFETCH(QString, estacao);
        QFETCH(QString, resolucao);
        QFETCH(QByteArray, esperado);
        PtyPrinter impressora;
        // The row is stored for company 1, the one init selects with setEmpresa.
        m_db->exec("insert into kovra_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, "
                   "resolucao_impressora_zebra) values (1, :estacao, 1, :resolucao)",
                   {{"estacao", estacao}, {"resolucao", resolucao}});
        // The templates hold no markers, only the name of their resolution, so the printed text
        // tells which one was chosen.
        m_db->templateLayout(13, "SELECT 1 AS \"N\"", "203", "300", "600");
        TParametrosEtiquetaList lista;
        // The empty fourth argument is what hands the choice of resolution to the station's row.
        QVERIFY(ImprimeEtiquetaZPL(lista, QStringLiteral("LPT1"), QString(), QString(), 13));
        QCOMPARE(impressora.read(), esperado);
    }

    void portFailureStopsTheRun() {
        m_db->templateLayout(14, "SELECT 1 AS \"N\"", "^FD<<N>>");
        TParametrosEtiquetaList lista;
        try {
            ImprimeEtiquetaZPL(lista, QStringLiteral("/nonexistent-folder/zebra"), QString(),
                               QStringLiteral("1"), 14);
            QFAIL("no error");
        } catch (const platform::Exception& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral(
                         "Problemas ao abrir conexão com a porta /nonexistent-folder/zebra da impressora !"));
        }
        // The date of use stays null because no label went out, in contrast to the successful run
        // in printsOneLabelPerRow.
        QVERIFY(m_db->value("select data_utilizacao from kovra_ven.layout_exp where id_layout_exp = 14")
                    .isNull());
    }
};

// A core application without a GUI is enough, since errors here are thrown and not shown. The moc
// include has to follow the class because Q_OBJECT is used inside a .cpp file.
QTEST_GUILESS_MAIN(TestEtiquetaZPL)
#include "tst_etiquetazpl.moc"
