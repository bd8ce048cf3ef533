// The weighing cycle of the hook-rail screen: every scale text shows gross weight, tare and
// piece weight; a steady rise of at least the product's minimum over the hook's reference
// weight, with a label accepted, arms the confirmation (and, in automatic mode, confirms).

#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "weighing/PesagemComum_Balanca.h"

#include "forms/NumEdit.h"
#include "platform/db/Database.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using platform::text::FormatFloat;

namespace {

// The row count is read only when the query is open, so a query not opened yet simply answers
// false.
bool comLinhas(const platform::db::TQuery* q) {
    return q->Active() && q->RecordCount() > 0;
}

} // namespace

void TF_PesagemGancheiraDetalhe::TrataLeituraBalanca(const QString& texto) {
    m_leitura->TrataLeituraBalanca(texto);
}

void TF_PesagemGancheiraDetalhe::LeituraGenerica(const QString& vString) {
    // The text goes through m_fila instead of straight to leituraGenerica, which keeps the order
    // that mostraPesos counts on when it repaints.
    m_fila.Trata(this, vString, [this](const QString& texto) { leituraGenerica(texto); });
}

void TF_PesagemGancheiraDetalhe::leituraGenerica(const QString& vString) {
    // Counts each text that arrives here; m_textosProcessados grows only for those that pass both
    // exits below.
    ++m_textosRecebidos;
    try {
        if (!Pesando())
            return;
        QPointer<TF_PesagemGancheiraDetalhe> self(this);
        // The screen may be destroyed while LeituraComum runs; self is then null, and no member
        // may be touched after it.
        if (!m_leitura->LeituraComum(vString) || !self)
            return;
        ++m_textosProcessados;
        emit TextoProcessado(vString);

        const Extended g = objBalanca.Peso();
        const Extended r = pesoGancheiraOLD;
        // With a hook reference the net is the rise over it, otherwise gross less tare. Gross
        // 52.300 and tare 2.300 give 50.000; with a reference of 52.300, a gross of 97.800 gives
        // 45.500.
        const Extended n = r != 0 ? g - r : g - Extended(edtTara->Value());
        peso_liquido = double(n);
        mostraPesos(g, peso_liquido);

        if (Estorno)
            Mensagem(tr("Modo de Estorno, retire a peça da Balança...."));

        const bool comEtiqueta = !edtManualID->text().isEmpty();
        const auto acao = pesagem::AvaliaLeitura({Nova_Pesagem, Estorno, pesandoNovoPallet, pesoGancheiraOLD},
                                                 g, objBalanca.PesoEstavel(), PesoMinimoNovaPesagem,
                                                 comEtiqueta, comLinhas(Q_DadosEtiqueta) && !erro);
        if (acao == pesagem::TAcaoCiclo::Mantem) {
            mostraPesos(g, peso_liquido);
            return;
        }
        if (acao == pesagem::TAcaoCiclo::Desarma) {
            desarma();
            // The weights are painted again only when the scale is steady at or below the hook
            // reference, where the net is zero or negative.
            if (objBalanca.PesoEstavel() && pesagem::menorOuIgual(g - Extended(pesoGancheiraOLD), 0))
                mostraPesos(g, peso_liquido);
            return;
        }
        LedConfirma->setEnabled(true);
        LedConfirma->SetActive(true);
        btnConfirma->setEnabled(true);
        // The button must already be enabled here, because click() does nothing on a disabled
        // button and btnConfirmaClick tests it too.
        if (chkPesagemAuto->isChecked() && comLinhas(Q_Produto) && comLinhas(Q_DadosEtiqueta))
            btnConfirma->click();
    } catch (const std::exception& e) {
        Estorno = false;
        CaixaErro(tr("Erro na Rotina de Pesagem Genérica. Erro:%1").arg(platform::ui::exceptionMessage(e)));
    }
}

void TF_PesagemGancheiraDetalhe::mostraPesos(Extended bruto, double liquido) {
    txtPesoBruto->setText(FormatFloat(QStringLiteral("###0.000"), double(bruto)));
    txtTara->setText(QStringLiteral("-") + FormatFloat(QStringLiteral("0.000"), edtTara->Value()));
    txtPesoLiquido->setText(FormatFloat(QStringLiteral("###0.000"), liquido));
    // Painted now, without running other events inside the handler: a text that arrives
    // meanwhile is handled after this one, never within it.
    for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
        if (l->isVisible())
            l->repaint();
}

void TF_PesagemGancheiraDetalhe::desarma() {
    btnConfirma->setEnabled(false);
    LedConfirma->SetActive(false);
}

void TF_PesagemGancheiraDetalhe::PecaConfirmada() {
    // Moves the reference to the hook's new gross. The first piece, 50.000 net with tare 2.300,
    // sets 52.300; a second of 45.500 makes it 97.800. Without this the next net would include the
    // pieces already hanging.
    pesoGancheiraOLD = pesoGancheiraOLD != 0 ? pesoGancheiraOLD + peso_liquido : peso_liquido + valor_tara;
    Nova_Pesagem = false;
}
