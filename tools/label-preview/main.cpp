// kovra-label-preview: draws the labels of a ZPL file as the printer would print them.
//
//   kovra-label-preview IN.zpl OUT.png [--dpi N] [--grf FILE]...
//
// One PNG per label format in the file: OUT.png for the first, OUT-2.png, OUT-3.png ... for
// the others. --dpi is the printer's resolution (203, 300 or 600; default 203). --grf loads a
// graphics file first (its ~DG downloads), for labels that recall a graphic sent to the
// printer before them. Whatever the renderer could not draw is listed on standard error.

#include "labels/render/RenderZpl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <exception>

namespace {

int uso(QTextStream& err) {
    err << "usage: kovra-label-preview IN.zpl OUT.png [--dpi 203|300|600] [--grf FILE]...\n";
    return 2;
}

bool le(const QString& caminho, QByteArray& dados, QTextStream& err) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "cannot read " << caminho << ": " << f.errorString() << '\n';
        return false;
    }
    dados = f.readAll();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // A command-line tool: no display is needed to draw labels.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList posicionais;
    QStringList graficos;
    int dpi = 203;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--help" || a == u"-h") {
            QTextStream(stdout)
                << "usage: kovra-label-preview IN.zpl OUT.png [--dpi 203|300|600] [--grf FILE]...\n"
                   "Draws each label format of IN.zpl into OUT.png, OUT-2.png, ...\n";
            return 0;
        }
        if (a == u"--dpi" || a == u"--grf") {
            if (i + 1 >= args.size())
                return uso(err);
            const QString valor = args[++i];
            if (a == u"--grf") {
                graficos << valor;
                continue;
            }
            bool ok = false;
            dpi = valor.toInt(&ok);
            if (!ok || !labels::render::RenderZpl::dpiValido(dpi)) {
                err << "--dpi must be 203, 300 or 600\n";
                return 2;
            }
            continue;
        }
        if (a.startsWith(u"--"))
            return uso(err);
        posicionais << a;
    }
    if (posicionais.size() != 2)
        return uso(err);

    try {
        labels::render::RenderZpl render(dpi);
        for (const QString& g : std::as_const(graficos)) {
            QByteArray dados;
            if (!le(g, dados, err))
                return 1;
            for (const QString& aviso : render.renderiza(dados).avisos)
                err << g << ": " << aviso << '\n';
        }
        QByteArray zpl;
        if (!le(posicionais[0], zpl, err))
            return 1;
        const labels::render::ResultadoRender res = render.renderiza(zpl);
        for (const QString& aviso : res.avisos)
            err << "warning: " << aviso << '\n';
        if (res.etiquetas.isEmpty()) {
            err << "no label format (^XA ... ^XZ) in " << posicionais[0] << '\n';
            return 1;
        }
        const QFileInfo saida(posicionais[1]);
        for (int i = 0; i < res.etiquetas.size(); ++i) {
            const QString nome =
                i == 0 ? saida.filePath()
                       : saida.dir().filePath(
                             saida.completeBaseName() + u'-' + QString::number(i + 1) + u'.' +
                             (saida.suffix().isEmpty() ? QStringLiteral("png") : saida.suffix()));
            if (!res.etiquetas[i].convertToFormat(QImage::Format_Grayscale8).save(nome, "PNG")) {
                err << "cannot write " << nome << '\n';
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}
