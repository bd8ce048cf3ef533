#pragma once

// Reads the barcodes of a rendered label back with zbar, as a scanner at the line would.

#include <QImage>
#include <QList>
#include <QString>

#include <zbar.h>

namespace testsupport {

struct BarrasLidas {
    QString tipo; // zbar's name: "CODE-128", "EAN-13", "I2/5", "QR-Code"
    QByteArray dados;
    bool gs1 = false; // FNC1 in first position
};

inline QList<BarrasLidas> leBarras(const QImage& imagem) {
    using namespace zbar; // the C interface, as C++ sees it
    const QImage g = imagem.convertToFormat(QImage::Format_Grayscale8);
    // zbar wants the rows packed; QImage pads them to four bytes.
    QByteArray pixels;
    pixels.reserve(qsizetype(g.width()) * g.height());
    for (int y = 0; y < g.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(g.constScanLine(y)), g.width());
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* z = zbar_image_create();
    zbar_image_set_format(z, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(z, unsigned(g.width()), unsigned(g.height()));
    zbar_image_set_data(z, pixels.constData(), unsigned(pixels.size()), nullptr);
    zbar_scan_image(scanner, z);
    QList<BarrasLidas> lidas;
    for (const zbar_symbol_t* s = zbar_image_first_symbol(z); s; s = zbar_symbol_next(s)) {
        BarrasLidas b;
        b.tipo = QString::fromLatin1(zbar_get_symbol_name(zbar_symbol_get_type(s)));
        b.dados = QByteArray(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s)));
        b.gs1 = (zbar_symbol_get_modifiers(s) & (1u << ZBAR_MOD_GS1)) != 0;
        lidas.append(b);
    }
    zbar_image_destroy(z);
    zbar_image_scanner_destroy(scanner);
    return lidas;
}

} // namespace testsupport
