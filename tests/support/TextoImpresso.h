#pragma once

// What a printed report says on paper: printed to a PDF file and read back with pdftotext
// (poppler-utils), laid out as on the page.

#include <QPrinter>
#include <QProcess>
#include <QString>

#include <functional>

namespace testsupport {

// Prints with `imprime` into the PDF file `pdf` and returns its pages as text; empty when
// pdftotext did not run to the end.
inline QString textoImpresso(const QString& pdf, const std::function<void(QPrinter&)>& imprime) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    imprime(impressora);
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!leitor.waitForFinished(30000) || leitor.exitStatus() != QProcess::NormalExit ||
        leitor.exitCode() != 0)
        return {};
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

} // namespace testsupport
