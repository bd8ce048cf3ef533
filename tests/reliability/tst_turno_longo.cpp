// A whole shift at one station, played faster than a plant would: kovra-host weighs the pieces
// of KOVRA_SHIFT_HOURS hours (8) at KOVRA_SHIFT_PIECES_PER_HOUR (360, a piece every ten
// seconds) on SQLite, with every category of the station log on and the log bounded by
// [Log] MaxBytes and Files of its KOVRA.INI. Meanwhile the station's resident memory is read
// from /proc, and the pieces done from the label files it has written.
//
// Holds when every piece is recorded, no log file ever grows past MaxBytes and no more than
// Files of them are kept, the station's memory stays within KOVRA_SHIFT_MAX_RSS_MB (120) and
// does not grow in the shift's last hour by more than KOVRA_SHIFT_LAST_HOUR_MB (4) once the
// shift is long enough to have a settled last hour (four hours or more). Under the address
// sanitizer the memory checks are left out: its shadow memory is no station's.
//
// The suite runs a short shift; scripts/shift.sh runs the 8 hours and prints the figures.

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "Planta.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

using platform::db::TDatabase;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMedeMemoria = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMedeMemoria = false;
#else
constexpr bool kMedeMemoria = true;
#endif
#else
constexpr bool kMedeMemoria = true;
#endif

// VmRSS of a running process, in KiB; 0 once it is gone.
qint64 memoriaResidente(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

struct Amostra {
    double segundos;
    int pecas;    // pieces labelled so far
    qint64 rssKb; // resident memory of the station
};

// The labels written for p pieces: one a piece and one a hook, the hook's at its first piece.
int etiquetasPara(int pecas, int porGancho) {
    return pecas + (pecas + porGancho - 1) / porGancho;
}

int pecasDe(int etiquetas, int porGancho) {
    int p = etiquetas * porGancho / (porGancho + 1);
    while (p > 0 && etiquetasPara(p, porGancho) > etiquetas)
        --p;
    while (etiquetasPara(p + 1, porGancho) <= etiquetas)
        ++p;
    return p;
}

} // namespace

class TstTurnoLongo : public QObject {
    Q_OBJECT

private slots:
    void turnoInteiroDentroDosLimites() {
        const int horas = planta::ambiente("KOVRA_SHIFT_HOURS", 8);
        const int porHora = planta::ambiente("KOVRA_SHIFT_PIECES_PER_HOUR", 360);
        const qint64 limiteRssMb = planta::ambiente("KOVRA_SHIFT_MAX_RSS_MB", 120);
        const qint64 ultimaHoraMb = planta::ambiente("KOVRA_SHIFT_LAST_HOUR_MB", 4);
        // Small enough that the log turns over many times in a short shift too.
        const qint64 maxBytes = planta::ambiente("KOVRA_SHIFT_LOG_MAX_BYTES", 64 * 1024);
        const int arquivos = planta::ambiente("KOVRA_SHIFT_LOG_FILES", 3);
        planta::Turno turno;
        turno.pecas = horas * porHora;
        turno.balancoMs = planta::ambiente("KOVRA_SHIFT_SWING_MS", 150);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // KOVRA_SHIFT_KEEP keeps the station's folders (log, labels, its output) to look at.
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("KOVRA_SHIFT_KEEP"));
        if (!dir.autoRemove())
            qInfo().noquote() << "kept in" << dir.path();
        const QString dados = dir.filePath(QStringLiteral("data"));
        kovra::hostdb::registerSqliteFunctions();
        kovra::hostdb::createSqliteDatabase(dados);
        {
            TDatabase db(QStringLiteral("TURNO_LONGO"));
            db.Params = kovra::hostdb::sqliteParams(dados);
            db.Open();
            kovra::hostdb::loadDemoData(db, planta::terminal(0));
            planta::carcacas(db, planta::kPrimeiroRegistro, turno.pecas / 2 + 1);
        }
        const QString estacao = dir.filePath(QStringLiteral("station"));
        const QString log = dir.filePath(QStringLiteral("log"));
        QDir().mkpath(estacao);
        {
            QFile ini(QDir(estacao).filePath(QStringLiteral("KOVRA.INI")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(QStringLiteral("[Log]\r\nRules=kovra.*=true\r\nMaxBytes=%1\r\nFiles=%2\r\n")
                          .arg(maxBytes)
                          .arg(arquivos)
                          .toLatin1());
        }
        // The script's own screenshots, for latency, are not wanted here.
        turno.amostra = turno.pecas + 1;
        QString roteiro = planta::roteiro(0, turno);
        roteiro.replace(QStringLiteral("screenshot cal1\nscreenshot cal2\n"), QString());
        // The next piece once this one's labels are out, as at a plant, where the printer sets
        // the pace: faster, the label requests would pile up as waiting workers and the memory
        // read would be the queue's.
        {
            const QLatin1StringView registrada("expect-rows pieces ");
            QStringList linhas = roteiro.split(u'\n');
            for (qsizetype i = linhas.size() - 1; i >= 0; --i)
                if (linhas[i].startsWith(registrada))
                    linhas.insert(i + 1, QStringLiteral("wait-until labels %1 within 60")
                                             .arg(etiquetasPara(
                                                 linhas[i].mid(registrada.size()).section(u' ', 0, 0).toInt(),
                                                 turno.pecasPorGancho)));
            roteiro = linhas.join(u'\n');
        }

        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.setStandardOutputFile(dir.filePath(QStringLiteral("host.out")));
        planta::inicia(host, testsupport::caminhoDoTeste(KOVRA_HOST_PATH), estacao, 0,
                       {QStringLiteral("--data"), dados, QStringLiteral("--log-dir"), log}, roteiro);
        const auto fim = qScopeGuard([&] {
            if (host.state() != QProcess::NotRunning) {
                host.kill();
                host.waitForFinished(10000);
            }
        });
        QVERIFY2(host.waitForStarted(30000), qPrintable(host.errorString()));
        const qint64 pid = host.processId();
        const QDir etiquetas(QDir(estacao).filePath(QStringLiteral("labels")));

        std::vector<Amostra> amostras;
        qint64 maiorArquivo = 0;
        qsizetype maisArquivos = 0;
        QElapsedTimer relogio;
        relogio.start();
        // Bounded: a station that stops weighing fails the test with what it printed.
        const qint64 limite = qint64(turno.pecas) * 5000 + 120000;
        const auto amostra = [&] {
            const qint64 rss = memoriaResidente(pid);
            const int feitas =
                pecasDe(int(etiquetas.entryList({QStringLiteral("*.prn")}, QDir::Files).size()),
                        turno.pecasPorGancho);
            if (rss > 0)
                amostras.push_back({relogio.elapsed() / 1000.0, feitas, rss});
            const QFileInfoList arquivosLog =
                QDir(log).entryInfoList({QStringLiteral("station.log*")}, QDir::Files);
            maisArquivos = std::max(maisArquivos, arquivosLog.size());
            for (const QFileInfo& a : arquivosLog)
                maiorArquivo = std::max(maiorArquivo, a.size());
        };
        while (!host.waitForFinished(250) && relogio.elapsed() < limite)
            amostra();
        const auto saida = [&] {
            QFile f(dir.filePath(QStringLiteral("host.out")));
            if (!f.open(QIODevice::ReadOnly))
                return QString();
            // What the renderer could not draw beside each label says nothing of the shift.
            QStringList linhas;
            for (const QByteArray& l : f.readAll().split('\n'))
                if (!l.startsWith("label "))
                    linhas << QString::fromUtf8(l);
            return linhas.mid(std::max<qsizetype>(0, linhas.size() - 60)).join(u'\n');
        };
        QVERIFY2(host.state() == QProcess::NotRunning,
                 qPrintable(QStringLiteral("the shift did not finish:\n") + saida()));
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
                 qPrintable(QStringLiteral("the shift failed:\n") + saida()));
        amostra();
        const double duracao = relogio.elapsed() / 1000.0;

        QCOMPARE(int(etiquetas.entryList({QStringLiteral("*.prn")}, QDir::Files).size()),
                 etiquetasPara(turno.pecas, turno.pecasPorGancho));
        QVERIFY2(!amostras.empty(), "the station's memory was never read");

        // The log: every category wrote, and it never outgrew its bound.
        const QFileInfoList arquivosLog =
            QDir(log).entryInfoList({QStringLiteral("station.log*")}, QDir::Files);
        qint64 total = 0;
        for (const QFileInfo& a : arquivosLog)
            total += a.size();
        QVERIFY2(QFile::exists(QDir(log).filePath(QStringLiteral("station.log.1"))),
                 "the log never turned over: the shift wrote less than one file");
        QVERIFY2(maiorArquivo <= maxBytes,
                 qPrintable(
                     QStringLiteral("a log file reached %1 bytes, over %2").arg(maiorArquivo).arg(maxBytes)));
        QVERIFY2(maisArquivos <= arquivos,
                 qPrintable(QStringLiteral("%1 log files kept, over %2").arg(maisArquivos).arg(arquivos)));

        // Memory: the highest reading, and how much the last hour of weighing added, as the
        // middle reading of its last minutes against that of its first (a label drawn or a
        // list refreshed comes and goes within a reading or two).
        qint64 maior = 0;
        for (const Amostra& a : amostras)
            maior = std::max(maior, a.rssKb);
        std::vector<qint64> hora;
        for (const Amostra& a : amostras)
            if (a.pecas >= turno.pecas - porHora && a.pecas < turno.pecas)
                hora.push_back(a.rssKb);
        const auto mediana = [](std::vector<qint64> v) {
            std::sort(v.begin(), v.end());
            return v.empty() ? qint64(0) : v[v.size() / 2];
        };
        const size_t ponta = std::max<size_t>(5, hora.size() / 10);
        const bool temHora = hora.size() >= 2 * ponta;
        const qint64 inicioHora = temHora ? mediana({hora.begin(), hora.begin() + qsizetype(ponta)}) : 0;
        const qint64 crescimento =
            temHora ? mediana({hora.end() - qsizetype(ponta), hora.end()}) - inicioHora : 0;
        qInfo().noquote()
            << QStringLiteral("shift: %1 pieces (%2 h at %3 an hour) in %4 s; station memory: highest %5 MB, "
                              "at the last hour's start %6 MB, grown in the last hour %7 MB; log: %8 files, "
                              "largest %9 bytes, %10 bytes in all (bound %11 x %12)")
                   .arg(turno.pecas)
                   .arg(horas)
                   .arg(porHora)
                   .arg(duracao, 0, 'f', 0)
                   .arg(maior / 1024.0, 0, 'f', 1)
                   .arg(inicioHora / 1024.0, 0, 'f', 1)
                   .arg(crescimento / 1024.0, 0, 'f', 1)
                   .arg(arquivosLog.size())
                   .arg(maiorArquivo)
                   .arg(total)
                   .arg(arquivos)
                   .arg(maxBytes);
        if (!kMedeMemoria)
            return;
        QVERIFY2(
            maior <= limiteRssMb * 1024,
            qPrintable(
                QStringLiteral("the station reached %1 MB, over %2 MB").arg(maior / 1024).arg(limiteRssMb)));
        if (horas >= 4) {
            QVERIFY2(temHora, "too few readings in the last hour");
            QVERIFY2(crescimento <= ultimaHoraMb * 1024,
                     qPrintable(
                         QStringLiteral("the station grew %1 KB in the shift's last hour").arg(crescimento)));
        }
    }
};

QTEST_GUILESS_MAIN(TstTurnoLongo)
#include "tst_turno_longo.moc"
