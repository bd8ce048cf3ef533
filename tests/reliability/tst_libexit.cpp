// LibExit while label workers are still at work: the host unloads the library only after the
// workers that print have written their labels whole, and a worker that waits for its message
// window to be shown gets it shown (and answered) while LibExit waits, instead of the two
// waiting on each other. Nothing is left running over code that is about to go away.

#include "module/PesagemGancheira.h"

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/core/DeviceNames.h"
#include "platform/db/Dialect.h"
#include "platform/print/PortOutput.h"
#include "platform/ui/DialogService.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::db::TDatabase;
using platform::db::TQuery;

class TstLibExit : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestDatabase> m_host;
    QTemporaryDir m_dir;

    TEtiqueta pedido(double layout, double lote) {
        TEtiqueta e;
        e.qtdEtiquetas = 1;
        e.idLayoutImpressao = layout;
        e.idLoteEntrada = lote;
        e.portaImpressora = QStringLiteral("LPT1");
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.nomeTerminal = QStringLiteral("ESTACAO01");
        e.codigoEmpresa = 1;
        return e;
    }

    // The printer port LPT1 as a named pipe: nothing reads it until a test opens it.
    QByteArray portaEmPipe() {
        const QByteArray porta = QFile::encodeName(m_dir.filePath(QStringLiteral("LPT1")));
        ::unlink(porta.constData());
        return ::mkfifo(porta.constData(), 0600) == 0 ? porta : QByteArray();
    }

    // Three stock labels queued to LPT1.
    void tresEtiquetas() {
        for (double lote : {201.0, 202.0, 203.0})
            TGeraEtiquetaTesteira::CriarEtq(pedido(1, lote), false);
    }

private slots:
    void initTestCase() {
        qputenv("ClientName", "ESTACAO01");
        kovra::hostdb::registerSqliteFunctions();
        m_host = std::make_unique<testsupport::TestDatabase>(QStringLiteral("HOST"));
        kovra::hostdb::loadSchema(m_host->db());
        kovra::hostdb::loadDemoData(m_host->db(), NomeTerminal());
        TQuery q(m_host->db());
        q.SQL << m_host->db().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                                      {QStringLiteral("e")});
        q.ParamByName(QStringLiteral("e")).SetAsFloat(1);
        q.ExecSQL();
        platform::setDeviceDirectory(m_dir.path());
    }

    void cleanupTestCase() {
        gancheira::LibExit();
        platform::setDeviceDirectory(QString());
        m_host.reset();
    }

    void init() {
        gancheira::Load();
        gancheira::DBSync(m_host->db().Handle());
    }

    // Three stock labels to a port nobody reads yet; LibExit is called at once and the port is
    // read only later: LibExit returns after the three labels went out whole.
    void esperaOsQueImprimem() {
        const QByteArray porta = portaEmPipe();
        QVERIFY(!porta.isEmpty());
        tresEtiquetas();
        QVERIFY(TGeraEtiquetaTesteira::GeradoresExistentes() > 0);
        std::atomic<int> etiquetas{0};
        QByteArray lido;
        std::thread leitor([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the port comes later
            for (int i = 0; i < 3; ++i) {
                const int fd = ::open(porta.constData(), O_RDONLY);
                if (fd < 0)
                    return;
                char buf[4096];
                ssize_t n;
                while ((n = ::read(fd, buf, sizeof buf)) > 0)
                    lido.append(buf, qsizetype(n));
                ::close(fd);
                ++etiquetas;
            }
        });
        QElapsedTimer relogio;
        relogio.start();
        const int r = gancheira::LibExit();
        leitor.join();
        QCOMPARE(r, 0);
        QVERIFY(relogio.elapsed() >= 400);
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 0);
        QCOMPARE(etiquetas.load(), 3);
        QCOMPARE(lido.count("^XA"), 3);
        QCOMPARE(lido.count("^XZ"), 3);
        QVERIFY(!gancheira::Loaded());
    }

    // More labels queued than the bound would let through at their 800 ms pace, the printer
    // taking each as it comes: the wait goes on while they keep coming out, and every one does.
    void esperaAFilaQueAnda() {
        const QByteArray porta = portaEmPipe();
        QVERIFY(!porta.isEmpty());
        constexpr int kEtiquetas = 6;
        std::atomic<int> etiquetas{0};
        std::thread leitor([&] {
            for (int i = 0; i < kEtiquetas; ++i) {
                const int fd = ::open(porta.constData(), O_RDONLY);
                if (fd < 0)
                    return;
                char buf[4096];
                while (::read(fd, buf, sizeof buf) > 0) {
                }
                ::close(fd);
                ++etiquetas;
            }
        });
        for (int i = 0; i < kEtiquetas; ++i)
            TGeraEtiquetaTesteira::CriarEtq(pedido(1, 201 + i % 3), false);
        const bool todos = TGeraEtiquetaTesteira::AguardaGeradores(2000);
        if (!todos) // the rest still come out, so the reader ends whatever the outcome
            TGeraEtiquetaTesteira::AguardaGeradores(30000);
        leitor.join();
        QVERIFY2(todos, "the wait gave up on labels that were still coming out");
        QCOMPARE(etiquetas.load(), kEtiquetas);
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 0);
    }

    // A printer port nobody ever takes from (here a pipe no reader opens), three labels
    // queued behind the first: at the port's stall bound each label fails with the port
    // message for the operator, and the queue does not stay stuck behind the first.
    void portaParadaDesisteComMensagem() {
        const QByteArray porta = portaEmPipe();
        QVERIFY(!porta.isEmpty());
        const int anterior = platform::print::setPortStallTimeout(300);
        auto volta = qScopeGuard([anterior] { platform::print::setPortStallTimeout(anterior); });
        platform::ui::ScopedRecordingDialogs dialogos;
        tresEtiquetas();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(dialogos.shown.size(), 3);
        for (const platform::ui::MessageRequest& m : std::as_const(dialogos.shown))
            QVERIFY2(m.text.contains(QStringLiteral("LPT1")), qPrintable(m.text));
    }

    // Unloading with labels held by a port that takes nothing and whose stall bound is far
    // off: once the wait for a moving queue is over, the workers are asked to stop and leave
    // at once, without a window nobody would answer, and no label went out.
    void encerraComPortaParada() {
        const QByteArray porta = portaEmPipe();
        QVERIFY(!porta.isEmpty());
        const int anterior = platform::print::setPortStallTimeout(600000);
        auto volta = qScopeGuard([anterior] { platform::print::setPortStallTimeout(anterior); });
        platform::ui::ScopedRecordingDialogs dialogos;
        tresEtiquetas();
        QVERIFY(!TGeraEtiquetaTesteira::AguardaGeradores(300));
        QVERIFY(TGeraEtiquetaTesteira::EncerraGeradores(300, 30000));
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 0);
        QCOMPARE(dialogos.shown.size(), 0);
    }

    // A label whose layout does not exist: its worker waits for the operator to read why.
    // LibExit, called before the window is up, shows it while it waits for the worker.
    void mostraAMensagemDeQuemEspera() {
        platform::ui::ScopedRecordingDialogs dialogos;
        TGeraEtiquetaTesteira::CriarEtq(pedido(99, 201), false);
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(gancheira::LibExit(), 0);
        QVERIFY2(relogio.elapsed() < 20000, "LibExit and the worker waited on each other");
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 0);
        QCOMPARE(dialogos.shown.size(), 1);
        QVERIFY(!gancheira::Loaded());
    }
};

QTEST_MAIN(TstLibExit)
#include "tst_libexit.moc"
