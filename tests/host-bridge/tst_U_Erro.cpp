// Unhandled errors end in the error form: the host database's sentence is shown, the raw text
// stays copyable, and accounting errors open the inconsistency list instead.

#include "host-bridge/U_Datamodule_Library.h"
#include "host-bridge/U_Erro.h"

#include "HostDatabase.h"
#include "TestDatabase.h"
#include "TextoImpresso.h"

#include "platform/db/Dialect.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using platform::db::EDatabaseError;
using platform::db::TDatabase;
using platform::db::TQuery;
using namespace platform::ui;

// The tests share one database, the global F_Erro and one exception handler. Tests that insert
// rows clear the tables they use first, so they do not depend on what an earlier one left behind.
class tst_U_Erro : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_test;
    TDatabase& db() { return m_test->db(); }

    void exec(const QString& sql) { testsupport::exec(db(), sql); }
    // The table name is joined into the statement, since a table cannot be a bound parameter. Pass
    // fixed names.
    int count(const QString& table) {
        TQuery q(db());
        q.SQL = {QStringLiteral("SELECT COUNT(*) FROM ") + table};
        q.Open();
        return int(q.Field(0).AsInteger());
    }
    // A real failure of the database, as a screen would let it escape.
    QString uniqueViolation() {
        // The table may exist already from an earlier call or run, so a failure here is ignored.
        // The DELETE then empties it, and the second insert of id 1 has to break the primary key.
        try {
            exec(QStringLiteral("CREATE TABLE kovra.erro_teste (id INTEGER PRIMARY KEY)"));
        } catch (const EDatabaseError&) {
        }
        exec(QStringLiteral("DELETE FROM kovra.erro_teste"));
        exec(QStringLiteral("INSERT INTO kovra.erro_teste (id) VALUES (1)"));
        try {
            exec(QStringLiteral("INSERT INTO kovra.erro_teste (id) VALUES (1)"));
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        // Reached when the duplicate was accepted; the caller checks for the empty text.
        return {};
    }

private slots:
    void initTestCase() {
        kovra::hostdb::registerSqliteFunctions();
        m_test = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
        kovra::hostdb::loadSchema(db());
        kovra::hostdb::loadDemoData(db(), QStringLiteral("ESTACAO01"));
        // Created before the handler is set, because the handler uses F_Erro without testing it
        // for null.
        F_Erro = new TF_Erro(nullptr);
        setExceptionHandler([](const std::exception& e) { F_Erro->Translate(nullptr, e); });
    }
    void cleanupTestCase() {
        // The handler is removed before the form it points to is deleted, and the database goes
        // last.
        setExceptionHandler({});
        delete F_Erro;
        F_Erro = nullptr;
        m_test.reset();
    }

    void uncaughtErrorIsTranslatedAndCopyable() {
        // A message from the real backend, so its wording differs between SQLite and PostgreSQL
        // and the test compares against this variable.
        const QString raw = uniqueViolation();
        QVERIFY(!raw.isEmpty());
        ScopedRecordingDialogs dialogs;
        // As a button's handler would: the guard hands the escaping error to the error form.
        runGuarded([&] { throw EDatabaseError(raw); });
        QCOMPARE(dialogs.shown.size(), 1);
        const MessageRequest& shown = dialogs.shown.first();
        QCOMPARE(shown.form, QStringLiteral("TF_Erro"));
        // The raw text is kept beside the displayed one, and the copy below takes its technical
        // part from it.
        QCOMPARE(F_Erro->sMensagemTecnica, raw);
        QVERIFY2(shown.text != raw, qPrintable(shown.text)); // the database's sentence, not the raw text
        QCOMPARE(F_Erro->Memo1->toPlainText(), shown.text);

        F_Erro->CopiarInformacoesTecnicasClick();
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.endsWith(QStringLiteral("\r\n")));
        // The last line break is cut off first, or split would add an empty sixth entry. Five
        // lines remain: heading, shown text, blank, heading, raw text. This works as long as
        // neither text contains \r\n itself.
        const QStringList lines = copied.chopped(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines, (QStringList{QStringLiteral("****** Mensagem Exibida ******"), shown.text, QString(),
                                     QStringLiteral("****** Mensagem Técnica ******"), raw}));
    }

    void untranslatableTextShowsItself() {
        ScopedRecordingDialogs dialogs;
        // No translation is known for this text, so the form falls back to the message as it was
        // thrown.
        runGuarded([] { throw platform::Exception(QStringLiteral("Falha sem tradução conhecida")); });
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().text, QStringLiteral("Falha sem tradução conhecida"));
        // The framework's silent exception shows nothing at all.
        runGuarded([] { throw platform::EAbort(); });
        // Still 1, the request from the first error; EAbort added none.
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // pending is the number of rows waiting before the error, and an empty expectedForm means that
    // no window may open. The marker counts in capitals only, and with nothing pending the error
    // is swallowed silently.
    void accountingMarker_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pending");
        QTest::addColumn<QString>("expectedForm");
        QTest::newRow("lower case is an ordinary error")
            << "ORA-20001: ctb_online: lote sem conta" << 2 << "TF_Erro";
        QTest::newRow("inconsistencies shown")
            << "ORA-20001: CTB_ONLINE: lote sem conta" << 2 << "TF_ProcessarContabilizacaoInconsistencia";
        QTest::newRow("none recorded: nothing shown") << "CTB_ONLINE" << 0 << "";
    }
    void accountingMarker() {
        QFETCH(QString, message);
        QFETCH(int, pending);
        QFETCH(QString, expectedForm);
        // Both tables are emptied so that the counts at the end come from this row alone.
        exec(QStringLiteral("DELETE FROM kovra_fis.inconsistencia_contabil_pendente"));
        exec(QStringLiteral("DELETE FROM kovra_fis.inconsistencia_contabilizacao"));
        // The counter keeps the rows distinct: 08:01, L1 and 1001, then 08:02, L2 and 1002.
        for (int i = 1; i <= pending; ++i) {
            TQuery ins(db());
            ins.SQL << "INSERT INTO kovra_fis.inconsistencia_contabil_pendente"
                    << "(codigo_empresa, data, chave, especie, documento, descricao_erro)"
                    << "VALUES (1, :data, :chave, 'NF', :doc, 'Conta contábil não encontrada')";
            ins.ParamByName(QStringLiteral("data"))
                .SetAsDateTime(QDateTime(QDate(2026, 12, 15), QTime(8, i)));
            ins.ParamByName(QStringLiteral("chave")).SetAsString(QStringLiteral("L%1").arg(i));
            ins.ParamByName(QStringLiteral("doc")).SetAsString(QStringLiteral("%1").arg(1000 + i));
            ins.ExecSQL();
        }
        ScopedRecordingDialogs dialogs;
        runGuarded([&] { throw EDatabaseError(message); });
        if (expectedForm.isEmpty()) {
            QVERIFY(dialogs.shown.isEmpty());
        } else {
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown.first().form, expectedForm);
        }
        // contains is case-sensitive, so the lower-case row takes the other branch, where its two
        // pending rows must still be there.
        if (message.contains(QStringLiteral("CTB_ONLINE"))) {
            // Recorded for the list, then cleared again whatever was shown.
            QCOMPARE(count(QStringLiteral("kovra_fis.inconsistencia_contabilizacao")), 0);
            QCOMPARE(count(QStringLiteral("kovra_fis.inconsistencia_contabil_pendente")), 0);
        } else {
            QCOMPARE(count(QStringLiteral("kovra_fis.inconsistencia_contabil_pendente")), pending);
        }
    }

    void inconsistencyReportPrints() {
        // The report is checked by reading text back from a PDF, which needs this program.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        exec(QStringLiteral("DELETE FROM kovra_fis.inconsistencia_contabilizacao"));
        // 62 characters repeated 8 times make 496, well past the 250 at which the grid cuts the
        // description.
        const QString longText =
            QStringLiteral("Conta contábil do centro de custo não encontrada para o lote. ").repeated(8);
        // Sixty rows make the report run on to a second page, which the check for Pag.: 2 needs.
        // Row 1 alone carries the long description.
        for (int i = 1; i <= 60; ++i) {
            TQuery ins(db());
            ins.SQL << "INSERT INTO kovra_fis.inconsistencia_contabilizacao"
                    << "(codigo_empresa, data, chave, especie, documento, descricao_erro)"
                    << "VALUES (1, :data, :chave, 'NF', :doc, :descricao)";
            ins.ParamByName(QStringLiteral("data"))
                .SetAsDateTime(QDateTime(QDate(2026, 12, 14), QTime(7, 0)).addSecs(i));
            ins.ParamByName(QStringLiteral("chave")).SetAsString(QStringLiteral("CH%1").arg(i));
            ins.ParamByName(QStringLiteral("doc")).SetAsString(QStringLiteral("DOC%1").arg(i));
            ins.ParamByName(QStringLiteral("descricao"))
                .SetAsString(i == 1 ? longText : QStringLiteral("Sem conta"));
            ins.ExecSQL();
        }
        TF_ProcessarContabilizacaoInconsistencia form;
        form.Q_Inconsistencia->Open();
        QCOMPARE(form.Q_Inconsistencia->RecordCount(), 60);
        // The first footer cell counts the rows, so it must agree with RecordCount.
        QCOMPARE(form.cxGrid1DBTableView1->FooterValue(0), 60.0);
        // Read straight after opening, so the current record is the first one, which has the long
        // text.
        QCOMPARE(form.Q_Inconsistencia->FieldByName(QStringLiteral("DESCRICAO")).AsString().size(), 250);

        QTemporaryDir dir;
        // The form draws on the printer it is handed, so the test can send the report to a file in
        // the temporary folder.
        const QString text =
            testsupport::textoImpresso(dir.filePath(QStringLiteral("inconsistencias.pdf")),
                                       [&](QPrinter& printer) { form.ImprimeRelatorio(printer); });
        QVERIFY(!text.isEmpty());
        QVERIFY2(text.contains(QStringLiteral("Relação Inconsistências Contabilização")),
                 qPrintable(text.left(500)));
        for (const QString& s :
             {QStringLiteral("Empresa:"), QStringLiteral("Período:"), QStringLiteral("Espécie"),
              QStringLiteral("Documento"), QStringLiteral("Kovra - Sistemas Corporativos - RB"),
              QStringLiteral("Emissão:"), QStringLiteral("Pag.: 1"), QStringLiteral("Pag.: 2"),
              QStringLiteral("DOC60"), form.sEmpresaContabil})
            QVERIFY2(text.contains(s), qPrintable(s));
        // The description prints in full, beyond the 250 characters the grid shows.
        QVERIFY(text.simplified().contains(QStringLiteral("para o lote. Conta contábil")));
        QVERIFY(form.sPeriodoContabil.contains(QStringLiteral(" a ")));
    }

    void componentTextsFromTheHostFolder() {
        // Sections are languages in order; the data module uses the second one.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("traducaodevexpress.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[English]\nsGridFooterTotal=Total\n[Portuguese (Brazil)]\nsGridFooterTotal=Soma\n");
        // Closed before loading, so that the buffered text is on disk when the localizer reads it.
        f.close();
        TcxLocalizer loc;
        QVERIFY(loc.LoadFromFile(f.fileName()));
        // Counted from 0, so 1 selects the Portuguese section, the second in the file.
        loc.LanguageIndex = 1;
        // The file is loaded, but until Active is set the caller's default comes back.
        QCOMPARE(loc.Text(QStringLiteral("sGridFooterTotal"), QStringLiteral("Sum")), QStringLiteral("Sum"));
        loc.Active = true;
        // Keys are matched without regard to case, so the capitals find sGridFooterTotal and give
        // Soma.
        QCOMPARE(loc.Text(QStringLiteral("SGRIDFOOTERTOTAL"), QStringLiteral("Sum")), QStringLiteral("Soma"));
        // A key that the section lacks gives the default, even when the localizer is active.
        QCOMPARE(loc.Text(QStringLiteral("sOutro"), QStringLiteral("Outro")), QStringLiteral("Outro"));
        TcxLocalizer missing;
        // A file that does not exist is reported by the return value, and Loaded stays false.
        QVERIFY(!missing.LoadFromFile(dir.filePath(QStringLiteral("nao_existe.ini"))));
        QVERIFY(!missing.Loaded());
    }
};

QTEST_MAIN(tst_U_Erro)
#include "tst_U_Erro.moc"
