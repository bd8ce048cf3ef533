// A shift played by the real kovra-host on the real module: the demo shift end to end (rows
// written, label files byte for byte, the logo on the stock labels' pictures, the messages the
// operator saw), and scripts whose expectations fail or that cannot be read, which must end
// with status 1 and say why.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "TestDatabase.h"

#include "labels/render/RenderZpl.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using platform::db::TDatabase;
using platform::db::TQuery;

namespace {

// The opening of a shift up to one piece armed on the scale.
const char* const kUntilArmed = R"(expect-window F_PesagemGancheira
click btnPesagem
key F1
key F6
barcode R0000000000105A2
wait-until text edtManualID R0000000000105A2
key F3
type 1002
key Return
hang 24.5 100
wait-until armed
)";

} // namespace

// Each test calls freshStation, then play, and then judges the exit code, the two output streams,
// the files in the run's folder and, for the demo shift, the database. The order matters:
// freshStation fills the database arguments that play hands to the host and the parameters the
// checks connect with.
class TestShift : public QObject {
    Q_OBJECT

private:
    // An exit code of -1 means the host timed out or crashed, which keeps both apart from the
    // status 1 of a shift that failed its expectations.
    struct Run {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // Each run works in a subfolder of this directory named after it, and the whole directory is
    // deleted with the test object.
    QTemporaryDir m_dir;
    // Set only when the tests run on PostgreSQL, and null on SQLite. It has to live until the
    // checks have read the database after the run.
    std::unique_ptr<testsupport::TestDatabase> m_server;
    // Host arguments that select the database: --pg with a connection string, or --data with a
    // folder.
    QStringList m_databaseArgs;
    QStringList m_params; // to read the station's database after a run
    const QString m_terminal = QStringLiteral("ESTACAO-DEMO");

    // A fresh station database for each run: the SQLite folder, or a new PostgreSQL database.
    void freshStation(const QString& name) {
        // The earlier database object is released before the next one is built under the same
        // name; assigning over it would have both alive for a moment.
        m_server.reset();
        if (testsupport::TestDatabase::backendFromEnvironment() == platform::db::Backend::PostgreSQL) {
            m_server = std::make_unique<testsupport::TestDatabase>(QStringLiteral("E2E_SHIFT"));
            m_params = m_server->connectionParams();
            QString conninfo = m_params.filter(QStringLiteral("SERVER NAME=")).first();
            // Cuts at the first equals sign only, because the connection string has its own:
            // "SERVER NAME=host=db1 dbname=x" becomes "host=db1 dbname=x".
            conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);
            m_server->db().Close(); // the host opens its own session
            m_databaseArgs = {QStringLiteral("--pg"), conninfo};
        } else {
            // The data lies inside the run's own work folder, so a run under a new name, or one
            // whose folder was removed, finds no data from an earlier run.
            const QString folder = m_dir.filePath(name + QStringLiteral("/data"));
            m_params = kovra::hostdb::sqliteParams(folder);
            m_databaseArgs = {QStringLiteral("--data"), folder};
        }
    }

    // Takes either the path of an existing script or the text of one, and runs the host on it
    // until it ends. It does not fail the test: a timeout comes back as exit code -1 with the
    // reason in err.
    Run play(const QString& name, const QString& script) {
        const QDir work(m_dir.filePath(name));
        // The folder is needed at once for the INI file and later as the host's working directory.
        work.mkpath(QStringLiteral("."));
        // The station's label port: LPT1, which the runner turns into one file per label.
        QFile ini(work.filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[F_PesagemGancheiraDetalhe]\r\nPORTIMPRESSORA=LPT1\r\n");
        ini.close();
        QString scriptPath = script;
        // Text that is not the name of an existing file is saved as test.shift, the name the
        // failure tests expect in messages such as "test.shift:13:". The QFile ends with this
        // block, so the script is completely written before the host starts.
        if (!QFileInfo::exists(script)) {
            scriptPath = work.filePath(QStringLiteral("test.shift"));
            QFile f(scriptPath);
            if (f.open(QIODevice::WriteOnly))
                f.write(script.toUtf8());
        }
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ClientName"), m_terminal); // the station's name, as rows are stamped
        host.setProcessEnvironment(env);
        host.setWorkingDirectory(work.path());
        host.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH),
                   m_databaseArgs +
                       QStringList{QStringLiteral("--shift"), scriptPath, QStringLiteral("--labels"),
                                   work.filePath(QStringLiteral("labels")), QStringLiteral("--screenshots"),
                                   work.filePath(QStringLiteral("screenshots"))});
        Run r;
        if (!host.waitForFinished(150000)) {
            // The host is killed and waited for, so that it no longer runs when the QProcess is
            // destroyed and the test goes on to its folder and database.
            host.kill();
            host.waitForFinished();
            r.err = QStringLiteral("the host did not finish in 150 s");
            return r;
        }
        r.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
        // The streams are kept apart because the tests read them differently: the report is looked
        // for in out, and the reasons for a failed shift in err.
        r.out = QString::fromUtf8(host.readAllStandardOutput());
        r.err = QString::fromUtf8(host.readAllStandardError());
        return r;
    }

    // A missing file reads as empty, so the content checks on a label that was not written fail
    // and print an empty text.
    QByteArray file(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // PostgreSQL database is not held into the next. The connections the tests open are locals and
    // are gone by then.
    void cleanup() { m_server.reset(); }

    void demoShiftRecordsThePiecesAndWritesTheirLabels() {
        freshStation(QStringLiteral("demo"));
        // The demo script exists as a file, so play passes its path on instead of writing a
        // test.shift.
        const Run r = play(QStringLiteral("demo"), testsupport::caminhoDoTeste(KOVRA_DEMO_SHIFT));
        QVERIFY2(r.exitCode == 0, qPrintable(r.err + r.out));
        QVERIFY2(r.out.contains(QStringLiteral("every expectation held")), qPrintable(r.out));

        // The check reads through a connection of its own, opened once the host has ended, and so
        // sees what was really stored.
        TDatabase db(QStringLiteral("E2E_CHECK"));
        db.Params = m_params;
        db.Open();
        TQuery q(db);
        // Ordering by id_quarteio gives the pieces in the order they were recorded; the lists of
        // weights, boxes and reversals below depend on it.
        q.SQL << "SELECT q.id_pallet, l.numero_caixa, q.peso, q.data_estorno, q.id_linha_producao"
              << "  FROM kovra_pcp.quarteio q JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = "
                 "q.id_lote_entrada"
              << " WHERE q.id_carcaca_pesagem IN (705, 706) ORDER BY q.id_quarteio";
        q.Open();
        // The count is checked before anything else because later checks index boxes up to 2.
        QCOMPARE(q.RecordCount(), 3);
        QList<double> weights;
        QStringList boxes;
        QList<bool> reversed;
        // A set folds equal pallet numbers together, so three pieces on one hook leave a single
        // entry.
        QSet<qint64> hooks;
        for (q.First(); !q.Eof(); q.Next()) {
            hooks << q.Field(0).AsInteger();
            boxes << q.Field(1).AsString();
            weights << q.Field(2).AsFloat();
            // A piece counts as reversed when its data_estorno is filled; the row itself stays in
            // the table.
            reversed << !q.Field(3).IsNull();
            QCOMPARE(q.Field(4).AsInteger(), 1);
        }
        QCOMPARE(hooks.size(), 1); // one hook holds the three pieces
        QCOMPARE(weights, (QList<double>{24.45, 23.8, 25.1}));
        QCOMPARE(reversed, (QList<bool>{false, false, true}));

        // First the logo's package as stored, sent to the printer before any label; then the
        // hook's label, one stock label per piece, each as the printer received it, then the
        // last label reprinted (Ctrl+F3) within its time limit: the same bytes.
        const QDir labels(m_dir.filePath(QStringLiteral("demo/labels")));
        // The three-digit numbers make sorting by name the printing order: 001 is the logo, 002
        // the hook's label, 003 to 005 the pieces, 006 the reprint, 007 the second copy, 008 and
        // 009 the smaller cuts. The checks below find labels by these numbers, so an extra label
        // in the demo shift moves them.
        QCOMPARE(labels.entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name),
                 (QStringList{"001-LPT1.prn", "002-LPT1.prn", "003-LPT1.prn", "004-LPT1.prn", "005-LPT1.prn",
                              "006-LPT1.prn", "007-LPT1.prn", "008-LPT1.prn", "009-LPT1.prn"}));
        const QByteArray logo = file(labels.filePath(QStringLiteral("001-LPT1.prn")));
        QCOMPARE(logo, testsupport::scalar(db, QStringLiteral("SELECT arquivo FROM kovra_pcp.arquivos_grf "
                                                              "WHERE id_arquivos_grf = 1"))
                           .toString()
                           .toUtf8());
        QVERIFY2(logo.startsWith("~DGR:LOGO.GRF,"), logo.left(40).constData());
        // Port and station are joined into one value so that a single scalar query checks both.
        QCOMPARE(testsupport::scalar(db, QStringLiteral("SELECT porta_impressao || ' ' || estacao_trabalho "
                                                        "FROM kovra_pcp.arquivos_grf_impressao"))
                     .toString(),
                 QStringLiteral("LPT1 ") + m_terminal);
        // Beside each label, the label drawn as the printer prints it; the download alone
        // draws nothing. The renderer drew every label without a word to say.
        QCOMPARE(labels.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name),
                 (QStringList{"002-LPT1.png", "003-LPT1.png", "004-LPT1.png", "005-LPT1.png", "006-LPT1.png",
                              "007-LPT1.png", "008-LPT1.png", "009-LPT1.png"}));
        for (int i = 2; i <= 9; ++i) {
            // The number is padded with zeros to three digits, so 2 gives "002-LPT1.png".
            const QImage picture(
                labels.filePath(QStringLiteral("%1-LPT1.png").arg(i, 3, 10, QLatin1Char('0'))));
            QVERIFY(!picture.isNull());
            QVERIFY(picture.width() >= 812);
        }
        // With the multiline option ^ and $ match at every line of the error output; without it
        // only a warning that was the entire output could be found.
        const QRegularExpression rendererWarning(QStringLiteral("^label \\d{3}-\\w+: .*$"),
                                                 QRegularExpression::MultilineOption);
        QVERIFY2(!rendererWarning.match(r.err).hasMatch(),
                 qPrintable(rendererWarning.match(r.err).captured()));
        // The first stock label shows the logo where its layout recalls it, dot for dot as the
        // renderer draws the downloaded graphic there on its own.
        {
            const QByteArray stock = file(labels.filePath(QStringLiteral("003-LPT1.prn")));
            // Takes the logo's position from the label itself: "^FO40,30^XGR:LOGO.GRF,1,1^FS"
            // gives the point 40,30. The magnification 1,1 is part of the pattern because the size
            // worked out below holds only for an unscaled graphic.
            const QRegularExpressionMatch recall =
                QRegularExpression(QStringLiteral("\\^FO(\\d+),(\\d+)\\^XGR:LOGO\\.GRF,1,1\\^FS"))
                    .match(QString::fromUtf8(stock));
            QVERIFY2(recall.hasMatch(), stock.constData());
            const QPoint at(recall.captured(1).toInt(), recall.captured(2).toInt());
            // The download's header gives the total bytes and the bytes in a row, with eight dots
            // to a byte. A header of "800,10" would mean 80 dots across and 800 / 10 = 80 rows.
            const QRegularExpressionMatch size =
                QRegularExpression(QStringLiteral("^~DGR:LOGO\\.GRF,(\\d+),(\\d+),"))
                    .match(QString::fromLatin1(logo));
            QVERIFY(size.hasMatch());
            const int rowBytes = size.captured(2).toInt();
            const QRect area(at, QSize(rowBytes * 8, size.captured(1).toInt() / rowBytes));

            labels::render::RenderZpl printer(203);
            // The download goes to the same renderer object before the recall, since the recall
            // refers to the graphic only by its stored name.
            QCOMPARE(printer.renderiza(logo).avisos, QStringList());
            const labels::render::ResultadoRender alone = printer.renderiza(
                QStringLiteral("^XA^FO%1,%2^XGR:LOGO.GRF,1,1^FS^XZ").arg(at.x()).arg(at.y()).toLatin1());
            QCOMPARE(alone.avisos, QStringList());
            // If nothing was drawn, value(0) gives a null image, whose rectangle cannot contain
            // the area; the check below then stops before a pixel is read.
            const QImage expected = alone.etiquetas.value(0);
            const QImage picture(labels.filePath(QStringLiteral("003-LPT1.png")));
            QVERIFY(expected.rect().contains(area) && picture.rect().contains(area));
            int dots = 0;
            // QRect's bottom and right are the last row and column inside the area, hence the <=
            // in both loops.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    // Both pictures are reduced to black or white at half grey, so small
                    // differences in shade do not count, only whether a dot is printed.
                    const bool dot = qGray(expected.pixel(x, y)) < 128;
                    dots += dot ? 1 : 0;
                    QVERIFY2(
                        (qGray(picture.pixel(x, y)) < 128) == dot,
                        qPrintable(QStringLiteral("dot %1,%2 of the logo").arg(x - at.x()).arg(y - at.y())));
                }
            // Two blank areas would match each other, so more than a tenth of the area must be
            // dots: for 80 by 80 dots, more than 640.
            QVERIFY2(dots > area.width() * area.height() / 10, qPrintable(QString::number(dots)));
        }
        QCOMPARE(file(labels.filePath(QStringLiteral("006-LPT1.prn"))),
                 file(labels.filePath(QStringLiteral("005-LPT1.prn"))));
        // The second copy (F11) after the reversal: the box on top of the list, the second
        // piece, printed as it was and recorded with its reason at this station.
        QCOMPARE(file(labels.filePath(QStringLiteral("007-LPT1.prn"))),
                 file(labels.filePath(QStringLiteral("004-LPT1.prn"))));
        {
            TQuery copia(db);
            copia.SQL << "SELECT l.numero_caixa, s.id_motivo_segunda_via, s.estacao, l.segunda_via"
                      << "  FROM kovra_pcp.segunda_via s"
                      << "  JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = s.id_lote_entrada";
            copia.Open();
            QCOMPARE(copia.RecordCount(), 1);
            // The copied box must be the second piece, since the third, recorded after it, was
            // reversed.
            QCOMPARE(copia.Field(0).AsString(), boxes[1]);
            QCOMPARE(copia.Field(1).AsInteger(), 1);
            QCOMPARE(copia.Field(2).AsString(), m_terminal);
        }
        const QByteArray hook = file(labels.filePath(QStringLiteral("002-LPT1.prn")));
        // The hook's number is printed as eight digits, so pallet 12 would be looked for as
        // "^FD00000012^FS".
        QVERIFY2(hook.startsWith("^XA") && hook.contains("GANCHEIRA") &&
                     hook.contains(
                         QStringLiteral("^FD%1^FS").arg(*hooks.begin(), 8, 10, QLatin1Char('0')).toLatin1()),
                 hook.constData());
        // Labels print the weight with a decimal comma and three decimals. The loop's index joins
        // weight, box and file: 0 is 24,450 KG, the first box and 003-LPT1.prn.
        const char* const pesos[] = {"24,450 KG", "23,800 KG", "25,100 KG"};
        for (int i = 0; i < 3; ++i) {
            const QByteArray label =
                file(labels.filePath(QStringLiteral("%1-LPT1.prn").arg(i + 3, 3, 10, QLatin1Char('0'))));
            QVERIFY2(label.startsWith("^XA^CI28") && label.trimmed().endsWith("^XZ"), label.constData());
            // Matching the whole field, from ^FD to ^FS, keeps a box number from being found
            // inside a longer one.
            QVERIFY2(label.contains(QByteArray("^FD") + boxes[i].toLatin1() + "^FS"), label.constData());
            QVERIFY2(label.contains(pesos[i]), label.constData());
            // UTF-8 as the layout asks (^CI28): the plant's name keeps its accent.
            QVERIFY2(label.contains("Frigorífico"), label.constData());
        }

        // What the operator saw, in the report.
        QVERIFY2(r.out.contains(QStringLiteral("Operação não permitida")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("Estorno de Etiqueta realizado com sucesso!")),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("label %1  25.100 kg  (reversed)").arg(boxes[2])),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("Processo de Entrada Concluído!")), qPrintable(r.out));
        QVERIFY2(
            r.out.contains(QStringLiteral("label %1  1 copy, reason 1 ETIQUETA DANIFICADA").arg(boxes[1])),
            qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("pallet 10  at 102 POSICAO 01-A  boxes 00000203, 00000206")),
                 qPrintable(r.out));
        // The count covers the entire demo shift, so it has to be changed along with any step that
        // adds or drops a picture.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("demo/screenshots"))).entryList(QDir::Files).size(), 15);

        // The smaller cuts on the deboning line: two pieces of order 5002 on one hook, each
        // the weight it added (the first less the product's tare), each with its label.
        TQuery cortes(db);
        cortes.SQL << "SELECT q.id_pallet, l.numero_caixa, q.peso, q.sequencial_produto, l.id_tabela_pcp"
                   << "  FROM kovra_pcp.quarteio q JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = "
                      "q.id_lote_entrada"
                   << " WHERE q.id_linha_producao = 2 AND q.origem = 'C' AND q.data_estorno IS NULL"
                   << " ORDER BY q.id_quarteio";
        cortes.Open();
        QCOMPARE(cortes.RecordCount(), 2);
        const qint64 ganchoCortes = cortes.Field(0).AsInteger();
        QVERIFY(ganchoCortes != *hooks.begin());
        const char* const pesosCortes[] = {"19,600 KG", "20,250 KG"};
        int corte = 0;
        // The counter moves with the rows and picks the expected weight and the label file: row 0
        // goes with 19,600 KG and 008-LPT1.prn, row 1 with 20,250 KG and 009-LPT1.prn.
        for (cortes.First(); !cortes.Eof(); cortes.Next(), ++corte) {
            QCOMPARE(cortes.Field(0).AsInteger(), ganchoCortes);
            // Weights are compared as whole grams, so a stored 19.6 that multiplies to just under
            // 19600 still matches after rounding.
            QCOMPARE(qRound(cortes.Field(2).AsFloat() * 1000), corte == 0 ? 19600 : 20250);
            QCOMPARE(cortes.Field(3).AsInteger(), 2001);
            QCOMPARE(cortes.Field(4).AsInteger(), 5002);
            const QByteArray label =
                file(labels.filePath(QStringLiteral("%1-LPT1.prn").arg(corte + 8, 3, 10, QLatin1Char('0'))));
            QVERIFY2(label.contains(QByteArray("^FD") + cortes.Field(1).AsString().toLatin1() + "^FS") &&
                         label.contains("PICANHA") && label.contains(pesosCortes[corte]),
                     label.constData());
        }

        // The pallet assembly: the empty pallet 10 placed at the single place 102 of chamber 2,
        // now taken, with the two boxes read (and the one read twice only once).
        TQuery pallet(db);
        pallet.SQL << "SELECT id_endereco_almoxarifado, id_camara, data_alocacao FROM kovra_pcp.pallet"
                   << " WHERE id_pallet = 10";
        pallet.Open();
        QCOMPARE(pallet.Field(0).AsInteger(), 102);
        QCOMPARE(pallet.Field(1).AsInteger(), 2);
        QVERIFY(!pallet.Field(2).IsNull());
        QCOMPARE(testsupport::scalar(db, QStringLiteral("SELECT alocado FROM kovra_mat.endereco_almoxarifado "
                                                        "WHERE id_endereco_almoxarifado = 102"))
                     .toInt(),
                 1);
        TQuery caixas(db);
        caixas.SQL << "SELECT numero_caixa, id_endereco_almoxarifado FROM kovra_pcp.lote_entrada"
                   << " WHERE id_pallet = 10 ORDER BY numero_caixa";
        caixas.Open();
        QStringList noPallet;
        for (caixas.First(); !caixas.Eof(); caixas.Next()) {
            noPallet << caixas.Field(0).AsString();
            // Each box must carry the same place as its pallet, not just the pallet's number.
            QCOMPARE(caixas.Field(1).AsInteger(), 102);
        }
        QCOMPARE(noPallet, (QStringList{"00000203", "00000206"}));
    }

    void aShiftThatCannotHoldStopsAtItsLine_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("said"); // in the error output, in this order

        QTest::newRow("wrong message expected")
            << QString::fromLatin1(kUntilArmed) +
                   QStringLiteral("barcode R0000000000108A2\n"
                                  "expect-message \"Etiqueta aceita\" within 3\n")
            << QStringList{"test.shift:13: expect-message",
                           "expected: a message window showing \"Etiqueta aceita\"",
                           "seen:     Operação não permitida"};
        QTest::newRow("a message nobody expected")
            << QString::fromLatin1(kUntilArmed) + QStringLiteral("barcode R0000000000108A2\n"
                                                                 "wait-until rows pieces 1 within 3\n")
            << QStringList{"test.shift:13: wait-until rows pieces 1", "expected: no message window open",
                           "seen:     message window Operação não permitida"};
        QTest::newRow("a weight below the hook's reference never arms")
            << QString::fromLatin1(kUntilArmed) +
                   QStringLiteral("key F5\nexpect-rows pieces 1\nscale 20 steady\n"
                                  "wait-until armed within 2\n")
            << QStringList{"test.shift:15: wait-until armed", "expected: armed",
                           "seen:     btnConfirma disabled"};
        QTest::newRow("a count that does not hold")
            << QStringLiteral("expect-window F_PesagemGancheira\nexpect-rows pallets-placed 1 within 1\n")
            << QStringList{"test.shift:2: expect-rows pallets-placed 1", "expected: 1 pallets-placed added",
                           "seen:     0 pallets-placed added"};
        QTest::newRow("a control that is not there")
            << QStringLiteral("click btnNaoExiste\n")
            << QStringList{"test.shift:1: click btnNaoExiste", "expected: a control btnNaoExiste"};
        QTest::newRow("a step the runner does not know")
            << QStringLiteral("key F1   # a comment ends the line\npress F5\n")
            << QStringList{"test.shift:2: unknown step \"press\""};
        QTest::newRow("a key that is not a key")
            << QStringLiteral("key F1\n\nkey Ctrl+Nothing\n") << QStringList{"test.shift:3:", "is not a key"};
        QTest::newRow("a free count") << QStringLiteral("expect-rows \"SELECT 1\" 1\n")
                                      << QStringList{"test.shift:1: unknown check \"SELECT 1\""};
    }
    void aShiftThatCannotHoldStopsAtItsLine() {
        QFETCH(QString, script);
        QFETCH(QStringList, said);
        freshStation(QStringLiteral("fail"));
        const Run r = play(QStringLiteral("fail"), script);
        // Exactly 1 is required: a host that crashed or timed out gives -1 and does not pass for a
        // shift that failed properly.
        QVERIFY2(r.exitCode == 1,
                 qPrintable(QStringLiteral("exit %1\n%2%3").arg(r.exitCode).arg(r.err, r.out)));
        qsizetype at = 0;
        for (const QString& s : said) {
            // Each search starts where the previous text was found, which enforces the order of
            // the list. A miss ends the test at once, so -1 is never used as the next starting
            // point.
            at = r.err.indexOf(s, at);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("\"%1\" not in:\n%2").arg(s, r.err)));
        }
        // The rows share the folder name "fail", so it is removed with its data, labels and
        // screenshots to let the next row start on a new station.
        QDir(m_dir.filePath(QStringLiteral("fail"))).removeRecursively();
    }
};

// The logo is drawn by the renderer here too, which needs the GUI application's fonts.
QTEST_MAIN(TestShift)
#include "tst_shift.moc"
