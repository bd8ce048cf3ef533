// The hook-rail production list on the module's connection, on the backend the suite runs
// on, against the demo plant with the rows each case needs added in the fixture.

#include "weighing/U_PesagemGancheira.h"

#include "HostDatabase.h"
#include "NoDialogo.h"
#include "TestDatabase.h"
#include "platform/ui/DBGrid.h"

#include "forms/C_Form5.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DialogService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using platform::db::TQuery;
using platform::ui::ScopedRecordingDialogs;

// Drives the weighing list through its own widgets and checks the queries, messages and screens
// that follow. Before each test, init() prepares a database with demo rows dated by the server's
// day, a dialog recorder and a timer that closes modal weighing screens; cleanup() drops them in
// the opposite order. Cases change their rows first and open the form afterwards, because the form
// reads its parameters, lines and scale as it comes up. Messages land in m_dialogs->shown and the
// name of the closed screen in m_telaAberta, which the assertions read once a click returns.
class tst_PesagemGancheira : public QObject {
    Q_OBJECT

private:
    // Created first in init() and reset last in cleanup(). db() dereferences it, so the helpers
    // that run SQL work only between those two calls.
    std::unique_ptr<testsupport::TestDatabase> m_test;
    std::unique_ptr<ScopedRecordingDialogs> m_dialogs;
    // Lives as long as the test object, since it is the process's working folder from
    // initTestCase() on, not only during one test.
    QTemporaryDir m_pasta;
    // Empty means that the timer has closed no weighing screen since init(); a printer choice it
    // closes is not recorded here.
    QString m_telaAberta;
    std::unique_ptr<QTimer> m_vigia;

    // Closes the weighing screen (either one) as soon as the list shows it modally, and keeps
    // its form name: the list's tests look at how the screen is reached, not at the screen.
    // The printer choice the smaller-cut screen asks for as it comes up is closed first.
    void fechaTelaDePesagem() {
        m_telaAberta.clear();
        m_vigia = std::make_unique<QTimer>();
        // A modal screen keeps click() from returning, but its nested event loop still fires
        // timers. This tick is therefore what lets a test go on after it opens a weighing screen.
        connect(m_vigia.get(), &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w->objectName() == QStringLiteral("F_PesagemGancheiraImpressora")) {
                w->close();
                return;
            }
            // Any other modal window is left alone, so the graphics upload stays open for the code
            // that handles it.
            if (!w || (w->objectName() != QStringLiteral("F_PesagemGancheiraDetalhe") &&
                       w->objectName() != QStringLiteral("F_PesagemGancheiraDetalheCorteMenor")))
                return;
            m_telaAberta = w->objectName();
            w->close();
        });
        // The timer repeats until cleanup(), so one tick can close the printer choice and a later
        // one the weighing screen beneath it.
        m_vigia->start(10);
    }
    // Filters the recorded messages for the one about a screen that is not available. Other
    // messages pass unnoticed, so a case that uses this does not fail on something the weighing
    // screen itself says.
    QStringList indisponiveis() const {
        QStringList r;
        for (const QString& t : texts())
            if (t.contains(QStringLiteral("não está disponível")))
                r << t;
        return r;
    }
    // Opens the graphics upload from the list and leaves it through "&Sair"; the layouts the
    // upload was opened for (clause key 99), as they were while it was open.
    QList<double> pacotesDoEnvioGrf(TF_PesagemGancheira& f) {
        QList<double> chave99;
        // The handler has to be in place before the click, which returns only after the upload is
        // left. Key 99 is read inside it because the upload empties the key on leaving.
        testsupport::NoDialogo<TF_ImpressaoEtiquetaInternaGRF> no([&](TF_ImpressaoEtiquetaInternaGRF* d) {
            chave99 = numbers(
                QStringLiteral("SELECT numero FROM kovra.clausula_in WHERE chave = 99 ORDER BY numero"));
            d->B_Sair->click();
        });
        f.btnCarregarGRF->click();
        // No expected list holds -1, so an upload that never opened or ran out of time fails the
        // caller's comparison and cannot be mistaken for an empty clause.
        if (!no.aberto || no.esgotado)
            return {-1};
        return chave99;
    }
    // The day as the screen reads it: the database server's clock, read once per test.
    QDate m_hoje;

    platform::db::TDatabase& db() { return m_test->db(); }
    void exec(const QString& sql, const QVariantList& values = {}) { testsupport::exec(db(), sql, values); }
    // Returns the first column of every row in the order the SQL gives, or an empty list without
    // rows. Callers that compare several numbers need an ORDER BY, since QList comparison depends
    // on order.
    QList<double> numbers(const QString& sql) {
        TQuery q(db());
        q.SQL = {sql};
        q.Open();
        QList<double> r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.Field(0).AsFloat();
        return r;
    }
    // Counts days from the server's day, so it is valid only once init() has set m_hoje. For
    // example, at(-1, 15) is yesterday at 15:00 and at(1, 0) is the first instant of tomorrow.
    QDateTime at(int day, int h, int m = 0, int s = 0) {
        return QDateTime(m_hoje.addDays(day), QTime(h, m, s));
    }
    // The dialect writes the procedure call for the backend in use, and the company is bound to
    // its parameter e by name. The SQL must be assigned before ParamByName can find that
    // parameter.
    void setEmpresa(double empresa) {
        TQuery q(db());
        q.SQL = {db().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                              {QStringLiteral("e")})};
        q.ParamByName(QStringLiteral("e")).SetAsFloat(empresa);
        q.Open();
    }
    // The form has no parent, so the returned pointer is its only owner. No events are processed
    // here; tests that need focus, a popup or a minimised window wait for the exposure themselves.
    std::unique_ptr<TF_PesagemGancheira> abre() {
        auto f = std::make_unique<TF_PesagemGancheira>(nullptr);
        f->show();
        return f;
    }
    QStringList texts() const {
        QStringList r;
        for (const auto& m : m_dialogs->shown)
            r << m.text;
        return r;
    }
    // Inserts one weighing in warehouse 10. Pallet, lot and reversal date are variants so that an
    // invalid QVariant is stored as NULL; leaving out the last argument gives a weighing that was
    // not reversed.
    void quarteio(int id, double produto, const QDateTime& dia, double peso, double tara, double linha,
                  const QString& origem, const QVariant& pallet, const QVariant& lote,
                  const QVariant& estorno = QVariant()) {
        exec(QStringLiteral(
                 "INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
                 "data_movimentacao, peso, tara, id_linha_producao, origem, id_pallet, id_lote_entrada, "
                 "data_estorno) VALUES (:id, 10, :produto, :dia, :peso, :tara, :linha, :origem, :pallet, "
                 ":lote, :estorno)"),
             {id, produto, dia, peso, tara, linha, origem, pallet, lote, estorno});
    }
    void ordem(int id, int prioridade, const QString& situacao = QStringLiteral("A"),
               const QVariant& encerramento = QVariant()) {
        exec(QStringLiteral(
                 "INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
                 "id_familia, descricao, origem, situacao, prioridade, data_encerramento) VALUES (:id, 1, "
                 "1, 1, 'EXTRA', 'T', :situacao, :prioridade, :encerramento)"),
             {id, situacao, prioridade, encerramento});
        // The period starts at 06:00 today and has no end, and its key is the order's plus 100, so
        // order 6001 gets period 6101.
        exec(
            QStringLiteral("INSERT INTO kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, "
                           "id_tabela_pcp, situacao, data_inicio) VALUES (:h, :id, 'A', :inicio)"),
            {id + 100, id, at(0, 6)});
    }

    // The list's rows as "product|order|gross|pieces|net", in the list's order.
    static QStringList linhasDaLista(TF_PesagemGancheira& f) {
        QStringList got;
        auto* q = f.Q_Quarteio;
        for (q->First(); !q->Eof(); q->Next()) {
            // The null has to be tested before toInt(), which would turn it into 0. A record
            // without an order leaves the field blank, as in "1003||55.000|0.0|55.000".
            const QVariant op = q->FieldByName(QStringLiteral("ID_TABELA_PCP")).Value();
            got << QStringList{q->FieldByName(QStringLiteral("CODIGO_PRODUTO")).AsString(),
                               op.isNull() ? QString() : QString::number(op.toInt()),
                               QString::number(q->FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat(), 'f',
                                               3),
                               QString::number(q->FieldByName(QStringLiteral("QTD_PECAS")).AsFloat(), 'f', 1),
                               QString::number(q->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat(), 'f',
                                               3)}
                       .join(u'|');
        }
        return got;
    }

private slots:
    void initTestCase() {
        // The form takes its terminal name from this variable, and init() loads the demo data for
        // the same name. If the two differed, the scale row for this station would not match.
        qputenv("ClientName", "ESTACAO01");
        // The weighing screen keeps its printer port in the working folder when it closes.
        QVERIFY(m_pasta.isValid());
        QDir::setCurrent(m_pasta.path());
    }
    void init() {
        m_test = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
        kovra::hostdb::loadSchema(db());
        {
            TQuery relogio(db());
            // The day comes from the database and not from the test machine, because the two
            // clocks may be on different dates around midnight. It has to be known before the demo
            // rows are loaded, as they are dated from it.
            relogio.SQL = {QStringLiteral("SELECT %1 AS agora FROM dual").arg(db().dialect().serverClock())};
            relogio.Open();
            m_hoje = relogio.Field(0).AsDateTime().date();
        }
        kovra::hostdb::loadDemoData(db(), QStringLiteral("ESTACAO01"), m_hoje);
        setEmpresa(1);
        // Recording starts after the fixture is loaded and before any form exists, so messages
        // raised while a form is being created are caught too.
        m_dialogs = std::make_unique<ScopedRecordingDialogs>();
        fechaTelaDePesagem();
    }
    void cleanup() {
        // The timer goes first so that no tick runs while the rest is taken down, and the database
        // goes last.
        m_vigia.reset();
        m_dialogs.reset();
        m_test.reset();
    }

    void showLoadsTheDefaultLineTodayAndTheGraphicsPackages() {
        auto f = abre();
        QVERIFY(!f->closedOnCreate());
        QCOMPARE(texts(), QStringList());
        QCOMPARE(f->nomeTerminal, QStringLiteral("ESTACAO01"));
        QCOMPARE(f->DataMovimento(), m_hoje);
        // The box and the line query must stand on the same record, because the other queries take
        // their line and company from it.
        QCOMPARE(f->cmbLinha->KeyValue().toInt(),
                 f->Q_Linha->FieldByName(QStringLiteral("id_linha_producao")).AsInteger());
        QCOMPARE(f->Q_Linha->RecordCount(), 3);
        QCOMPARE(f->Q_Linha->FieldByName(QStringLiteral("codigo_empresa")).AsInteger(), 1);
        QVERIFY(f->Q_Quarteio->Active());
        QCOMPARE(f->Q_Parametro_Balanca->FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger(),
                 1);
        QCOMPARE(f->Q_Parametro_Balanca->FieldByName(QStringLiteral("ROTINA")).AsString(),
                 QStringLiteral("G"));
        // Key 33 holds the company's two label layouts, 1 for stock and 2 for the hook rail.
        // missingLayoutsCountAsLayoutZero() shows which is which by removing one at a time.
        QCOMPARE(
            numbers(QStringLiteral("SELECT numero FROM kovra.clausula_in WHERE chave = 33 ORDER BY numero")),
            (QList<double>{1, 2}));
        QCOMPARE(f->Q_GRF->RecordCount(), 1);
        QCOMPARE(f->Q_GRF->Field(0).AsInteger(), 1);
    }

    void parameterDefaults() {
        // The parameter row itself stays, so one record is still expected and the three cleared
        // columns come back as 50, 5 and 0. Movement type 999 is expected to yield the kind PRD.
        exec(QStringLiteral("UPDATE kovra_pcp.parametros SET limite_peso_minimo_quarteio = NULL, "
                            "limite_tempo_estorno_etiqueta = NULL, pecas_maxima_gancheira = NULL, "
                            "tipo_mov_quarteio_entrada = 999 WHERE codigo_empresa = 1"));
        auto f = abre();
        auto* p = f->Q_Parametros;
        QCOMPARE(p->RecordCount(), 1);
        QCOMPARE(p->FieldByName(QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO")).AsFloat(), 50.0);
        QCOMPARE(p->FieldByName(QStringLiteral("LIMITE_TEMPO_ESTORNO_ETIQUETA")).AsFloat(), 5.0);
        QCOMPARE(p->FieldByName(QStringLiteral("PECAS_MAXIMA_GANCHEIRA")).AsFloat(), 0.0);
        QCOMPARE(p->FieldByName(QStringLiteral("ESPECIE_MOV_ENTRADA")).AsString(), QStringLiteral("PRD"));
        QCOMPARE(p->FieldByName(QStringLiteral("ATIVO_QUARTEIO")).AsInteger(), 1);
        QCOMPARE(p->FieldByName(QStringLiteral("LAYOUT_GANCHEIRA")).AsInteger(), 2);
    }

    void defaultLineNotLinkedToTheUser() {
        exec(
            QStringLiteral("DELETE FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao IN (1, 2)"));
        auto f = abre();
        QCOMPARE(f->Q_Linha->RecordCount(), 1);
        QCOMPARE(f->cmbLinha->currentIndex(), -1);
        QVERIFY(f->cmbLinha->currentText().isEmpty());
        // Everything works on the list's first line.
        QCOMPARE(f->Q_Quarteio->ParamByName(QStringLiteral("linha_producao")).Value().toInt(), 3);
        QCOMPARE(f->Q_Quarteio->ParamByName(QStringLiteral("codigo_empresa")).Value().toInt(), 2);
        QCOMPARE(f->Q_Parametro_Balanca->FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA")).AsInteger(), 2);
        f->btnPesagem->click();
        QCOMPARE(f->id_tabela_pcp, 5003);
        QCOMPARE(m_telaAberta, QStringLiteral("F_PesagemGancheiraDetalhe"));
        QCOMPARE(indisponiveis(), QStringList());
    }

    void activeOrder_data() {
        QTest::addColumn<int>("extraPriority");
        QTest::addColumn<QString>("extraSituation");
        QTest::addColumn<bool>("extraClosed");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("family");
        QTest::newRow("smaller priority wins")
            << 0 << QStringLiteral("A") << false << 6001 << QStringLiteral("TRAS");
        QTest::newRow("larger priority waits")
            << 5 << QStringLiteral("A") << false << 5001 << QStringLiteral("PA");
        QTest::newRow("cancelled order ignored")
            << 0 << QStringLiteral("C") << false << 5001 << QStringLiteral("PA");
        QTest::newRow("closed order ignored")
            << 0 << QStringLiteral("A") << true << 5001 << QStringLiteral("PA");
    }
    void activeOrder() {
        QFETCH(int, extraPriority);
        QFETCH(QString, extraSituation);
        QFETCH(bool, extraClosed);
        QFETCH(int, expected);
        QFETCH(QString, family);
        // Inserted before the form opens. A closed order gets an end at 07:00 today; an open one
        // gets an invalid variant, which is stored as NULL.
        ordem(6001, extraPriority, extraSituation, extraClosed ? QVariant(at(0, 7)) : QVariant());
        auto f = abre();
        f->cmbLinha->SetKeyValue(1);
        f->btnPesagem->click();
        QCOMPARE(f->id_tabela_pcp, expected);
        QCOMPARE(f->codigo_familia, family);
        QVERIFY(f->ativa);
    }

    void processChoosesTheWeighingScreen_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("tela");
        QTest::newRow("hook rail") << 1 << QStringLiteral("TF_PesagemGancheiraDetalhe");
        QTest::newRow("deboning") << 2 << QStringLiteral("TF_PesagemGancheiraDetalheCorteMenor");
    }
    void processChoosesTheWeighingScreen() {
        QFETCH(int, linha);
        QFETCH(QString, tela);
        auto f = abre();
        f->cmbLinha->SetKeyValue(linha);
        f->btnPesagem->click();
        // Two things are compared: the class name the list chose and the name of the window that
        // really came up, so a right choice that opens nothing still fails.
        QCOMPARE(f->telaPesagem(), tela);
        QCOMPARE(m_telaAberta, tela.mid(1)); // the form's name: its class without the T
        QCOMPARE(indisponiveis(), QStringList());
    }

    void registeredScreenIsShownModallyWithItsControlsEnabled() {
        QWidget* owner = nullptr;
        bool editEnabled = false, lastLabel = false, exit = false;
        // This factory replaces the real weighing screen with a small form whose controls start
        // locked: a read-only edit and two disabled buttons. Finding them usable later proves that
        // the list unlocked them.
        TF_PesagemGancheira::RegistraTela(QStringLiteral("TF_PesagemGancheiraDetalhe"), [&](QWidget* o) {
            auto* d = new TF_Single_Form5(o);
            auto* edit = new QLineEdit(d->ClientArea);
            edit->setReadOnly(true);
            auto* b = new QToolButton(d->ClientArea);
            b->setObjectName(QStringLiteral("btnUltimaEtiqueta"));
            b->setEnabled(false);
            d->B_Sair->setEnabled(false);
            // The zero timer fires once the modal loop is running, after the list has prepared the
            // screen. The states are copied to locals before close(), since the screen is freed
            // when the modal run ends.
            QTimer::singleShot(0, d, [&, d, edit, b] {
                owner = d->parentWidget();
                editEnabled = !edit->isReadOnly();
                lastLabel = b->isEnabled();
                exit = d->B_Sair->isEnabled();
                d->close();
            });
            return d;
        });
        const auto unregister = qScopeGuard(
            [] { TF_PesagemGancheira::RegistraTela(QStringLiteral("TF_PesagemGancheiraDetalhe"), {}); });
        auto f = abre();
        f->cmbLinha->SetKeyValue(1);
        f->btnPesagem->click();
        QCOMPARE(owner, f.get());
        QVERIFY(editEnabled);
        QVERIFY(lastLabel);
        QVERIFY(exit);
        QCOMPARE(texts(), QStringList());
        QCOMPARE(f->findChildren<TF_Single_Form5*>().size(), 0); // freed after the modal run
    }

    void noActiveOrder_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("text");
        // The text is compared character by character, so the carriage return and the double space
        // before "para" are part of what is expected.
        QTest::newRow("deboning") << 2
                                  << QStringLiteral(
                                         "Não é possível iniciar a pesagem! \rNão existe Ordem de Produção "
                                         "Desossa ativa  para a linha 2 !");
        QTest::newRow("hook rail") << 1
                                   << QStringLiteral(
                                          "Não é possível iniciar a pesagem! \rNão existe Ordem de Produção "
                                          "Tendal ativa  para a linha 1 !");
    }
    void noActiveOrder() {
        QFETCH(int, linha);
        QFETCH(QString, text);
        // Ends the running period of every order on every line at 07:00 today. The orders keep
        // their situation and have no closing date added, so the missing open period alone causes
        // the refusal.
        exec(QStringLiteral("UPDATE kovra_pcp.historico_horas_tabela_pcp SET data_fim = :fim"), {at(0, 7)});
        auto f = abre();
        f->cmbLinha->SetKeyValue(linha);
        f->btnPesagem->click();
        QCOMPARE(f->id_tabela_pcp, 0);
        QVERIFY(!f->ativa);
        QCOMPARE(texts(), QStringList{text});
        QCOMPARE(m_dialogs->shown[0].fontSize, 27);
        QVERIFY(!m_dialogs->shown[0].sound.isEmpty());
    }

    void emptyDateIsRefused_data() {
        QTest::addColumn<bool>("montar");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        const QString pesagem =
            QStringLiteral("Não é possível iniciar pesagem! \rInforme uma Data de Movimento!");
        const QString montar =
            QStringLiteral("Não é possível Montar Gancheira! \rInforme uma Data de Movimento!");
        QTest::newRow("weighing, empty") << false << QString() << pesagem;
        // February has no 31st, so the text gives no valid date and is expected to be refused with
        // the same message as an empty field.
        QTest::newRow("weighing, no such day") << false << QStringLiteral("31/02/2026") << pesagem;
        QTest::newRow("pallet assembly, empty") << true << QString() << montar;
    }
    void emptyDateIsRefused() {
        QFETCH(bool, montar);
        QFETCH(QString, date);
        QFETCH(QString, text);
        auto f = abre();
        // These values are planted to show how far the click went. The refusal must clear ativa,
        // while 77 must survive: a search that finds no order would have set it to 0, as
        // noActiveOrder() checks.
        f->ativa = true;
        f->id_tabela_pcp = 77;
        f->edtDataMovimento->setText(date);
        (montar ? f->btnMontarGancheira : f->btnPesagem)->click();
        QCOMPARE(texts(), QStringList{text});
        QCOMPARE(m_dialogs->shown[0].fontSize, 27);
        QVERIFY(!f->ativa);
        QCOMPARE(f->id_tabela_pcp, 77); // nothing else ran
    }

    void stockControlVersionRefuses_data() {
        QTest::addColumn<QVariant>("version");
        QTest::newRow("1") << QVariant(1);
        // A NULL version must be refused just like a wrong one.
        QTest::newRow("none") << QVariant();
    }
    void stockControlVersionRefuses() {
        QFETCH(QVariant, version);
        exec(QStringLiteral("UPDATE kovra.config_kovra SET versao_controle_estoque = :v"), {version});
        // Built directly and not through abre(), because the refusal happens in the constructor
        // and has to be checked before show() is called.
        TF_PesagemGancheira f(nullptr);
        QVERIFY(f.closedOnCreate());
        QCOMPARE(texts(), QStringList{QStringLiteral(
                              "Operação não permitida para Versão de Controle de Estoque diferente de 2!")});
        f.show();
        // Pending events run first, so a close that was only queued has taken effect before the
        // visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(!f.isVisible());
        QVERIFY(!f.Q_Linha->Active());
    }

    void missingScaleRow() {
        // Removing the scale row must give one message and no more: the list and the parameters
        // still open, so the screen stays usable for looking things up.
        exec(QStringLiteral("DELETE FROM kovra_pcp.parametro_balanca WHERE codigo_empresa = 1"));
        auto f = abre();
        QCOMPARE(
            texts(),
            QStringList{QStringLiteral(
                "Terminal: ESTACAO01. É necessário parametrizar a Balança / Leitor para esta estação!")});
        QVERIFY(f->Q_Quarteio->Active());
        QVERIFY(f->Q_Parametros->Active());
    }

    void scaleRowWithoutItemUsesItemZero() {
        // The scale row stays but has no item. The query must still return it, with item 0 and
        // routine F in place of the demo's item 1 and G, and without a message.
        exec(QStringLiteral("DELETE FROM kovra_pcp.parametro_balanca_item WHERE id_parametro_balanca = 1"));
        auto f = abre();
        QCOMPARE(texts(), QStringList());
        QCOMPARE(f->Q_Parametro_Balanca->FieldByName(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).AsInteger(),
                 0);
        QCOMPARE(f->Q_Parametro_Balanca->FieldByName(QStringLiteral("ROTINA")).AsString(),
                 QStringLiteral("F"));
    }

    void listSumsPerOrderAndProductOnTheirDay_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<QStringList>("rows");
        // Gross is net plus tare: 50 + 3 = 53 and 60 + 3.2 = 63.2. The two rows of product 1001
        // stay apart because one is on the open pallet and the other on the pallet allocated
        // today. Pieces come from the lot, so the record without a lot shows 0 and no order.
        QTest::newRow("today") << 0
                               << QStringList{QStringLiteral("1001|5001|53.000|1.0|50.000"),
                                              QStringLiteral("1001|5001|63.200|1.0|60.000"),
                                              QStringLiteral("1002|5001|26.000|2.0|25.000"),
                                              QStringLiteral("1003||55.000|0.0|55.000")};
        // Only record 7 remains, 40 + 0.5 = 40.5. Record 1 was also weighed yesterday, but its
        // pallet's allocation moves it to today.
        QTest::newRow("yesterday: the allocated quarter moved away")
            << -1 << QStringList{QStringLiteral("1003||40.500|0.0|40.000")};
        QTest::newRow("tomorrow") << 1 << QStringList{QStringLiteral("1003||10.000|0.0|10.000")};
    }
    // The demo plant's day on its default line: the reversed weighing left out, the pallet
    // allocated today and the open one each a row of their own.
    void demoDayIsListedOnTheDefaultLine() {
        auto f = abre();
        QCOMPARE(f->cmbLinha->KeyValue().toInt(), 1);
        QStringList got = linhasDaLista(*f);
        got.sort();
        QCOMPARE(got, (QStringList{QStringLiteral("1001|5001|125.200|2.0|122.200"),
                                   QStringLiteral("1001|5001|127.700|2.0|124.700"),
                                   QStringLiteral("1002|5001|83.900|4.0|77.900"),
                                   QStringLiteral("1003|5001|197.000|4.0|191.000")}));
        // Reading the rows left the list query at its end, and the order must still be found, so
        // it does not depend on the list's current row.
        f->btnPesagem->click();
        QCOMPARE(f->id_tabela_pcp, 5001);
    }

    void listSumsPerOrderAndProductOnTheirDay() {
        QFETCH(int, day);
        QFETCH(QStringList, rows);
        // The case builds its own days from an empty quartering.
        for (const char* table : {"quarteio", "conta_corrente_lote", "lote_entrada", "pallet"})
            exec(QStringLiteral("DELETE FROM kovra_pcp.%1").arg(QLatin1String(table)));
        // Pallet 1 is allocated today at 08:00, and pallet 2 below has no allocation date. A
        // weighing on the first is listed on the allocation day, one on the second on the day it
        // was weighed.
        exec(QStringLiteral(
                 "INSERT INTO kovra_pcp.pallet (id_pallet, tipo, data_alocacao) VALUES (1, 'M', :d)"),
             {at(0, 8)});
        exec(QStringLiteral(
            "INSERT INTO kovra_pcp.pallet (id_pallet, tipo, data_alocacao) VALUES (2, 'M', NULL)"));
        // A weighing reaches its order and piece count through its lot. All three lots belong to
        // order 5001; the first two hold one piece and the third holds two.
        for (int lote = 1; lote <= 3; ++lote)
            exec(QStringLiteral(
                     "INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, quantidade, id_tabela_pcp) "
                     "VALUES (:l, :q, 5001)"),
                 {lote, lote == 3 ? 2 : 1});
        const QVariant none;
        quarteio(1, 1001, at(-1, 15), 60, 3.2, 1, QStringLiteral("G"), 1,
                 1); // weighed yesterday, allocated today
        // Origin C is listed like G, whereas the X of record 5 is left out.
        quarteio(2, 1001, at(0, 9), 50, 3, 1, QStringLiteral("C"), 2, 2);
        quarteio(3, 1002, at(0, 10), 25, 1, 1, QStringLiteral("G"), none, 3);
        quarteio(4, 1001, at(0, 11), 70, 3, 1, QStringLiteral("G"), none, none, at(0, 11, 5)); // reversed
        quarteio(5, 1001, at(0, 11, 30), 70, 3, 1, QStringLiteral("X"), none, none);           // other origin
        quarteio(6, 1001, at(0, 12), 70, 3, 2, QStringLiteral("G"), none, none);               // other line
        quarteio(7, 1003, at(-1, 10), 40, 0.5, 1, QStringLiteral("G"), 2, none);
        // This record and the next test the edges of a day: 23:59:59 still belongs to today, and
        // 00:00:00 already belongs to tomorrow.
        quarteio(8, 1003, at(0, 23, 59, 59), 55, 0, 1, QStringLiteral("G"), none, none);
        quarteio(9, 1003, at(1, 0), 10, 0, 1, QStringLiteral("G"), none, none);
        auto f = abre();
        f->cmbLinha->SetKeyValue(1);
        f->SetDataMovimento(m_hoje.addDays(day));
        f->B_Localiza->click();
        QStringList got = linhasDaLista(*f);
        // Orders first, records without an order last.
        if (got.size() > 1)
            QVERIFY(got.last().contains(QStringLiteral("||")));
        // Sorting drops the order inside each group, so the expected rows in the data table must
        // be written in text order, with "53.000" before "63.200".
        got.sort();
        QCOMPARE(got, rows);
    }

    void blockedAddress_data() {
        QTest::addColumn<int>("endereco");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("text");
        QTest::newRow("blocked: latest reason")
            << 193 << false
            << QStringLiteral(
                   "Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"MANUTENCAO\" !");
        // Address 194 has a block in its history but its situation is L, so the present situation
        // decides and not the history. Address 193 has situation B.
        QTest::newRow("free address with old blocks") << 194 << true << QString();
        QTest::newRow("never blocked") << 100 << true << QString();
    }
    void blockedAddress() {
        QFETCH(int, endereco);
        QFETCH(bool, valid);
        QFETCH(QString, text);
        exec(QStringLiteral("INSERT INTO kovra_mat.motivo_bloqueio_endereco VALUES (1, 'LIMPEZA')"));
        exec(QStringLiteral("INSERT INTO kovra_mat.motivo_bloqueio_endereco VALUES (2, 'MANUTENCAO')"));
        exec(QStringLiteral(
            "INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, "
            "codigo_almoxarifado, descricao, ativo, situacao) VALUES (193, 10, 'TRILHO 93', 1, 'B')"));
        exec(QStringLiteral(
            "INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, "
            "codigo_almoxarifado, descricao, ativo, situacao) VALUES (194, 10, 'TRILHO 94', 1, 'L')"));
        const QString hist = QStringLiteral(
            "INSERT INTO kovra_mat.historico_bloqueio_endereco (id_historico_bloqueio_endereco, "
            "id_endereco_almoxarifado, id_motivo_bloqueio_endereco, data, tipo, observacao) VALUES (:id, :e, "
            ":m, :d, "
            "'B', 'obs')");
        // The newer block has the smaller key: key 1 is from today for MANUTENCAO and key 2 from
        // three days ago for LIMPEZA. Choosing the latest by key instead of by date would name the
        // wrong reason.
        exec(hist, {1, 193, 2, at(0, 9)});
        exec(hist, {2, 193, 1, at(-3, 9)});
        exec(hist, {3, 194, 1, at(-3, 9)});
        auto f = abre();
        // Messages from opening the list are dropped, so that what remains comes from the address
        // check alone.
        m_dialogs->shown.clear();
        QCOMPARE(f->F_ValidaEnderecamentoBloqueado(endereco), valid);
        QCOMPARE(texts(), text.isEmpty() ? QStringList() : QStringList{text});
        if (!valid)
            QCOMPARE(m_dialogs->shown[0].fontSize, 20);
    }

    // A company without one of its label layouts opens the list without a word and fills
    // the graphics clause with layout 0 in its place.
    void missingLayoutsCountAsLayoutZero_data() {
        QTest::addColumn<QString>("semLayout");
        QTest::addColumn<QList<double>>("chave33");
        // Without the hook layout 2, stock layout 1 remains beside the zero; without the stock
        // layout, 2 remains.
        QTest::newRow("no hook layout") << QStringLiteral("layout_gancheira") << QList<double>{0, 1};
        QTest::newRow("no stock layout") << QStringLiteral("layout_quarteio") << QList<double>{0, 2};
    }
    void missingLayoutsCountAsLayoutZero() {
        QFETCH(QString, semLayout);
        QFETCH(QList<double>, chave33);
        // A column name cannot be a bound parameter, so it is put into the SQL text. It comes only
        // from the two rows above.
        exec(QStringLiteral("UPDATE kovra_pcp.parametros SET %1 = NULL WHERE codigo_empresa = 1")
                 .arg(semLayout));
        auto f = abre();
        QCOMPARE(texts(), QStringList());
        QCOMPARE(
            numbers(QStringLiteral("SELECT numero FROM kovra.clausula_in WHERE chave = 33 ORDER BY numero")),
            chave33);
        QCOMPARE(pacotesDoEnvioGrf(*f), chave33);
        QCOMPARE(texts(), QStringList()); // the upload screen, not a data type error
    }

    // The search after a choice in the line box lists the line chosen, not the one before.
    void choosingAnotherLineListsThatLine() {
        auto f = abre();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const double antes = f->cmbLinha->KeyValue().toDouble();
        // The choice is made through the popup and the Return key because QComboBox emits
        // activated only for user action; setting the index from code would not exercise that
        // path.
        f->cmbLinha->showPopup();
        QAbstractItemView* lista = f->cmbLinha->view();
        QTRY_VERIFY_WITH_TIMEOUT(lista->isVisible(), 2000);
        // Takes the second entry when the first is selected, and the first otherwise, so the
        // choice is a real change as long as the box has two lines.
        const int outra = f->cmbLinha->currentIndex() == 0 ? 1 : 0;
        lista->setCurrentIndex(lista->model()->index(outra, 0));
        QTest::keyClick(lista, Qt::Key_Return);
        const double escolhida = f->cmbLinha->KeyValue().toDouble();
        QVERIFY(escolhida != antes);
        // The list may be searched again only after control is back in the event loop, so the
        // parameter is polled for up to two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(
            f->Q_Quarteio->ParamByName(QStringLiteral("linha_producao")).Value().toDouble(), escolhida, 2000);
        QVERIFY(f->Q_Quarteio->Active());
    }

    // Restoring the minimised list keeps the operator's line and day.
    void restoreKeepsLineAndDay() {
        auto f = abre();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const QDate outroDia = m_hoje.addDays(-2);
        // Two days back differs from the day a new showing sets, so a restore that reset the form
        // would be noticed.
        f->SetDataMovimento(outroDia);
        const int outra = f->cmbLinha->currentIndex() == 0 ? 1 : 0;
        f->cmbLinha->setCurrentIndex(outra);
        f->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(f->isMinimized(), 2000);
        f->showNormal();
        QTRY_VERIFY_WITH_TIMEOUT(!f->isMinimized(), 2000);
        // Lets anything queued by the restore run before the line and day are compared.
        QCoreApplication::processEvents();
        QCOMPARE(f->DataMovimento(), outroDia);
        QCOMPARE(f->cmbLinha->currentIndex(), outra);
        // A real new showing still opens afresh.
        f->hide();
        f->show();
        QCOMPARE(f->DataMovimento(), m_hoje);
    }

    void enterInTheListMovesToTheNextCell() {
        auto f = abre();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // A widget gets keyboard focus only in the active window, so the window is activated
        // before the grid asks for focus.
        QApplication::setActiveWindow(f.get());
        f->grdQuarteio->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(f->grdQuarteio->hasFocus(), 2000);
        QVERIFY(f->Q_Quarteio->RecordCount() > 0); // the demo day's weighings
        // Starts from the first column, so one Return must end on column 1. The row check before
        // it matters because an empty list would have no cell to move from.
        f->grdQuarteio->SetSelectedIndex(0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // where a real key goes
        QCOMPARE(f->grdQuarteio->SelectedIndex(), 1);
    }

    void graphicsUploadFillsClauseKey99() {
        auto f = abre();
        // The upload works on the same two layouts that opening the list puts under key 33.
        QCOMPARE(pacotesDoEnvioGrf(*f), (QList<double>{1, 2}));
        QCOMPARE(texts(), QStringList());
        // Leaving the upload empties the key again.
        QCOMPARE(numbers(QStringLiteral("SELECT numero FROM kovra.clausula_in WHERE chave = 99")),
                 QList<double>());
    }
};

// Builds the application object and runs the private slots in the order they are declared. The
// class is defined in this source file, so its moc output must be included after it.
QTEST_MAIN(tst_PesagemGancheira)
#include "tst_pesagemgancheira.moc"
