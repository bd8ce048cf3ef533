// The library as the host drives it: load, DBSync on the host's session, opening the module
// with its clock check, and LibExit.

#include "host-bridge/U_Datamodule_Library.h"
#include "host-bridge/U_Erro.h"
#include "module/PesagemGancheira.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "forms/C_PesquisaGlobal5.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DialogService.h"
#include "weighing/U_PesagemGancheira.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using platform::db::TDatabase;
using platform::db::TQuery;
using namespace platform::ui;

class tst_library : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_host;
    TDatabase& host() { return m_host->db(); }

    void writeSessionRows(const QList<QPair<QString, QString>>& rows) {
        TQuery ins(host());
        ins.SQL << "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES (:name, :value, :ordem)";
        int ordem = int(rows.size());
        // Inserted in reverse so only n_value can put them in order.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            ins.ParamByName(QStringLiteral("name")).SetAsString(it->first);
            ins.ParamByName(QStringLiteral("value")).SetAsString(it->second);
            ins.ParamByName(QStringLiteral("ordem")).SetAsInteger(ordem--);
            ins.ExecSQL();
        }
    }
    int sessionRows() {
        TQuery q(host());
        q.SQL << "SELECT COUNT(*) FROM kovra.kovra_session WHERE name LIKE '*BDE*%'";
        q.Open();
        return int(q.Field(0).AsInteger());
    }

private slots:
    void initTestCase() {
        kovra::hostdb::registerSqliteFunctions();
        m_host = std::make_unique<testsupport::TestDatabase>(QStringLiteral("HOST"));
        kovra::hostdb::loadSchema(host());
        kovra::hostdb::loadDemoData(host(), NomeTerminal());
        TQuery q(host());
        q.SQL << host().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                                {QStringLiteral("e")});
        q.ParamByName(QStringLiteral("e")).SetAsFloat(1);
        q.ExecSQL();
    }
    void cleanupTestCase() {
        gancheira::LibExit();
        m_host.reset();
    }
    void init() { gancheira::Load(); }
    void cleanup() {
        gancheira::SetRelogioLocal({});
        QCOMPARE(gancheira::LibExit(), 0);
    }

    void loadCreatesTheGlobalInstances() {
        QVERIFY(F_PesquisaGlobal5);
        QVERIFY(F_Erro);
        QVERIFY(DataModule_Library);
        QCOMPARE(DataModule_Library->Database1.DatabaseName(), QStringLiteral("Data_Base"));
        QCOMPARE(gancheira::LibExit(), 0);
        QVERIFY(!F_PesquisaGlobal5 && !F_Erro && !DataModule_Library);
        QCOMPARE(gancheira::LibExit(), 0); // twice: nothing left to free, nothing fails
    }

    void dbSyncAdoptsTheSessionAndItsParameters_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("expected");
        QTest::newRow("English") << "3" << 3;
        QTest::newRow("Spanish") << "2" << 2;
        QTest::newRow("not a number") << "Inglês" << 1;
        QTest::newRow("out of range") << "9" << 1;
    }
    void dbSyncAdoptsTheSessionAndItsParameters() {
        QFETCH(QString, language);
        QFETCH(int, expected);
        writeSessionRows({{QStringLiteral("*BDE*SERVER NAME"), QStringLiteral("X")},
                          {QStringLiteral("*BDE*LANGUAGE"), language},
                          {QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("1")}});
        gancheira::DBSync(host().Handle());
        TDatabase& db = DataModule_Library->Database1;
        QCOMPARE(db.Params,
                 (QStringList{QStringLiteral("SERVER NAME=X"), QStringLiteral("LANGUAGE=") + language,
                              QStringLiteral("DEFAULT COMPANY=1")}));
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), expected);
        QCOMPARE(sessionRows(), 0);
        // The module works in the host's session: it sees the company the host set there.
        QVERIFY(!db.OwnsConnection());
        QCOMPARE(EmpresaAtual().toInt(), 1);

        // A second call finds no rows: empty parameters, Portuguese, the same connection.
        gancheira::DBSync(host().Handle());
        QVERIFY(db.Params.isEmpty());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
        QCOMPARE(EmpresaAtual().toInt(), 1);
    }

    void englishWindowsShowEnglishTexts() {
        writeSessionRows({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3")}});
        gancheira::DBSync(host().Handle());
        TF_Erro form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Message"));
        QCOMPARE(form.Copiarinformacoestecnicas1->text(), QStringLiteral("Copy technical information"));
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(1);
        form.hide();
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Mensagem"));
    }

    // The lookup dialogs and the error form are built when the library loads, before DBSync
    // says which language the session speaks.
    void windowsBuiltAtLoadFollowTheSessionLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("localiza");
        QTest::addColumn<QString>("operador");
        QTest::newRow("Spanish") << "2"
                                 << "Mensaje"
                                 << "&Buscar"
                                 << "Empieza por";
        QTest::newRow("English") << "3"
                                 << "Message"
                                 << "&Find"
                                 << "Starts with";
    }
    void windowsBuiltAtLoadFollowTheSessionLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, localiza);
        QFETCH(QString, operador);
        QCOMPARE(F_Erro->windowTitle(), QStringLiteral("Mensagem"));
        writeSessionRows({{QStringLiteral("*BDE*LANGUAGE"), language}});
        gancheira::DBSync(host().Handle());
        QCOMPARE(F_Erro->windowTitle(), title);
        QCOMPARE(F_PesquisaGlobal5->B_Localiza->text(), localiza);
        QCOMPARE(F_PesquisaGlobal5->ComboBox2->itemText(0), operador);
        // The search compares the operator's own word, whatever the list shows.
        QCOMPARE(F_PesquisaGlobal5->ComboBox2->itemData(0).toString(), QStringLiteral("Iniciado"));

        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(1);
        QCOMPARE(F_Erro->windowTitle(), QStringLiteral("Mensagem"));
        QCOMPARE(F_PesquisaGlobal5->B_Localiza->text(), QStringLiteral("&Localizar"));
        QCOMPARE(F_PesquisaGlobal5->ComboBox2->itemText(0), QStringLiteral("Iniciado"));
    }

    // The host database explains its errors in Portuguese; the error window shows the
    // explanation in the session's language, with the key the database named.
    void errorWindowShowsTheDatabaseSentenceInTheSessionLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Portuguese") << 1
                                    << "Já existe um registro com estes dados (KOVRA_PCP.PK_PALLET). Não é "
                                       "permitido gravar em duplicidade.";
        QTest::newRow("Spanish")
            << 2
            << "Ya existe un registro con estos datos (KOVRA_PCP.PK_PALLET). No se permite "
               "grabar duplicados.";
        QTest::newRow("English")
            << 3
            << "A record with these data already exists (KOVRA_PCP.PK_PALLET). Duplicates "
               "may not be saved.";
    }
    void errorWindowShowsTheDatabaseSentenceInTheSessionLanguage() {
        QFETCH(int, language);
        QFETCH(QString, shown);
        gancheira::DBSync(host().Handle());
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(language);
        ScopedRecordingDialogs dialogs;
        const QString raw = QStringLiteral("ORA-00001: unique constraint (KOVRA_PCP.PK_PALLET) violated");
        F_Erro->Translate(nullptr, raw);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().text, shown);
        QCOMPARE(F_Erro->sMensagemTecnica, raw);
        // A text the database does not explain is shown as it came.
        F_Erro->Translate(nullptr, QStringLiteral("Falha sem tradução"));
        QCOMPARE(dialogs.shown.last().text, QStringLiteral("Falha sem tradução"));
    }

    void clockCheck_data() {
        QTest::addColumn<qint64>("offsetSeconds");
        QTest::addColumn<bool>("divergent");
        QTest::newRow("same") << qint64(0) << false;
        QTest::newRow("exactly 3 h ahead") << qint64(3 * 3600) << false;
        QTest::newRow("exactly 3 h behind") << qint64(-3 * 3600) << false;
        QTest::newRow("3 h 1 s ahead") << qint64(3 * 3600 + 1) << true;
        QTest::newRow("3 h 1 s behind") << qint64(-3 * 3600 - 1) << true;
    }
    void clockCheck() {
        QFETCH(qint64, offsetSeconds);
        QFETCH(bool, divergent);
        const QDateTime server(QDate(2026, 12, 15), QTime(10, 0, 0));
        QCOMPARE(gancheira::RelogioDivergente(server, server.addSecs(offsetSeconds)), divergent);
    }

    void modalOpeningRefusedOnAWrongClock() {
        gancheira::DBSync(host().Handle());
        // The local clock is read after the server's, so a second ticking between the two
        // reads only widens the gap.
        gancheira::SetRelogioLocal([] { return DataServidor().addSecs(3 * 3600 + 1); });
        ScopedRecordingDialogs dialogs;
        bool shown = false;
        QTimer closer; // a list shown by mistake must not hang the suite
        connect(&closer, &QTimer::timeout, this, [&] {
            if (F_PesagemGancheira && F_PesagemGancheira->isVisible()) {
                shown = true;
                F_PesagemGancheira->reject();
            }
        });
        closer.start(20);
        gancheira::Ex_F_PesagemGancheira(true);
        QVERIFY(!shown);
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.first().text,
                 QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        QVERIFY(!F_PesagemGancheira); // freed, and the reference with it
    }

    void modalOpeningWithinThreeHoursShowsTheList() {
        gancheira::DBSync(host().Handle());
        // Read after the server's clock, so a tick between the two reads narrows the gap.
        gancheira::SetRelogioLocal([] { return DataServidor().addSecs(-3 * 3600); });
        ScopedRecordingDialogs dialogs;
        bool shown = false;
        // The list's creation lets events run before it is shown: wait for the modal run.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (F_PesagemGancheira && F_PesagemGancheira->isVisible()) {
                shown = true;
                F_PesagemGancheira->reject();
            }
        });
        closer.start(20);
        gancheira::Ex_F_PesagemGancheira(true);
        QVERIFY(shown);
        QVERIFY(dialogs.shown.isEmpty());
        QVERIFY(!F_PesagemGancheira);
    }

    void nonModalOpeningIgnoresTheClock() {
        gancheira::DBSync(host().Handle());
        gancheira::SetRelogioLocal([] { return QDateTime::currentDateTime().addDays(2); });
        ScopedRecordingDialogs dialogs;
        gancheira::Ex_F_PesagemGancheira(false);
        QVERIFY(F_PesagemGancheira);
        QVERIFY(F_PesagemGancheira->isVisible());
        QVERIFY(dialogs.shown.isEmpty());
        // Unloading with the list still open frees it before its code goes away.
        QCOMPARE(gancheira::LibExit(), 0);
        QVERIFY(!F_PesagemGancheira);
    }

    // Two lists open side by side: closing the first keeps the reference on the second, and
    // unloading frees whatever is still open.
    void twoNonModalListsAreAllFreed() {
        gancheira::DBSync(host().Handle());
        ScopedRecordingDialogs dialogs;
        gancheira::Ex_F_PesagemGancheira(false);
        QPointer<TF_PesagemGancheira> primeira = F_PesagemGancheira;
        gancheira::Ex_F_PesagemGancheira(false);
        QPointer<TF_PesagemGancheira> segunda = F_PesagemGancheira;
        QVERIFY(primeira && segunda && primeira != segunda);
        primeira->close();
        QTRY_VERIFY_WITH_TIMEOUT(primeira.isNull(), 2000);
        QCOMPARE(F_PesagemGancheira, segunda.data());
        QCOMPARE(gancheira::LibExit(), 0);
        QVERIFY(segunda.isNull());
        QVERIFY(!F_PesagemGancheira);
        QVERIFY(dialogs.shown.isEmpty());
    }
};

QTEST_MAIN(tst_library)
#include "tst_library.moc"
