// A station on its SQLite files killed (SIGKILL) at random moments while it confirms
// weighings, again and again. After each kill the files open clean: every schema passes
// PRAGMA integrity_check, no weighing is torn (a quartering record without its entry lot, a
// lot without its record, a hook's pallet row without its first piece), and every weighing the
// station reported committed is there. KOVRA_KILL_COUNT sets how many kills (200).

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using platform::db::TDatabase;
using platform::db::TQuery;

class TstMorteEstacao : public QObject {
    Q_OBJECT

private:
    // Holds the one database that all the kills share, so damage from an early kill would still be
    // there for the later checks to find.
    QTemporaryDir m_dir;

    // Returns the query's single value as an integer; a null, such as MAX over an empty table,
    // becomes 0.
    static qint64 conta(TDatabase& db, const QString& sql) {
        return testsupport::scalar(db, sql).toLongLong();
    }

private slots:
    void mortaNoMeioDaConfirmacaoNaoDeixaPesagemPelaMetade() {
        const QString pasta = m_dir.filePath(QStringLiteral("dados"));
        kovra::hostdb::registerSqliteFunctions();
        kovra::hostdb::createSqliteDatabase(pasta);
        {
            // The inner block ends this connection before a station opens the same files.
            TDatabase db(QStringLiteral("CARGA_DEMO"));
            db.Params = kovra::hostdb::sqliteParams(pasta);
            db.Open();
            kovra::hostdb::loadDemoData(db, QStringLiteral("MORTE"));
        }
        const QStringList params = kovra::hostdb::sqliteParams(pasta);
        // Only what the station writes is looked at: the demo plant has rows of its own.
        qint64 palletAntes = 0, loteAntes = 0, quarteioAntes = 0;
        {
            // The highest ids before any station runs. The checks below take rows above these
            // marks as the stations' own, which relies on the sequences handing out larger ids
            // than the demo rows have.
            TDatabase db(QStringLiteral("ANTES"));
            db.Params = params;
            db.Open();
            palletAntes = conta(db, QStringLiteral("SELECT MAX(id_pallet) FROM kovra_pcp.pallet"));
            loteAntes = conta(db, QStringLiteral("SELECT MAX(id_lote_entrada) FROM kovra_pcp.lote_entrada"));
            quarteioAntes = conta(db, QStringLiteral("SELECT MAX(id_quarteio) FROM kovra_pcp.quarteio"));
        }
        bool ok = false;
        // Unset, not a number, zero or negative all fall back to 200 kills.
        int mortes = qEnvironmentVariableIntValue("KOVRA_KILL_COUNT", &ok);
        if (!ok || mortes <= 0)
            mortes = 200;

        // Seeded from the clock, so each run kills at different moments and a failing run cannot
        // be replayed exactly.
        QRandomGenerator acaso(quint32(QDateTime::currentMSecsSinceEpoch()));
        // Ids reported over all the kills so far, not just the current one; the count comparison
        // after each kill and the final lookup both depend on that.
        QSet<qint64> gravadas;
        int semNada = 0;
        int noMeio = 0;
        for (int m = 0; m < mortes; ++m) {
            QProcess estacao;
            // Only the error stream is forwarded to the test's own output, where a refusal can be
            // read; standard output stays captured for the "ok" lines.
            estacao.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            estacao.start(testsupport::caminhoDoTeste(ESTACAO_CONFIRMA), params);
            QVERIFY2(estacao.waitForStarted(10000), qPrintable(estacao.errorString()));
            // Into its loop of confirmations, then a random moment within the next few.
            QElapsedTimer relogio;
            relogio.start();
            // Waits for the first whole line, which proves that start-up is over and one weighing
            // is committed. The loop also ends if the station exits or 20 s pass, and the two
            // checks after it tell those cases apart.
            while (!estacao.canReadLine() && estacao.state() == QProcess::Running &&
                   relogio.elapsed() < 20000)
                estacao.waitForReadyRead(50);
            QVERIFY2(estacao.state() == QProcess::Running, "the station ended by itself");
            QVERIFY2(estacao.canReadLine(), "the station confirmed nothing in 20 s");
            // From 0 to 39 ms after that first line was seen.
            const int espera = int(acaso.bounded(40));
            relogio.restart();
            // Waiting on the pipe serves as the sleep and keeps draining the output. Each arriving
            // line ends the wait early, so the loop resumes for the time left: with 25 ms chosen
            // and 10 gone, it asks for 16.
            while (relogio.elapsed() < espera)
                estacao.waitForReadyRead(espera - int(relogio.elapsed()) + 1);
            ::kill(pid_t(estacao.processId()), SIGKILL);
            QVERIFY(estacao.waitForFinished(10000));
            // QProcess reports death by a signal as CrashExit; a normal exit would mean the
            // station stopped by itself before the kill.
            QCOMPARE(estacao.exitStatus(), QProcess::CrashExit);
            // A journal left behind: the kill caught a transaction open, which the next opening undoes.
            if (!QDir(pasta).entryList({QStringLiteral("*-journal")}, QDir::Files).isEmpty())
                ++noMeio;
            // Read only after the process has ended, so lines still in the pipe at the kill are
            // counted too. The piece after the last newline does not start with "ok " and is
            // skipped.
            const QList<QByteArray> linhas = estacao.readAllStandardOutput().split('\n');
            int desta = 0;
            for (const QByteArray& l : linhas)
                if (l.startsWith("ok ")) {
                    // Drops the three characters of "ok ": "ok 5120" gives 5120.
                    gravadas << l.mid(3).toLongLong();
                    ++desta;
                }
            if (desta == 0)
                ++semNada;

            // Opening the files rolls back whatever the killed station left half done.
            TDatabase db(QStringLiteral("DEPOIS"));
            db.Params = params;
            db.Open();
            TQuery bases(db);
            // Lists the main database and each attached file by schema name, so the integrity
            // check reaches every file and not just the main one.
            bases.SQL = {QStringLiteral("PRAGMA database_list")};
            bases.Open();
            QStringList esquemas;
            for (bases.First(); !bases.Eof(); bases.Next())
                esquemas << bases.FieldByName(QStringLiteral("name")).AsString();
            // Without this, a connection that had not attached the weighing schema would pass the
            // integrity loop without checking it.
            QVERIFY(esquemas.contains(QStringLiteral("kovra_pcp")));
            for (const QString& e : std::as_const(esquemas)) {
                const QString r =
                    testsupport::scalar(db, QStringLiteral("PRAGMA %1.integrity_check").arg(e)).toString();
                // SQLite answers a single "ok" for a sound schema and a description of the damage
                // otherwise, which goes into the failure message.
                QVERIFY2(r == QStringLiteral("ok"),
                         qPrintable(QStringLiteral("kill %1, %2: %3").arg(m).arg(e, r)));
            }
            // The left join keeps a quartering record whose lot is missing, with nulls on the lot
            // side, so it is counted along with one whose lot is on another hook.
            QCOMPARE(
                conta(db,
                      QStringLiteral(
                          "SELECT COUNT(*) FROM kovra_pcp.quarteio q LEFT JOIN kovra_pcp.lote_entrada l ON "
                          "l.id_lote_entrada = q.id_lote_entrada WHERE q.id_quarteio > %1 AND "
                          "(l.id_lote_entrada IS NULL OR l.id_pallet <> q.id_pallet)")
                          .arg(quarteioAntes)),
                0);
            // The same pairing seen from the other side: an entry lot that no quartering record
            // points to.
            QCOMPARE(conta(db, QStringLiteral(
                                   "SELECT COUNT(*) FROM kovra_pcp.lote_entrada l WHERE l.id_lote_entrada > "
                                   "%1 AND NOT EXISTS (SELECT 1 FROM kovra_pcp.quarteio q WHERE "
                                   "q.id_lote_entrada = l.id_lote_entrada)")
                                   .arg(loteAntes)),
                     0);
            // A hook's pallet row has to be committed together with its first piece, so a new
            // pallet with no piece means half a transaction survived.
            QCOMPARE(
                conta(db, QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet p WHERE p.id_pallet > %1 AND "
                                         "NOT EXISTS (SELECT 1 FROM kovra_pcp.quarteio q WHERE q.id_pallet = "
                                         "p.id_pallet)")
                              .arg(palletAntes)),
                0);
            // Covers the whole table, demo rows included: a station started after a kill must not
            // be given a label number that an earlier one already committed.
            QCOMPARE(conta(db, QStringLiteral(
                                   "SELECT COUNT(*) FROM (SELECT numero_caixa FROM kovra_pcp.lote_entrada "
                                   "GROUP BY numero_caixa HAVING COUNT(*) > 1) x")),
                     0);
            // What the station said it committed survived the kill.
            const qint64 registradas =
                conta(db, QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE "
                                         "id_quarteio > %1")
                              .arg(quarteioAntes));
            // At least, not exactly: a kill between the commit and the printed line leaves a
            // weighing recorded but not reported, so 41 recorded against 40 reported is correct.
            QVERIFY2(registradas >= gravadas.size(),
                     qPrintable(QStringLiteral("kill %1: %2 recorded, %3 reported")
                                    .arg(m)
                                    .arg(registradas)
                                    .arg(gravadas.size())));
        }
        TDatabase db(QStringLiteral("FIM"));
        db.Params = params;
        db.Open();
        // The counts compared after each kill could hide a lost weighing behind an unreported one,
        // so each reported id is looked up here by itself. Once at the end is enough, because a
        // row lost in any round would still be missing.
        for (qint64 id : std::as_const(gravadas))
            QCOMPARE(
                conta(
                    db,
                    QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_quarteio = %1").arg(id)),
                1);
        // Printed, not judged: how many kills left a journal behind depends on timing, and a run
        // with none of them never exercised the rollback.
        qInfo("%d kills (%d inside a transaction, %d before the first commit of their run), %lld weighings "
              "committed before them",
              mortes, noMeio, semNada, qint64(gravadas.size()));
    }
};

// The screen runs in the station's own process, so this one needs no GUI application.
QTEST_GUILESS_MAIN(TstMorteEstacao)
#include "tst_morte_estacao.moc"
