#pragma once

// Label graphics as the printers download them: a ZPL ~DG command that stores a monochrome
// bitmap in the printer's memory, where a layout recalls it by name with ^XG.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kovra::grf {

// A pixel prints as a dot when it is dark (grey level below 128) and not transparent.
bool isDot(QRgb pixel);

// "~DG<name>,<total bytes>,<bytes per row>," and the bitmap as hexadecimal digits, one image
// row per line. Bits beyond the image's width are blank. `name` is the printer's file name,
// with its drive ("R:LOGO.GRF"). Raises std::invalid_argument for an empty image or a name
// that would break the command (a comma, a caret, a tilde or a line break in it).
QByteArray downloadGraphic(const QImage& image, const QString& name);

// The demo plant's logo, drawn from shapes only so it comes out the same on every machine:
// a steer's head beside the initials of FRIGOMODELO in a frame. Monochrome.
QImage drawDemoLogo();

} // namespace kovra::grf
