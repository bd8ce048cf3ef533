// kovra-label-preview as support staff run it: the real program on files in a scratch folder.
// A label becomes a PNG of the printer's width at its resolution, a graphic file given with
// --grf is there for the label that recalls it, each label of a file gets its own PNG, and a
// wrong command line or a file it cannot read ends with a non-zero status, a reason on
// standard error and no picture.

#include "CaminhoDoTeste.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A 16 x 2 graphic, both rows full.
const QByteArray kGrafico = "~DGR:LOGO.GRF,4,2,\nFFFF\nFFFF\n";
const QByteArray kRecupera = "^XA^LL100^FO10,10^XGR:LOGO.GRF,1,1^FS^XZ";
const QByteArray kCaixa = "^XA^LL300^FO10,10^GB100,50,50^FS^XZ";

struct Execucao {
    int saida = -1;
    QString erro;
};

} // namespace

class TstLabelPreview : public QObject {
    Q_OBJECT

    QTemporaryDir m_runtime;

private slots:
    void fileToPictures_data();
    void fileToPictures();
};

void TstLabelPreview::fileToPictures_data() {
    QTest::addColumn<QByteArray>("zpl");      // IN.zpl, absent when empty
    QTest::addColumn<QByteArray>("grf");      // LOGO.GRF, absent when empty
    QTest::addColumn<QStringList>("args");    // IN, OUT, GRF stand for the scratch files
    QTest::addColumn<int>("saida");           // the exit status
    QTest::addColumn<QString>("erro");        // on standard error; empty: nothing at all
    QTest::addColumn<QStringList>("imagens"); // the PNGs written, nothing else in the folder
    QTest::addColumn<QList<QSize>>("tamanhos");
    QTest::addColumn<bool>("pretoEm10"); // the dot at 10,10 of the first picture is black

    const QStringList base{"IN", "OUT"};
    // Four inches of paper at each resolution; the length is the label's own.
    QTest::newRow("203 dpi") << kCaixa << QByteArray() << base << 0 << QString() << QStringList{"out.png"}
                             << QList<QSize>{{812, 300}} << true;
    QTest::newRow("300 dpi") << kCaixa << QByteArray() << base + QStringList{"--dpi", "300"} << 0 << QString()
                             << QStringList{"out.png"} << QList<QSize>{{1200, 300}} << true;
    QTest::newRow("600 dpi") << kCaixa << QByteArray() << QStringList{"--dpi", "600"} + base << 0 << QString()
                             << QStringList{"out.png"} << QList<QSize>{{2400, 300}} << true;
    QTest::newRow("--grf before the recall")
        << kRecupera << kGrafico << base + QStringList{"--grf", "GRF"} << 0 << QString()
        << QStringList{"out.png"} << QList<QSize>{{812, 100}} << true;
    // Without the download the printer has no such graphic: drawn all the same, said why.
    QTest::newRow("recall without --grf")
        << kRecupera << QByteArray() << base << 0 << QStringLiteral("warning: ") << QStringList{"out.png"}
        << QList<QSize>{{812, 100}} << false;
    QTest::newRow("two labels") << QByteArray(kCaixa + "\n^XA^LL120^FO10,10^GB20,20,20^FS^XZ\n")
                                << QByteArray() << base << 0 << QString()
                                << QStringList{"out-2.png", "out.png"} << QList<QSize>{{812, 120}, {812, 300}}
                                << true;

    QTest::newRow("no arguments") << kCaixa << QByteArray() << QStringList() << 2 << QStringLiteral("usage: ")
                                  << QStringList() << QList<QSize>() << false;
    QTest::newRow("one file only") << kCaixa << QByteArray() << QStringList{"IN"} << 2
                                   << QStringLiteral("usage: ") << QStringList() << QList<QSize>() << false;
    QTest::newRow("unknown option") << kCaixa << QByteArray() << base + QStringList{"--dots"} << 2
                                    << QStringLiteral("usage: ") << QStringList() << QList<QSize>() << false;
    QTest::newRow("--dpi without a value")
        << kCaixa << QByteArray() << base + QStringList{"--dpi"} << 2 << QStringLiteral("usage: ")
        << QStringList() << QList<QSize>() << false;
    QTest::newRow("a resolution no printer has")
        << kCaixa << QByteArray() << base + QStringList{"--dpi", "150"} << 2
        << QStringLiteral("--dpi must be 203, 300 or 600") << QStringList() << QList<QSize>() << false;
    QTest::newRow("input missing") << QByteArray() << QByteArray() << base << 1
                                   << QStringLiteral("cannot read ") << QStringList() << QList<QSize>()
                                   << false;
    QTest::newRow("input is a folder")
        << kCaixa << QByteArray() << QStringList{".", "OUT"} << 1 << QStringLiteral("cannot read ")
        << QStringList() << QList<QSize>() << false;
    QTest::newRow("graphic file missing")
        << kRecupera << QByteArray() << base + QStringList{"--grf", "GRF"} << 1
        << QStringLiteral("cannot read ") << QStringList() << QList<QSize>() << false;
    QTest::newRow("no label in the file")
        << kGrafico << QByteArray() << base << 1 << QStringLiteral("no label format (^XA ... ^XZ) in ")
        << QStringList() << QList<QSize>() << false;
    QTest::newRow("output folder missing")
        << kCaixa << QByteArray() << QStringList{"IN", "missing/out.png"} << 1
        << QStringLiteral("cannot write ") << QStringList() << QList<QSize>() << false;
}

void TstLabelPreview::fileToPictures() {
    QFETCH(QByteArray, zpl);
    QFETCH(QByteArray, grf);
    QFETCH(QStringList, args);
    QFETCH(int, saida);
    QFETCH(QString, erro);
    QFETCH(QStringList, imagens);
    QFETCH(QList<QSize>, tamanhos);
    QFETCH(bool, pretoEm10);

    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QDir dir(pasta.path());
    const auto grava = [&dir](const QString& nome, const QByteArray& dados) {
        QFile f(dir.filePath(nome));
        return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
    };
    if (!zpl.isEmpty())
        QVERIFY(grava(QStringLiteral("in.zpl"), zpl));
    if (!grf.isEmpty())
        QVERIFY(grava(QStringLiteral("logo.grf"), grf));
    for (QString& a : args) {
        if (a == u"IN")
            a = dir.filePath(QStringLiteral("in.zpl"));
        else if (a == u"OUT")
            a = dir.filePath(QStringLiteral("out.png"));
        else if (a == u"GRF")
            a = dir.filePath(QStringLiteral("logo.grf"));
        else if (a == u"missing/out.png" || a == u".")
            a = dir.filePath(a);
    }

    QProcess p;
    // A runtime folder of its own, so that standard error holds only what the tool says.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    p.setProcessEnvironment(env);
    p.start(testsupport::caminhoDoTeste(KOVRA_LABEL_PREVIEW), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        QFAIL("kovra-label-preview did not finish in 60 s");
    }
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QVERIFY2(p.exitCode() == saida, qPrintable(QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(err)));
    if (erro.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.contains(erro), qPrintable(err));
    // A refused file names what it could not read or write.
    if (saida == 1)
        QVERIFY2(err.contains(dir.path()), qPrintable(err));
    // The recall that found nothing names the graphic.
    if (!erro.isEmpty() && saida == 0)
        QVERIFY2(err.contains(QStringLiteral("R:LOGO.GRF")), qPrintable(err));

    QCOMPARE(dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name), imagens);
    for (int i = 0; i < imagens.size(); ++i) {
        const QImage img(dir.filePath(imagens[i]));
        QVERIFY2(!img.isNull(), qPrintable(imagens[i]));
        QCOMPARE(img.size(), tamanhos[i]);
    }
    if (!imagens.isEmpty()) {
        const QImage primeira(dir.filePath(QStringLiteral("out.png")));
        QCOMPARE(qGray(primeira.pixel(10, 10)) < 128, pretoEm10);
        QVERIFY(qGray(primeira.pixel(300, 90)) >= 128);
    }
}

QTEST_GUILESS_MAIN(TstLabelPreview)
#include "tst_labelpreview.moc"
