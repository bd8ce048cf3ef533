// The weighing cycle of the smaller-cut screen: every scale text shows gross weight, tare and
// piece weight; a steady rise of at least the product's minimum over the hook's total, with
// a product accepted, arms the confirmation (and, in automatic weighing, confirms).

#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"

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

void TF_PesagemGancheiraDetalheCorteMenor::TrataLeituraBalanca(const QString& texto) {
    m_leitura->TrataLeituraBalanca(texto);
}

// leituraGenerica goes in as a callback, so m_fila decides when a text is processed, and the text
// handed on is the callback's own argument rather than vString.
void TF_PesagemGancheiraDetalheCorteMenor::LeituraGenerica(const QString& vString) {
    m_fila.Trata(this, vString, [this](const QString& texto) { leituraGenerica(texto); });
}

// A typed code is not enough: its lookup must be open and hold a row. The order of the tests
// matters, as RecordCount is then asked only of an open query.
bool TF_PesagemGancheiraDetalheCorteMenor::ProdutoInformado() const {
    return !edtProduto->text().trimmed().isEmpty() && Q_Produto->Active() && Q_Produto->RecordCount() > 0;
}

void TF_PesagemGancheiraDetalheCorteMenor::leituraGenerica(const QString& vString) {
    // Counted before any test, so it also covers texts dropped because weighing is off or because
    // LeituraComum refused them; m_textosProcessados counts only those that got past both.
    ++m_textosRecebidos;
    try {
        if (!Pesando())
            return;
        QPointer<TF_PesagemGancheiraDetalheCorteMenor> self(this);
        if (!m_leitura->LeituraComum(vString) || !self)
            return;
        ++m_textosProcessados;
        emit TextoProcessado(vString);

        const Extended g = objBalanca.Peso();
        // For the first piece the typed tare comes off: gross 49.5 with tare 20 gives 29.5. Later
        // pieces of a hook subtract the hook's total instead, which already contains the tare:
        // gross 79.5 less 49.5 gives 30.
        const Extended n =
            pesoGancheiraOLD == 0 ? g - Extended(edtTara->Value()) : g - Extended(pesoGancheiraOLD);
        peso_liquido = double(n);
        mostraPesos(g, peso_liquido);
        Mensagem(Estorno ? tr("Modo de Estorno, retire a peça da Balança....") : tr("Aguardando Pesagem"));

        switch (pesagem::AvaliaLeitura({Nova_Pesagem, Estorno, pesandoNovoPallet, pesoGancheiraOLD}, g,
                                       objBalanca.PesoEstavel(), PesoMinimoNovaPesagem, ProdutoInformado(),
                                       !erro)) {
        case pesagem::TAcaoCiclo::Mantem:
            mostraPesos(g, peso_liquido);
            return;
        case pesagem::TAcaoCiclo::Desarma:
            desarma();
            return;
        case pesagem::TAcaoCiclo::Arma:
            LedConfirma->setEnabled(true);
            LedConfirma->SetActive(true);
            btnConfirma->setEnabled(true);
            // The automatic mode goes through the same click as the operator. The button has to be
            // enabled first, because click() on a disabled button does nothing.
            if (chkPesagemAuto->isChecked())
                btnConfirma->click();
            return;
        }
    } catch (const std::exception& e) {
        // A failure also ends the reversal mode, so the next text is judged as an ordinary
        // weighing.
        Estorno = false;
        CaixaErro(tr("Erro na Rotina de Pesagem Genérica. Erro:%1").arg(platform::ui::exceptionMessage(e)));
    }
}

void TF_PesagemGancheiraDetalheCorteMenor::mostraPesos(Extended bruto, double liquido) {
    txtPesoBruto->setText(FormatFloat(QStringLiteral("###0.000"), double(bruto)));
    // The minus sign is only part of the text. The typed tare is shown even when the net weight
    // was measured from the hook's total.
    txtTara->setText(QStringLiteral("-") + FormatFloat(QStringLiteral("0.000"), edtTara->Value()));
    txtPesoLiquido->setText(FormatFloat(QStringLiteral("###0.000"), liquido));
    // Painted now, without running other events inside the handler: a text that arrives
    // meanwhile is handled after this one, never within it.
    for (QLabel* l : {txtPesoBruto, txtTara, txtPesoLiquido})
        if (l->isVisible())
            l->repaint();
}

// Disabling the button is what blocks a confirmation, since btnConfirmaClick returns at once while
// it is disabled.
void TF_PesagemGancheiraDetalheCorteMenor::desarma() {
    btnConfirma->setEnabled(false);
    LedConfirma->SetActive(false);
}

void TF_PesagemGancheiraDetalheCorteMenor::PecaConfirmada() {
    HabilitaEntradaPesagem(false);
    if (chkGancheira->isChecked())
        pesoGancheiraOLD =
            pesoGancheiraOLD != 0 ? pesoGancheiraOLD + peso_liquido : peso_liquido + valor_tara;
    else
        IniciaNovoPallet();
    Nova_Pesagem = false;
}
