// The PostgreSQL server stopped while a weighing is being confirmed: the confirmation waits for
// the hook's address (another station holds it) when the server goes down. Nothing of the
// piece is written, the operator is told the database's message, and once the server is back
// the same screen, in the same program, weighs the next piece on a new connection. The server
// is a private one this test starts and stops (scripts/pg-test-server.sh), never the shared one.

#include "CaminhoDoTeste.h"
#include "DetalheFixture.h"

#include "forms/NumEdit.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using detalhe::DetalheFixture;
using platform::db::TQuery;

class TstQuedaServidor : public QObject {
    Q_OBJECT

private:
    QString m_pastaServidor;
    QString m_porta;
    std::unique_ptr<DetalheFixture> f;
    int m_fifo = -1;

    static QString script() {
        return testsupport::caminhoDoTeste(KOVRA_SOURCE_DIR "/scripts/pg-test-server.sh");
    }

    bool servidor(const QString& acao, QString* saida = nullptr) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {script(), acao, m_pastaServidor, m_porta});
        const bool ok =
            p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (saida)
            *saida = QString::fromUtf8(p.readAll()).trimmed();
        return ok;
    }

    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    QList<qint64> tabelas() {
        QList<qint64> r;
        for (const char* tabela : {"kovra_pcp.pallet", "kovra_pcp.quarteio", "kovra_pcp.lote_entrada"})
            r << testsupport::scalar(f->db(),
                                     QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)))
                     .toLongLong();
        return r;
    }

    void arma(const QString& etiqueta, double bruto) {
        t().edtManualID->clear();
        QVERIFY(f->pesa(bruto));
        if (t().edtProduto->text().isEmpty())
            t().edtProduto->setText(QStringLiteral("1002"));
        t().edtManualID->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t().edtManualID->hasFocus(), 2000);
        QTest::keyClicks(t().edtManualID, etiqueta);
        QTest::keyClick(t().edtManualID, Qt::Key_Tab);
        QVERIFY2(t().Q_DadosEtiqueta->Active() && !t().erro, qPrintable(f->mensagens().join(u'|')));
        QVERIFY(f->pesa(bruto));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(f->mensagens().join(u'|')));
    }

private slots:
    void initTestCase() {
        m_pastaServidor = QStringLiteral("/tmp/kovra-rel-queda-%1").arg(QCoreApplication::applicationPid());
        m_porta = QString::number(56000 + QCoreApplication::applicationPid() % 1000);
        QString conninfo;
        if (!servidor(QStringLiteral("start"), &conninfo))
            QSKIP(qPrintable(QStringLiteral("no private PostgreSQL server: ") + conninfo));
        qputenv("KOVRA_TEST_BACKEND", "postgresql");
        qputenv("KOVRA_TEST_PG", conninfo.split(u'\n').last().toUtf8());
    }

    void cleanupTestCase() {
        // The labels of the last weighing are still printing on their own threads.
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        f.reset();
        if (m_fifo >= 0)
            ::close(m_fifo);
        servidor(QStringLiteral("stop"));
        QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), m_pastaServidor});
    }

    void servidorParadoNoMeioDaConfirmacao() {
        f = std::make_unique<DetalheFixture>();
        const QString porta = f->pasta.filePath(QStringLiteral("LPT1"));
        QVERIFY(::mkfifo(QFile::encodeName(porta).constData(), 0600) == 0);
        m_fifo = ::open(QFile::encodeName(porta).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(m_fifo >= 0);
        f->abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        f->tecla(Qt::Key_F1);
        f->tecla(Qt::Key_F6);
        QVERIFY(t().IniciandoNovoPallet);
        arma(QStringLiteral("R0000000000105A2"), 30.05);
        const QList<qint64> antes = tabelas();

        // The piece's record waits inside the confirmation's transaction (the hook's pallet row
        // already written) until the server stops under it.
        f->exec(QStringLiteral(
            "CREATE FUNCTION public.espera_quarteio() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
            "NEW.id_registro_abate = 105 AND NEW.banda = 1 THEN PERFORM pg_sleep(60); END IF; RETURN NEW; "
            "END $$"));
        f->exec(
            QStringLiteral("CREATE TRIGGER espera BEFORE INSERT ON kovra_pcp.quarteio FOR EACH ROW EXECUTE "
                           "FUNCTION public.espera_quarteio()"));
        std::atomic<bool> parou{false};
        QString erroOutra;
        const QStringList params = f->banco->connectionParams();
        std::thread outra([&] {
            try {
                platform::db::TDatabase db(QStringLiteral("Observador"));
                db.Params = params;
                db.Open();
                QElapsedTimer relogio;
                relogio.start();
                for (;;) {
                    TQuery w(db);
                    w.SQL = {QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                            "current_database() AND wait_event = 'PgSleep'")};
                    w.Open();
                    if (w.Field(0).AsInteger() > 0 || relogio.elapsed() > 30000)
                        break;
                    std::this_thread::yield();
                }
            } catch (const std::exception& e) {
                erroOutra = QString::fromUtf8(e.what());
            }
            const QString parar = QStringLiteral("bash '%1' stop '%2'").arg(script(), m_pastaServidor);
            parou = std::system(parar.toLocal8Bit().constData()) == 0;
        });
        f->tecla(Qt::Key_F5);
        outra.join();
        QCOMPARE(erroOutra, QString());
        QVERIFY(parou.load());

        // The operator is told, in the database's own words (the server cannot translate them
        // now); the screen's refresh after it may find the server still gone and say so too.
        const QStringList mensagens = f->mensagens();
        QVERIFY(!mensagens.isEmpty());
        QVERIFY2(mensagens.first().contains(QStringLiteral("terminating connection")),
                 qPrintable(mensagens.first()));
        for (const QString& m : mensagens.mid(1))
            QVERIFY2(m.contains(QStringLiteral("connection"), Qt::CaseInsensitive), qPrintable(m));
        QVERIFY(!t().btnConfirma->isEnabled());
        f->dialogos.shown.clear();

        // Back: nothing of the piece was kept, and the same screen weighs on.
        QString conninfo;
        QVERIFY2(servidor(QStringLiteral("start"), &conninfo), qPrintable(conninfo));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                try {
                    return tabelas() == antes;
                } catch (const std::exception&) {
                    return false;
                }
            }(),
            30000);
        f->exec(QStringLiteral("DROP TRIGGER espera ON kovra_pcp.quarteio"));
        arma(QStringLiteral("R0000000000105B2"), 30.05);
        f->tecla(Qt::Key_F5);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(f->mensagens().join(u'|')));
        QCOMPARE(tabelas(), (QList<qint64>{antes[0] + 1, antes[1] + 1, antes[2] + 1}));
        QCOMPARE(testsupport::scalar(f->db(), QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE "
                                                             "id_registro_abate = 105 AND banda = 1"))
                     .toLongLong(),
                 0);
    }
};

QTEST_MAIN(TstQuedaServidor)
#include "tst_queda_servidor.moc"
