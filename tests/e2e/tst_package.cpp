// The station's Debian package, built by scripts/package.sh from this build tree: what it
// holds, what it asks apt for, and whether the programs run from where it unpacks them (the
// host finding the module in the package's own library folder, not in the build tree).

#include "CaminhoDoTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exit code keeps -1 when the program never started, ran over its time or crashed, so a caller
// that asks for 0 catches these cases along with an ordinary failure.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs one program to its end and blocks meanwhile: up to 10 s for the start, then up to timeoutMs
// for the rest. It does not fail the test itself; callers check the exit code and print err as the
// reason.
Result run(const QString& program, const QStringList& args, int timeoutMs,
           const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
           const QString& workDir = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    // An empty workDir leaves the child in the test's own working directory.
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(10000)) {
        r.err = QStringLiteral("%1 did not start: %2").arg(program, p.errorString());
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        // After the kill, the second wait lets the process really end before the QProcess goes out
        // of scope. What the program had printed is not returned; err holds only the timeout text,
        // where 240000 ms reads as "240 s".
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("%1 did not finish in %2 s").arg(program).arg(timeoutMs / 1000);
        return r;
    }
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into
    // -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A file that cannot be opened reads as empty, which then fails the startsWith and contains checks
// made on the desktop entry and the serial rule.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;
    QString m_deb;
    QString m_root; // where the package is unpacked

    // The path must have no leading slash: QDir::filePath returns an absolute path unchanged,
    // which would point at the machine's own /usr instead of the unpacked tree.
    QString inPackage(const QString& path) const { return QDir(m_root).filePath(path); }

private slots:
    // Qt Test calls this once before the other slots and skips them if it fails, so they can rely
    // on m_deb and m_root being set and the package being unpacked.
    void initTestCase() {
        QVERIFY(m_scratch.isValid());
        // The CPack of the CMake that configured this tree.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CPACK"), QStringLiteral(KOVRA_CPACK));
        // The script gets the existing build tree and an output folder inside the scratch
        // directory, so the package it makes goes away with the test.
        const Result built = run(QStringLiteral("bash"),
                                 {testsupport::caminhoDoTeste(KOVRA_SOURCE_DIR "/scripts/package.sh"),
                                  QStringLiteral("--no-build"), testsupport::caminhoDoTeste(KOVRA_BUILD_DIR),
                                  m_scratch.filePath(QStringLiteral("out"))},
                                 240000, env);
        QVERIFY2(built.exitCode == 0, qPrintable(built.err + built.out));
        // The script's last output line is taken as the package's path. Trimming comes first,
        // because a final newline would leave an empty last section: "packing\n/tmp/out/a.deb\n"
        // gives "/tmp/out/a.deb".
        m_deb = built.out.trimmed().section(u'\n', -1);
        QVERIFY2(m_deb.endsWith(QStringLiteral(".deb")) && QFileInfo::exists(m_deb), qPrintable(built.out));
        m_root = m_scratch.filePath(QStringLiteral("root"));
        // Extraction with -x only unpacks the files: it installs nothing, runs no maintainer
        // scripts and needs no root rights.
        const Result x = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_root}, 60000);
        QVERIFY2(x.exitCode == 0, qPrintable(x.err));
    }

    void asksAptForTheLibrariesItLinks() {
        // Asked for more than one field, dpkg-deb prints each with its name, which is why the
        // check below can look for "Package: " in front of the value.
        const Result f =
            run(QStringLiteral("dpkg-deb"),
                {QStringLiteral("-f"), m_deb, QStringLiteral("Package"), QStringLiteral("Depends")}, 30000);
        QVERIFY2(f.exitCode == 0, qPrintable(f.err));
        QVERIFY2(f.out.contains(QStringLiteral("Package: kovra-gancheira")), qPrintable(f.out));
        // Found by dpkg-shlibdeps in what the programs link, and the windowing plugins Qt loads.
        for (const char* dependency :
             {"libqt6widgets6", "libqt6serialport6", "libqt6network6", "libqt6multimedia6",
              "libqt6printsupport6", "libsqlite3-0", "libpq5", "libcups2", "qt6-qpa-plugins"})
            QVERIFY2(
                f.out.contains(QLatin1String(dependency)),
                qPrintable(QStringLiteral("%1 missing from:\n%2").arg(QLatin1String(dependency), f.out)));
    }

    // The list is compared whole, so a file added to or dropped from the package fails the test
    // until the list here is changed with it.
    void holdsTheStationAndNothingOfTheBuild() {
        QStringList files;
        QDirIterator it(m_root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(m_root).relativeFilePath(it.next());
        // The iterator promises no order, so the paths are sorted to match the list. The sort is
        // case-sensitive, which puts README.md before examples; a new entry has to go in at that
        // place.
        files.sort();
        const QStringList expected = {
            "usr/bin/kovra-host",
            "usr/bin/kovra-label-preview",
            "usr/bin/kovra-sim",
            "usr/bin/kovra-station",
            "usr/lib/kovra/libpesagem_gancheira.so",
            "usr/share/applications/kovra-gancheira.desktop",
            "usr/share/doc/kovra-gancheira/README.md",
            "usr/share/doc/kovra-gancheira/examples/60-kovra-serial.rules",
            "usr/share/doc/kovra-gancheira/shift-script.md",
            "usr/share/kovra-gancheira/db/demo_data.sql",
            "usr/share/kovra-gancheira/db/postgresql_objects.sql",
            "usr/share/kovra-gancheira/db/schema.sql",
            "usr/share/kovra-gancheira/demo/demo-labels.txt",
            "usr/share/kovra-gancheira/demo/demo.shift",
        };
        QCOMPARE(files, expected);
        for (const char* program : {"usr/bin/kovra-host", "usr/bin/kovra-label-preview", "usr/bin/kovra-sim",
                                    "usr/bin/kovra-station"})
            QVERIFY2(QFileInfo(inPackage(QLatin1String(program))).isExecutable(), program);
        // The packaged demo shift must equal the one in the source tree byte for byte.
        QCOMPARE(contents(inPackage(QStringLiteral("usr/share/kovra-gancheira/demo/demo.shift"))),
                 contents(testsupport::caminhoDoTeste(KOVRA_SOURCE_DIR "/scripts/demo.shift")));

        const QByteArray desktop =
            contents(inPackage(QStringLiteral("usr/share/applications/kovra-gancheira.desktop")));
        // The newlines on both sides make each key match as a whole line, so an Exec with extra
        // arguments or a longer program name would not pass.
        QVERIFY2(desktop.startsWith("[Desktop Entry]") && desktop.contains("\nExec=kovra-station\n") &&
                     desktop.contains("\nType=Application\n"),
                 desktop.constData());
        // The example names a USB serial adapter COM3 in the device folder the station reads.
        const QByteArray rule = contents(
            inPackage(QStringLiteral("usr/share/doc/kovra-gancheira/examples/60-kovra-serial.rules")));
        QVERIFY2(rule.contains("SUBSYSTEM==\"tty\"") && rule.contains("SYMLINK+=\"kovra/COM3\""),
                 rule.constData());
    }

    void theUnpackedProgramsRun() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform lets the programs open their windows on a machine with no
        // display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const Result help =
            run(inPackage(QStringLiteral("usr/bin/kovra-host")), {QStringLiteral("--help")}, 30000, env);
        QVERIFY2(help.exitCode == 0, qPrintable(help.err));
        QVERIFY2(help.out.contains(QStringLiteral("--shift <FILE>")) &&
                     help.out.contains(QStringLiteral("expect-rows")),
                 qPrintable(help.out));
        const Result sim =
            run(inPackage(QStringLiteral("usr/bin/kovra-sim")), {QStringLiteral("--help")}, 30000, env);
        QVERIFY2(sim.exitCode == 0 && sim.out.contains(QStringLiteral("--barcodes")),
                 qPrintable(sim.err + sim.out));

        // The unpacked host opens the production list of a new demo plant: the module it loaded
        // is the package's own (the build tree is not where the host looks from there).
        const QString station = m_scratch.filePath(QStringLiteral("station"));
        // The folder must exist before the script is written into it and before the host is
        // started with it as working directory.
        QDir().mkpath(station);
        QFile script(QDir(station).filePath(QStringLiteral("open.shift")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("expect-window F_PesagemGancheira\nexpect-text btnPesagem \"Pesagem\"\n");
        // Closing writes out what QFile still holds in its buffer, so the host reads the complete
        // script.
        script.close();
        // The data, labels and screenshots folders are all named under the scratch station folder,
        // away from the unpacked package.
        const Result shift =
            run(inPackage(QStringLiteral("usr/bin/kovra-host")),
                {QStringLiteral("--data"), QDir(station).filePath(QStringLiteral("data")),
                 QStringLiteral("--shift"), script.fileName(), QStringLiteral("--labels"),
                 QDir(station).filePath(QStringLiteral("labels")), QStringLiteral("--screenshots"),
                 QDir(station).filePath(QStringLiteral("screenshots"))},
                60000, env, station);
        QVERIFY2(shift.exitCode == 0 && shift.out.contains(QStringLiteral("every expectation held")),
                 qPrintable(shift.err + shift.out));
        QVERIFY2(shift.out.contains(QStringLiteral("module libpesagem_gancheira.so released")),
                 qPrintable(shift.out));

        // The desktop entry's launcher: the station's folder and the demo plant in the user's
        // home, the host from the package.
        const QString home = m_scratch.filePath(QStringLiteral("home"));
        // The launcher gets the same environment as the host, but with a home of its own and
        // without the two KOVRA variables, so settings from the tester's session cannot decide
        // which folders it uses.
        QProcessEnvironment user = env;
        user.insert(QStringLiteral("HOME"), home);
        user.remove(QStringLiteral("KOVRA_DEVICE_DIR"));
        user.remove(QStringLiteral("KOVRA_STATION_DIR"));
        const Result launcher =
            run(inPackage(QStringLiteral("usr/bin/kovra-station")),
                {QStringLiteral("--quit-after"), QStringLiteral("1")}, 60000, user, m_scratch.path());
        QVERIFY2(launcher.exitCode == 0, qPrintable(launcher.err + launcher.out));
        QVERIFY2(
            launcher.out.contains(QStringLiteral("creating the demo database in %1/.kovra/demo").arg(home)),
            qPrintable(launcher.out));
        // The test itself never creates the home folder, so finding tmp below it shows that the
        // launcher's run made the station's folders there.
        QVERIFY(QFileInfo(QDir(home).filePath(QStringLiteral(".kovra/station/tmp"))).isDir());
    }
};

// The test needs only a QCoreApplication, as windows are opened by the programs it starts and not
// by itself.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
