// A field problem replayed at a desk: a shift played with the station log on, then the log
// played back (scale and reader traffic, the operator's keys and clicks) into a station on a
// fresh copy of the starting database, must leave the same weighings and the same labels, byte
// for byte but for the clock time a hook was opened at.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using platform::db::TDatabase;
using platform::db::TQuery;

namespace {

// A hook of three pieces with a refused label between them, the last label reprinted and the
// last piece reversed: the scale's timing decides each weighing, the reprint and the reversal
// have time limits, and two message windows are answered with the pointer.
const char* const kShift = R"(expect-window F_PesagemGancheira
click btnPesagem
expect-window F_PesagemGancheiraDetalhe
key F1
key F6
barcode R0000000000105A2
wait-until text edtManualID R0000000000105A2
key F3
type 1002
key Return
hang 24.5 300
wait-until armed
key F5
expect-rows pieces 1
expect-labels 2
barcode R0000000000108A2
expect-message "Operação não permitida"
answer Ok
barcode R0000000000105B2
wait-until text edtManualID R0000000000105B2
hang 23.8 300
wait-until armed
key F5
expect-rows pieces 2
expect-labels 3
barcode R0000000000106A2
wait-until text edtManualID R0000000000106A2
hang 25.1 300
wait-until armed
key F5
expect-rows pieces 3
expect-labels 4
key Ctrl+F3
expect-labels 5
key Ctrl+F2
expect-window "Estorno Pesagem"
key F5
expect-message "Confirma o estorno"
answer Sim
expect-message "Estorno de Etiqueta realizado com sucesso"
answer Ok
expect-rows reversed 1
)";

// A hook's label shows when the hook was opened, by the server's clock: the replay, played
// later, opens it at its own minute. Everything else on the labels must match byte for byte.
QByteArray withoutClockTime(const QByteArray& label) {
    static const QRegularExpression clock(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
    return QString::fromLatin1(label).replace(clock, QStringLiteral("<clock>")).toLatin1();
}

struct Outcome {
    QStringList weighings; // the station's: box, product, net weight, reversed, in the order recorded
    QList<QByteArray> labels;
};

} // namespace

class TestReplayShift : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::TestDatabase> m_server;
    QStringList m_databaseArgs;
    QStringList m_params;
    const QString m_terminal = QStringLiteral("ESTACAO-DEMO");

    // The same starting database for the recording and for the replay.
    void freshStation(const QString& name) {
        m_server.reset();
        if (testsupport::TestDatabase::backendFromEnvironment() == platform::db::Backend::PostgreSQL) {
            m_server = std::make_unique<testsupport::TestDatabase>(QStringLiteral("E2E_REPLAY"));
            m_params = m_server->connectionParams();
            QString conninfo = m_params.filter(QStringLiteral("SERVER NAME=")).first();
            conninfo = conninfo.mid(conninfo.indexOf(u'=') + 1);
            m_server->db().Close();
            m_databaseArgs = {QStringLiteral("--pg"), conninfo};
        } else {
            const QString folder = m_dir.filePath(name + QStringLiteral("/data"));
            m_params = kovra::hostdb::sqliteParams(folder);
            m_databaseArgs = {QStringLiteral("--data"), folder};
        }
    }

    // Plays SCRIPT on the station; returns what it recorded, or fails the test.
    Outcome play(const QString& name, const QString& script, const QStringList& extra) {
        const QDir work(m_dir.filePath(name));
        work.mkpath(QStringLiteral("."));
        QFile ini(work.filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[F_PesagemGancheiraDetalhe]\r\nPORTIMPRESSORA=LPT1\r\n");
        ini.close();
        const QString scriptPath = work.filePath(QStringLiteral("run.shift"));
        QFile f(scriptPath);
        if (f.open(QIODevice::WriteOnly))
            f.write(script.toUtf8());
        f.close();
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ClientName"), m_terminal);
        host.setProcessEnvironment(env);
        host.setWorkingDirectory(work.path());
        host.start(testsupport::caminhoDoTeste(KOVRA_HOST_PATH),
                   m_databaseArgs + extra +
                       QStringList{QStringLiteral("--shift"), scriptPath, QStringLiteral("--labels"),
                                   work.filePath(QStringLiteral("labels")), QStringLiteral("--screenshots"),
                                   work.filePath(QStringLiteral("screenshots"))});
        Outcome o;
        if (!host.waitForFinished(150000)) {
            host.kill();
            host.waitForFinished();
            qWarning("the host did not finish in 150 s");
            return o;
        }
        const QString out = QString::fromUtf8(host.readAllStandardOutput() + host.readAllStandardError());
        if (host.exitStatus() != QProcess::NormalExit || host.exitCode() != 0) {
            qWarning("%s", qPrintable(out));
            return o;
        }
        TDatabase db(QStringLiteral("E2E_REPLAY_CHECK"));
        db.Params = m_params;
        db.Open();
        TQuery q(db);
        q.SQL << "SELECT l.numero_caixa, q.sequencial_produto, q.peso, q.data_estorno"
              << "  FROM kovra_pcp.quarteio q JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = "
                 "q.id_lote_entrada"
              << " WHERE q.nome_terminal = :terminal ORDER BY q.id_quarteio";
        q.ParamByName(QStringLiteral("terminal")).SetAsString(m_terminal);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            o.weighings << QStringLiteral("box %1 product %2 net %3%4")
                               .arg(q.Field(0).AsString(), q.Field(1).AsString())
                               .arg(q.Field(2).AsFloat(), 0, 'f', 3)
                               .arg(q.Field(3).IsNull() ? QString() : QStringLiteral(" reversed"));
        q.Close();
        db.Close();
        const QDir labels(work.filePath(QStringLiteral("labels")));
        for (const QString& label : labels.entryList({QStringLiteral("*.prn")}, QDir::Files, QDir::Name)) {
            QFile l(labels.filePath(label));
            if (l.open(QIODevice::ReadOnly))
                o.labels << l.readAll();
        }
        return o;
    }

    // The shift recorded once, with its log; each replay plays that log on a fresh database.
    std::optional<Outcome> m_recorded;
    QString m_logDir;

    void record() {
        freshStation(QStringLiteral("recorded"));
        m_logDir = m_dir.filePath(QStringLiteral("log"));
        const Outcome recorded = play(
            QStringLiteral("recorded"), QString::fromUtf8(kShift),
            {QStringLiteral("--log"), QStringLiteral("kovra.*=true"), QStringLiteral("--log-dir"), m_logDir});
        // The station's weighings, the demo plant's earlier ones first, then the shift's three.
        QVERIFY(recorded.weighings.size() >= 3);
        const QStringList shift = recorded.weighings.mid(recorded.weighings.size() - 3);
        QVERIFY2(shift[0].endsWith(QStringLiteral("net 24.450")) &&
                     shift[1].endsWith(QStringLiteral("net 23.800")) &&
                     shift[2].endsWith(QStringLiteral("net 25.100 reversed")),
                 qPrintable(shift.join(u'\n')));
        QCOMPARE(recorded.labels.size(), 5);
        m_recorded = recorded;
    }

private slots:
    void cleanup() { m_server.reset(); }

    void replayedShiftWeighsAndLabelsAsRecorded_data() {
        QTest::addColumn<QString>("speed");
        QTest::newRow("at the recorded pace") << QString();
        // Support staff play a long shift faster: the scale's steady weights, the time limits of
        // the reprint and the reversal and the answers to message windows must come out the same.
        QTest::newRow("four times faster") << QStringLiteral(" 4");
    }

    void replayedShiftWeighsAndLabelsAsRecorded() {
        QFETCH(QString, speed);
        if (!m_recorded) {
            record();
            if (QTest::currentTestFailed())
                return;
        }
        const Outcome& recorded = *m_recorded;

        const QString name = QStringLiteral("replayed%1").arg(QTest::currentDataTag()).remove(u' ');
        freshStation(name);
        const QString replay =
            QStringLiteral("expect-window F_PesagemGancheira\nreplay \"%1\"%2\n"
                           "expect-rows pieces 2\nexpect-rows reversed 1\nexpect-labels 5\n")
                .arg(QDir(m_logDir).filePath(QStringLiteral("station.log")), speed);
        const Outcome replayed = play(name, replay, {});
        QCOMPARE(replayed.weighings, recorded.weighings);
        QCOMPARE(replayed.labels.size(), recorded.labels.size());
        for (qsizetype i = 0; i < recorded.labels.size(); ++i)
            QCOMPARE(withoutClockTime(replayed.labels[i]), withoutClockTime(recorded.labels[i]));
    }
};

QTEST_GUILESS_MAIN(TestReplayShift)
#include "tst_replay_shift.moc"
