#pragma once

// An offline picture of what the label printer makes of a ZPL stream: the commands the
// plant's layouts use, drawn at the printer's resolution, one image per label format
// (^XA ... ^XZ). Graphics the stream downloads (~DG) stay in the renderer's memory for later
// streams, as they stay in the printer's. The scalable printer font is approximated with
// DejaVu Sans Condensed Bold, built in. Needs a QGuiApplication (fonts); no widgets.
//
// Anything the renderer does not draw is never dropped silently: an unknown command, or a
// parameter it cannot honour, is listed in the warnings of the result.

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace labels::render {

struct ResultadoRender {
    QList<QImage> etiquetas; // one per label format, white paper and black dots (RGB32)
    QStringList avisos;      // each distinct problem once, in the order met
};

class RenderZpl {
public:
    // 203, 300 or 600 dots per inch; raises std::invalid_argument otherwise.
    explicit RenderZpl(int dpi = 203);

    int dpi() const { return m_dpi; }

    // Draws every label format of the stream. Never raises for bad input: what cannot be
    // drawn is reported in the warnings.
    ResultadoRender renderiza(const QByteArray& zpl);

    // The graphics held in memory, by their full name ("R:LOGO.GRF").
    QStringList graficos() const { return m_graficos.keys(); }
    void limpaGraficos() { m_graficos.clear(); }

    // Resolutions the renderer knows, and the one a station's resolution code means
    // ("1" 203, "2" 300, "3" 600; anything else 203).
    static bool dpiValido(int dpi);
    static int dpiDoCodigo(const QString& codigoResolucao);

private:
    int m_dpi;
    QHash<QString, QImage> m_graficos;
    friend class ParserZpl;
};

} // namespace labels::render
