/*
 * Turns images into ZPL graphic downloads and paints a sample logo with QPainter. The download
 * path checks its input, normalises the pixels to 32 bits, then packs each row into bits by asking
 * isDot about every pixel, and writes the row as hexadecimal. The logo is built separately by
 * painting in black and white on an RGB canvas, where later shapes cover earlier ones, before it
 * is reduced to one bit per pixel.
 */
#include "GraficoGrf.h"

#include <QPainter>
#include <QPolygon>

#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace kovra::grf {

namespace {

// A polygon from its corners' coordinates, x and y in turn.
QPolygon shape(std::initializer_list<int> xy) {
    QPolygon p;
    p.setPoints(int(xy.size() / 2), std::data(xy));
    return p;
}

} // namespace

bool isDot(QRgb pixel) {
    return qAlpha(pixel) >= 128 && qGray(pixel) < 128;
}

QByteArray downloadGraphic(const QImage& image, const QString& name) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw std::invalid_argument("empty image");
    if (name.isEmpty() || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('^')) ||
        name.contains(QLatin1Char('~')) || name.contains(QLatin1Char('\n')) ||
        name.contains(QLatin1Char('\r')))
        throw std::invalid_argument("invalid graphic name");
    // The loop below reads each scan line as QRgb, which needs this format; its colours are not
    // premultiplied by alpha, so isDot can judge alpha and grey separately.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Rounds up to whole bytes: a width of 10 gives 2, and 192 gives 24.
    const int bytesPerRow = (argb.width() + 7) / 8;
    const int total = bytesPerRow * argb.height();
    QByteArray out = "~DG" + name.toLatin1() + ',' + QByteArray::number(total).rightJustified(5, '0') + ',' +
                     QByteArray::number(bytesPerRow).rightJustified(3, '0') + ",\n";
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QByteArray row(bytesPerRow, '\0');
        // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
        for (int x = 0; x < argb.width(); ++x)
            if (isDot(line[x]))
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        out += row.toHex().toUpper() + '\n';
    }
    return out;
}

QImage drawDemoLogo() {
    QImage image(192, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Without smoothing, edges leave no grey pixels for the final threshold to decide.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);

    // The frame, four bars.
    p.drawRect(0, 0, 192, 4);
    p.drawRect(0, 76, 192, 4);
    p.drawRect(0, 0, 4, 80);
    p.drawRect(188, 0, 4, 80);

    // A steer's head: horns, ears, the head, with eyes and nostrils left blank.
    p.drawPolygon(shape({30, 24, 14, 10, 10, 16, 24, 32}));
    p.drawPolygon(shape({62, 24, 78, 10, 82, 16, 68, 32}));
    p.drawPolygon(shape({24, 34, 9, 35, 22, 43}));
    p.drawPolygon(shape({68, 34, 83, 35, 70, 43}));
    p.drawPolygon(shape({30, 22, 62, 22, 68, 36, 60, 60, 52, 72, 40, 72, 32, 60, 24, 36}));
    // Must follow the head polygon, which would otherwise cover these.
    p.setBrush(Qt::white);
    p.drawRect(36, 38, 5, 5);
    p.drawRect(51, 38, 5, 5);
    p.drawRect(41, 64, 3, 4);
    p.drawRect(48, 64, 3, 4);
    p.setBrush(Qt::black);

    // F
    p.drawRect(98, 14, 10, 50);
    p.drawRect(98, 14, 34, 10);
    p.drawRect(98, 35, 26, 9);
    // M
    p.drawRect(140, 14, 10, 50);
    p.drawRect(174, 14, 10, 50);
    p.drawPolygon(shape({140, 14, 150, 14, 166, 44, 158, 52}));
    p.drawPolygon(shape({184, 14, 174, 14, 158, 44, 166, 52}));
    // A rule under the initials.
    p.drawRect(98, 68, 86, 3);
    p.end();
    return image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace kovra::grf
