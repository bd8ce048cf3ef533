#pragma once

// Label previews where people decide to print: the exact bytes a print would send,
// composed by the label generator without sending them, drawn by the label renderer.

#include "labels/render/RenderZpl.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QScrollArea>
#include <QStringList>

#include <functional>

class QLabel;
class QVBoxLayout;

struct TPreviaEtiqueta {
    QList<QByteArray> envios;   // each send of the print, as the port would receive it
    QStringList mensagens;      // what the operator would be told instead of (or beside) a label
    QList<QByteArray> graficos; // the graphics files of the layouts' packages
    int dpi = 203;              // the station's printer resolution
};

// Runs `impressao` (a screen's printing) with the label generator composing instead of
// printing: nothing reaches a port, no box is numbered, no second copy or layout use is
// recorded. Messages the screen itself shows before asking for a label are shown as usual.
TPreviaEtiqueta PreviaDaImpressao(const std::function<void()>& impressao);

// The labels of a preview as the printer would print them, its graphics downloaded first.
labels::render::ResultadoRender RenderizaPrevia(const TPreviaEtiqueta& previa);

// A preview pane: the labels one under the other, fitted to the pane's width, or the
// reason there is none.
class TVisualizaEtiqueta : public QScrollArea {
    Q_OBJECT
public:
    explicit TVisualizaEtiqueta(QWidget* parent = nullptr);

    void Mostra(const TPreviaEtiqueta& previa);
    void Limpa();

    const TPreviaEtiqueta& Previa() const { return m_previa; }
    // The labels shown, at the printer's dots.
    const QList<QImage>& Imagens() const { return m_imagens; }
    // The text shown above the labels (empty when there is nothing to say).
    QString Texto() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Ajusta();

    TPreviaEtiqueta m_previa;
    QList<QImage> m_imagens;
    QLabel* m_texto;
    QVBoxLayout* m_linhas;
    QList<QLabel*> m_quadros;
};
