// Label printer streams (any bytes) through the label renderer, as the previews and the
// support tool read them: whatever the stream holds, the renderer returns pictures and
// warnings and never crashes, hangs or draws outside its bounds. The input's length picks
// the resolution, so each seed runs at all three.

#include "labels/render/RenderZpl.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Fonts need a GUI application, but no display. FreeType alone, without fontconfig: the
    // renderer's font is built in, and fontconfig's caches of fallback fonts, filled as new
    // characters turn up, would be reported as leaks of each input.
    qputenv("QT_QPA_PLATFORM", "minimal:freetype");
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    // The font and Qt's caches are set up once here, not inside the first inputs.
    labels::render::RenderZpl(203).renderiza("^XA^CI28^FO0,0^A0N,30,30^FDÁé 09^FS^XZ");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int resolucoes[] = {203, 300, 600};
    // A fresh renderer each time: graphics kept from one input would make the next depend on it.
    labels::render::RenderZpl render(resolucoes[size % 3]);
    const labels::render::ResultadoRender res =
        render.renderiza(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const int maximo = 8 * render.dpi();
    for (const QImage& img : res.etiquetas)
        if (img.isNull() || img.width() > maximo || img.height() > maximo)
            std::abort();
    if (res.etiquetas.size() > 100)
        std::abort();
    return 0;
}
