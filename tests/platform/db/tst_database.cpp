// The database layer's contract, run unchanged against SQLite files and a PostgreSQL server.

#include "TestDatabase.h"
#include "platform/db/Dialect.h"

#include <QtTest>

#include <atomic>
#include <cmath>
#include <thread>

using namespace platform::db;

class TestDatabaseLayer : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TestDatabase> m_fixture;
    TDatabase& db() { return m_fixture->db(); }
    bool isPg() const { return m_fixture->backend() == Backend::PostgreSQL; }

    void exec(const QString& sql) { testsupport::exec(db(), sql); }
    QVariant scalar(const QString& sql) { return testsupport::scalar(db(), sql); }

private slots:
    void initTestCase() {
        m_fixture = std::make_unique<testsupport::TestDatabase>();
        qInfo() << "backend:" << m_fixture->backendName();
        exec(QStringLiteral(
            "CREATE TABLE tipos (id INTEGER PRIMARY KEY, inteiro INTEGER, real_ NUMERIC(15,3), "
            "momento TIMESTAMP, dia DATE, texto VARCHAR(40), memo TEXT)"));
        exec(QStringLiteral(
            "CREATE TABLE caixa (id INTEGER NOT NULL, peso NUMERIC(12,3) NOT NULL, obs VARCHAR(20))"));
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void init() { exec(QStringLiteral("DELETE FROM caixa")); }

    // ---- parameters ---------------------------------------------------------------------

    void parsing_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "SELECT * FROM t WHERE a = :Empresa"
                               << "SELECT * FROM t WHERE a = ?1" << QStringList{"Empresa"};
        QTest::newRow("repeated name in other case") << "SELECT :id, :ID, :Id2, :id"
                                                     << "SELECT ?1, ?1, ?2, ?1" << QStringList{"id", "Id2"};
        QTest::newRow("numeric name") << "SELECT x FROM t WHERE k = :1"
                                      << "SELECT x FROM t WHERE k = ?1" << QStringList{"1"};
        QTest::newRow("double colon is a literal colon") << "BEGIN pkg.v ::= :valor; END;"
                                                         << "BEGIN pkg.v := ?1; END;" << QStringList{"valor"};
        QTest::newRow("inside quoted literal")
            << "SELECT ':x', 'it''s :y' FROM t WHERE a = :z"
            << "SELECT ':x', 'it''s :y' FROM t WHERE a = ?1" << QStringList{"z"};
        QTest::newRow("inside quoted identifier") << "SELECT 1 AS \":a\""
                                                  << "SELECT 1 AS \":a\"" << QStringList{};
        QTest::newRow("line comment") << "SELECT 1 -- :nada\nFROM t WHERE b = :b"
                                      << "SELECT 1 -- :nada\nFROM t WHERE b = ?1" << QStringList{"b"};
        QTest::newRow("block comment tag")
            << "SELECT /*PRG#7794 :x*/ a FROM t WHERE c=:c"
            << "SELECT /*PRG#7794 :x*/ a FROM t WHERE c=?1" << QStringList{"c"};
        QTest::newRow("lone colon") << "SELECT a[1: 2] FROM t"
                                    << "SELECT a[1: 2] FROM t" << QStringList{};
        QTest::newRow("unterminated quote") << "SELECT ':a"
                                            << "SELECT ':a" << QStringList{};
    }
    void parsing() {
        QFETCH(QString, sql);
        QFETCH(QString, native);
        QFETCH(QStringList, names);
        const ParsedSql parsed = parseSql(sql, PlaceholderStyle::QuestionNumber);
        QCOMPARE(parsed.text, native);
        QCOMPARE(parsed.names, names);
        QString dollar = native;
        dollar.replace(QRegularExpression(QStringLiteral(R"(\?(\d))")), QStringLiteral("$\\1"));
        if (!native.contains(u'\''))
            QCOMPARE(parseSql(sql, PlaceholderStyle::DollarNumber).text, dollar);
    }

    void paramsListedInOrderOfAppearance() {
        TQuery q(db());
        q.SQL << "SELECT * FROM caixa"
              << "WHERE id = :ID_CAIXA AND peso > :Peso"
              << "  AND id <> :id_caixa";
        QCOMPARE(q.ParamNames(), (QStringList{"ID_CAIXA", "Peso"}));
        // Values survive an edit of the text as long as the name is still there.
        q.ParamByName(QStringLiteral("peso")).SetAsFloat(2.5);
        q.SQL[1] = QStringLiteral("WHERE peso > :PESO AND obs = :obs");
        QCOMPARE(q.ParamNames(), (QStringList{"PESO", "obs", "id_caixa"}));
        QCOMPARE(q.ParamByName(QStringLiteral("Peso")).Value().toDouble(), 2.5);
        QVERIFY(q.ParamByName(QStringLiteral("OBS")).IsNull());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.ParamByName(QStringLiteral("nao_existe")));
    }

    void paramsByNameInAnyCase() {
        exec(QStringLiteral(
            "INSERT INTO caixa (id, peso, obs) VALUES (1, 10.5, 'a'), (2, 20.25, 'b'), (3, 30, 'c')"));
        TQuery q(db());
        q.SQL << "SELECT id FROM caixa WHERE peso > :Peso_Minimo AND obs <> :OBS ORDER BY id";
        q.ParamByName(QStringLiteral("PESO_MINIMO")).SetAsFloat(15.0);
        q.ParamByName(QStringLiteral("obs")).SetAsString(QStringLiteral("c"));
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName(QStringLiteral("ID")).AsInteger(), 2);
    }

    void repeatedNameTakesOneValue() {
        TQuery q(db());
        q.SQL << "SELECT :valor + :VALOR + :Valor AS total";
        q.ParamByName(QStringLiteral("valor")).SetAsInteger(14);
        QCOMPARE(q.Params().size(), 1);
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("TOTAL")).AsInteger(), 42);
    }

    void unsetParameterIsNull() {
        TQuery ins(db());
        ins.SQL << "INSERT INTO caixa (id, peso, obs) VALUES (:id, :peso, :obs)";
        ins.ParamByName(QStringLiteral("id")).SetAsInteger(7);
        ins.ParamByName(QStringLiteral("peso")).SetAsFloat(1.0);
        ins.ExecSQL();
        QCOMPARE(ins.RowsAffected(), 1);
        TQuery q(db());
        q.SQL << "SELECT obs, CASE WHEN obs IS NULL THEN 'nulo' ELSE 'valor' END AS situacao FROM caixa "
                 "WHERE id = 7";
        q.Open();
        QVERIFY(q.FieldByName(QStringLiteral("obs")).IsNull());
        QVERIFY(!q.FieldByName(QStringLiteral("obs")).Value().isValid());
        QCOMPARE(q.FieldByName(QStringLiteral("situacao")).AsString(), QStringLiteral("nulo"));
        // A parameter cleared after being set goes back to NULL.
        TQuery c(db());
        c.SQL << "SELECT COALESCE(:x, 'vazio') AS v";
        c.ParamByName(QStringLiteral("x")).SetAsString(QStringLiteral("cheio"));
        c.ParamByName(QStringLiteral("x")).Clear();
        c.Open();
        QCOMPARE(c.Field(0).AsString(), QStringLiteral("vazio"));
    }

    void doubleColonReachesDatabaseAsOneColon() {
        TQuery q(db());
        if (isPg())
            q.SQL << "SELECT CAST((ARRAY[10,20,30])[2::3] AS VARCHAR) AS fatia, '::' AS literal";
        else
            q.SQL << "SELECT 1 AS [a::b], '::' AS literal"; // brackets quote identifiers in SQLite only
        QVERIFY(q.NativeSQL().contains(isPg() ? QStringLiteral("[2:3]") : QStringLiteral("[a:b]")));
        q.Open();
        QCOMPARE(q.FieldByName(QStringLiteral("literal")).AsString(), QStringLiteral("::"));
        if (isPg())
            QCOMPARE(q.FieldByName(QStringLiteral("fatia")).AsString(), QStringLiteral("{20,30}"));
        else
            QCOMPARE(q.Field(0).FieldName(), QStringLiteral("A:B")); // not a quoted name of the host's SQL
    }

    // Result columns are named as the host's database names them, whatever the backend
    // folds: unquoted names in upper case, double-quoted names exactly as written.
    void columnNamesAsTheHostGivesThem_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain column") << "SELECT peso, obs FROM caixa" << QStringList{"PESO", "OBS"};
        QTest::newRow("qualified column") << "select c.peso from caixa c" << QStringList{"PESO"};
        QTest::newRow("mixed-case alias")
            << "SELECT peso AS Peso_Liquido FROM caixa" << QStringList{"PESO_LIQUIDO"};
        QTest::newRow("alias without AS") << "SELECT c.peso liquido FROM caixa c" << QStringList{"LIQUIDO"};
        QTest::newRow("expression") << "SELECT COUNT(*) AS total FROM caixa" << QStringList{"TOTAL"};
        QTest::newRow("quoted alias keeps its case")
            << "SELECT peso \"Peso\", obs AS \"obs\" FROM caixa" << QStringList{"Peso", "obs"};
        QTest::newRow("quoted upper alias") << "SELECT 1 AS \"USER\" FROM caixa" << QStringList{"USER"};
        QTest::newRow("doubled quote inside") << "SELECT 1 AS \"a\"\"b\" FROM caixa" << QStringList{"a\"b"};
        QTest::newRow("accented quoted alias")
            << "SELECT obs AS \"Descrição\" FROM caixa" << QStringList{"Descrição"};
    }
    void columnNamesAsTheHostGivesThem() {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        exec(QStringLiteral("INSERT INTO caixa (id, peso, obs) VALUES (1, 12.5, 'x')"));
        TQuery q(db());
        q.SQL << sql;
        q.Open();
        QStringList got;
        for (int i = 0; i < q.FieldCount(); ++i)
            got << q.Field(i).FieldName();
        QCOMPARE(got, names);
        // Looking a field up stays independent of the letter case.
        QVERIFY(!q.FieldByName(names.constFirst().toLower()).IsNull());
    }

    void colonsInLiteralsAndCommentsLeftAlone_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("literal") << "SELECT 'hora 10:30 :nada' AS v"
                                 << "hora 10:30 :nada";
        QTest::newRow("line comment") << "SELECT 'x' AS v -- :comentario"
                                      << "x";
        QTest::newRow("block comment") << "SELECT /*PRG#1 :p*/ 'y' AS v"
                                       << "y";
        QTest::newRow("quoted identifier") << "SELECT 'z' AS \"v:1\""
                                           << "z";
    }
    void colonsInLiteralsAndCommentsLeftAlone() {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TQuery q(db());
        q.SQL << sql;
        QVERIFY(q.ParamNames().isEmpty());
        q.Open();
        QCOMPARE(q.Field(0).AsString(), expected);
    }

    void quoteInParameterIsData() {
        exec(QStringLiteral("INSERT INTO caixa (id, peso, obs) VALUES (9, 1, 'O''Brien')"));
        TQuery q(db());
        q.SQL << "SELECT id FROM caixa WHERE obs = :obs";
        q.ParamByName(QStringLiteral("obs")).SetAsString(QStringLiteral("O'Brien"));
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        q.ParamByName(QStringLiteral("obs")).SetAsString(QStringLiteral("x' OR '1'='1"));
        q.Open();
        QCOMPARE(q.RecordCount(), 0);
    }

    // ---- data types ---------------------------------------------------------------------

    void dataTypes_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("integer") << "inteiro" << int(FieldType::Integer) << QVariant(qint64(2000000123));
        QTest::newRow("float") << "real_" << int(FieldType::Float) << QVariant(1234.567);
        QTest::newRow("date-time") << "momento" << int(FieldType::DateTime)
                                   << QVariant(QDateTime(QDate(2026, 12, 15), QTime(6, 30, 15)));
        QTest::newRow("plain date") << "dia" << int(FieldType::Date) << QVariant(QDate(2026, 2, 28));
        QTest::newRow("text") << "texto" << int(FieldType::Text) << QVariant(QStringLiteral("Dianteiro ção"));
        QTest::newRow("long text") << "memo" << int(FieldType::LongText)
                                   << QVariant(QStringLiteral("^XA^FO10,10^FDlinha^FS^XZ").repeated(200));
    }
    void dataTypes() {
        QFETCH(QString, column);
        QFETCH(int, type);
        QFETCH(QVariant, expected);
        exec(QStringLiteral("DELETE FROM tipos"));
        TQuery ins(db());
        ins.SQL << "INSERT INTO tipos (id, inteiro, real_, momento, dia, texto, memo)"
                << "VALUES (1, :inteiro, :real_, :momento, :dia, :texto, :memo)";
        ins.ParamByName(QStringLiteral("inteiro")).SetAsInteger(2000000123);
        ins.ParamByName(QStringLiteral("real_")).SetAsFloat(1234.567);
        ins.ParamByName(QStringLiteral("momento"))
            .SetAsDateTime(QDateTime(QDate(2026, 12, 15), QTime(6, 30, 15)));
        ins.ParamByName(QStringLiteral("dia")).SetAsDate(QDate(2026, 2, 28));
        ins.ParamByName(QStringLiteral("texto")).SetAsString(QStringLiteral("Dianteiro ção"));
        ins.ParamByName(QStringLiteral("memo"))
            .SetValue(QStringLiteral("^XA^FO10,10^FDlinha^FS^XZ").repeated(200));
        ins.ExecSQL();

        TQuery q(db());
        q.SQL << QStringLiteral("SELECT %1 FROM tipos").arg(column);
        q.Open();
        const TField f = q.Field(0);
        QCOMPARE(fieldTypeName(f.DataType()), fieldTypeName(FieldType(type)));
        // Asked first, the typed readers decode the cell themselves, without a QVariant: they
        // must give what the value's own conversions give.
        const bool nulo = f.IsNull();
        const QString texto = f.AsString();
        const qint64 inteiro = f.AsInteger();
        const double real = f.AsFloat();
        const QDateTime momento = f.AsDateTime();
        QCOMPARE(f.Value().metaType(), expected.metaType());
        QCOMPARE(f.Value(), expected);
        const bool ehReal = expected.metaType().id() == QMetaType::Double;
        QVERIFY(!nulo);
        QCOMPARE(texto, ehReal ? QString::number(expected.toDouble(), 'g', QLocale::FloatingPointShortest)
                               : expected.toString());
        QCOMPARE(inteiro, ehReal ? qint64(std::llround(expected.toDouble())) : expected.toLongLong());
        QCOMPARE(real, expected.toDouble());
        QCOMPARE(momento, expected.metaType().id() == QMetaType::QDate ? expected.toDate().startOfDay()
                                                                       : expected.toDateTime());
    }

    void computedColumnsAreTyped() {
        TQuery q(db());
        q.SQL << QStringLiteral("SELECT COUNT(*) AS n, %1 AS agora, 'abc' AS t, 2.5 * 2 AS f")
                     .arg(db().dialect().serverClock());
        q.Open();
        QCOMPARE(fieldTypeName(q.FieldByName(QStringLiteral("n")).DataType()),
                 fieldTypeName(FieldType::Integer));
        QCOMPARE(fieldTypeName(q.FieldByName(QStringLiteral("agora")).DataType()),
                 fieldTypeName(FieldType::DateTime));
        QCOMPARE(fieldTypeName(q.FieldByName(QStringLiteral("t")).DataType()),
                 fieldTypeName(FieldType::Text));
        QCOMPARE(fieldTypeName(q.FieldByName(QStringLiteral("f")).DataType()),
                 fieldTypeName(FieldType::Float));
        QCOMPARE(q.FieldByName(QStringLiteral("f")).AsFloat(), 5.0);
        // The server and this machine share a clock here.
        const qint64 drift =
            q.FieldByName(QStringLiteral("agora")).AsDateTime().secsTo(QDateTime::currentDateTime());
        QVERIFY2(qAbs(drift) < 120, qPrintable(QString::number(drift)));
    }

    // ---- cursor and local rows -------------------------------------------------------------

    void cursorAndLocate() {
        exec(QStringLiteral(
            "INSERT INTO caixa (id, peso, obs) VALUES (1, 10, 'Alfa'), (2, 20, 'beta'), (3, 30, NULL)"));
        TQuery q(db());
        q.SQL << "SELECT id, peso, obs FROM caixa ORDER BY id";
        q.Open();
        QCOMPARE(q.RecordCount(), 3);
        QVERIFY(q.Bof());
        QVERIFY(!q.Eof());
        QList<qint64> seen;
        while (!q.Eof()) {
            seen << q.FieldByName(QStringLiteral("Id")).AsInteger();
            q.Next();
        }
        QCOMPARE(seen, (QList<qint64>{1, 2, 3}));
        QCOMPARE(q.RecNo(), 3);
        QVERIFY(q.Locate(QStringLiteral("OBS"), QStringLiteral("BETA"), loCaseInsensitive));
        QCOMPARE(q.RecNo(), 2);
        QVERIFY(!q.Locate(QStringLiteral("obs"), QStringLiteral("BETA")));
        QVERIFY(q.Locate(QStringLiteral("obs"), QStringLiteral("Al"), loPartialKey));
        QCOMPARE(q.RecNo(), 1);
        QVERIFY(q.Locate(QStringLiteral("peso"), 30));
        QVERIFY(q.FieldByName(QStringLiteral("obs")).IsNull());
        QVERIFY(q.Locate(QStringLiteral("obs"), QVariant()));
        QCOMPARE(q.RecNo(), 3);
        q.First();
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsInteger(), 1);
        q.Close();
        QVERIFY(!q.Active());
        QVERIFY(q.FieldIndex(QStringLiteral("id")) < 0);
    }

    void emptyResult() {
        TQuery q(db());
        q.SQL << "SELECT id FROM caixa WHERE id < 0";
        q.Open();
        QVERIFY(q.Eof());
        QVERIFY(q.IsEmpty());
        QCOMPARE(q.RecNo(), 0);
        QVERIFY(q.FieldByName(QStringLiteral("id")).IsNull());
    }

    void localColumnsAndRows() {
        TQuery local(db());
        local.AddLocalField(QStringLiteral("codigo"), FieldType::Integer);
        local.AddLocalField(QStringLiteral("descricao"), FieldType::Text);
        local.CreateDataSet();
        int changes = 0;
        connect(&local, &TQuery::dataChanged, this, [&] { ++changes; });
        local.Append({1, QStringLiteral("Dianteiro")});
        local.Append({2, QStringLiteral("Traseiro")});
        local.Append({3});
        QCOMPARE(local.RecordCount(), 3);
        QVERIFY(local.FieldByName(QStringLiteral("descricao")).IsNull());
        local.FieldByName(QStringLiteral("descricao")).SetValue(QStringLiteral("Ponta"));
        QVERIFY(local.Locate(QStringLiteral("codigo"), 2));
        local.Delete();
        QCOMPARE(local.RecordCount(), 2);
        QCOMPARE(local.FieldByName(QStringLiteral("descricao")).AsString(), QStringLiteral("Ponta"));
        QCOMPARE(changes, 5);

        // A local column added to a statement's result starts NULL on every row and is editable.
        exec(QStringLiteral("INSERT INTO caixa (id, peso) VALUES (1, 10), (2, 20)"));
        TQuery q(db());
        q.SQL << "SELECT id FROM caixa ORDER BY id";
        q.AddLocalField(QStringLiteral("marcado"), FieldType::Integer);
        q.Open();
        QCOMPARE(q.FieldCount(), 2);
        QVERIFY(q.FieldByName(QStringLiteral("marcado")).IsNull());
        q.Last();
        q.FieldByName(QStringLiteral("marcado")).SetValue(1);
        QCOMPARE(q.Value(1, 1).toInt(), 1);
        QVERIFY(!q.Value(0, 1).isValid());
    }

    // Date-times are read from their text when first asked for; what a row holds must not
    // depend on that: deleting, appending and editing rows around unread ones, Locate.
    void dateTimesReadWhenFirstAsked() {
        exec(QStringLiteral("DELETE FROM tipos"));
        exec(QStringLiteral("INSERT INTO tipos (id, momento) VALUES (1, '2026-12-15 06:30:15'), "
                            "(2, '2026-12-15 06:31:00.250'), (3, NULL), (4, '2026-12-16 00:00:00')"));
        const QDateTime primeiro(QDate(2026, 12, 15), QTime(6, 30, 15));
        const QDateTime segundo(QDate(2026, 12, 15), QTime(6, 31, 0, 250));
        const QDateTime quarto(QDate(2026, 12, 16), QTime(0, 0));
        TQuery q(db());
        q.SQL << "SELECT id, momento FROM tipos ORDER BY id";
        q.Open();
        QVERIFY(q.Locate(QStringLiteral("momento"), segundo));
        QCOMPARE(q.RecNo(), 2);
        q.Delete(); // the unread first and fourth stay in step with their rows
        QCOMPARE(q.Value(0, 1), QVariant(primeiro));
        QVERIFY(!q.Value(1, 1).isValid());
        q.SetValue(2, 1, QStringLiteral("2026-01-01 00:00:00")); // a text put there stays a text
        QCOMPARE(q.Value(2, 1).metaType().id(), int(QMetaType::QString));
        q.Append({5, QStringLiteral("2026-01-02 00:00:00")});
        QCOMPARE(q.Value(3, 1).metaType().id(), int(QMetaType::QString));
        q.SetRecNo(1);
        QCOMPARE(q.FieldByName(QStringLiteral("momento")).AsDateTime(), primeiro);
        q.Close();
        q.Open();
        QVERIFY(q.Locate(QStringLiteral("momento"), quarto));
        QCOMPARE(q.FieldByName(QStringLiteral("id")).AsInteger(), 4);
        q.EmptyDataSet();
        q.Append({6, QStringLiteral("2026-01-03 00:00:00")});
        QCOMPARE(q.Value(0, 1).metaType().id(), int(QMetaType::QString));

        if (m_fixture->backend() == Backend::SQLite) {
            // A text the engine stored in a date-time column that is not one stays that text.
            exec(QStringLiteral("UPDATE tipos SET momento = 'ontem' WHERE id = 1"));
            q.Close();
            q.Open();
            QCOMPARE(q.Value(0, 1), QVariant(QStringLiteral("ontem")));
            QCOMPARE(q.Value(1, 1), QVariant(segundo));
        }
    }

    // Fetched values stay as the engine handed them until a field is read. What comes out must
    // be what went in: over enough rows that their texts outgrow one block of the copy, for
    // NULLs, empty and large texts, blobs holding zero bytes and numbers, read back to front,
    // twice, and around a deleted row.
    void valuesComeOutAsStored() {
        exec(QStringLiteral("CREATE TABLE valores (id INTEGER PRIMARY KEY, texto VARCHAR(60), memo TEXT, "
                            "bin %1, peso NUMERIC(12,3), n BIGINT)")
                 .arg(isPg() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
        constexpr int kRows = 3000;
        auto texto = [](int i) {
            return i % 7 == 0   ? QVariant()
                   : i % 7 == 1 ? QVariant(QStringLiteral(""))
                                : QVariant(QStringLiteral("Traseiro ção nº %1").arg(i));
        };
        auto memo = [](int i) {
            return i == 5 ? QVariant(QStringLiteral("^FDlinha ç^FS").repeated(100000))
                          : QVariant(QString::number(i));
        };
        auto bin = [](int i) {
            if (i % 5 == 0)
                return QVariant();
            QByteArray b;
            for (int k = 0; k < 300 + i % 11; ++k)
                b.append(char((k * 7 + i) % 256));
            return QVariant(b);
        };
        auto peso = [](int i) { return i % 9 == 0 ? QVariant() : QVariant(i * 0.125 - 100); };
        auto n = [](int i) { return QVariant(qint64(i) * 1000003 - 5000000000LL); };
        {
            TransactionScope tx(db());
            TQuery ins(db());
            ins.SQL << "INSERT INTO valores (id, texto, memo, bin, peso, n) VALUES (:id, :t, :m, :b, :p, :n)";
            for (int i = 0; i < kRows; ++i) {
                ins.ParamByName(QStringLiteral("id")).SetAsInteger(i);
                const std::pair<const char*, QVariant> values[] = {
                    {"t", texto(i)}, {"m", memo(i)}, {"b", bin(i)}, {"p", peso(i)}, {"n", n(i)}};
                for (const auto& [name, value] : values) {
                    TParam& p = ins.ParamByName(QLatin1String(name));
                    if (value.isValid())
                        p.SetValue(value);
                    else
                        p.Clear();
                }
                ins.ExecSQL();
            }
            tx.Commit();
        }
        TQuery q(db());
        q.SQL << "SELECT id, texto, memo, bin, peso, n FROM valores ORDER BY id";
        q.Open();
        QCOMPARE(q.RecordCount(), kRows);
        auto check = [&](int row, int i) {
            const QVariant expected[] = {QVariant(qint64(i)), texto(i), memo(i), bin(i), peso(i), n(i)};
            for (int c = 0; c < 6; ++c) {
                const QVariant v = q.Value(row, c);
                QVERIFY2(
                    v.metaType() == expected[c].metaType() && v == expected[c],
                    qPrintable(
                        QStringLiteral("row %1 column %2: %3").arg(i).arg(c).arg(v.toString().left(40))));
            }
        };
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = kRows - 1; i >= 0; --i) {
                check(i, i);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        q.SetRecNo(3);
        q.Delete();
        check(2, 3);
        check(kRows - 2, kRows - 1);
        QVERIFY(q.FieldByName(QStringLiteral("texto")).IsNull() == !texto(3).isValid());
    }

    // ---- errors and transactions -------------------------------------------------------------

    void errorsCarryTheDatabaseMessage() {
        TQuery q(db());
        q.SQL << "SELECT * FROM tabela_que_nao_existe";
        try {
            q.Open();
            QFAIL("no exception");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("tabela_que_nao_existe")), qPrintable(e.Message()));
        }
        QVERIFY(!q.Active());
    }

    void transactionScopeRollsBackOnFailure() {
        try {
            TransactionScope tx(db());
            QVERIFY(db().InTransaction());
            exec(QStringLiteral("INSERT INTO caixa (id, peso) VALUES (1, 10)"));
            TQuery bad(db());
            bad.SQL << "INSERT INTO caixa (id, peso) VALUES (2, :peso)"; // peso left NULL: NOT NULL fails
            bad.ExecSQL();
            tx.Commit();
            QFAIL("the NOT NULL violation did not raise");
        } catch (const EDatabaseError&) {
        }
        QVERIFY(!db().InTransaction());
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 0);

        {
            TransactionScope tx(db());
            exec(QStringLiteral("INSERT INTO caixa (id, peso) VALUES (3, 30)"));
            tx.Commit();
        }
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 1);
        db().StartTransaction();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db().StartTransaction());
        db().Rollback();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db().Commit());
    }

    // ---- connections ---------------------------------------------------------------------

    void adoptedHandleStaysOpenOnDetach() {
        TDatabase owner(QStringLiteral("HOST"));
        owner.Params = m_fixture->connectionParams();
        owner.Open();
        // Session state: a temporary table only this session can see.
        {
            TQuery t(owner);
            t.SQL << "CREATE TEMPORARY TABLE sessao_host (v INTEGER)";
            t.ExecSQL();
            t.SQL.clear();
            t.SQL << "INSERT INTO sessao_host VALUES (41)";
            t.ExecSQL();
        }
        int afterConnectCalls = 0;
        TDatabase module(QStringLiteral("modulo"));
        module.AfterConnect = [&](TDatabase&) { ++afterConnectCalls; };
        module.AttachHandle(owner.Handle());
        QVERIFY(!module.OwnsConnection());
        {
            TQuery q(QStringLiteral("MODULO")); // by name, any letter case
            q.SQL << "SELECT v + 1 AS v FROM sessao_host";
            q.Open();
            QCOMPARE(q.Field(0).AsInteger(), 42);
        }
        const KovraDbHandle h = module.DetachHandle();
        QCOMPARE(h.native, owner.Handle().native);
        QVERIFY(!module.Connected());
        module.AttachHandle(owner.Handle());
        module.Close();
        QCOMPARE(afterConnectCalls, 0);
        TQuery still(owner);
        still.SQL << "SELECT v FROM sessao_host";
        still.Open();
        QCOMPARE(still.Field(0).AsInteger(), 41);
    }

    void afterConnectRunsWhenTheLayerOpens() {
        TDatabase own(QStringLiteral("PROPRIA"));
        own.Params = m_fixture->connectionParams();
        QStringList seen;
        own.AfterConnect = [&](TDatabase& d) {
            TQuery q(d);
            q.SQL << "SELECT 'conectado' AS s";
            q.Open();
            seen << q.Field(0).AsString();
        };
        TQuery q(QStringLiteral("propria")); // the first statement opens the connection
        q.SQL << "SELECT 1 AS um";
        q.Open();
        QCOMPARE(seen, QStringList{QStringLiteral("conectado")});
        QVERIFY(own.OwnsConnection());

        own.Close();
        own.AfterConnect = [](TDatabase&) { throw EDatabaseError(QStringLiteral("papel recusado")); };
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
        QVERIFY(!own.Connected());
    }

    void twoThreadsShareOneConnection() {
        // The screen writes inside an open transaction while a label worker reads on the same
        // connection: statements take turns and the worker sees the uncommitted rows.
        constexpr int rows = 150;
        std::atomic<bool> done{false};
        std::atomic<int> workerErrors{0};
        std::atomic<int> workerReads{0};
        std::atomic<int> lastSeen{0};
        std::atomic<bool> decreased{false};
        db().StartTransaction();
        std::thread worker([&] {
            while (!done.load()) {
                try {
                    TQuery q(QStringLiteral("Data_Base"));
                    q.SQL << "SELECT COUNT(*) AS n, MAX(id) AS m FROM caixa WHERE peso >= :minimo";
                    q.ParamByName(QStringLiteral("minimo")).SetAsFloat(0);
                    q.Open();
                    const int n = int(q.Field(0).AsInteger());
                    if (n < lastSeen.load())
                        decreased = true;
                    lastSeen = n;
                    ++workerReads;
                } catch (const std::exception& e) {
                    qWarning() << e.what();
                    ++workerErrors;
                }
            }
        });
        for (int i = 1; i <= rows; ++i) {
            TQuery ins(db());
            ins.SQL << "INSERT INTO caixa (id, peso) VALUES (:id, :peso)";
            ins.ParamByName(QStringLiteral("id")).SetAsInteger(i);
            ins.ParamByName(QStringLiteral("peso")).SetAsFloat(i * 1.5);
            ins.ExecSQL();
            if (i % 30 == 0)
                QThread::yieldCurrentThread();
        }
        // Let the worker read at least once after the last insert.
        const int readsBefore = workerReads.load();
        while (workerReads.load() < readsBefore + 2)
            QThread::yieldCurrentThread();
        done = true;
        worker.join();
        QVERIFY(db().InTransaction());
        db().Commit();
        QCOMPARE(workerErrors.load(), 0);
        QVERIFY(!decreased.load());
        QCOMPARE(lastSeen.load(), rows);
        QCOMPARE(scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), rows);
    }

    // ---- connection strings ---------------------------------------------------------------

    // What a host may write down of its connection string: everything but the password.
    void conninfoLosesOnlyThePassword_data() {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key=value") << "host=db1 port=5432 user=estacao password=segredo dbname=kovra"
                                   << "user='estacao' host='db1' port='5432' dbname='kovra'";
        QTest::newRow("quoted password with blanks")
            << "host=db1 password='um segredo \\' longo' dbname=kovra"
            << "host='db1' dbname='kovra'";
        QTest::newRow("URI") << "postgresql://estacao:segredo@db1:5433/kovra"
                             << "user='estacao' host='db1' port='5433' dbname='kovra'";
        QTest::newRow("no password") << "host=db1 dbname=kovra"
                                     << "host='db1' dbname='kovra'";
        QTest::newRow("value with a quote") << "host=db1 application_name='o\\'k'"
                                            << "host='db1' application_name='o\\'k'";
    }
    void conninfoLosesOnlyThePassword() {
        QFETCH(QString, conninfo);
        QFETCH(QString, expected);
        const QString stripped = conninfoWithoutPassword(conninfo);
        QVERIFY(!stripped.contains(QStringLiteral("segredo")));
        QStringList got = stripped.split(u' ');
        QStringList want = expected.split(u' ');
        got.sort();
        want.sort();
        QCOMPARE(got, want);
    }

    void notAConninfoIsRefused() {
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, conninfoWithoutPassword(QStringLiteral("host=db1 'broken")));
    }

    // ---- dialect ------------------------------------------------------------------------

    void dialect() {
        const Dialect& d = db().dialect();
        exec(
            QStringLiteral("INSERT INTO caixa (id, peso, obs) VALUES (1, 1, 'a'), (2, 2, 'b'), (3, 3, 'c')"));
        const QString joined =
            scalar(QStringLiteral("SELECT %1 AS lista FROM (SELECT obs FROM caixa ORDER BY id) x")
                       .arg(d.stringAggregate(QStringLiteral("obs"), QStringLiteral("','"))))
                .toString();
        QCOMPARE(joined.split(u',').size(), 3);
        QVERIFY(joined.contains(u'b'));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, d.routineName(QStringLiteral("kovra.x; DROP TABLE caixa")));
        QVERIFY(d.callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"), {QStringLiteral("empresa")})
                    .endsWith(QStringLiteral("set_empresa(:empresa)")));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
