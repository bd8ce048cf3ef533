/*
 * Turns a print action into a picture: the label requests it makes are captured, each is composed
 * by the generator while its output is captured as well, and the resulting bytes are drawn by the
 * ZPL renderer. PreviaDaImpressao gathers the data and RenderizaPrevia draws it. The widget's
 * Mostra clears the pane, renders, picks the text to show and adds one framed label per image;
 * Ajusta then fits the images to the width and runs again on every resize.
 */
#include "labels/U_PreviaEtiqueta.h"

#include "labels/U_EtiquetaZPL.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/db/Database.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// What the graphics upload sends to the printer for the packages linked to a layout: the
// printer holds these when a label recalls them.
QList<QByteArray> graficosDoLayout(const QString& dataBase, double idLayout) {
    QList<QByteArray> arquivos;
    platform::db::TQuery q(dataBase);
    // The order matters to the renderer: a graphic downloaded later under a name already held
    // replaces the earlier one.
    q.SQL << QStringLiteral("select a.arquivo") << QStringLiteral("  from kovra_ven.layout_exp_grf g")
          << QStringLiteral("  join kovra_pcp.arquivos_grf a on a.id_pacote_grf = g.id_pacote_grf")
          << QStringLiteral(" where g.id_layout_exp = :id_layout_exp")
          << QStringLiteral(" order by a.id_arquivos_grf");
    q.ParamByName(QStringLiteral("id_layout_exp")).SetAsFloat(idLayout);
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        arquivos.append(q.FieldByName(QStringLiteral("arquivo")).AsString().toUtf8());
    return arquivos;
}

} // namespace

TPreviaEtiqueta PreviaDaImpressao(const std::function<void()>& impressao) {
    TPreviaEtiqueta previa;
    QList<TEtiqueta> requisicoes;
    {
        // The capture lives only in this block, so the requests are copied out before it ends and
        // the generator below runs without it.
        TCapturaRequisicoes captura;
        impressao();
        requisicoes = captura.requisicoes;
    }
    if (requisicoes.isEmpty())
        return previa;
    // A failure to read the station's resolution does not stop the preview; it is logged and dpi
    // keeps its default of 203.
    try {
        previa.dpi = labels::render::RenderZpl::dpiDoCodigo(ResolucaoImpressoraEstacao());
    } catch (const std::exception& e) {
        qWarning("Pré-visualização: resolução da estação não lida (%s)", e.what());
    }
    for (const TEtiqueta& etq : std::as_const(requisicoes)) {
        // Each request gets its own output capture. An exception becomes one more message of that
        // request, what was sent before it is still kept below, and the loop goes on to the next
        // request.
        TCapturaSaidaEtiqueta saida;
        TGeraEtiquetaTesteira gerador(etq);
        try {
            gerador.ImprimeEtiqueta();
            if (etq.idLayoutImpressao != 0)
                previa.graficos += graficosDoLayout(gerador.dataBaseNameThread, etq.idLayoutImpressao);
        } catch (const std::exception& e) {
            saida.mensagens.append(QString::fromUtf8(e.what()));
        }
        previa.envios += saida.envios;
        previa.mensagens += saida.mensagens;
    }
    return previa;
}

labels::render::ResultadoRender RenderizaPrevia(const TPreviaEtiqueta& previa) {
    // One renderer serves the whole preview because it keeps the downloaded graphics between
    // calls; with a new one per send, ^XG would find nothing.
    labels::render::RenderZpl render(labels::render::RenderZpl::dpiValido(previa.dpi) ? previa.dpi : 203);
    labels::render::ResultadoRender res;
    for (const QByteArray& g : previa.graficos)
        res.avisos += render.renderiza(g).avisos;
    for (const QByteArray& envio : previa.envios) {
        labels::render::ResultadoRender r = render.renderiza(envio);
        res.etiquetas += r.etiquetas;
        // The parser removes repeated warnings within one stream; this does the same across the
        // sends.
        for (const QString& a : std::as_const(r.avisos))
            if (!res.avisos.contains(a))
                res.avisos.append(a);
    }
    return res;
}

TVisualizaEtiqueta::TVisualizaEtiqueta(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("VisualizaEtiqueta"));
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* conteudo = new QWidget(this);
    m_linhas = new QVBoxLayout(conteudo);
    m_linhas->setContentsMargins(4, 4, 4, 4);
    m_texto = new QLabel(conteudo);
    m_texto->setObjectName(QStringLiteral("lblPrevia"));
    m_texto->setWordWrap(true);
    m_texto->hide();
    m_linhas->addWidget(m_texto);
    m_linhas->addStretch(1);
    setWidget(conteudo);
    setMinimumHeight(160);
}

QString TVisualizaEtiqueta::Texto() const {
    // isHidden() tells whether the label itself was hidden, so the text is returned even while the
    // pane is not on screen.
    return m_texto->isHidden() ? QString() : m_texto->text();
}

void TVisualizaEtiqueta::Limpa() {
    m_previa = TPreviaEtiqueta{};
    m_imagens.clear();
    // Deleting a frame also takes it out of the layout; the list is emptied right after so that no
    // deleted pointer stays in it.
    qDeleteAll(m_quadros);
    m_quadros.clear();
    m_texto->clear();
    m_texto->hide();
}

void TVisualizaEtiqueta::Mostra(const TPreviaEtiqueta& previa) {
    Limpa();
    m_previa = previa;
    const labels::render::ResultadoRender res = RenderizaPrevia(previa);
    // What the renderer could not draw is for support staff, in the station log.
    for (const QString& aviso : res.avisos)
        qWarning("Pré-visualização da etiqueta: %s", qUtf8Printable(aviso));
    m_imagens = res.etiquetas;
    QString texto;
    if (m_imagens.isEmpty() && !previa.mensagens.isEmpty())
        texto = tr("Etiqueta não seria impressa: %1").arg(previa.mensagens.join(QLatin1Char(' ')));
    else if (m_imagens.isEmpty() && !previa.envios.isEmpty())
        texto = tr("A impressora receberia dados sem nenhuma etiqueta ZPL (^XA ... ^XZ).");
    else if (m_imagens.isEmpty())
        texto = tr("Nenhuma etiqueta seria impressa.");
    else if (!previa.mensagens.isEmpty())
        texto = previa.mensagens.join(QLatin1Char(' '));
    m_texto->setText(texto);
    m_texto->setVisible(!texto.isEmpty());
    for (int i = 0; i < m_imagens.size(); ++i) {
        auto* quadro = new QLabel(widget());
        quadro->setObjectName(QStringLiteral("imgPrevia%1").arg(i + 1));
        quadro->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        quadro->setFrameShape(QFrame::Box);
        // The last layout item is the stretch, so inserting at count() - 1 keeps the frames in
        // order between the text and the stretch.
        m_linhas->insertWidget(m_linhas->count() - 1, quadro);
        m_quadros.append(quadro);
    }
    Ajusta();
}

void TVisualizaEtiqueta::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Ajusta();
}

void TVisualizaEtiqueta::Ajusta() {
    // Scaling starts from the full-size image each time, so repeated resizes lose no detail. With
    // a viewport of 416 the limit is 400: an 812-dot label shrinks to 400, a 300-dot one keeps its
    // size.
    const int largura = std::max(50, viewport()->width() - 16);
    for (int i = 0; i < m_quadros.size() && i < m_imagens.size(); ++i) {
        const QImage& img = m_imagens[i];
        const QImage ajustada =
            img.width() > largura ? img.scaledToWidth(largura, Qt::SmoothTransformation) : img;
        m_quadros[i]->setPixmap(QPixmap::fromImage(ajustada));
    }
}
