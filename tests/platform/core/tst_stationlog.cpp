// The station log: rotation within its bound, escaping of device bytes, masking of secrets,
// and the categories switched by rules.

#include "platform/core/StationLog.h"

#include "LogReplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform::core;

class TstStationLog : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { StationLog::stop(); }

    // Eight hours of a scale sending five texts a second, with the keys, messages and
    // weighings between them, all at once: the folder never holds more than its bound.
    void rotationKeepsWithinBoundOverAShift() {
        QTemporaryDir dir;
        StationLogSettings s;
        s.folder = dir.path();
        s.rules = QStringLiteral("kovra.*=true");
        s.maxBytes = 256 * 1024;
        s.files = 4;
        StationLog::start(s);
        const QByteArray text("\x02  1234.50 kg\r\n", 15);
        const int lines = 8 * 3600 * 5;
        for (int i = 0; i < lines; ++i) {
            qCInfo(lcScale).noquote() << "rx ComPortBalanca COM1" << StationLog::escaped(text);
            if (i % 500 == 0)
                qCInfo(lcScreens).noquote() << "weighing" << i << "label" << i;
        }
        StationLog::stop();
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), s.files);
        qint64 total = 0;
        for (const QString& f : files) {
            const qint64 size = QFileInfo(QDir(dir.path()).filePath(f)).size();
            QVERIFY2(size <= s.maxBytes, qPrintable(f));
            total += size;
        }
        QVERIFY(total <= s.maxBytes * s.files);
        // The newest lines are kept, each whole and timestamped.
        QFile current(QDir(dir.path()).filePath(QStringLiteral("station.log")));
        QVERIFY(current.open(QIODevice::ReadOnly));
        const QList<QByteArray> kept = current.readAll().split('\n');
        QVERIFY(kept.size() >= 2);
        for (const QByteArray& line : kept.mid(0, kept.size() - 1))
            QVERIFY2(QDateTime::fromString(QString::fromLatin1(line.left(23)), Qt::ISODateWithMs).isValid(),
                     line.constData());
        QVERIFY(
            kept.at(kept.size() - 2).contains("kovra.scale rx ComPortBalanca COM1 \\x02  1234.50 kg\\r\\n"));
    }

    void categoriesFollowTheRules_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("scale");
        QTest::addColumn<bool>("screens");
        QTest::newRow("all") << QStringLiteral("kovra.*=true") << true << true;
        QTest::newRow("scale only") << QStringLiteral("kovra.scale=true") << true << false;
        QTest::newRow("two rules") << QStringLiteral("kovra.*=true;kovra.scale=false") << false << true;
        QTest::newRow("none") << QString() << false << false;
    }
    void categoriesFollowTheRules() {
        QFETCH(QString, rules);
        QFETCH(bool, scale);
        QFETCH(bool, screens);
        QTemporaryDir dir;
        StationLogSettings s;
        s.folder = dir.path();
        s.rules = rules;
        StationLog::start(s);
        qCInfo(lcScale) << "scale-line";
        qCInfo(lcScreens) << "screens-line";
        StationLog::stop();
        QFile f(QDir(dir.path()).filePath(QStringLiteral("station.log")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        QCOMPARE(all.contains("kovra.scale scale-line"), scale);
        QCOMPARE(all.contains("kovra.screens screens-line"), screens);
    }

    void iniSettings() {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("STATION.INI"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Log]\r\nRules=kovra.scale=true\r\nMaxBytes=4096\r\nFiles=3\r\n");
        f.close();
        StationLogSettings s;
        StationLog::readIni(ini, &s);
        QCOMPARE(s.rules, QStringLiteral("kovra.scale=true"));
        QCOMPARE(s.maxBytes, qint64(4096));
        QCOMPARE(s.files, 3);
        StationLogSettings d;
        StationLog::readIni(dir.filePath(QStringLiteral("MISSING.INI")), &d);
        QCOMPARE(d.maxBytes, StationLogSettings().maxBytes);
        QCOMPARE(d.files, StationLogSettings().files);
    }

    void escapedBytesComeBack_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("scale text") << QByteArray("\x02 0012.50\r\n");
        QTest::newRow("backslash and quote") << QByteArray("a\\b\"c");
        QTest::newRow("nul and high bytes") << QByteArray("\x00\xff\x80z\t", 5);
        QTest::newRow("looks escaped") << QByteArray("\\x41\\r");
    }
    void escapedBytesComeBack() {
        QFETCH(QByteArray, bytes);
        const QString e = StationLog::escaped(bytes);
        for (const QChar c : e)
            QVERIFY(c.unicode() >= 0x20 && c.unicode() < 0x7f);
        // As the replay reads a device line of the log back.
        const QList<kovrasim::ReplayChunk> lidos = kovrasim::parseStationLog(
            QStringLiteral("2026-12-17T10:42:00.000 kovra.scale rx ComPortBalanca COM3 ") + e);
        QCOMPARE(lidos.size(), 1);
        QCOMPARE(lidos.front().bytes, bytes);
    }

    void secretsAreMasked_data() {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("secret");
        QTest::newRow("libpq") << QStringLiteral("host=db user=kovra password=S3cr3t dbname=x") << "S3cr3t";
        QTest::newRow("quoted") << QStringLiteral("password='a b\\'c' host=db") << "a b";
        QTest::newRow("upper") << QStringLiteral("PASSWORD=Xyz9") << "Xyz9";
        QTest::newRow("spaces") << QStringLiteral("password = hunter2 host=h") << "hunter2";
        QTest::newRow("uri") << QStringLiteral("postgresql://kovra:pw123@db/x") << "pw123";
    }
    void secretsAreMasked() {
        QFETCH(QString, in);
        QFETCH(QString, secret);
        const QString out = StationLog::maskSecrets(in);
        QVERIFY2(!out.contains(secret), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("***")), qPrintable(out));
    }
};

QTEST_GUILESS_MAIN(TstStationLog)
#include "tst_stationlog.moc"
