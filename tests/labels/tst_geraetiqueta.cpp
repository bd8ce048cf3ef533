/*
 * Checks production labels from the request to the bytes at the port. A TEtiqueta names a layout,
 * a port and a box number; TGeraEtiquetaTesteira prints it either from a layout made of records
 * and fields, which passes through a work file, or from a ZPL template. ImprimeEtiqueta gives its
 * result directly, whereas CriarEtq leaves the work to a worker, so AguardaGeradores has to return
 * before results are compared. Problems are shown as dialogs, which ScopedRecordingDialogs must be
 * in place to record. MontaColunaLayout, which writes the SQL for one field, is also tested alone.
 */
#include "LabelFixture.h"

#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QTest>

using platform::db::Column;
using platform::db::FieldType;
using platform::ui::ScopedRecordingDialogs;
using testsupport::LabelDatabase;
using testsupport::PtyPrinter;

namespace {

// A file that cannot be opened gives a marker text, so that a failed comparison tells it apart
// from an empty file.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Builds one field row as MontaColunaLayout reads it, keyed by column name. The record number ends
// up in the alias, so registro 3 gives X3. By default the field is free, untrimmed and without a
// format.
QVariantMap campo(int registro, const QString& tipo, const QString& conteudo, int fixo = 0, int tamanho = 0,
                  int elimina = 0, const QString& formato = QString()) {
    return {{QStringLiteral("ORDEM_REGISTRO"), registro}, {QStringLiteral("TIPO"), tipo},
            {QStringLiteral("CONTEUDO"), conteudo},       {QStringLiteral("FIXO"), fixo},
            {QStringLiteral("TAMANHO"), tamanho},         {QStringLiteral("ELIMINA_ESPACO_VAZIO"), elimina},
            {QStringLiteral("FORMATO"), formato}};
}

} // namespace

class TestGeraEtiqueta : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LabelDatabase> m_db;
    // Lives for the whole run and holds both the file that acts as the port and the work folder,
    // so init has to empty these between tests.
    QTemporaryDir m_tmp;
    // Is never reset, so field ids stay unique across records and across calls of layoutCampos.
    int m_proximoCampo = 1;

    // A field layout: one record per entry of `registros`, each a list of fields
    // (tipo, conteudo, formato, elimina), in a free (not fixed) record.
    void layoutCampos(int id, const QString& sql, const QList<QList<QStringList>>& registros, int ativo = 1) {
        m_db->exec("insert into kovra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout) "
                   "values (:id, 'Campos', :sql, :ativo, 0)",
                   {{"id", id}, {"sql", sql}, {"ativo", ativo}});
        int ordem = 1;
        for (const auto& campos : registros) {
            // Derives the record's id from the layout's: the second record of layout 20 gets 2002.
            // Ids of neighbouring layouts stay apart up to 100 records each.
            const int idRegistro = id * 100 + ordem;
            m_db->exec("insert into kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, "
                       "ordem, fixo) "
                       "values (:r, :id, :ordem, 0)",
                       {{"r", idRegistro}, {"id", id}, {"ordem", ordem}});
            int ordemCampo = 1;
            // A field may list fewer than four entries, since value() gives an empty text for an
            // absent one. {"C", "^XA"} therefore has no format, and elimina falls back to 0.
            for (const QStringList& c : campos)
                m_db->exec("insert into kovra_ven.layout_exp_campo (id_layout_exp_campo, "
                           "id_layout_exp_registro, ordem, "
                           "tipo, conteudo, formato, tamanho, elimina_espaco_vazio) "
                           "values (:c, :r, :ordem, :tipo, :conteudo, :formato, 0, :elimina)",
                           {{"c", m_proximoCampo++},
                            {"r", idRegistro},
                            {"ordem", ordemCampo++},
                            {"tipo", c.value(0)},
                            {"conteudo", c.value(1)},
                            {"formato", c.value(2)},
                            {"elimina", c.value(3, QStringLiteral("0")).toInt()}});
            ++ordem;
        }
    }

    // Fills in the least a request needs; tests add weight, count or production line themselves.
    // The default box 123 comes back in the work file name etiqueta_123 and in the message
    // NUMERO_CAIXA = 123.
    TEtiqueta pedido(double layout, const QString& porta, const QString& caixa = QStringLiteral("123")) {
        TEtiqueta e;
        e.idLayoutImpressao = layout;
        e.portaImpressora = porta;
        e.numeroCaixa = caixa;
        e.nomeTerminal = QStringLiteral("ESTACAO01");
        return e;
    }

    // An ordinary file stands in for the port, so the bytes can be read after printing. As init
    // deletes it, its existence shows that something was sent.
    QString porta() const { return m_tmp.filePath(QStringLiteral("zebra.prn")); }
    // The folder under TMPDIR in which the work files are made; it must hold no files once a label
    // is done.
    QString pastaTrabalho() const { return m_tmp.filePath(QStringLiteral("KOVRA")); }

private slots:
    void initTestCase() {
        qputenv("ClientName", "ESTACAO01");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit()); // work files go here
    }
    void init() {
        m_db = std::make_unique<LabelDatabase>();
        m_db->setEmpresa(1);
        QFile::remove(porta());
        QDir(pastaTrabalho()).removeRecursively();
    }
    void cleanup() {
        // Workers may still be printing when a test ends early, so they have to finish before the
        // database is released.
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        m_db.reset();
    }

    void columnExpressions_data() {
        QTest::addColumn<QVariantMap>("linha");
        QTest::addColumn<QString>("esperado");
        // The tail shared by the number expressions, including the parenthesis that closes
        // TO_CHAR. It fixes the comma as decimal sign and the point as group sign whatever the
        // session uses; the quotes are doubled because they stand inside an SQL literal.
        const QString nls = ", 'NLS_NUMERIC_CHARACTERS='',.''')";
        QTest::newRow("constant, fixed") << campo(1, "C", "ABC", 1, 10) << "SELECT RPAD('ABC', 10) AS X1";
        // Trimming wins over the fixed length: the 10 is ignored and no RPAD is written.
        QTest::newRow("constant, fixed, trimmed")
            << campo(1, "C", "ABC", 1, 10, 1) << "SELECT TRIM('ABC') AS X1";
        // The quote is doubled so that the constant cannot end the SQL literal early.
        QTest::newRow("constant with a quote") << campo(3, "C", "O'Neil") << "SELECT 'O''Neil' AS X3";
        // TO_CHAR leaves room for a sign in front of the number, so it is trimmed before being
        // padded to 8; otherwise the field would begin with blanks.
        QTest::newRow("number, fixed") << campo(2, "V", "PESO", 1, 8, 0, "990D00")
                                       << "SELECT RPAD(TRIM(TO_CHAR(\"PESO\", '990D00'" + nls + "), 8) AS X2";
        QTest::newRow("number, free, trimmed") << campo(2, "V", "PESO", 0, 0, 1, "990D00")
                                               << "SELECT TRIM( TO_CHAR(\"PESO\", '990D00'" + nls + ") AS X2";
        // The column is found in any case but quoted as the data spells it, because a quoted
        // "peso" would not match PESO.
        QTest::newRow("number named in another case")
            << campo(2, "V", "peso", 0, 0, 0, "990") << "SELECT TO_CHAR(\"PESO\", '990'" + nls + " AS X2";
        QTest::newRow("date-time, fixed, trimmed") << campo(1, "V", "DATA", 1, 10, 1, "DD/MM/YYYY")
                                                   << "SELECT TRIM(TO_CHAR(\"DATA\" , 'DD/MM/YYYY')) AS X1";
        QTest::newRow("text, fixed") << campo(1, "V", "NOME", 1, 20) << "SELECT RPAD(\"NOME\", 20) AS X1";
        QTest::newRow("text, free") << campo(1, "V", "NOME") << "SELECT \"NOME\" AS X1";
        // The type U changes only the alias, which gets the suffix UNICODE; the hex text itself is
        // selected as it is.
        QTest::newRow("unicode text") << campo(4, "U", "NOME") << "SELECT \"NOME\" AS X4UNICODE";
        // Only DateTime gets a date expression. A column of type Date adds nothing, so the text
        // stays empty.
        QTest::newRow("plain date gives nothing") << campo(1, "V", "DIA", 1, 10, 0, "DD") << "";
    }
    void columnExpressions() {
        QFETCH(QVariantMap, linha);
        QFETCH(QString, esperado);
        // Stands for the columns of the layout's data query; the type found here decides between
        // TO_CHAR for numbers and for dates and the bare column for text.
        const std::vector<Column> dados{{"PESO", FieldType::Float},
                                        {"DATA", FieldType::DateTime},
                                        {"NOME", FieldType::Text},
                                        {"DIA", FieldType::Date}};
        QString colunas;
        MontaColunaLayout(colunas, linha, dados);
        QCOMPARE(colunas, esperado);
        // Later columns follow after a comma and a line break.
        MontaColunaLayout(colunas, campo(9, "C", "Z"), dados);
        // The separator depends on what is already there: after the plain date, which left the
        // text empty, the next column must still open with SELECT.
        QVERIFY(colunas.endsWith((esperado.isEmpty() ? "SELECT " : ", \n") + QStringLiteral("'Z' AS X9")));
    }

    void columnMissingFromTheData() {
        QString colunas;
        // A field naming an absent column is an error, not an empty column. The row "field not in
        // the data" of problemsAreShown has the dialog the operator gets in such a case.
        QVERIFY_THROWS_EXCEPTION(platform::Exception, MontaColunaLayout(colunas, campo(1, "V", "NAO_HA"),
                                                                        {{"NOME", FieldType::Text}}));
    }

    // Records become lines of the work file; the port gets them joined, in the code page of
    // the workstation, with one CR LF.
    void fieldLayoutsPrint_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QList<QList<QStringList>>>("registros");
        QTest::addColumn<QByteArray>("esperado");
        // The format 990D00 gives 12.5 two decimals, and the "1" trims the leading blanks, so
        // 12,50 follows ABC directly.
        QTest::newRow("two records, one field each")
            << "SELECT 'ABC' AS \"NOME\", CAST(12.5 AS NUMERIC(12,3)) AS \"PESO\""
            << QList<QList<QStringList>>{{{"V", "NOME"}}, {{"V", "PESO", "990D00", "1"}}}
            << QByteArray("ABC12,50\r\n");
        // All records are repeated for each data row, giving two whole labels but only one CR LF
        // at the end. The letter ç is the single byte E7; the literal is split after it because
        // the following a would be read as another hex digit.
        QTest::newRow("constants, one copy per data row")
            << "SELECT 1 AS \"N\" UNION ALL SELECT 2"
            << QList<QList<QStringList>>{{{"C", "^XA"}, {"C", "^FDPeça"}}, {{"C", "^XZ"}}}
            << QByteArray("^XA^FDPe\xe7"
                          "a^XZ^XA^FDPe\xe7"
                          "a^XZ\r\n");
        // The values come from the request: box 123 from pedido and the net weight 2.5, which
        // 990D000 writes as 2,500.
        QTest::newRow("parameters of the request")
            << "SELECT :NUMERO_CAIXA AS \"CAIXA\", :PESO AS \"PESO\""
            << QList<QList<QStringList>>{{{"C", "^FD"},
                                          {"V", "CAIXA"},
                                          {"C", "|"},
                                          {"V", "PESO", "990D000", "1"}}}
            << QByteArray("^FD123|2,500\r\n");
    }
    void fieldLayoutsPrint() {
        QFETCH(QString, sql);
        QFETCH(QList<QList<QStringList>>, registros);
        QFETCH(QByteArray, esperado);
        ScopedRecordingDialogs dialogs;
        layoutCampos(20, sql, registros);
        TEtiqueta e = pedido(20, porta());
        e.pesoLiquido = 2.5;
        TGeraEtiquetaTesteira t(e);
        // value(0) gives a default entry when no dialog was shown, so the failure text can be
        // built in either case.
        QVERIFY2(t.ImprimeEtiqueta(), qPrintable(dialogs.shown.value(0).text));
        QVERIFY(t.etiquetaImpressa);
        QCOMPARE(readFile(porta()), esperado);
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(QDir(pastaTrabalho()).isEmpty(QDir::Files)); // the work file is gone
        QVERIFY(!m_db->value("select data_utilizacao from kovra_ven.layout_exp where id_layout_exp = 20")
                     .isNull());
    }

    // One field of hex-coded text turns the label into one UTF-8 text sent at once.
    void unicodeLayout() {
        // E900 is U+00E9 and 4100 is U+0041, both with the low byte first. In UTF-8 they become C3
        // A9 and 41, unlike the single byte per letter of the other field layouts.
        layoutCampos(21, "SELECT 'E9004100' AS \"NOMEHEX\", 'x' AS \"OUTRO\"",
                     {{{"C", "^FD"}, {"U", "NOMEHEX"}}, {{"C", "^FS"}}});
        TGeraEtiquetaTesteira t(pedido(21, porta()));
        QVERIFY(t.ImprimeEtiqueta());
        QCOMPARE(readFile(porta()), QByteArray("^FD\xc3\xa9"
                                               "A^FS\r\n"));
    }

    // The work file is normally named after the box number. When that name is taken, the old file
    // must be neither overwritten nor sent, so the port gets only novo and antigo stays on disk.
    void leftoverWorkFileGetsATimeSuffix() {
        QDir().mkpath(pastaTrabalho());
        const QString sobra = QDir(pastaTrabalho()).filePath("etiqueta_123");
        {
            QFile f(sobra);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("antigo\r\n");
        }
        layoutCampos(22, "SELECT 1 AS \"N\"", {{{"C", "novo"}}});
        TGeraEtiquetaTesteira t(pedido(22, porta()));
        QVERIFY(t.ImprimeEtiqueta());
        QCOMPARE(readFile(porta()), QByteArray("novo\r\n"));
        QCOMPARE(readFile(sobra), QByteArray("antigo\r\n"));
    }

    // The box number is part of the work file's name. Path separators in it must not move the file
    // out of the work folder, and the label still has to print.
    void boxNumberStaysAFileName() {
        layoutCampos(23, "SELECT 1 AS \"N\"", {{{"C", "ok"}}});
        TGeraEtiquetaTesteira t(pedido(23, porta(), QStringLiteral("../../fora")));
        QVERIFY(t.ImprimeEtiqueta());
        QCOMPARE(readFile(porta()), QByteArray("ok\r\n"));
        QVERIFY(!QFileInfo::exists(m_tmp.filePath("fora")));
    }

    // The last column is what EncerrouExecucao must return: true when the layout itself is absent
    // or inactive, false when the data or the fields fail later on.
    void problemsAreShown_data() {
        QTest::addColumn<int>("ativo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<double>("id");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("encerra");
        QTest::newRow("no layout") << 1 << "SELECT 1 AS \"N\""
                                   << "N" << 99.0 << "Verifique a existência do Layout Informado(99)!" << 20
                                   << true;
        QTest::newRow("inactive") << 0 << "SELECT 1 AS \"N\""
                                  << "N" << 24.0
                                  << "O Layout Informado(24) encontra-se inativo! Por favor, verifique!" << 20
                                  << true;
        // The query runs but returns no row. The dialog lists the parameters that were bound with
        // their values and their number, separated by carriage returns.
        QTest::newRow("no data row") << 1
                                     << "SELECT :NUMERO_CAIXA AS \"N\" FROM kovra_ven.layout_exp WHERE 1 = 0"
                                     << "N" << 24.0
                                     << "Etiqueta não impressa, faça a pesagem novamente.Layout (24) ! "
                                        "Parametros: NUMERO_CAIXA = 123\r"
                                        "Total parametros: 1"
                                     << 20 << false;
        QTest::newRow("field not in the data")
            << 1 << "SELECT 1 AS \"N\""
            << "NAO_HA" << 24.0
            << "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r24 - Campos!\r\r" << 9 << false;
        // The parameters on offer are limited: a query asking for any other name is refused, and
        // that name ends up in the dialog.
        QTest::newRow("parameter not offered to field layouts")
            << 1 << "SELECT :RASTREABILIDADE AS \"N\""
            << "N" << 24.0
            << "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r24 - Campos!\r\rParâmetro "
               "(RASTREABILIDADE)"
            << 9 << false;
    }
    void problemsAreShown() {
        QFETCH(int, ativo);
        QFETCH(QString, sql);
        QFETCH(QString, conteudo);
        QFETCH(double, id);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        QFETCH(bool, encerra);
        ScopedRecordingDialogs dialogs;
        // Stored as layout 24 in every row, so the request for 99 finds none.
        layoutCampos(24, sql, {{{"V", conteudo}}}, ativo);
        TGeraEtiquetaTesteira t(pedido(id, porta()));
        QVERIFY(!t.ImprimeEtiqueta());
        QCOMPARE(t.EncerrouExecucao(), encerra);
        QCOMPARE(dialogs.shown.size(), 1);
        // Only the start is compared; whatever detail follows the given text is left open.
        QVERIFY2(dialogs.shown[0].text.startsWith(mensagem), qPrintable(dialogs.shown[0].text));
        QCOMPARE(dialogs.shown[0].fontSize, fonte);
        QVERIFY(!dialogs.shown[0].sound.isEmpty());
        // Since init deleted the port's file, its absence shows that the port was never written.
        QVERIFY(!QFileInfo::exists(porta()));
        QVERIFY(QDir(pastaTrabalho()).isEmpty(QDir::Files));
        if (id == 24) // field layouts record their use whatever happened
            QVERIFY(!m_db->value("select data_utilizacao from kovra_ven.layout_exp where id_layout_exp = 24")
                         .isNull());
    }

    void portProblems_data() {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cannot open")
            << "/nonexistent-folder/zebra"
            << "Problemas ao abrir a porta /nonexistent-folder/zebra da impressora !";
        // On Linux, /dev/full opens normally and refuses every write as if the disk were full,
        // which gets past the opening and reaches the second message.
        QTest::newRow("cannot write") << "/dev/full"
                                      << "Problemas ao enviar dados para a impressora !";
    }
    void portProblems() {
        QFETCH(QString, porta);
        QFETCH(QString, mensagem);
        ScopedRecordingDialogs dialogs;
        const QString arquivo = m_tmp.filePath("trabalho");
        {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("^XA\r\n^XZ\r\n");
        }
        TGeraEtiquetaTesteira t(pedido(1, porta));
        // The result is true on failure, the reverse of ImprimeEtiqueta. That is why the empty
        // file below is expected to give false.
        QVERIFY(t.EnviaArquivoPorta(arquivo, porta));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, mensagem);
        QCOMPARE(dialogs.shown[0].fontSize, 20);
        // A missing work file fails quietly; an empty one sends nothing and is no failure.
        QVERIFY(t.EnviaArquivoPorta(m_tmp.filePath("nao-existe"), porta));
        QFile(arquivo).resize(0);
        QVERIFY(!t.EnviaArquivoPorta(arquivo, porta));
        QCOMPARE(dialogs.shown.size(), 1);
    }

    void boxNumbers_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QByteArray>("esperado");
        // The next value of the sequence after printing shows how many numbers were used: 1 means
        // none was taken, 2 means one.
        QTest::addColumn<double>("proximaSequencia");
        // An empty box number takes one from the sequence, written with eight digits when the
        // company has no mask.
        QTest::newRow("zero labels means one") << "" << 0 << "" << QByteArray("00000001|\r\n") << 2.0;
        // The word is recognised in lower case too, is repeated on all three labels as it was
        // given, and takes nothing from the sequence.
        QTest::newRow("exempt, never numbered")
            << "isento" << 3 << "" << QByteArray("isento|\r\nisento|\r\nisento|\r\n") << 1.0;
        // The given number is used for the first label only; the second draws 1 from the sequence
        // and prints 00000001.
        QTest::newRow("given number, then new ones")
            << "777" << 2 << "" << QByteArray("777|\r\n00000001|\r\n") << 2.0;
        // The mask 0000 writes number 1 as 0001, and the line's factory code 7 follows as 007.
        QTest::newRow("company mask and factory code")
            << "" << 1 << "0000" << QByteArray("0001007|\r\n") << 2.0;
    }
    void boxNumbers() {
        QFETCH(QString, caixa);
        QFETCH(int, quantidade);
        QFETCH(QString, formato);
        QFETCH(QByteArray, esperado);
        QFETCH(double, proximaSequencia);
        PtyPrinter impressora;
        m_db->exec("insert into kovra_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorifico')");
        m_db->exec("insert into kovra_pcp.linha_producao (id_linha_producao, codigo_empresa, codigo_fabrica) "
                   "values (5, 1, '7')");
        if (!formato.isEmpty())
            m_db->exec(
                "insert into kovra_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, "
                "imprime_empresa) values (1, :f, 1)",
                {{"f", formato}});
        // The bar after the marker shows where the number ends, so stray characters behind it
        // would be noticed.
        m_db->templateLayout(30, "SELECT :NUMERO_CAIXA AS \"C\"", "<<C>>|");
        TEtiqueta e = pedido(30, QStringLiteral("LPT1"), caixa);
        e.qtdEtiquetas = quantidade;
        e.idLinhaProducao = 5;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(impressora.read(), esperado);
        // Reading the sequence uses up a value, so this comes last and only once, after the
        // workers have stopped drawing numbers.
        QCOMPARE(ProximoSequencialDeTeste(), proximaSequencia);
    }

    void secondCopies_data() {
        QTest::addColumn<double>("layout");
        QTest::addColumn<int>("segundaVia");
        QTest::newRow("printed") << 31.0 << 1;
        // Only layout 31 is stored, so the request for 99 fails and raises a dialog instead of
        // printing.
        QTest::newRow("print failed") << 99.0 << 0;
    }
    void secondCopies() {
        QFETCH(double, layout);
        QFETCH(int, segundaVia);
        ScopedRecordingDialogs dialogs;
        PtyPrinter impressora;
        m_db->exec("insert into kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa) values (1, '555')");
        m_db->templateLayout(31, "SELECT :NUMERO_CAIXA AS \"C\"", "<<C>>");
        TEtiqueta e = pedido(layout, QStringLiteral("LPT1"), QStringLiteral("555"));
        e.seta2ViaImpressa = true;
        e.idLoteEntrada = 1.0;
        e.idMotivoSegundaVia = 2.0;
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        // The box is marked as having a second copy only when the label was printed. A null column
        // also reads as 0 here.
        QCOMPARE(
            m_db->value("select segunda_via from kovra_pcp.lote_entrada where id_lote_entrada = 1").toInt(),
            segundaVia);
        // The entry with reason and station is expected in both rows, so it does not depend on the
        // print having worked.
        QCOMPARE(m_db->value("select count(*) from kovra_pcp.segunda_via where id_lote_entrada = 1 and "
                             "id_motivo_segunda_via = 2 and estacao = 'ESTACAO01'")
                     .toInt(),
                 1);
    }

    // Requests print whole and in the order they were made; a message that waits for the
    // operator keeps every other request waiting too.
    void requestsQueueBehindEachOther() {
        PtyPrinter impressora;
        ScopedRecordingDialogs dialogs;
        // Differs from an empty read, so the comparison tells a dialog that never came up from one
        // that came up before anything was printed.
        QByteArray duranteMensagem = "<not shown>";
        dialogs.answer = [&](const platform::ui::MessageRequest&) {
            // Runs while the message is up and takes what has been printed so far. Both labels of
            // the first request must be there and nothing of B; this also empties the printer for
            // the last comparison.
            duranteMensagem = impressora.read(400);
            return int(platform::ui::mrOk);
        };
        m_db->templateLayout(32, "SELECT :NUMERO_CAIXA AS \"C\"", "<<C>>;");
        // ISENTO keeps the sequence out of it, so both labels carry the same text and the expected
        // bytes are fixed.
        TEtiqueta a = pedido(32, QStringLiteral("LPT1"), QStringLiteral("ISENTO"));
        a.qtdEtiquetas = 2;
        a.codigoProduto = QStringLiteral("A");
        TEtiqueta erro = pedido(99, QStringLiteral("LPT1"));
        TEtiqueta b = pedido(32, QStringLiteral("LPT1"), QStringLiteral("B"));
        TGeraEtiquetaTesteira::CriarEtq(a, false);
        TGeraEtiquetaTesteira::CriarEtq(erro, false);
        TGeraEtiquetaTesteira::CriarEtq(b, false);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(duranteMensagem, QByteArray("ISENTO;\r\nISENTO;\r\n"));
        QCOMPARE(impressora.read(), QByteArray("B;\r\n"));
    }

    // What the module's unload relies on: once the wait returns, no worker thread runs and no
    // worker object waits for a deferred delete that would run after the code is gone.
    void waitingLeavesNoWorkerBehind() {
        PtyPrinter impressora;
        m_db->templateLayout(33, "SELECT :NUMERO_CAIXA AS \"C\"", "<<C>>;");
        TEtiqueta e = pedido(33, QStringLiteral("LPT1"), QStringLiteral("ISENTO"));
        e.qtdEtiquetas = 2; // the pause between the two keeps the thread alive for a while
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 2);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        // Threads and objects are counted apart, because a worker object can outlast its thread
        // while it waits to be deleted; both counts have to be zero.
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresAtivos(), 0);
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 0);
        // Two requests of two labels each: the wait must let all four finish and not cut any
        // short.
        QCOMPARE(impressora.read(), QByteArray("ISENTO;\r\nISENTO;\r\nISENTO;\r\nISENTO;\r\n"));
    }

private:
    // Advances the sequence with each call, so a test must not use it before its labels are done.
    double ProximoSequencialDeTeste() { return ProximoSequencialHost(m_db->db()); }
    static double ProximoSequencialHost(platform::db::TDatabase& db) {
        platform::db::TQuery q(db);
        // The dialect supplies the statement, which keeps the test independent of the database in
        // use. The sequence's name is bound as a parameter, and the value comes back in the only
        // column read.
        q.SQL << db.dialect().nextSequenceValue(QStringLiteral("V"));
        q.ParamByName(QStringLiteral("sequence_name"))
            .SetAsString(QStringLiteral("kovra_pcp.sq_numero_caixa"));
        q.Open();
        return q.Field(0).AsFloat();
    }
};

// Uses the full application object rather than the core one of the template tests, since this code
// shows dialogs.
QTEST_MAIN(TestGeraEtiqueta)
#include "tst_geraetiqueta.moc"
