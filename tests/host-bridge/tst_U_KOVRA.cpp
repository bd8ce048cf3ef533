// The shared database routines on the module's connection ("Data_Base"), on the backend the
// suite runs on, against a database loaded from the host database substitute.

#include "host-bridge/U_KOVRA.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "forms/NumEdit.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

using platform::db::TDatabase;
using platform::db::TQuery;

// Runs the free functions of U_KOVRA against a database that is rebuilt before each test, so a
// test can delete or insert rows without affecting the next one. The functions take no database
// argument and find the connection by its name, while the tests use db() and scalar() on the same
// connection to prepare data and check the results independently. Table-driven tests pair a slot
// with a _data slot, whose rows feed the QFETCH calls. A few tests need no tables and only check
// text conversion, the terminal name or the state of widgets.
class tst_U_KOVRA : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestDatabase> m_test;
    TDatabase& db() { return m_test->db(); }
    QVariant scalar(const QString& sql) { return testsupport::scalar(db(), sql); }

private slots:
    // Qt Test calls this before each test function and again for each data row, so sequences,
    // session values and inserted rows start from the same state every time. The schema has to
    // exist before the demo data can be loaded.
    void init() {
        m_test = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
        kovra::hostdb::loadSchema(db());
        kovra::hostdb::loadDemoData(db(), QStringLiteral("ESTACAO01"));
    }
    // Destroys the fixture before the next init() builds another one under the same connection
    // name.
    void cleanup() { m_test.reset(); }

    void empresaAtualFollowsTheSession() {
        QCOMPARE(EmpresaAtual().toInt(), 0); // no company set: Null counts as 0
        TQuery q(db());
        q.SQL = {db().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                              {QStringLiteral("empresa")})};
        q.ParamByName(QStringLiteral("empresa")).SetAsFloat(2);
        q.Open();
        QCOMPARE(EmpresaAtual().toInt(), 2);
        // toInt() would also accept a double or numeric text, so the type of the variant is
        // checked separately.
        QCOMPARE(EmpresaAtual().metaType().id(), QMetaType::Int);
    }

    void nomeEmpresa_data() {
        QTest::addColumn<double>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("zero") << 0.0 << QStringLiteral("<Todas>");
        QTest::newRow("negative") << -1.0 << QStringLiteral("<Todas>");
        // The lower-case í among capitals is part of the expected value. Changing its case here
        // would make the comparison fail.
        QTest::newRow("accents kept") << 2.0 << QStringLiteral("FRIGORíFICO SUL S/A");
        // An unknown code gives empty text, not "<Todas>", which stands only for codes of zero or
        // below. QString() compares equal to "", so this row does not tell null from empty.
        QTest::newRow("missing") << 77.0 << QString();
    }
    void nomeEmpresa() {
        QFETCH(double, codigo);
        QFETCH(QString, nome);
        QCOMPARE(NomeEmpresa(codigo), nome);
    }
    // Codes 0 and -1 must be answered before the function looks up a connection or runs a query.
    // The fixture built at the end is given no name and loads no schema or demo data, so checks
    // added after it cannot count on either.
    void nomeEmpresaWithoutCompanyNeedsNoDatabase() {
        m_test.reset(); // no "Data_Base" at all now
        QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(-1), QStringLiteral("<Todas>"));
        m_test = std::make_unique<testsupport::TestDatabase>();
    }

    void usuarioBancoIsTheSessionUser() {
        QCOMPARE(UsuarioBanco(),
                 scalar(QStringLiteral("SELECT %1 FROM dual").arg(db().dialect().currentUser())).toString());
        // Two empty strings would pass the comparison above, so the name must also be non-empty.
        QVERIFY(!UsuarioBanco().isEmpty());
    }

    // A null esperado means that the lookup must return a null variant. The key value is a variant
    // because its type varies with the column: a double for SEQUENCIAL_PRODUTO, text for
    // CODIGO_PRODUTO.
    void buscaValor_data() {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("float key") << QStringLiteral("SEQUENCIAL_PRODUTO") << QVariant(1002.0) << QString()
                                   << QVariant(QStringLiteral("PONTA DE AGULHA BOVINA RESFRIADA"));
        QTest::newRow("text key") << QStringLiteral("CODIGO_PRODUTO") << QVariant(QStringLiteral("2001"))
                                  << QString()
                                  << QVariant(QStringLiteral("PICANHA BOVINA RESFRIADA A VACUO"));
        // The key may be a function call around a column name. The refusal test below shows where
        // that freedom ends: quotes and comment marks are rejected.
        QTest::newRow("expression key")
            << QStringLiteral("upper(CODIGO_PRODUTO)") << QVariant(QStringLiteral("1001")) << QString()
            << QVariant(QStringLiteral("QUARTO TRASEIRO BOVINO RESFRIADO"));
        QTest::newRow("condition holds")
            << QStringLiteral("CODIGO_PRODUTO") << QVariant(QStringLiteral("2001"))
            << QStringLiteral("DIAS_VALIDADE = 30")
            << QVariant(QStringLiteral("PICANHA BOVINA RESFRIADA A VACUO"));
        // The row above shows that product 2001 has 30 days, so DIAS_VALIDADE = 1 is false for it,
        // and so is 1 = 2. The key matches but the condition does not, and the result is null.
        QTest::newRow("condition fails")
            << QStringLiteral("CODIGO_PRODUTO") << QVariant(QStringLiteral("2001"))
            << QStringLiteral("DIAS_VALIDADE = 1 OR 1 = 2") << QVariant();
        QTest::newRow("no row") << QStringLiteral("CODIGO_PRODUTO") << QVariant(QStringLiteral("9999"))
                                << QString() << QVariant();
        // A null key value gives a null result and not an exception.
        QTest::newRow("null key") << QStringLiteral("CODIGO_PRODUTO") << QVariant() << QString()
                                  << QVariant();
    }
    void buscaValor() {
        QFETCH(QString, chave);
        QFETCH(QVariant, valor);
        QFETCH(QString, condicao);
        QFETCH(QVariant, esperado);
        const QVariant v = BuscaValor(QStringLiteral("KOVRA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"), chave,
                                      valor, condicao);
        // Nullness is compared first because a null variant also converts to empty text, which
        // would hide the difference between no row and an empty description.
        QCOMPARE(v.isNull(), esperado.isNull());
        if (!esperado.isNull())
            QCOMPARE(v.toString(), esperado.toString());
    }
    void buscaValorRefusesTextThatIsNotAName_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("chave");
        QTest::newRow("quote in key") << QStringLiteral("KOVRA_VEN.PRODUTO") << QStringLiteral("DESCRICAO")
                                      << QStringLiteral("CODIGO_PRODUTO || 'x'");
        QTest::newRow("comment in key") << QStringLiteral("KOVRA_VEN.PRODUTO") << QStringLiteral("DESCRICAO")
                                        << QStringLiteral("CODIGO_PRODUTO --");
        QTest::newRow("statement in table")
            << QStringLiteral("KOVRA_VEN.PRODUTO; DELETE FROM dual") << QStringLiteral("DESCRICAO")
            << QStringLiteral("CODIGO_PRODUTO");
        // A parenthesised expression is refused as the column, although the key argument does
        // accept a function call.
        QTest::newRow("expression as column")
            << QStringLiteral("KOVRA_VEN.PRODUTO") << QStringLiteral("(SELECT 1)")
            << QStringLiteral("CODIGO_PRODUTO");
    }
    void buscaValorRefusesTextThatIsNotAName() {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, chave);
        QVERIFY_THROWS_EXCEPTION(platform::Exception,
                                 BuscaValor(tabela, coluna, chave, QStringLiteral("1001")));
        // One of the rows carries a DELETE on dual in the table name. The single row still being
        // there shows that the statement never ran.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM dual")).toInt(), 1);
    }
    // These names are well formed, so they get past the name check and the backend itself rejects
    // the missing table. The caller must receive that as EDatabaseError, not as a null result.
    void buscaValorPassesDatabaseErrorsOn() {
        QVERIFY_THROWS_EXCEPTION(
            platform::db::EDatabaseError,
            BuscaValor(QStringLiteral("KOVRA_VEN.NAO_EXISTE"), QStringLiteral("X"), QStringLiteral("Y"), 1));
    }

    void leConfiguracao() {
        QCOMPARE(LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt(), 2);
        // With the row gone the same call must give null, which also shows that the first answer
        // is not kept between calls.
        db().ExecuteScript(QStringLiteral("DELETE FROM kovra.config_kovra"));
        QVERIFY(LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).isNull());
    }

    // An empty erro marks a name that must work; otherwise it is the exact message expected. In
    // the "missing" row the blanks around the name are absent from the message, so the name is
    // trimmed before it is reported. Text that is no valid name gets the same message as a missing
    // sequence.
    void proximoSequencial_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        QTest::newRow("plain") << QStringLiteral("KOVRA_PCP.SQ_PALLET") << QString();
        QTest::newRow("blanks and case") << QStringLiteral("  Kovra_Pcp.SQ_quarteio  ") << QString();
        QTest::newRow("missing") << QStringLiteral(" KOVRA_PCP.SQ_NADA ")
                                 << QStringLiteral("Sequence KOVRA_PCP.SQ_NADA não existe!");
        QTest::newRow("not a name") << QStringLiteral("x'); drop")
                                    << QStringLiteral("Sequence x'); drop não existe!");
    }
    void proximoSequencial() {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        if (erro.isEmpty()) {
            const double primeiro = ProximoSequencial(nome);
            // Only the step of one is checked, so the test does not depend on where the sequence
            // starts.
            QCOMPARE(ProximoSequencial(nome), primeiro + 1);
            return;
        }
        try {
            ProximoSequencial(nome);
            QFAIL("no exception");
        } catch (const platform::Exception& e) {
            QCOMPARE(e.Message(), erro);
        }
    }

    void dataServidorIsTheServerClock() {
        // The two seconds on either side absorb a server time without fractions: a call at
        // 10:00:00.7 may return 10:00:00, which is earlier than the local time before the call.
        // The test needs the database server and this machine to have clocks in step.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-2);
        const QDateTime servidor = DataServidor();
        QVERIFY(servidor >= antes && servidor <= QDateTime::currentDateTime().addSecs(2));
    }

    // coluna names the one column that must receive the value, and esperado is its text form after
    // reading it back. The apostrophe in A'B must be stored unchanged.
    void insereClausulaIn_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("integer") << QVariant(int(7)) << QStringLiteral("numero") << QStringLiteral("7");
        QTest::newRow("float") << QVariant(2.5) << QStringLiteral("numero") << QStringLiteral("2.5");
        QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(10, 20, 30)))
                              << QStringLiteral("data") << QStringLiteral("2024-03-07T10:20:30");
        QTest::newRow("text") << QVariant(QStringLiteral("A'B")) << QStringLiteral("caracter")
                              << QStringLiteral("A'B");
    }
    void insereClausulaIn() {
        QFETCH(QVariant, valor);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        InsereClausulaIn(33, QStringLiteral("antes"));
        // Removes the row just inserted under key 33. Without this the query below would find two
        // rows instead of one.
        LimpaClausulaIn(33);
        InsereClausulaIn(33, valor);
        TQuery q(db());
        q.SQL = {QStringLiteral("SELECT numero, data, caracter FROM kovra.clausula_in WHERE chave = 33")};
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        // The type of the value selects exactly one of the three columns, and the other two must
        // stay null.
        for (const QString& c :
             {QStringLiteral("numero"), QStringLiteral("data"), QStringLiteral("caracter")})
            QCOMPARE(q.FieldByName(c).IsNull(), c != coluna);
        const QVariant v = q.FieldByName(coluna).Value();
        // Backends may return the number as different types, so it is brought to one text form
        // first. A double 7.0 becomes "7" and 2.5 stays "2.5", while an integer goes through
        // toString().
        QCOMPARE(v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODate)
                 : v.metaType().id() == QMetaType::Double  ? QString::number(v.toDouble())
                                                           : v.toString(),
                 esperado);
    }
    void insereClausulaInRefusesOtherKinds_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("boolean") << QVariant(true);
        QTest::newRow("null") << QVariant();
        // A qint64 is refused even though the int 7 is accepted above, so callers holding a 64-bit
        // number must convert it first.
        QTest::newRow("64-bit") << QVariant(qint64(5));
    }
    void insereClausulaInRefusesOtherKinds() {
        QFETCH(QVariant, valor);
        try {
            InsereClausulaIn(1, valor);
            QFAIL("no exception");
        } catch (const platform::Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Tipo de dado inválido!"));
        }
        // A refused value must leave no row behind.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM kovra.clausula_in")).toInt(), 0);
    }

    // Real violations raised by the backend, translated by the host's function.
    void traduzMensagemErroOfRealViolations() {
        QString duplicado, nulo;
        try {
            // The first insert must succeed, and the second repeats its key to provoke the
            // duplicate error. If the first one failed instead, its message would not have the
            // translation expected below.
            db().ExecuteScript(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet) VALUES (1)"));
            db().ExecuteScript(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet) VALUES (1)"));
        } catch (const platform::Exception& e) {
            duplicado = e.Message();
        }
        try {
            // Only the code is given, so the mandatory razao_social is left null and the backend
            // rejects the row.
            db().ExecuteScript(QStringLiteral("INSERT INTO kovra_fis.empresa (codigo_empresa) VALUES (99)"));
        } catch (const platform::Exception& e) {
            nulo = e.Message();
        }
        QVERIFY(!duplicado.isEmpty() && !nulo.isEmpty());
        QVERIFY2(
            TraduzMensagemErro(duplicado).startsWith(QStringLiteral("Já existe um registro com estes dados")),
            qPrintable(TraduzMensagemErro(duplicado)));
        QVERIFY2(
            TraduzMensagemErro(nulo).contains(QStringLiteral("razao_social é de preenchimento obrigatório")),
            qPrintable(TraduzMensagemErro(nulo)));
        // Text with no known translation comes back unchanged, and blank text is not even trimmed.
        QCOMPARE(TraduzMensagemErro(QStringLiteral("Falha sem tradução")),
                 QStringLiteral("Falha sem tradução"));
        QCOMPARE(TraduzMensagemErro(QStringLiteral("   ")), QStringLiteral("   "));
    }

    void registraUtilizacaoLayoutOnTheNamedConnection() {
        // A second connection to the same database, registered in mixed case and then requested in
        // capitals, so the lookup by name must ignore case. The result is read through db(), which
        // shows that the update is visible outside the connection that made it. Layout 1 must
        // remain without a date.
        TDatabase outra(QStringLiteral("Database_Etiqueta"));
        outra.Params = m_test->connectionParams();
        RegistraUtilizacaoLayout(QStringLiteral("DATABASE_ETIQUETA"), 2);
        QVERIFY(!scalar(QStringLiteral(
                            "SELECT data_utilizacao FROM kovra_ven.layout_exp WHERE id_layout_exp = 2"))
                     .isNull());
        QVERIFY(
            scalar(QStringLiteral("SELECT data_utilizacao FROM kovra_ven.layout_exp WHERE id_layout_exp = 1"))
                .isNull());
    }

    // doComputador is true where the ClientName value must be rejected and the computer's own name
    // used instead. Surrounding blanks are no reason to reject it and are not trimmed: "  st01  "
    // is expected back as "  ST01  ".
    void nomeTerminal_data() {
        QTest::addColumn<QByteArray>("cliente");
        QTest::addColumn<bool>("doComputador");
        QTest::newRow("five lower-case letters") << QByteArray("pesa1") << false;
        QTest::newRow("three letters") << QByteArray("abc") << true;
        QTest::newRow("empty") << QByteArray("") << true;
        QTest::newRow("Console") << QByteArray("Console") << true;
        QTest::newRow("MS Sans Serif") << QByteArray("MS Sans Serif") << true;
        QTest::newRow("question mark") << QByteArray("EST?01") << true;
        QTest::newRow("blanks around") << QByteArray("  st01  ") << false;
    }
    void nomeTerminal() {
        QFETCH(QByteArray, cliente);
        QFETCH(bool, doComputador);
        const QByteArray antes = qgetenv("ClientName");
        qputenv("ClientName", cliente);
        const QString nome = NomeTerminal();
        // The variable is put back before the comparison, because a failing QCOMPARE leaves the
        // function at once and would skip the restore.
        qputenv("ClientName", antes);
        QString esperado = doComputador ? QSysInfo::machineHostName().left(15) : QString::fromLatin1(cliente);
        // Only a to z are raised, by subtracting 32: 'p' is 112 and becomes 'P', 80, so "pesa1"
        // gives "PESA1". Accented letters in a computer name stay as they are, which toUpper()
        // would not guarantee.
        for (QChar& c : esperado)
            if (c >= u'a' && c <= u'z')
                c = QChar(c.unicode() - 32);
        QCOMPARE(nome, esperado);
    }

    // Four hex digits make one UTF-16 unit, low byte first: 4100 is U+0041, "A", and e900 is
    // U+00E9, "é".
    void hexParaTexto_data() {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QString>("texto");
        QTest::newRow("AB") << QByteArray("41004200") << QStringLiteral("AB");
        QTest::newRow("lower-case digits") << QByteArray("e900") << QStringLiteral("é");
        // An odd number of digits gives empty text, even though the first pair is complete.
        QTest::newRow("odd length") << QByteArray("410") << QString();
        // The length of the result follows the input, not the digits decoded. Eight digits make
        // two characters; decoding stops at ZZ, so the second one stays zero and is still part of
        // the string.
        QTest::newRow("stops at non-hex") << QByteArray("4100ZZ00") << QStringLiteral("A") + QChar(0);
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void hexParaTexto() {
        QFETCH(QByteArray, hex);
        QFETCH(QString, texto);
        QCOMPARE(HexParaTexto(hex), texto);
    }

    void habilitaControlesOverNestedContainers() {
        // The form on the stack is the root parent and deletes all the widgets below. The nesting
        // goes form, painel, interno, grupo, radio, so the function has to descend several levels.
        QWidget form;
        auto* painel = new QGroupBox(&form);
        auto* edit = new QLineEdit(painel);
        auto* num = new TNumEdit(painel);
        auto* interno = new QFrame(painel);
        auto* botao = new QPushButton(interno);
        auto* check = new QCheckBox(interno);
        auto* grupo = new TRadioGroup(interno);
        auto* radio = new QRadioButton(grupo);
        auto* combo = new QComboBox(&form);
        auto* data = new QDateEdit(&form);
        auto* memo = new QTextEdit(&form);
        auto* grade = new QTableView(&form);
        auto* rotulo = new QLabel(interno);

        HabilitaControles(&form, false);
        // A line edit stays enabled and becomes read-only, while TNumEdit is really disabled. This
        // also depends on painel staying enabled, since Qt reports a child of a disabled parent as
        // disabled.
        QVERIFY(edit->isEnabled() && edit->isReadOnly());
        for (QWidget* w :
             std::initializer_list<QWidget*>{num, botao, check, grupo, radio, combo, data, memo, grade})
            QVERIFY2(!w->isEnabled(), w->metaObject()->className());
        // Containers and labels are not disabled themselves.
        QVERIFY(painel->isEnabled() && interno->isEnabled() && rotulo->isEnabled());
        HabilitaControles(&form, true);
        QVERIFY(edit->isEnabled() && !edit->isReadOnly());
        for (QWidget* w :
             std::initializer_list<QWidget*>{num, botao, check, grupo, radio, combo, data, memo, grade})
            QVERIFY2(w->isEnabled(), w->metaObject()->className());
    }

    void leParametrosSessaoBDE() {
        // LANGUAGE is inserted first but has n_value 2, so only sorting by n_value puts SERVER
        // NAME first in the result. OUTRO lacks the *BDE* prefix and must be ignored.
        db().ExecuteScript(QStringLiteral(
            "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 2);"
            "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('*BDE*SERVER NAME', 'X', 1);"
            "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('OUTRO', 'Y', 0);"));
        // The prefix is removed, each pair takes its value from c_value, and every line ends in CR
        // LF, the last one included.
        QCOMPARE(LeParametrosSessaoBDE(), QStringLiteral("SERVER NAME=X\r\nLANGUAGE=2\r\n"));
        // Reading consumes the rows: the two with the prefix are deleted, OUTRO remains, and a
        // second call therefore returns empty text.
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM kovra.kovra_session")).toInt(), 1);
        QCOMPARE(LeParametrosSessaoBDE(), QString());
    }
};

// Supplies main() and the application object that the widget test needs.
QTEST_MAIN(tst_U_KOVRA)
#include "tst_U_KOVRA.moc"
