// kovra-grf: writes a label graphic as the printer downloads it, from an image file.
//
//   kovra-grf IMAGE NAME           prints the ~DG download of IMAGE stored as NAME (R:LOGO.GRF)
//   kovra-grf --demo-logo FILE     draws the demo plant's logo into FILE (a monochrome PNG)
//
// The demo plant's graphics package holds the download of tools/grf/logo.png:
//   kovra-grf tools/grf/logo.png R:LOGO.GRF

#include "GraficoGrf.h"

#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    // Shapes and PNG files only: no window system and no fonts are needed.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: kovra-grf IMAGE NAME\n       kovra-grf --demo-logo FILE\n";
        return 2;
    }
    try {
        if (args[0] == QLatin1String("--demo-logo")) {
            if (!kovra::grf::drawDemoLogo().save(args[1], "PNG")) {
                err << "cannot write " << args[1] << '\n';
                return 1;
            }
            return 0;
        }
        QImage image;
        if (!image.load(args[0])) {
            err << "cannot read the image " << args[0] << '\n';
            return 1;
        }
        const QByteArray grf = kovra::grf::downloadGraphic(image, args[1]);
        std::fwrite(grf.constData(), 1, size_t(grf.size()), stdout);
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}
