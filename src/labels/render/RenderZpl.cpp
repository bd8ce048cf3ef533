/*
 * Interprets a stream of ZPL commands and draws each ^XA ... ^XZ format as an image. The parser's
 * executa cuts the stream into commands, and comando updates the format or field state or queues
 * drawing operations. Text and barcodes are queued when their field closes, boxes and graphics as
 * soon as their command is read. Nothing is painted before fechaFormato, because the paper length
 * may depend on what was queued. Downloaded graphics belong to the RenderZpl object and outlive a
 * stream, while the rest of the parser state lasts for one stream at most.
 */
#include "labels/render/RenderZpl.h"

#include "labels/render/CodigoBarrasZpl.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this global function called from
// inside labels::render.
static void kovraIniciaFontesRender() {
    Q_INIT_RESOURCE(render_fontes);
}

namespace labels::render {

namespace {

constexpr int kMaxEtiquetas = 100; // formats drawn from one stream
constexpr int kMaxGraficos = 64;   // graphics held in memory
// 4 MiB; it limits the declared size of a graphic before memory is reserved for it.
constexpr qsizetype kMaxBytesGrafico = 4 << 20;
constexpr int kMaxCoordenada = 32000; // the printer's own limit for positions and sizes
// Multiplied by the resolution: 1624 dots at 203 dpi, 4800 at 600 dpi.
constexpr int kPolegadasMax = 8;      // the largest label drawn, each way

// The built-in font, loaded once per process. The family name of the printer's scalable
// font is what every field asks for; the factor makes a font of h dots as tall, from the top
// of its accents to the bottom of its descenders, as the printer's character cell of h dots.
struct FonteEmbutida {
    QString familia;
    // Font pixel size per dot of cell height; this value stays when the font gives no usable
    // metrics.
    qreal fatorAltura = 0.85;
    qreal ascendente = 0.9; // of the character cell
};

// The first call registers the font and measures it, and later calls return the same object. Qt's
// font database needs the GUI application to exist by then.
const FonteEmbutida& fonteEmbutida() {
    static FonteEmbutida f;
    static std::once_flag once;
    std::call_once(once, [] {
        kovraIniciaFontesRender();
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/kovra/render/DejaVuSansCondensed-Bold.ttf"));
        const QStringList familias = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        // If the resource cannot be loaded, the family is asked for by name and Qt picks what the
        // system has.
        f.familia = familias.isEmpty() ? QStringLiteral("DejaVu Sans Condensed") : familias.first();
        QFont ref(f.familia);
        ref.setBold(true);
        // Measured at a large size to keep rounding small. If ascent plus descent came to 1200,
        // the factor would be 0.833 and a 30-dot cell would use a 25-pixel font.
        ref.setPixelSize(1000);
        const QFontMetricsF fm(ref);
        const qreal celula = fm.ascent() + fm.descent();
        if (celula > 0) {
            f.fatorAltura = 1000.0 / celula;
            f.ascendente = fm.ascent() / celula;
        }
    });
    return f;
}

int clampInt(qint64 v, int lo, int hi) {
    return int(std::clamp<qint64>(v, lo, hi));
}

// A number parameter: empty or unreadable keeps the default.
int numero(const QStringList& p, int i, int padrao, int lo = 0, int hi = kMaxCoordenada) {
    // The default is returned as it stands, without applying lo and hi; ^PW and ^LL rely on this
    // to get -1 for "not given".
    if (i >= p.size())
        return padrao;
    const QString t = p[i].trimmed();
    if (t.isEmpty())
        return padrao;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return padrao;
    // The first clamp keeps llround within range for huge numbers, the second applies the caller's
    // limits: "12.6" gives 13, and "-5" with lo = 0 gives 0.
    return clampInt(qint64(std::llround(std::clamp(v, -1e9, 1e9))), lo, hi);
}

double real(const QStringList& p, int i, double padrao, double lo, double hi) {
    if (i >= p.size() || p[i].trimmed().isEmpty())
        return padrao;
    bool ok = false;
    const double v = p[i].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return padrao;
    return std::clamp(v, lo, hi);
}

QChar letra(const QStringList& p, int i, QChar padrao) {
    if (i >= p.size())
        return padrao;
    const QString t = p[i].trimmed();
    return t.isEmpty() ? padrao : t.at(0).toUpper();
}

// An empty parameter keeps the default; a letter other than Y counts as no, whatever the default
// was.
bool simNao(const QStringList& p, int i, bool padrao) {
    const QChar c = letra(p, i, padrao ? u'Y' : u'N');
    return c == u'Y';
}

// Degrees clockwise on a surface whose y axis points down; N and unknown letters give 0.
int angulo(QChar orientacao) {
    switch (orientacao.unicode()) {
    case 'R':
        return 90;
    case 'I':
        return 180;
    case 'B':
        return 270;
    default:
        return 0;
    }
}

bool orientacaoValida(QChar c) {
    return c == u'N' || c == u'R' || c == u'I' || c == u'B';
}

// Places a field drawn in its own frame (w x h, y down) on the label. With ^FO the rotated
// box's top-left corner is the origin; with ^FT the point (0, ancoraY) of the frame (the
// baseline of text, the foot of a barcode) is.
QTransform transformaCampo(QChar orientacao, bool ft, qreal x, qreal y, qreal w, qreal h, qreal ancoraY) {
    QTransform t;
    const int a = angulo(orientacao);
    if (ft) {
        // Qt applies the last call to a point first: the anchor moves to the frame's origin, the
        // frame turns around it, and the anchor lands on (x, y).
        t.translate(x, y);
        t.rotate(a);
        t.translate(0, -ancoraY);
        return t;
    }
    // Turning around the origin swings the frame out of place, so the origin is first moved to the
    // corner that brings it back. With R, x = 10, y = 20, w = 100 and h = 30, the origin goes to
    // (40, 20) and the turned box covers 10 to 40 across and 20 to 120 down.
    switch (a) {
    case 90:
        t.translate(x + h, y);
        break;
    case 180:
        t.translate(x + w, y + h);
        break;
    case 270:
        t.translate(x, y + w);
        break;
    default:
        t.translate(x, y);
        break;
    }
    t.rotate(a);
    return t;
}

// What one field draws, and where, once the label's size is known.
struct Operacao {
    // Bounds on the label after rotation; used to find the length of the paper and to skip what
    // falls outside it.
    QRectF caixa;
    bool inverte = false;
    // Runs when the format closes, after the field it came from was reset, so it must hold its own
    // copies of everything it needs.
    std::function<void(QPainter&, const QColor&)> desenha;
};

struct Fonte {
    QChar nome = u'A';
    QChar orientacao = u'N';
    int altura = 9;
    int largura = 5;
};

// Dot sizes of the printer's bitmap fonts (height, width), for fields that give none.
std::pair<int, int> tamanhoFonteBitmap(QChar nome) {
    // The scalable fonts 0 and @ have no case here and take the default's 15 x 12.
    switch (nome.unicode()) {
    case 'A':
        return {9, 5};
    case 'B':
        return {11, 7};
    case 'C':
    case 'D':
        return {18, 10};
    case 'E':
        return {28, 15};
    case 'F':
        return {26, 13};
    case 'G':
        return {60, 40};
    case 'H':
        return {21, 13};
    case 'P':
        return {20, 18};
    case 'Q':
        return {28, 24};
    case 'R':
        return {35, 31};
    case 'S':
        return {40, 35};
    case 'T':
        return {48, 42};
    case 'U':
        return {59, 53};
    case 'V':
        return {80, 71};
    default:
        return {15, 12};
    }
}

// A graphic's rows from its data: ASCII hex with the printer's compression (repeat counts
// G-Y and g-z, "," and "!" ending a row with zeros or ones, ":" repeating the row before), or
// ":B64:" / ":Z64:" base64 (zlib-compressed for Z64). Empty with `erro` set when unreadable.
QByteArray decodificaDadosGrafico(QByteArray dados, qsizetype total, int bytesLinha, QString& erro) {
    dados = dados.trimmed();
    if (dados.startsWith(":B64:") || dados.startsWith(":Z64:")) {
        const bool z64 = dados.startsWith(":Z64:");
        // The data ends at the next colon. What follows it, the checksum of this format, is not
        // verified.
        qsizetype fim = dados.indexOf(':', 5);
        const QByteArray b64 = dados.mid(5, fim < 0 ? -1 : fim - 5);
        QByteArray bytes = QByteArray::fromBase64(b64);
        if (z64) {
            // qUncompress wants the expected size in front of the zlib stream.
            QByteArray comTamanho(4, '\0');
            // The size goes most significant byte first: 1000 becomes 00 00 03 E8.
            const quint32 n = quint32(total);
            comTamanho[0] = char((n >> 24) & 0xFF);
            comTamanho[1] = char((n >> 16) & 0xFF);
            comTamanho[2] = char((n >> 8) & 0xFF);
            comTamanho[3] = char(n & 0xFF);
            bytes = qUncompress(comTamanho + bytes);
            if (bytes.isEmpty()) {
                erro = QStringLiteral("dados Z64 ilegíveis");
                return {};
            }
        }
        // Makes the result exactly the declared size; bytes that did not come are zero, which
        // draws nothing.
        bytes.resize(total, '\0');
        return bytes;
    }
    const qsizetype digitosLinha = qsizetype(bytesLinha) * 2;
    // Rounded up to whole rows: 10 bytes at 4 per row make 3 rows.
    const qsizetype linhas = (total + bytesLinha - 1) / bytesLinha;
    QByteArray saida;
    saida.reserve(linhas * bytesLinha);
    QByteArray linha; // hex digits of the row being read
    // Starts as zeros so that a ":" before any row gives a blank one.
    QByteArray anterior(digitosLinha, '0');
    qsizetype linhasFeitas = 0;
    qint64 repete = 0;
    // Pads or cuts the row to its exact number of digits, stores it and remembers it for a later
    // ":". Every way of ending a row goes through here so that anterior and the row count stay in
    // step.
    const auto fechaLinha = [&] {
        linha = linha.leftJustified(digitosLinha, '0', true);
        saida += QByteArray::fromHex(linha);
        anterior = linha;
        linha.clear();
        ++linhasFeitas;
    };
    for (qsizetype i = 0; i < dados.size() && linhasFeitas < linhas; ++i) {
        const char c = dados.at(i);
        // Repeat letters add up until a digit uses them: "hKF" is 40 + 5, that is 45 digits F.
        if (c >= 'G' && c <= 'Y') {
            repete += c - 'G' + 1;
        } else if (c >= 'g' && c <= 'z') {
            repete += qint64(c - 'g' + 1) * 20;
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) {
            qint64 n = repete > 0 ? repete : 1;
            repete = 0;
            // A repeated run may cross rows. With 2 bytes per row, "LF" means six digits: four
            // complete a row and the other two begin the next.
            while (n > 0 && linhasFeitas < linhas) {
                const qsizetype cabe = std::min<qint64>(n, digitosLinha - linha.size());
                linha.append(cabe, c);
                n -= cabe;
                if (linha.size() == digitosLinha)
                    fechaLinha();
            }
        } else if (c == ',') {
            // A row filled by its digits is already closed, so a comma right after it produces one
            // more row, all zeros.
            linha = linha.leftJustified(digitosLinha, '0', true);
            fechaLinha();
            repete = 0;
        } else if (c == '!') {
            linha = linha.leftJustified(digitosLinha, 'F', true);
            fechaLinha();
            repete = 0;
        } else if (c == ':') {
            // At the start of a row the previous one is copied; in the middle of a row, ":" just
            // closes it padded with zeros.
            if (linha.isEmpty())
                linha = anterior;
            fechaLinha();
            repete = 0;
        }
        // Line breaks and anything else between the digits carry nothing.
    }
    // Data may end inside a row. Once all rows are done linha is empty, so this cannot add a row
    // too many.
    if (!linha.isEmpty())
        fechaLinha();
    // Missing rows are reported, yet the rows that did arrive are returned with the rest blank,
    // and the caller can still draw them.
    if (linhasFeitas < linhas)
        erro = QStringLiteral("%1 de %2 linhas nos dados").arg(linhasFeitas).arg(linhas);
    saida.resize(linhas * bytesLinha, '\0');
    return saida;
}

QImage imagemDoGrafico(const QByteArray& bytes, int bytesLinha) {
    // The division drops a last row that is not whole.
    const int linhas = int(bytes.size() / bytesLinha);
    QImage img(bytesLinha * 8, linhas, QImage::Format_Mono);
    if (img.isNull())
        return img;
    // QImage pads each scan line to a multiple of four bytes, so the rows are copied one by one.
    // Format_Mono reads the highest bit first, the same order as the printer's data.
    for (int y = 0; y < linhas; ++y)
        std::memcpy(img.scanLine(y), bytes.constData() + qsizetype(y) * bytesLinha, size_t(bytesLinha));
    return img;
}

// "R:LOGO.GRF" from "LOGO", "r:logo.grf" or "R:LOGO".
QString nomeGrafico(QString nome) {
    nome = nome.trimmed().toUpper();
    if (!nome.contains(u':'))
        nome.prepend(QStringLiteral("R:"));
    // The part after the drive decides whether an extension is missing, so "R:LOGO" gets one and
    // "E:LOGO.GRF" is left alone.
    if (!nome.section(u':', 1).contains(u'.'))
        nome.append(QStringLiteral(".GRF"));
    return nome;
}

} // namespace

// One stream through the printer's command language, label by label.
class ParserZpl {
public:
    ParserZpl(RenderZpl& r, ResultadoRender& res) : m_r(r), m_res(res), m_dpi(r.dpi()) {}

    void executa(const QByteArray& zpl);

private:
    // What has been read of the current field. It is filled command by command and replaced with a
    // fresh one by fechaCampo, so nothing carries over from one field to the next.
    struct Campo {
        qreal x = 0, y = 0;
        bool ft = false;
        // Set by a ^A command; without it the field takes the format's default font and
        // orientation when it closes.
        std::optional<Fonte> fonte;
        QString barras; // "BC", "BE", "B2", "BQ", "BX"
        QStringList paramsBarras;
        QChar orientacaoBarras = u'N';
        bool fb = false;
        int fbLargura = 0, fbLinhas = 1, fbEspaco = 0, fbRecuo = 0;
        QChar fbJustifica = u'L';
        bool fr = false;
        bool fh = false;
        char fhChar = '_';
        bool temDados = false;
        QByteArray dados;
    };

    void comando(const QString& nome, const QByteArray& params, char prefixo);
    void aviso(const QString& texto);
    void iniciaFormato();
    void fechaFormato();
    void fechaCampo();
    QStringList separa(const QByteArray& params) const;
    QString textoDoCampo(const Campo& c) const;
    QByteArray bytesDoCampo(const Campo& c) const;
    Fonte fonteDoCampo(const Campo& c) const;
    void adiciona(Operacao op);
    void texto(const Campo& c, const QString& t);
    void barras(const Campo& c);
    void barras1D(const Campo& c, const MatrizBarras& m, int alturaBarras, bool linhaTexto, bool textoAcima,
                  const QString& textoLegivel);
    void barras2D(const Campo& c, const MatrizBarras& m, int modulo);
    void caixa(const Campo& c, const QStringList& p);
    void grafico(const Campo& c, const QImage& img, int mx, int my);
    void baixaGrafico(const QByteArray& params);
    void campoGrafico(const QByteArray& params);
    qsizetype tamanhoGfBinario(const QByteArray& zpl, qsizetype inicio) const;

    // Gives access to the graphics memory, which ~DG fills and ^XG reads.
    RenderZpl& m_r;
    ResultadoRender& m_res;
    const int m_dpi;

    // The prefixes can be changed by ^CC, ^CT and their control forms, and iniciaFormato leaves
    // them alone: a change holds for the following labels of the stream.
    char m_fmt = '^';
    char m_ctl = '~';
    bool m_noFormato = false;
    // The character set is not reset by ^XA either.
    int m_ci = 0;
    // Format state.
    qreal m_lhX = 0, m_lhY = 0;
    // -1 means not given: the width then falls back to four inches, the length to what the content
    // needs.
    int m_pw = -1, m_ll = -1;
    bool m_lr = false;
    bool m_po = false;
    Fonte m_cf;
    QChar m_fw = u'N';
    int m_byLargura = 2;
    double m_byRazao = 3.0;
    int m_byAltura = 10;
    Campo m_campo;
    bool m_campoAberto = false;
    // Drawing waiting for the end of the format, in stream order; later operations paint over
    // earlier ones.
    std::vector<Operacao> m_ops;
};

void ParserZpl::aviso(const QString& texto) {
    // A warning repeated on many labels is kept once.
    if (!m_res.avisos.contains(texto))
        m_res.avisos.append(texto);
}

QStringList ParserZpl::separa(const QByteArray& params) const {
    // Line breaks may fall anywhere between parameters and are removed. Latin-1 keeps one
    // character per byte, and empty params still give a list with one empty item.
    QByteArray limpo = params;
    limpo.replace('\r', "").replace('\n', "");
    return QString::fromLatin1(limpo).split(u',');
}

// Gives every label the same starting state. Operations left from a label that never reached ^XZ
// are dropped here.
void ParserZpl::iniciaFormato() {
    m_noFormato = true;
    m_lhX = m_lhY = 0;
    m_pw = m_ll = -1;
    m_lr = false;
    m_po = false;
    m_cf = Fonte{};
    m_fw = u'N';
    m_byLargura = 2;
    m_byRazao = 3.0;
    m_byAltura = 10;
    m_campo = Campo{};
    m_campoAberto = false;
    m_ops.clear();
}

void ParserZpl::adiciona(Operacao op) {
    // Toggling, rather than setting, makes ^FR inside a ^LRY format cancel out to normal drawing.
    if (m_lr)
        op.inverte = !op.inverte;
    m_ops.push_back(std::move(op));
}

// Closes a field still open, settles the paper size, paints the queued operations in order and
// appends the image. Each early return empties m_ops as well, so nothing leaks into the next
// label.
void ParserZpl::fechaFormato() {
    if (m_campoAberto)
        fechaCampo();
    m_noFormato = false;
    // Beyond the limit the stream is still parsed, so later ~DG downloads are stored, but no more
    // images are made.
    if (m_res.etiquetas.size() >= kMaxEtiquetas) {
        aviso(QStringLiteral("mais de %1 etiquetas: as seguintes não foram desenhadas").arg(kMaxEtiquetas));
        m_ops.clear();
        return;
    }
    const int maximo = kPolegadasMax * m_dpi;
    int largura = m_pw > 0 ? m_pw : 4 * m_dpi;
    int altura = m_ll;
    if (altura <= 0) {
        // Without a label length the paper is as long as what is drawn on it, with a margin.
        qreal fundo = m_dpi / 2.0;
        for (const Operacao& op : m_ops)
            fundo = std::max(fundo, op.caixa.bottom() + m_dpi / 10.0);
        altura = int(std::ceil(std::min<qreal>(fundo, maximo)));
    }
    if (largura > maximo || altura > maximo)
        aviso(QStringLiteral("etiqueta maior que %1 polegadas: cortada").arg(kPolegadasMax));
    largura = std::clamp(largura, 1, maximo);
    altura = std::clamp(altura, 1, maximo);
    QImage img(largura, altura, QImage::Format_RGB32);
    if (img.isNull()) {
        aviso(QStringLiteral("sem memória para uma etiqueta de %1 x %2 pontos").arg(largura).arg(altura));
        m_ops.clear();
        return;
    }
    img.fill(Qt::white);
    bool houveInversao = false;
    {
        // The inner block ends the painter before the pixels are edited and the image is rotated.
        QPainter p(&img);
        // With smoothing off each dot is fully on or off, as on thermal paper, and the
        // exclusive-or below flips cleanly.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRectF papel(0, 0, largura, altura);
        for (const Operacao& op : m_ops) {
            if (!op.caixa.intersects(papel))
                continue;
            p.save();
            if (op.inverte) {
                // Exclusive-or with white inverts whatever is underneath: white turns black and
                // black turns white. This is why a reversed operation is given white as its
                // colour.
                p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                houveInversao = true;
                op.desenha(p, Qt::white);
            } else {
                op.desenha(p, Qt::black);
            }
            p.restore();
        }
    }
    if (houveInversao) {
        // The exclusive-or also flips the unused alpha byte of the pixels it touched.
        for (int y = 0; y < img.height(); ++y) {
            auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                linha[x] |= 0xFF000000u;
        }
    }
    // The finished picture is turned as a whole, so positions were computed as if the label were
    // upright.
    if (m_po)
        img = img.transformed(QTransform().rotate(180));
    m_res.etiquetas.append(img);
    m_ops.clear();
}

// Removes line breaks and, after ^FH, turns each indicator followed by two hex digits into one
// byte: "_C3_A9" becomes the two bytes C3 A9. An indicator without two valid digits after it stays
// in the data as text.
QByteArray ParserZpl::bytesDoCampo(const Campo& c) const {
    QByteArray d = c.dados;
    d.replace('\r', "").replace('\n', "");
    if (!c.fh)
        return d;
    QByteArray saida;
    saida.reserve(d.size());
    for (qsizetype i = 0; i < d.size(); ++i) {
        if (d.at(i) == c.fhChar && i + 2 < d.size()) {
            const QByteArray hex = d.mid(i + 1, 2);
            bool ok = false;
            const int v = hex.toInt(&ok, 16);
            if (ok) {
                saida.append(char(v));
                i += 2;
                continue;
            }
        }
        saida.append(d.at(i));
    }
    return saida;
}

QString ParserZpl::textoDoCampo(const Campo& c) const {
    const QByteArray b = bytesDoCampo(c);
    // ^CI28 is UTF-8; the single-byte sets are drawn as Latin-1, which holds what the
    // plant's layouts write with them.
    return m_ci == 28 ? QString::fromUtf8(b) : QString::fromLatin1(b);
}

// The orientation of a ^A field was settled when ^A was read; one without ^A takes the ^FW value
// in force when the field closes.
Fonte ParserZpl::fonteDoCampo(const Campo& c) const {
    Fonte f = c.fonte.value_or(m_cf);
    if (!c.fonte)
        f.orientacao = m_fw;
    return f;
}

// Splits the text into lines, works out where each one starts and queues a single operation.
// Glyphs are measured at their natural width and stretched by sx, so widths are multiplied by sx
// to get dots and dots divided by it to get font units.
void ParserZpl::texto(const Campo& c, const QString& t) {
    if (t.isEmpty())
        return;
    const Fonte f = fonteDoCampo(c);
    const FonteEmbutida& emb = fonteEmbutida();
    const int altura = std::clamp(f.altura, 1, 6 * m_dpi);
    const int largura = std::clamp(f.largura, 1, 6 * m_dpi);
    QFont qf(emb.familia);
    qf.setBold(true);
    qf.setStyleStrategy(QFont::NoAntialias);
    // With the factor at 0.85 a 40-dot cell gives 34 pixels; the maximum keeps the size valid for
    // tiny fonts.
    qf.setPixelSize(std::max(1, int(std::lround(altura * emb.fatorAltura))));
    const QFontMetricsF fm(qf);
    // The printer's fonts are narrower than tall at h = w; the condensed face is close to it.
    const qreal sx = qreal(largura) / qreal(altura);
    const qreal ascendente = altura * emb.ascendente;

    QStringList linhas;
    qreal larguraCaixa = 0;
    // The ^FB spacing may be negative and then pulls the lines together.
    const qreal alturaLinha = altura + (c.fb ? c.fbEspaco : 0);
    if (c.fb) {
        // The block width in font units: 400 dots at sx = 0.5 leave room for 800.
        const qreal limite = std::max<qreal>(1, c.fbLargura) / sx;
        // "\&" breaks a line of a text block.
        const QStringList paragrafos = t.split(QStringLiteral("\\&"));
        for (const QString& par : paragrafos) {
            QString atual;
            const QStringList palavras = par.split(u' ');
            for (const QString& palavra : palavras) {
                const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
                // Words are added while they fit. The first word of a line is accepted whatever
                // its width, so a word longer than the block gets a line of its own and is not
                // broken.
                if (!atual.isEmpty() && fm.horizontalAdvance(tentativa) > limite) {
                    linhas << atual;
                    atual = palavra;
                } else {
                    atual = tentativa;
                }
            }
            // Each paragraph adds its last line even when empty, so two breaks in a row leave a
            // blank line.
            linhas << atual;
        }
        const int maxLinhas = std::max(1, c.fbLinhas);
        if (linhas.size() > maxLinhas) {
            // The printer prints the lines beyond the block over its last one; the preview
            // keeps the block's size and says what it left out.
            aviso(QStringLiteral("^FB: texto com mais de %1 linha(s), o excedente não foi desenhado")
                      .arg(maxLinhas));
            linhas = linhas.mid(0, maxLinhas);
        }
        larguraCaixa = c.fbLargura;
    } else {
        linhas << t;
        larguraCaixa = fm.horizontalAdvance(t) * sx;
    }
    const qreal alturaCaixa = alturaLinha * linhas.size();
    // With ^FT the anchor is the baseline of the first line.
    const QTransform tr =
        transformaCampo(f.orientacao, c.ft, c.x, c.y, larguraCaixa, alturaCaixa, ascendente);
    const QChar just = c.fb ? c.fbJustifica : u'L';
    const int recuo = c.fb ? c.fbRecuo : 0;
    std::vector<qreal> xs;
    for (int i = 0; i < linhas.size(); ++i) {
        const qreal w = fm.horizontalAdvance(linhas[i]) * sx;
        // The ^FB indent moves the second and later lines, and only in left-aligned blocks; J was
        // already reported and is placed like L.
        qreal x = 0;
        if (just == u'C')
            x = (larguraCaixa - w) / 2;
        else if (just == u'R')
            x = larguraCaixa - w;
        else if (i > 0)
            x = recuo;
        // Divided by sx because the painter is scaled when these positions are used.
        xs.push_back(x / sx);
    }
    Operacao op;
    // A width of at least 1 keeps the box from being empty; an empty one intersects nothing and
    // the text would be skipped.
    op.caixa = tr.mapRect(QRectF(0, 0, std::max<qreal>(1, larguraCaixa), alturaCaixa));
    op.inverte = c.fr;
    op.desenha = [qf, linhas, xs, tr, sx, ascendente, alturaLinha](QPainter& p, const QColor& cor) {
        // The scale is set after the placement and therefore acts first on the glyphs, stretching
        // them along the text line at any rotation.
        p.setTransform(tr, true);
        p.scale(sx, 1);
        p.setFont(qf);
        p.setPen(cor);
        for (int i = 0; i < linhas.size(); ++i)
            p.drawText(QPointF(xs[size_t(i)], ascendente + alturaLinha * i), linhas[i]);
    };
    adiciona(std::move(op));
}

// Only the first row of the matrix is read, since a linear code has the same pattern over its full
// height. The text under or over the bars is part of the field's box, so it counts for rotation
// and paper length.
void ParserZpl::barras1D(const Campo& c, const MatrizBarras& m, int alturaBarras, bool linhaTexto,
                         bool textoAcima, const QString& textoLegivel) {
    // Copied now because a later ^BY in the same label changes the member before the operation
    // runs.
    const int mw = m_byLargura;
    const qreal largura = qreal(m.largura) * mw;
    // The text grows with the module width: at 2 dots it is 20 high with a gap of 2, so bars of
    // 100 take 122 in all.
    const int alturaTexto = linhaTexto ? std::max(14, 7 * mw + 6) : 0;
    const qreal folga = linhaTexto ? std::max(2, mw) : 0;
    const qreal topoBarras = textoAcima ? alturaTexto + folga : 0;
    const qreal alturaTotal = alturaBarras + (linhaTexto ? alturaTexto + folga : 0);
    const QTransform tr =
        transformaCampo(c.orientacaoBarras, c.ft, c.x, c.y, largura, alturaTotal, topoBarras + alturaBarras);
    // Runs of dark modules, each one bar.
    std::vector<std::pair<int, int>> barrasEscuras;
    // Neighbouring dark modules become one rectangle: dark, dark, light, dark gives (0, 2) and (3,
    // 1).
    for (int col = 0; col < m.largura;) {
        if (!m.escuro(0, col)) {
            ++col;
            continue;
        }
        int fim = col;
        while (fim < m.largura && m.escuro(0, fim))
            ++fim;
        barrasEscuras.emplace_back(col, fim - col);
        col = fim;
    }
    QFont qf(fonteEmbutida().familia);
    qf.setBold(true);
    qf.setStyleStrategy(QFont::NoAntialias);
    // Without a text line the height is 0, which Qt refuses as a pixel size; the minimum of 1
    // avoids that.
    qf.setPixelSize(std::max(1, int(alturaTexto * fonteEmbutida().fatorAltura)));
    const qreal asc = alturaTexto * fonteEmbutida().ascendente;
    Operacao op;
    op.caixa = tr.mapRect(QRectF(0, 0, largura, alturaTotal));
    op.inverte = c.fr;
    op.desenha = [=](QPainter& p, const QColor& cor) {
        p.setTransform(tr, true);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        for (const auto& [col, n] : barrasEscuras)
            p.drawRect(QRectF(qreal(col) * mw, topoBarras, qreal(n) * mw, alturaBarras));
        if (linhaTexto && !textoLegivel.isEmpty()) {
            p.setFont(qf);
            p.setPen(cor);
            const qreal yTexto = textoAcima ? asc : topoBarras + alturaBarras + folga + asc;
            const qreal w = QFontMetricsF(qf).horizontalAdvance(textoLegivel);
            // Centred on the bars; a text wider than the code sticks out equally on both sides.
            p.drawText(QPointF((largura - w) / 2, yTexto), textoLegivel);
        }
    };
    adiciona(std::move(op));
}

void ParserZpl::barras2D(const Campo& c, const MatrizBarras& m, int modulo) {
    const qreal w = qreal(m.largura) * modulo;
    const qreal h = qreal(m.linhas) * modulo;
    // Passing the height as the anchor makes ^FT refer to the bottom of the symbol.
    const QTransform tr = transformaCampo(c.orientacaoBarras, c.ft, c.x, c.y, w, h, h);
    Operacao op;
    op.caixa = tr.mapRect(QRectF(0, 0, w, h));
    op.inverte = c.fr;
    op.desenha = [tr, m, modulo](QPainter& p, const QColor& cor) {
        p.setTransform(tr, true);
        p.setPen(Qt::NoPen);
        p.setBrush(cor);
        for (int r = 0; r < m.linhas; ++r) {
            // Each row is drawn as runs of dark modules, which takes fewer rectangles than one per
            // module.
            for (int col = 0; col < m.largura;) {
                if (!m.escuro(r, col)) {
                    ++col;
                    continue;
                }
                int fim = col;
                while (fim < m.largura && m.escuro(r, fim))
                    ++fim;
                p.drawRect(QRectF(qreal(col) * modulo, qreal(r) * modulo, qreal(fim - col) * modulo, modulo));
                col = fim;
            }
        }
    };
    adiciona(std::move(op));
}

namespace {

// Digits of the first two characters decide an application identifier's length here; enough
// for the identifiers labels carry.
int tamanhoAI(const QByteArray& s) {
    if (s.size() < 2)
        return 2;
    // "01" and "10" keep two digits, "240" falls under 24 and has three, "3103" falls under 31 and
    // has four.
    const int d = (s.at(0) - '0') * 10 + (s.at(1) - '0');
    if (d == 23 || d == 24 || d == 25 || (d >= 40 && d <= 42) || d == 71)
        return 3;
    if ((d >= 31 && d <= 36) || d == 39 || d == 43 || d == 70 || d == 72 || (d >= 80 && d <= 82))
        return 4;
    return 2;
}

// Segments of GS1 data separated by FNC1, as zint's bracketed input.
QByteArray gs1ComColchetes(const QList<QByteArray>& segmentos) {
    QByteArray saida;
    for (const QByteArray& s : segmentos) {
        if (s.isEmpty())
            continue;
        // The minimum protects segments shorter than their identifier. "10ABC" becomes "[10]ABC".
        const int n = std::min<int>(tamanhoAI(s), int(s.size()));
        saida += '[' + s.left(n) + ']' + s.mid(n);
    }
    return saida;
}

} // namespace

// Translates the field's data and parameters into an encoder request for its type, encodes it and
// queues the drawing. When the encoder refuses, one warning is recorded and the label goes on
// without the code.
void ParserZpl::barras(const Campo& c) {
    const QStringList& p = c.paramsBarras;
    const QByteArray dados = bytesDoCampo(c);
    const QString tipo = c.barras;
    const auto falha = [&](const QString& erro) {
        aviso(QStringLiteral("^%1: código de barras não desenhado (%2)").arg(tipo, erro));
    };
    if (dados.isEmpty())
        return;
    if (tipo == u"BQ") {
        // "^FD<correction><input>,<data>": correction H, Q, M or L; input A (automatic) or
        // M (manual, then N, A, or B with a four-digit byte count, before the data).
        PedidoBarras pedido;
        pedido.tipo = TipoBarras::Qr;
        QByteArray d = dados;
        const qsizetype virgula = d.indexOf(',');
        // A comma at position 0 to 2 marks a prefix. "QA,12345" gives level 3 and the data 12345;
        // "HM,N123" gives level 4, and the mode letter N is taken off to leave 123.
        if (virgula >= 0 && virgula <= 2) {
            const QByteArray prefixo = d.left(virgula).toUpper();
            d = d.mid(virgula + 1);
            const char nivel = prefixo.isEmpty() ? 'Q' : prefixo.at(0);
            // A missing or unknown level counts as Q.
            pedido.nivelCorrecao = nivel == 'L' ? 1 : nivel == 'M' ? 2 : nivel == 'H' ? 4 : 3;
            if (prefixo.size() > 1 && prefixo.at(1) == 'M' && !d.isEmpty()) {
                // Mode B drops five characters, the letter and its four-digit count: "B0003abc"
                // leaves "abc".
                const char modo = char(std::toupper(static_cast<unsigned char>(d.at(0))));
                if (modo == 'B')
                    d = d.mid(5);
                else if (modo == 'N' || modo == 'A')
                    d = d.mid(1);
                else
                    aviso(QStringLiteral("^BQ: modo de entrada manual '%1' não reconhecido")
                              .arg(QChar::fromLatin1(modo)));
            }
        } else {
            // The data is then encoded whole, with the correction level left to the encoder.
            aviso(QStringLiteral("^BQ: dados sem o prefixo de correção e entrada (\"QA,\")"));
        }
        if (numero(p, 1, 2, 1, 2) == 1)
            aviso(QStringLiteral("^BQ: modelo 1 desenhado como modelo 2"));
        const int padrao = m_dpi >= 600 ? 6 : m_dpi >= 300 ? 3 : 2;
        const int ampliacao = numero(p, 2, padrao, 1, 10);
        pedido.dados = d;
        const MatrizBarras m = codificaBarras(pedido);
        if (!m.valida())
            return falha(m.erro);
        barras2D(c, m, ampliacao);
        return;
    }
    if (tipo == u"BX") {
        PedidoBarras pedido;
        pedido.tipo = TipoBarras::DataMatrix;
        pedido.dados = dados;
        const int qualidade = numero(p, 2, 200, 0, 200);
        if (qualidade != 200)
            aviso(QStringLiteral("^BX: qualidade %1 desenhada como ECC 200").arg(qualidade));
        if (numero(p, 3, 0, 0, 200) != 0 || numero(p, 4, 0, 0, 200) != 0)
            aviso(QStringLiteral("^BX: colunas e linhas dadas não aplicadas (tamanho automático)"));
        const MatrizBarras m = codificaBarras(pedido);
        if (!m.valida())
            return falha(m.erro);
        // Without a module size, the ^BY height is divided by the rows of the symbol: 200 dots
        // over 20 rows give 10 per module, and never less than 1. This is why the symbol is
        // encoded first.
        int modulo = numero(p, 1, 0, 0, 100);
        if (modulo == 0)
            modulo = std::max(1, m_byAltura / std::max(1, m.linhas));
        barras2D(c, m, modulo);
        return;
    }
    // Linear codes: ^BCo,h,f,g,e,m ^BEo,h,f,g ^B2o,h,f,g,e
    const int altura = numero(p, 1, m_byAltura, 1, kPolegadasMax * m_dpi);
    const bool linhaTexto = simNao(p, 2, true);
    const bool acima = simNao(p, 3, false);
    PedidoBarras pedido;
    QString legivel;
    if (tipo == u"BE") {
        QByteArray digitos;
        for (char ch : dados)
            if (ch >= '0' && ch <= '9')
                digitos += ch;
        if (digitos.size() != dados.size())
            aviso(QStringLiteral("^BE: caracteres que não são dígitos foram omitidos"));
        // The printer takes twelve digits (zeros on the left when fewer) and adds the check digit.
        digitos = digitos.left(12).rightJustified(12, '0');
        pedido.tipo = TipoBarras::Ean13;
        pedido.dados = digitos;
    } else if (tipo == u"B2") {
        pedido.tipo = TipoBarras::Interleaved2de5;
        pedido.dados = dados;
        pedido.digitoVerificador = simNao(p, 4, false);
    } else { // BC
        const QChar modo = letra(p, 5, u'N');
        const bool ucc = simNao(p, 4, false);
        if (modo == u'U') {
            // UCC case mode: 19 digits (zeros added on the right, the rest cut), the mod 10
            // check digit, under AI 00 with the leading FNC1.
            QByteArray digitos;
            for (char ch : dados)
                if (ch >= '0' && ch <= '9')
                    digitos += ch;
            digitos = digitos.left(19).leftJustified(19, '0');
            // Nineteen digits and the check digit make twenty; the first two give way to AI 00,
            // which leaves the eighteen that follow it.
            digitos += char('0' + digitoMod10(digitos));
            pedido.tipo = TipoBarras::Gs1_128;
            pedido.dados = "[00]" + digitos.mid(2);
            legivel = QStringLiteral("(00)") + QString::fromLatin1(digitos.mid(2));
        } else if (modo == u'D') {
            // UCC/EAN mode: application identifiers in parentheses, spaces only for people;
            // the check digit of AI 00, 01 and 02 is added when left out.
            QByteArray d = dados;
            d.replace(' ', "");
            if (d.startsWith('(')) {
                QByteArray completo;
                // The split at "(" yields one part per identifier. "(01)1234567890123" has
                // thirteen digits after 01, so the check digit 1 is added; fourteen digits would
                // be left as they are.
                const QList<QByteArray> partes = d.mid(1).split('(');
                for (const QByteArray& parte : partes) {
                    const qsizetype fecha = parte.indexOf(')');
                    QByteArray ai = fecha < 0 ? parte : parte.left(fecha);
                    QByteArray valor = fecha < 0 ? QByteArray() : parte.mid(fecha + 1);
                    if ((ai == "00" && valor.size() == 17) ||
                        ((ai == "01" || ai == "02") && valor.size() == 13))
                        valor += char('0' + digitoMod10(valor));
                    completo += '(' + ai + ')' + valor;
                }
                pedido.tipo = TipoBarras::Gs1_128;
                pedido.gs1Parenteses = true;
                pedido.dados = completo;
                legivel = QString::fromLatin1(completo);
            } else {
                pedido.tipo = TipoBarras::Gs1_128;
                pedido.dados = gs1ComColchetes(d.split('>'));
                legivel = QString::fromLatin1(d);
            }
        } else {
            if (modo != u'N' && modo != u'A')
                aviso(QStringLiteral("^BC: modo '%1' desconhecido, desenhado como N").arg(modo));
            // Zebra's invocation codes: subset starts and shifts change only how the data is
            // packed, so the encoder chooses them; FNC1 first makes the code GS1-128.
            QList<QByteArray> segmentos{QByteArray()};
            bool fnc1Inicial = false;
            bool inicio = true;
            for (qsizetype i = 0; i < dados.size(); ++i) {
                const char ch = dados.at(i);
                // A ">" that is the very last byte has no code after it and is kept as data.
                if (ch != '>' || i + 1 >= dados.size()) {
                    segmentos.last() += ch;
                    inicio = false;
                    continue;
                }
                const char cod = dados.at(++i);
                switch (cod) {
                // These codes stand for characters that cannot be written directly, since ">"
                // itself introduces a code; they count as data and end the start of the code.
                case '<':
                case '0':
                    segmentos.last() += '>';
                    inicio = false;
                    break;
                case '=':
                    segmentos.last() += '~';
                    inicio = false;
                    break;
                case '1':
                    segmentos.last() += char(0x7F);
                    inicio = false;
                    break;
                // Before any data FNC1 marks the code as GS1-128; later on it separates segments
                // if that mark was seen, and otherwise it is reported.
                case '8':
                    if (inicio)
                        fnc1Inicial = true;
                    else if (fnc1Inicial)
                        segmentos.append(QByteArray());
                    else
                        aviso(QStringLiteral("^BC: FNC1 (>8) no meio dos dados não desenhado"));
                    inicio = false;
                    break;
                case '5':
                case '6':
                case '7':
                case '9':
                case ':':
                case ';':
                    break;
                default:
                    aviso(QStringLiteral("^BC: código de invocação >%1 não desenhado")
                              .arg(QChar::fromLatin1(cod)));
                    break;
                }
            }
            if (fnc1Inicial) {
                pedido.tipo = TipoBarras::Gs1_128;
                pedido.dados = gs1ComColchetes(segmentos);
                QStringList partes;
                for (const QByteArray& s : std::as_const(segmentos))
                    partes << QString::fromLatin1(s);
                legivel = partes.join(QString());
            } else {
                // Without a leading FNC1 no segment is ever appended, so the first one holds all
                // the data.
                QByteArray d = segmentos.first();
                if (ucc) {
                    // The UCC digit makes sense for digits alone; other data is encoded unchanged
                    // after a warning.
                    bool soDigitos = !d.isEmpty();
                    for (char ch : d)
                        soDigitos = soDigitos && ch >= '0' && ch <= '9';
                    if (soDigitos)
                        d += char('0' + digitoMod10(d));
                    else
                        aviso(QStringLiteral("^BC: dígito UCC pedido para dados que não são só dígitos"));
                }
                pedido.tipo = TipoBarras::Code128;
                pedido.dados = d;
                legivel = m_ci == 28 ? QString::fromUtf8(d) : QString::fromLatin1(d);
            }
        }
    }
    const MatrizBarras m = codificaBarras(pedido);
    if (!m.valida())
        return falha(m.erro);
    // Types that set no text of their own use the encoder's, which for EAN-13 includes the
    // computed check digit.
    if (legivel.isEmpty())
        legivel = !m.texto.isEmpty() ? m.texto : QString::fromLatin1(pedido.dados);
    barras1D(c, m, altura, linhaTexto, acima, legivel);
}

void ParserZpl::caixa(const Campo& c, const QStringList& p) {
    const int espessura = numero(p, 2, 1, 1);
    // Neither side can be smaller than the border. "^GB400,0,3" thus gives 400 x 3, a horizontal
    // line.
    const int w = std::max(numero(p, 0, espessura, 1), espessura);
    const int h = std::max(numero(p, 1, espessura, 1), espessura);
    const bool branca = letra(p, 3, u'B') == u'W';
    const int arredonda = numero(p, 4, 0, 0, 8);
    // The rounding goes from 0 to 8; at 8 the radius is half of the shorter side.
    const qreal raio = arredonda * std::min(w, h) / 16.0;
    QPainterPath caminho;
    // With the odd-even rule the inner rectangle cuts a hole in the outer one, leaving just the
    // border.
    caminho.setFillRule(Qt::OddEvenFill);
    caminho.addRoundedRect(QRectF(0, 0, w, h), raio, raio);
    // When the borders meet there is no inside and the box stays solid, as with 100 x 100 and a
    // border of 50.
    if (2 * espessura < w && 2 * espessura < h) {
        const qreal ri = std::max<qreal>(0, raio - espessura);
        caminho.addRoundedRect(QRectF(espessura, espessura, w - 2 * espessura, h - 2 * espessura), ri, ri);
    }
    const qreal x = c.x;
    // ^FT places the bottom left corner, ^FO the top left one.
    const qreal y = c.ft ? c.y - h : c.y;
    Operacao op;
    op.caixa = QRectF(x, y, w, h);
    op.inverte = c.fr;
    op.desenha = [caminho, x, y, branca](QPainter& p2, const QColor& cor) {
        p2.translate(x, y);
        p2.setPen(Qt::NoPen);
        // A white box on normal ground paints white; reversed, it flips like any other.
        p2.setBrush(branca && cor == QColor(Qt::black) ? QColor(Qt::white) : cor);
        p2.drawPath(caminho);
    };
    adiciona(std::move(op));
}

void ParserZpl::grafico(const Campo& c, const QImage& img, int mx, int my) {
    const qreal w = qreal(img.width()) * mx;
    const qreal h = qreal(img.height()) * my;
    const qreal x = c.x;
    const qreal y = c.ft ? c.y - h : c.y;
    Operacao op;
    op.caixa = QRectF(x, y, w, h);
    op.inverte = c.fr;
    op.desenha = [img, x, y, w, h](QPainter& p, const QColor& cor) {
        // Changing the colour table detaches this copy, so the graphic kept in memory is not
        // altered and can be drawn again in another colour.
        QImage desenho = img;
        // Dots in the field's colour; the rest of the graphic leaves the label as it is.
        desenho.setColorTable({qRgba(0, 0, 0, 0), cor.rgb()});
        p.drawImage(QRectF(x, y, w, h), desenho);
    };
    adiciona(std::move(op));
}

void ParserZpl::baixaGrafico(const QByteArray& params) {
    // ~DGd:o.x,t,w,data
    const qsizetype v1 = params.indexOf(',');
    const qsizetype v2 = v1 < 0 ? -1 : params.indexOf(',', v1 + 1);
    const qsizetype v3 = v2 < 0 ? -1 : params.indexOf(',', v2 + 1);
    if (v3 < 0) {
        aviso(QStringLiteral("~DG sem os parâmetros de tamanho: gráfico não guardado"));
        return;
    }
    QByteArray cab = params.left(v3);
    cab.replace('\r', "").replace('\n', "");
    const QStringList p = QString::fromLatin1(cab).split(u',');
    const QString nome = nomeGrafico(p.value(0));
    const qint64 total = p.value(1).trimmed().toLongLong();
    const int bytesLinha = p.value(2).trimmed().toInt();
    if (total <= 0 || bytesLinha <= 0 || total > kMaxBytesGrafico || bytesLinha > 10000) {
        aviso(QStringLiteral("~DG %1: tamanho %2 / %3 bytes por linha inválido")
                  .arg(nome)
                  .arg(total)
                  .arg(bytesLinha));
        return;
    }
    QString erro;
    const QByteArray bytes = decodificaDadosGrafico(params.mid(v3 + 1), total, bytesLinha, erro);
    if (!erro.isEmpty())
        aviso(QStringLiteral("~DG %1: %2").arg(nome, erro));
    if (bytes.isEmpty())
        return;
    // When the memory is full a name already held can still be replaced; only new names are
    // refused.
    if (!m_r.m_graficos.contains(nome) && m_r.m_graficos.size() >= kMaxGraficos) {
        aviso(QStringLiteral("~DG %1: memória de gráficos cheia (%2)").arg(nome).arg(kMaxGraficos));
        return;
    }
    // The graphic stays in the renderer, so it can be downloaded in one call to renderiza and
    // recalled in a later one.
    m_r.m_graficos.insert(nome, imagemDoGrafico(bytes, bytesLinha));
}

qsizetype ParserZpl::tamanhoGfBinario(const QByteArray& zpl, qsizetype inicio) const {
    // ^GFB,b,c,d,<b bytes>: the data is binary and may hold the command prefixes.
    qsizetype pos = inicio;
    int virgulas = 0;
    while (pos < zpl.size() && virgulas < 4) {
        if (zpl.at(pos) == ',')
            ++virgulas;
        ++pos;
    }
    // An incomplete header takes the rest of the stream; campoGrafico then reports the missing
    // parameters.
    if (virgulas < 4)
        return zpl.size() - inicio;
    const QList<QByteArray> p = zpl.mid(inicio, pos - inicio).split(',');
    const qint64 b = std::clamp<qint64>(p.value(1).trimmed().toLongLong(), 0, kMaxBytesGrafico);
    return std::min<qsizetype>(pos - inicio + b, zpl.size() - inicio);
}

void ParserZpl::campoGrafico(const QByteArray& params) {
    // ^GFa,b,c,d,data
    QList<QByteArray> p;
    qsizetype pos = 0;
    // Takes the four parameters by position, since the bytes after the fourth comma may contain
    // anything, commas and line breaks included.
    for (int i = 0; i < 4; ++i) {
        const qsizetype v = params.indexOf(',', pos);
        if (v < 0) {
            aviso(QStringLiteral("^GF sem os parâmetros de tamanho: gráfico não desenhado"));
            return;
        }
        QByteArray campo = params.mid(pos, v - pos);
        campo.replace('\r', "").replace('\n', "");
        p << campo.trimmed();
        pos = v + 1;
    }
    const char formato = p[0].isEmpty() ? 'A' : char(std::toupper(static_cast<unsigned char>(p[0].at(0))));
    const qint64 total = p[2].toLongLong();
    const int bytesLinha = p[3].toInt();
    if (total <= 0 || bytesLinha <= 0 || total > kMaxBytesGrafico || bytesLinha > 10000) {
        aviso(QStringLiteral("^GF: tamanho %1 / %2 bytes por linha inválido").arg(total).arg(bytesLinha));
        return;
    }
    QByteArray bytes;
    QString erro;
    if (formato == 'A') {
        bytes = decodificaDadosGrafico(params.mid(pos), total, bytesLinha, erro);
    } else if (formato == 'B') {
        bytes = params.mid(pos, total);
        // Pads short binary data with blank dots up to the declared size.
        bytes.resize(total, '\0');
    } else {
        aviso(QStringLiteral("^GF: formato %1 não desenhado").arg(QChar::fromLatin1(formato)));
        return;
    }
    if (!erro.isEmpty())
        aviso(QStringLiteral("^GF: %1").arg(erro));
    if (bytes.isEmpty())
        return;
    // The graphic is queued at once at the field's position. Clearing the barcode and the data
    // flag keeps the following ^FS from drawing the field a second time.
    m_campo.barras.clear();
    grafico(m_campo, imagemDoGrafico(bytes, bytesLinha), 1, 1);
    m_campo.temDados = false;
}

void ParserZpl::fechaCampo() {
    // The field is copied and reset before it is drawn, so the next one starts clean whichever way
    // the drawing ends.
    const Campo c = m_campo;
    m_campo = Campo{};
    m_campoAberto = false;
    // Fields that held a box or a graphic usually end here, as those were queued when their
    // command was read.
    if (!c.temDados)
        return;
    if (!c.barras.isEmpty())
        barras(c);
    else
        texto(c, textoDoCampo(c));
}

// Order matters: control commands come first, then ^XA and the prefix changes, which are valid
// outside a label. The check on m_noFormato follows, so every command below it can count on an
// initialised format.
void ParserZpl::comando(const QString& nome, const QByteArray& params, char prefixo) {
    const QString cmd = nome.toUpper();
    const QString rotulo = QChar::fromLatin1(prefixo) + cmd;
    if (prefixo == m_ctl) {
        if (cmd == u"DG")
            baixaGrafico(params);
        else if (cmd == u"CC")
            m_fmt = params.isEmpty() ? '^' : params.at(0);
        else if (cmd == u"CT")
            m_ctl = params.isEmpty() ? '~' : params.at(0);
        else if (cmd == u"SD")
            ; // darkness: nothing to draw
        else
            aviso(QStringLiteral("comando desconhecido %1 ignorado").arg(rotulo));
        return;
    }
    if (cmd == u"XA") {
        if (m_noFormato)
            aviso(QStringLiteral("^XA sem o ^XZ da etiqueta anterior"));
        iniciaFormato();
        return;
    }
    if (cmd == u"CC") {
        m_fmt = params.isEmpty() ? '^' : params.at(0);
        return;
    }
    if (cmd == u"CT") {
        m_ctl = params.isEmpty() ? '~' : params.at(0);
        return;
    }
    if (!m_noFormato) {
        // The printer ignores format commands outside ^XA ... ^XZ.
        aviso(QStringLiteral("%1 fora de ^XA ... ^XZ ignorado").arg(rotulo));
        return;
    }
    const QStringList p = separa(params);
    if (cmd == u"XZ") {
        fechaFormato();
    } else if (cmd == u"FO" || cmd == u"FT") {
        m_campoAberto = true;
        // The label home is added when ^FO or ^FT is read; a later ^LH does not move a field
        // already placed.
        m_campo.x = numero(p, 0, 0) + m_lhX;
        m_campo.y = numero(p, 1, 0) + m_lhY;
        m_campo.ft = cmd == u"FT";
    } else if (cmd.startsWith(u'A') && cmd.size() == 2) {
        m_campoAberto = true;
        Fonte f;
        // The second character of the command is the font's name, so in "^A0N,30,20" the font is 0
        // and the parameters begin with the orientation.
        f.nome = cmd.at(1);
        f.orientacao = letra(p, 0, m_fw);
        if (!orientacaoValida(f.orientacao))
            f.orientacao = m_fw;
        const auto [hb, wb] = tamanhoFonteBitmap(f.nome);
        const bool escalavel = f.nome == u'0' || f.nome == u'@';
        // Font 0 without a height takes the one of ^CF if that also names font 0; otherwise the
        // table's value applies.
        const int hPadrao = escalavel ? (m_cf.nome == u'0' ? m_cf.altura : hb) : hb;
        f.altura = numero(p, 1, hPadrao, 1);
        // A scalable font given only its height is as wide as tall.
        f.largura = numero(p, 2, escalavel ? f.altura : wb * std::max(1, f.altura / hb), 1);
        m_campo.fonte = f;
    } else if (cmd == u"CF") {
        // Omitted values keep the current ones for font 0, while a bitmap font goes back to its
        // table size.
        m_cf.nome = letra(p, 0, m_cf.nome);
        const auto [hb, wb] = tamanhoFonteBitmap(m_cf.nome);
        m_cf.altura = numero(p, 1, m_cf.nome == u'0' ? m_cf.altura : hb, 1);
        m_cf.largura = numero(p, 2, m_cf.nome == u'0' ? m_cf.altura : wb, 1);
    } else if (cmd == u"FW") {
        const QChar o = letra(p, 0, u'N');
        m_fw = orientacaoValida(o) ? o : u'N';
    } else if (cmd == u"FD" || cmd == u"FV") {
        m_campoAberto = true;
        m_campo.temDados = true;
        // Kept as raw bytes: commas belong to the text, and hex codes and the character set are
        // resolved when the field closes. A second ^FD replaces the first.
        m_campo.dados = params;
    } else if (cmd == u"FS") {
        fechaCampo();
    } else if (cmd == u"FH") {
        // Just noted here; the decoding happens at the end of the field, so ^FH works before or
        // after ^FD.
        m_campo.fh = true;
        const QByteArray t = params.trimmed();
        m_campo.fhChar = t.isEmpty() ? '_' : t.at(0);
    } else if (cmd == u"FB") {
        m_campo.fb = true;
        m_campo.fbLargura = numero(p, 0, 0);
        m_campo.fbLinhas = numero(p, 1, 1, 1, 9999);
        m_campo.fbEspaco = numero(p, 2, 0, -9999, 9999);
        const QChar j = letra(p, 3, u'L');
        m_campo.fbJustifica = (j == u'C' || j == u'R' || j == u'J') ? j : u'L';
        if (j == u'J')
            aviso(QStringLiteral("^FB: justificação J desenhada à esquerda"));
        m_campo.fbRecuo = numero(p, 4, 0, 0, 9999);
    } else if (cmd == u"FR") {
        m_campo.fr = true;
    } else if (cmd == u"FX") {
        // a comment
    } else if (cmd == u"GB") {
        // Uses the field as it is now, so ^FO, ^FT and ^FR have to come before ^GB to affect it.
        caixa(m_campo, p);
    } else if (cmd == u"GF") {
        campoGrafico(params);
    } else if (cmd == u"XG") {
        const QString n = nomeGrafico(p.value(0));
        QImage img = m_r.m_graficos.value(n);
        if (img.isNull()) {
            // The printer looks on every drive when the one named does not hold it.
            const QString semDrive = n.section(u':', 1);
            // The stored names are compared without their drive: "E:LOGO.GRF" also finds
            // "R:LOGO.GRF".
            for (auto it = m_r.m_graficos.cbegin(); it != m_r.m_graficos.cend(); ++it)
                if (it.key().section(u':', 1) == semDrive)
                    img = it.value();
        }
        if (img.isNull())
            aviso(QStringLiteral("^XG %1: gráfico não carregado (falta o ~DG)").arg(n));
        else
            grafico(m_campo, img, numero(p, 1, 1, 1, 10), numero(p, 2, 1, 1, 10));
    } else if (cmd == u"BC" || cmd == u"BE" || cmd == u"B2" || cmd == u"BQ" || cmd == u"BX") {
        m_campoAberto = true;
        m_campo.barras = cmd;
        m_campo.paramsBarras = p;
        const QChar o = letra(p, 0, m_fw);
        m_campo.orientacaoBarras = orientacaoValida(o) ? o : m_fw;
    } else if (cmd == u"BY") {
        // Omitted parameters keep their current values, so "^BY3" changes the module width alone.
        m_byLargura = numero(p, 0, m_byLargura, 1, 10);
        // The ratio is not used in drawing, because the bar widths come from the encoder; a value
        // away from 3 is just reported.
        m_byRazao = real(p, 1, m_byRazao, 2.0, 3.0);
        m_byAltura = numero(p, 2, m_byAltura, 1, kPolegadasMax * m_dpi);
        if (std::abs(m_byRazao - 3.0) > 0.05)
            aviso(QStringLiteral("^BY: razão %1 desenhada como 3,0").arg(m_byRazao));
    } else if (cmd == u"LH") {
        m_lhX = numero(p, 0, 0);
        m_lhY = numero(p, 1, 0);
    } else if (cmd == u"PW") {
        m_pw = numero(p, 0, -1, 1);
    } else if (cmd == u"LL") {
        m_ll = numero(p, 0, -1, 1);
    } else if (cmd == u"LR") {
        m_lr = simNao(p, 0, false);
    } else if (cmd == u"PO") {
        m_po = letra(p, 0, u'N') == u'I';
    } else if (cmd == u"CI") {
        m_ci = numero(p, 0, 0, 0, 99);
        if (m_ci != 0 && m_ci != 27 && m_ci != 28)
            aviso(QStringLiteral("^CI%1: desenhado como Latin-1").arg(m_ci));
    } else if (cmd == u"PQ" || cmd == u"PR" || cmd == u"MD" || cmd == u"MN" || cmd == u"MT" || cmd == u"MM" ||
               cmd == u"JU" || cmd == u"LT") {
        // Quantity, speed, darkness and media: nothing on the picture of one label.
    } else {
        aviso(QStringLiteral("comando desconhecido %1 ignorado").arg(rotulo));
    }
}

// Walks the stream once, jumping from prefix to prefix. Bytes between commands belong to the
// command before them, and those ahead of the first prefix are skipped.
void ParserZpl::executa(const QByteArray& zpl) {
    const qsizetype n = zpl.size();
    qsizetype i = 0;
    // Returns the end of the stream when no prefix is left, so the last command takes everything
    // that remains.
    const auto proximoPrefixo = [&](qsizetype de, bool tambemControle) {
        for (qsizetype k = de; k < n; ++k) {
            const char ch = zpl.at(k);
            if (ch == m_fmt || (tambemControle && ch == m_ctl))
                return k;
        }
        return n;
    };
    while (i < n) {
        const char ch = zpl.at(i);
        if (ch != m_fmt && ch != m_ctl) {
            ++i;
            continue;
        }
        const char prefixo = ch;
        // The command's name: two characters, line breaks between them left out.
        QString nome;
        qsizetype k = i + 1;
        while (k < n && nome.size() < 2) {
            const char c = zpl.at(k++);
            if (c == '\r' || c == '\n')
                continue;
            nome += QChar::fromLatin1(c);
        }
        // The stream ends within a command name; there is nothing left to run.
        if (nome.size() < 2)
            break;
        const QString cmd = nome.toUpper();
        // The end depends on the command. In "^FDA~B^FS" the "~" is text, so field data stops only
        // at the format prefix; binary graphics are measured by their byte count, since they may
        // contain either prefix.
        qsizetype fim;
        if (prefixo == m_fmt && (cmd == u"FD" || cmd == u"FV" || cmd == u"FX"))
            fim = proximoPrefixo(k, false); // data and comments may hold the control prefix
        else if (prefixo == m_fmt && cmd == u"GF" && k < n &&
                 std::toupper(static_cast<unsigned char>(zpl.at(k))) == 'B')
            fim = k + tamanhoGfBinario(zpl, k);
        else
            fim = proximoPrefixo(k, true);
        comando(nome, zpl.mid(k, fim - k), prefixo);
        i = fim;
    }
    // A label cut off before ^XZ is still drawn with what arrived, along with the warning.
    if (m_noFormato) {
        aviso(QStringLiteral("etiqueta sem ^XZ no fim dos dados"));
        fechaFormato();
    }
}

// Throws for an unsupported resolution, so callers with a value from outside should ask dpiValido
// first.
RenderZpl::RenderZpl(int dpi) : m_dpi(dpi) {
    if (!dpiValido(dpi))
        throw std::invalid_argument("resolução não suportada: use 203, 300 ou 600 dpi");
}

bool RenderZpl::dpiValido(int dpi) {
    return dpi == 203 || dpi == 300 || dpi == 600;
}

// Unknown or empty codes give 203, so the result is always one the constructor accepts.
int RenderZpl::dpiDoCodigo(const QString& codigoResolucao) {
    const QString c = codigoResolucao.trimmed();
    if (c == u"2")
        return 300;
    if (c == u"3")
        return 600;
    return 203;
}

ResultadoRender RenderZpl::renderiza(const QByteArray& zpl) {
    // Each call has a new parser, so prefixes and character set start from their defaults, while
    // the graphics stored in this object remain available.
    ResultadoRender res;
    ParserZpl parser(*this, res);
    parser.executa(zpl);
    return res;
}

} // namespace labels::render
