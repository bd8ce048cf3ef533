// The label renderer on its own: every barcode kind the layouts use is drawn so that a
// scanner reads back exactly the data the printer would encode; graphics in every form the
// printer accepts give the same dots; the demo plant's logo lands on the stock label after
// its download; text blocks wrap, stop and justify, the default and named fonts and a
// barcode placed by its foot land where the printer puts them; what the renderer does not
// know is listed, never dropped.

#include "CaminhoDoTeste.h"
#include "DecodificaBarras.h"

#include "GraficoGrf.h"
#include "labels/render/CodigoBarrasZpl.h"
#include "labels/render/RenderZpl.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using labels::render::RenderZpl;
using labels::render::ResultadoRender;

namespace {

bool preto(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

// The smallest rectangle holding every black dot; null on a blank image.
QRect tinta(const QImage& img) {
    QRect caixa;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (preto(img, x, y))
                caixa |= QRect(x, y, 1, 1);
    return caixa;
}

// Bands of rows with ink, separated by blank rows: the lines of a text block.
int faixasDeTinta(const QImage& img) {
    int faixas = 0;
    bool naFaixa = false;
    for (int y = 0; y < img.height(); ++y) {
        bool tem = false;
        for (int x = 0; x < img.width() && !tem; ++x)
            tem = preto(img, x, y);
        faixas += tem && !naFaixa ? 1 : 0;
        naFaixa = tem;
    }
    return faixas;
}

int pontosPretos(const QImage& img, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += preto(img, x, y) ? 1 : 0;
    return n;
}

// The text of one SQL string literal of the demo data script, after `marcador`.
QByteArray literalDoScript(const QString& marcador) {
    QFile f(testsupport::caminhoDoTeste(KOVRA_DEMO_DATA_SQL));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString sql = QString::fromUtf8(f.readAll());
    const qsizetype inicio = sql.indexOf(marcador);
    if (inicio < 0)
        return {};
    const qsizetype abre = sql.indexOf(u'\'', inicio + marcador.size() - 1);
    qsizetype fecha = abre + 1;
    QString texto;
    while (fecha < sql.size()) {
        if (sql.at(fecha) == u'\'') {
            if (fecha + 1 < sql.size() && sql.at(fecha + 1) == u'\'') {
                texto += u'\'';
                fecha += 2;
                continue;
            }
            break;
        }
        texto += sql.at(fecha++);
    }
    return texto.toUtf8();
}

} // namespace

class TstZplRender : public QObject {
    Q_OBJECT

private slots:
    void barrasLidasDeVolta_data();
    void barrasLidasDeVolta();
    void dataMatrixComOsModulosDoCodificador();
    void graficoEmTodasAsFormas_data();
    void graficoEmTodasAsFormas();
    void logoDaDemoNaEtiquetaDeEstoque_data();
    void logoDaDemoNaEtiquetaDeEstoque();
    void comandoDesconhecidoNosAvisos();
    void campoInvertidoETextoHexadecimal();
    void posicaoRotacaoETamanho();
    void blocoFonteEBaseDasBarras_data();
    void blocoFonteEBaseDasBarras();
    void entradaRuimNaoDerruba_data();
    void entradaRuimNaoDerruba();
};

void TstZplRender::barrasLidasDeVolta_data() {
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QByteArray>("lido");

    QTest::newRow("code128 modo N") << QByteArray("^BY3^BCN,100,Y,N,N^FD00000201") << "CODE-128"
                                    << QByteArray("00000201");
    QTest::newRow("code128 subconjuntos trocados")
        << QByteArray("^BY2^BCN,100,Y,N,N^FD>:AB>5123456>6cd") << "CODE-128" << QByteArray("AB123456cd");
    QTest::newRow("code128 > literal")
        << QByteArray("^BY2^BCN,100,N,N,N^FDA><B>0C") << "CODE-128" << QByteArray("A>B>C");
    QTest::newRow("code128 modo A") << QByteArray("^BY2^BCN,100,Y,N,N,A^FDR00000203") << "CODE-128"
                                    << QByteArray("R00000203");
    QTest::newRow("code128 digito UCC")
        << QByteArray("^BY2^BCN,100,Y,N,Y,N^FD0950110153000") << "CODE-128" << QByteArray("09501101530003");
    QTest::newRow("code128 modo U") << QByteArray("^BY2^BCN,100,Y,N,N,U^FD0012345678901234567") << "CODE-128"
                                    << QByteArray("00123456789012345675");
    QTest::newRow("code128 modo D") << QByteArray("^BY2^BCN,100,Y,N,N,D^FD(01)0950110153000(10)AB C")
                                    << "CODE-128" << QByteArray("010950110153000310ABC");
    QTest::newRow("code128 FNC1 inicial") << QByteArray("^BY2^BCN,100,Y,N,N^FD>;>80109501101530003>810ABC")
                                          << "CODE-128" << QByteArray("010950110153000310ABC");
    QTest::newRow("code128 girado") << QByteArray("^BY2^BCR,100,Y,N,N^FDROT90") << "CODE-128"
                                    << QByteArray("ROT90");
    QTest::newRow("code128 com ^FH") << QByteArray("^BY2^BCN,100,Y,N,N^FH^FDAB_2D12") << "CODE-128"
                                     << QByteArray("AB-12");
    QTest::newRow("ean13") << QByteArray("^BY3^BEN,100,Y,N^FD789123456789") << "EAN-13"
                           << QByteArray("7891234567895");
    // Fewer than twelve digits get zeros on the left; a leading zero reads as UPC-A.
    QTest::newRow("ean13 curto") << QByteArray("^BY3^BEN,100,Y,N^FD12345") << "UPC-A"
                                 << QByteArray("000000123457");
    QTest::newRow("2 de 5 intercalado")
        << QByteArray("^BY3^B2N,100,Y,N,N^FD12345670") << "I2/5" << QByteArray("12345670");
    QTest::newRow("2 de 5 com digito")
        << QByteArray("^BY3^B2N,100,Y,N,Y^FD1234567") << "I2/5" << QByteArray("12345670");
    QTest::newRow("qr automatico") << QByteArray("^BQN,2,5^FDQA,https://kovra.invalid/caixa/00000201")
                                   << "QR-Code" << QByteArray("https://kovra.invalid/caixa/00000201");
    QTest::newRow("qr manual bytes") << QByteArray("^BQN,2,5^FDHM,B0011hello world") << "QR-Code"
                                     << QByteArray("hello world");
    QTest::newRow("qr manual numerico")
        << QByteArray("^BQN,2,4^FDLM,N0123456789") << "QR-Code" << QByteArray("0123456789");
}

void TstZplRender::barrasLidasDeVolta() {
    QFETCH(QByteArray, campo);
    QFETCH(QString, tipo);
    QFETCH(QByteArray, lido);
    for (int dpi : {203, 300, 600}) {
        RenderZpl render(dpi);
        const ResultadoRender res = render.renderiza("^XA^CI28^PW900^LL700^FO80,80" + campo + "^FS^XZ");
        QCOMPARE(res.avisos, QStringList());
        QCOMPARE(res.etiquetas.size(), 1);
        const QList<testsupport::BarrasLidas> lidas = testsupport::leBarras(res.etiquetas.first());
        QVERIFY2(lidas.size() == 1,
                 qPrintable(QStringLiteral("%1 dpi: %2 códigos lidos").arg(dpi).arg(lidas.size())));
        QCOMPARE(lidas.first().tipo, tipo);
        QCOMPARE(lidas.first().dados, lido);
    }
}

void TstZplRender::dataMatrixComOsModulosDoCodificador() {
    // zbar reads no Data Matrix: the drawing is checked module by module against the symbol
    // the encoder made, and its finder pattern against the standard's L and clock track.
    labels::render::PedidoBarras pedido;
    pedido.tipo = labels::render::TipoBarras::DataMatrix;
    pedido.dados = "KOVRA-00000201";
    const labels::render::MatrizBarras m = labels::render::codificaBarras(pedido);
    QVERIFY(m.valida());
    RenderZpl render(203);
    const ResultadoRender res = render.renderiza("^XA^FO40,30^BXN,6,200^FDKOVRA-00000201^FS^XZ");
    QCOMPARE(res.avisos, QStringList());
    const QImage& img = res.etiquetas.first();
    for (int r = 0; r < m.linhas; ++r)
        for (int c = 0; c < m.largura; ++c)
            QVERIFY2(preto(img, 40 + c * 6 + 3, 30 + r * 6 + 3) == m.escuro(r, c),
                     qPrintable(QStringLiteral("módulo %1,%2").arg(r).arg(c)));
    for (int i = 0; i < m.linhas; ++i) {
        QVERIFY(m.escuro(i, 0));              // solid left edge
        QVERIFY(m.escuro(m.linhas - 1, i));   // solid bottom edge
        QCOMPARE(m.escuro(0, i), i % 2 == 0); // clock track on top
    }
    // Without a module size the symbol takes the height of ^BY.
    const ResultadoRender semTamanho =
        render.renderiza("^XA^BY2,3,160^FO40,30^BXN,,200^FDKOVRA-00000201^FS^XZ");
    const int modulo = 160 / m.linhas;
    QVERIFY(preto(semTamanho.etiquetas.first(), 40 + modulo / 2, 30 + (m.linhas - 1) * modulo + modulo / 2));
    QVERIFY(!preto(semTamanho.etiquetas.first(), 40 + m.largura * modulo + 2, 30 + modulo / 2));
}

void TstZplRender::graficoEmTodasAsFormas_data() {
    // A 16 x 4 graphic: a full row, an empty row, then two rows of F0F0.
    const QByteArray bruto = QByteArray::fromHex("FFFF0000F0F0F0F0");
    const QByteArray z64 = qCompress(bruto).mid(4).toBase64();
    QTest::addColumn<QByteArray>("zpl");
    QTest::newRow("~DG hexadecimal") << QByteArray(
        "~DGR:T.GRF,8,2,\nFFFF\n0000\nF0F0\nF0F0\n^XA^FO10,10^XGR:T.GRF,1,1^FS^XZ");
    QTest::newRow("~DG comprimido") << QByteArray("~DGR:T.GRF,8,2,!,F0F0:^XA^FO10,10^XGT,1,1^FS^XZ");
    QTest::newRow("~DG repeticoes") << QByteArray("~DGR:T.GRF,8,2,JFJ0F0F0F0F0^XA^FO10,10^XGR:T.GRF^FS^XZ");
    QTest::newRow("~DG Z64") << QByteArray("~DGR:T.GRF,8,2,:Z64:" + z64 + ":1234^XA^FO10,10^XGR:T.GRF^FS^XZ");
    QTest::newRow("^GF hexadecimal") << QByteArray("^XA^FO10,10^GFA,8,8,2,FFFF0000F0F0F0F0^FS^XZ");
    QTest::newRow("^GF comprimido") << QByteArray("^XA^FO10,10^GFA,8,8,2,!,F0F0:^FS^XZ");
    QTest::newRow("^GF B64") << QByteArray("^XA^FO10,10^GFA,8,8,2,:B64:" + bruto.toBase64() + ":abcd^FS^XZ");
    QTest::newRow("^GF Z64") << QByteArray("^XA^FO10,10^GFA,8,8,2,:Z64:" + z64 + ":abcd^FS^XZ");
    // Binary data may hold the command prefixes themselves.
    QTest::newRow("^GF binario") << QByteArray("^XA^FO10,10^GFB,8,8,2,") +
                                        QByteArray::fromHex("FFFF0000F0F0F0F0") + QByteArray("^FS^XZ");
}

void TstZplRender::graficoEmTodasAsFormas() {
    QFETCH(QByteArray, zpl);
    RenderZpl render(203);
    const ResultadoRender res = render.renderiza(zpl);
    QCOMPARE(res.avisos, QStringList());
    QCOMPARE(res.etiquetas.size(), 1);
    const QImage& img = res.etiquetas.first();
    for (int x = 0; x < 16; ++x) {
        QVERIFY(preto(img, 10 + x, 10));
        QVERIFY(!preto(img, 10 + x, 11));
        QCOMPARE(preto(img, 10 + x, 12), (x % 8) < 4);
        QCOMPARE(preto(img, 10 + x, 13), (x % 8) < 4);
    }
    QCOMPARE(pontosPretos(img, QRect(0, 0, 60, 40)), 16 + 8 + 8);
}

void TstZplRender::logoDaDemoNaEtiquetaDeEstoque_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QPoint>("origem");
    QTest::addColumn<int>("ampliacao");
    QTest::newRow("203 dpi") << 203 << "layout_etiqueta" << QPoint(600, 250) << 1;
    QTest::newRow("300 dpi") << 300 << "layout_etiqueta_300dpi" << QPoint(900, 375) << 1;
    QTest::newRow("600 dpi") << 600 << "layout_etiqueta_600dpi" << QPoint(1800, 750) << 3;
}

void TstZplRender::logoDaDemoNaEtiquetaDeEstoque() {
    QFETCH(int, dpi);
    QFETCH(QString, coluna);
    QFETCH(QPoint, origem);
    QFETCH(int, ampliacao);
    // The graphics package's file and the stock label's template, as the demo data holds them
    // (the template's recall of the logo is appended by a later block of the script).
    const QByteArray grf = literalDoScript(QStringLiteral("UPDATE kovra_pcp.arquivos_grf SET arquivo = '"));
    QVERIFY(grf.startsWith("~DGR:LOGO.GRF,"));
    const QByteArray recall =
        literalDoScript(coluna + QStringLiteral(" = REPLACE(") + coluna + QStringLiteral(", '^XZ', '"));
    QVERIFY(recall.contains("^XG"));
    const QByteArray etiqueta = "^XA^CI28\n^FO30,20^A0N,32,32^FDFRIGOMODELO - SIF 1234^FS\n" + recall;

    RenderZpl render(dpi);
    // Before the download the printer has no logo: the recall is reported, nothing drawn.
    const ResultadoRender antes = render.renderiza(etiqueta);
    QCOMPARE(antes.avisos.size(), 1);
    QVERIFY(antes.avisos.first().contains(QStringLiteral("R:LOGO.GRF")));
    QCOMPARE(render.renderiza(grf).avisos, QStringList());
    QCOMPARE(render.graficos(), QStringList{QStringLiteral("R:LOGO.GRF")});
    const ResultadoRender depois = render.renderiza(etiqueta);
    QCOMPARE(depois.avisos, QStringList());
    const QImage& img = depois.etiquetas.first();

    QImage logo(testsupport::caminhoDoTeste(KOVRA_LOGO_PNG));
    QVERIFY(!logo.isNull());
    int pontos = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const bool ponto = kovra::grf::isDot(logo.pixel(x, y));
            pontos += ponto ? 1 : 0;
            const int px = origem.x() + x * ampliacao + ampliacao / 2;
            const int py = origem.y() + y * ampliacao + ampliacao / 2;
            QVERIFY2(preto(img, px, py) == ponto,
                     qPrintable(QStringLiteral("ponto %1,%2 do logo").arg(x).arg(y)));
        }
    QVERIFY(pontos > 100);
}

void TstZplRender::comandoDesconhecidoNosAvisos() {
    RenderZpl render(203);
    const ResultadoRender res = render.renderiza(
        "~JQ^XA^FO20,20^A0N,40,40^FDCAIXA^FS^ZZ1,2^FO20,80^BCN,60,Y,N,N,X^FD123^FS^XZ^FO1,1");
    QCOMPARE(res.etiquetas.size(), 1);
    const QStringList esperado{QStringLiteral("comando desconhecido ~JQ ignorado"),
                               QStringLiteral("comando desconhecido ^ZZ ignorado"),
                               QStringLiteral("^BC: modo 'X' desconhecido, desenhado como N"),
                               QStringLiteral("^FO fora de ^XA ... ^XZ ignorado")};
    QCOMPARE(res.avisos, esperado);
    // The fields around the unknown command are drawn all the same.
    QVERIFY(pontosPretos(res.etiquetas.first(), QRect(20, 20, 200, 40)) > 200);
    QCOMPARE(testsupport::leBarras(res.etiquetas.first()).value(0).dados, QByteArray("123"));
    // A format cut short is still drawn, and said to be.
    const ResultadoRender cortada = render.renderiza("^XA^FO20,20^A0N,40,40^FDCAIXA");
    QCOMPARE(cortada.etiquetas.size(), 1);
    QCOMPARE(cortada.avisos, QStringList{QStringLiteral("etiqueta sem ^XZ no fim dos dados")});
}

void TstZplRender::campoInvertidoETextoHexadecimal() {
    RenderZpl render(203);
    // A black box with a reversed box over half of it: that half turns white.
    const ResultadoRender res = render.renderiza("^XA^FO10,10^GB100,50,50^FS^FO60,10^FR^GB100,50,50^FS^XZ");
    const QImage& img = res.etiquetas.first();
    QVERIFY(preto(img, 30, 30));
    QVERIFY(!preto(img, 80, 30));
    QVERIFY(preto(img, 140, 30));
    QCOMPARE(qAlpha(img.pixel(80, 30)), 255);
    // ^FH turns _hh into a byte; with ^CI28 the bytes are UTF-8.
    const ResultadoRender a = render.renderiza("^XA^CI28^FO10,10^A0N,40,40^FH^FD_C3_87_C3_83O^FS^XZ");
    const ResultadoRender b = render.renderiza("^XA^CI28^FO10,10^A0N,40,40^FDÇÃO^FS^XZ");
    QCOMPARE(a.etiquetas.first(), b.etiquetas.first());
    const ResultadoRender c = render.renderiza("^XA^CI28^FO10,10^A0N,40,40^FDCAO^FS^XZ");
    QVERIFY(a.etiquetas.first() != c.etiquetas.first());
}

void TstZplRender::posicaoRotacaoETamanho() {
    RenderZpl render(203);
    // ^PW and ^LL set the paper; ^LH moves every origin.
    const ResultadoRender res = render.renderiza("^XA^PW400^LL300^LH50,40^FO0,0^GB20,20,20^FS^XZ");
    QCOMPARE(res.etiquetas.first().size(), QSize(400, 300));
    QCOMPARE(pontosPretos(res.etiquetas.first(), QRect(50, 40, 20, 20)), 400);
    QCOMPARE(pontosPretos(res.etiquetas.first(), QRect(0, 0, 400, 300)), 400);
    // ^FT puts the text's baseline on the point, ^FO its top.
    const QImage ft = render.renderiza("^XA^PW400^LL300^FT20,200^A0N,60,60^FDHH^FS^XZ").etiquetas.first();
    QCOMPARE(pontosPretos(ft, QRect(0, 201, 400, 99)), 0);
    QVERIFY(pontosPretos(ft, QRect(0, 150, 400, 50)) > 100);
    const QImage fo = render.renderiza("^XA^PW400^LL300^FO20,200^A0N,60,60^FDHH^FS^XZ").etiquetas.first();
    QCOMPARE(pontosPretos(fo, QRect(0, 0, 400, 200)), 0);
    // A field turned 90 degrees is taller than wide.
    const QImage r = render.renderiza("^XA^PW400^LL400^FO100,50^A0R,40,40^FDHHHHHH^FS^XZ").etiquetas.first();
    int minX = 400, maxX = 0, minY = 400, maxY = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x)
            if (preto(r, x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    QVERIFY(maxY - minY > 2 * (maxX - minX));
    QVERIFY(minX >= 100 && minY >= 50);
    // Without ^LL the paper is as long as its content; labels of a stream come one by one.
    const ResultadoRender duas =
        render.renderiza("^XA^FO10,10^GB10,700,10^FS^XZ^XA^FO10,10^GB10,10,10^FS^XZ");
    QCOMPARE(duas.etiquetas.size(), 2);
    QVERIFY(duas.etiquetas[0].height() >= 710);
    QCOMPARE(duas.etiquetas[0].width(), 812);
    QVERIFY(duas.etiquetas[1].height() < 710);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RenderZpl(150));
    QCOMPARE(RenderZpl::dpiDoCodigo(QStringLiteral("3")), 600);
}

void TstZplRender::blocoFonteEBaseDasBarras_data() {
    // Each field on a 600 x 400 label; its ink must lie inside `dentro`, come in `linhas`
    // bands (0: not counted) and, when `igualA` is given, be the same drawing as that field.
    QTest::addColumn<QByteArray>("campo");
    QTest::addColumn<QRect>("dentro");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QByteArray>("igualA");
    QTest::addColumn<QStringList>("avisos");

    // Four words, each narrower than 150 dots at this size and no two of them together.
    const QByteArray palavras = "^A0N,40,40^FDAAAA BBBB CCCC DDDD^FS";
    QTest::newRow("^FB largo: uma linha")
        << "^FO20,20^FB560,9,0,L" + palavras << QRect(20, 20, 560, 40) << 1 << QByteArray() << QStringList();
    QTest::newRow("^FB estreito: uma palavra por linha")
        << "^FO20,20^FB150,9,0,L" + palavras << QRect(20, 20, 150, 160) << 4 << QByteArray() << QStringList();
    QTest::newRow("^FB espaco entre linhas") << "^FO20,20^FB150,9,30,L" + palavras << QRect(20, 20, 150, 280)
                                             << 4 << QByteArray() << QStringList();
    QTest::newRow("^FB \\& quebra a linha") << QByteArray("^FO20,20^FB560,9,0,L^A0N,40,40^FDAAAA\\&BBBB^FS")
                                            << QRect(20, 20, 560, 80) << 2 << QByteArray() << QStringList();
    QTest::newRow("^FB maximo de linhas")
        << "^FO20,20^FB150,2,0,L" + palavras << QRect(20, 20, 150, 80) << 2 << QByteArray()
        << QStringList{QStringLiteral("^FB: texto com mais de 2 linha(s), o excedente não foi desenhado")};
    // The same word in a 560-dot block: at its left edge, its middle, its right edge.
    QTest::newRow("^FB justificado L") << QByteArray("^FO20,20^FB560,1,0,L^A0N,40,40^FDHH^FS")
                                       << QRect(20, 20, 100, 40) << 1 << QByteArray() << QStringList();
    QTest::newRow("^FB justificado C") << QByteArray("^FO20,20^FB560,1,0,C^A0N,40,40^FDHH^FS")
                                       << QRect(250, 20, 100, 40) << 1 << QByteArray() << QStringList();
    QTest::newRow("^FB justificado R") << QByteArray("^FO20,20^FB560,1,0,R^A0N,40,40^FDHH^FS")
                                       << QRect(480, 20, 100, 40) << 1 << QByteArray() << QStringList();
    // ^CF sets the font of the fields after it that name none.
    QTest::newRow("^CF altura") << QByteArray("^CF0,60^FO20,20^FDHH^FS") << QRect(20, 20, 200, 60) << 1
                                << QByteArray("^FO20,20^A0N,60,60^FDHH^FS") << QStringList();
    QTest::newRow("^CF altura e largura")
        << QByteArray("^CF0,60,30^FO20,20^FDHH^FS") << QRect(20, 20, 200, 60) << 1
        << QByteArray("^FO20,20^A0N,60,30^FDHH^FS") << QStringList();
    QTest::newRow("^CF ate o ^A do campo")
        << QByteArray("^CF0,60^FO20,20^A0N,30,30^FDHH^FS") << QRect(20, 20, 200, 30) << 1
        << QByteArray("^FO20,20^A0N,30,30^FDHH^FS") << QStringList();
    // ^A@ names a font file on the printer: drawn with the scalable font, nothing to report.
    QTest::newRow("^A@ com nome de fonte")
        << QByteArray("^FO20,20^A@N,60,60,E:TT0003M_.TTF^FDHH^FS") << QRect(20, 20, 200, 60) << 1
        << QByteArray("^FO20,20^A0N,60,60^FDHH^FS") << QStringList();
    QTest::newRow("^A@ no tamanho do ^CF")
        << QByteArray("^CF0,60^FO20,20^A@N,,,E:TT0003M_.TTF^FDHH^FS") << QRect(20, 20, 200, 60) << 1
        << QByteArray("^FO20,20^A0N,60,60^FDHH^FS") << QStringList();
    // ^FT puts the foot of a barcode's bars on the point, its line of text below.
    QTest::newRow("^FT barras sem texto")
        << QByteArray("^BY2^FT40,300^BCN,100,N,N,N^FD00000201^FS") << QRect(40, 200, 400, 100) << 1
        << QByteArray("^BY2^FO40,200^BCN,100,N,N,N^FD00000201^FS") << QStringList();
    QTest::newRow("^FT barras com texto")
        << QByteArray("^BY2^FT40,300^BCN,100,Y,N,N^FD00000201^FS") << QRect(40, 200, 400, 130) << 2
        << QByteArray("^BY2^FO40,200^BCN,100,Y,N,N^FD00000201^FS") << QStringList();
    QTest::newRow("^FT ean13") << QByteArray("^BY2^FT40,300^BEN,100,N,N^FD789123456789^FS")
                               << QRect(40, 200, 400, 100) << 1
                               << QByteArray("^BY2^FO40,200^BEN,100,N,N^FD789123456789^FS") << QStringList();
}

void TstZplRender::blocoFonteEBaseDasBarras() {
    QFETCH(QByteArray, campo);
    QFETCH(QRect, dentro);
    QFETCH(int, linhas);
    QFETCH(QByteArray, igualA);
    QFETCH(QStringList, avisos);
    RenderZpl render(203);
    const ResultadoRender res = render.renderiza("^XA^CI28^PW600^LL400" + campo + "^XZ");
    QCOMPARE(res.avisos, avisos);
    QCOMPARE(res.etiquetas.size(), 1);
    const QImage& img = res.etiquetas.first();
    const QRect caixa = tinta(img);
    QVERIFY2(!caixa.isNull(), "nada desenhado");
    QVERIFY2(dentro.contains(caixa), qPrintable(QStringLiteral("tinta em %1,%2 %3x%4")
                                                    .arg(caixa.x())
                                                    .arg(caixa.y())
                                                    .arg(caixa.width())
                                                    .arg(caixa.height())));
    if (linhas > 0)
        QCOMPARE(faixasDeTinta(img), linhas);
    if (!igualA.isEmpty()) {
        const ResultadoRender ref = render.renderiza("^XA^CI28^PW600^LL400" + igualA + "^XZ");
        QCOMPARE(ref.avisos, QStringList());
        QCOMPARE(caixa, tinta(ref.etiquetas.first()));
        QVERIFY(img == ref.etiquetas.first());
    }
}

void TstZplRender::entradaRuimNaoDerruba_data() {
    QTest::addColumn<QByteArray>("zpl");
    QTest::newRow("vazio") << QByteArray();
    QTest::newRow("so prefixo") << QByteArray("^");
    QTest::newRow("grafico sem dados") << QByteArray("~DGR:X.GRF,100,10,^XA^FO0,0^XGR:X.GRF,10,10^FS^XZ");
    QTest::newRow("grafico enorme") << QByteArray("~DGR:X.GRF,999999999,99999,FF^XA^XZ");
    QTest::newRow("repeticao enorme") << QByteArray("~DGR:X.GRF,40,4,zzzzzzzzzzzzzzzzzzzzF^XA^XGX^FS^XZ");
    QTest::newRow("z64 lixo") << QByteArray("^XA^GFA,100,100,10,:Z64:!!!!:^FS^XZ");
    QTest::newRow("binario curto") << QByteArray("^XA^GFB,100,100,10,AB");
    QTest::newRow("tamanhos absurdos")
        << QByteArray("^XA^PW99999999^LL-5^FO-100,99999^A0N,99999,99999^FDX^FS^GB99999,99999,99999^FS^XZ");
    QTest::newRow("barras vazias") << QByteArray("^XA^FO0,0^BCN^FD^FS^BEN^FDABC^FS^BQN^FD^FS^BXN^FD^FS^XZ");
    QTest::newRow("qr longo demais") << QByteArray("^XA^FO0,0^BQN,2,10^FDQA," + QByteArray(5000, 'x') +
                                                   "^FS^XZ");
    QTest::newRow("muitas etiquetas") << QByteArray("^XA^XZ").repeated(150);
    QTest::newRow("fh no fim") << QByteArray("^XA^FH^FDAB_4^FS^XZ");
}

void TstZplRender::entradaRuimNaoDerruba() {
    QFETCH(QByteArray, zpl);
    RenderZpl render(203);
    const ResultadoRender res = render.renderiza(zpl);
    QVERIFY(res.etiquetas.size() <= 100);
    for (const QImage& img : res.etiquetas)
        QVERIFY(img.width() <= 8 * 203 && img.height() <= 8 * 203);
}

QTEST_MAIN(TstZplRender)
#include "tst_zplrender.moc"
