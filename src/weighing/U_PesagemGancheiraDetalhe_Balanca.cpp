// The weighing cycle of the hook-rail screen: every scale text shows gross weight, tare and
// piece weight; a steady rise of at least the product's minimum over the hook's reference
// weight, with a label accepted, arms the confirmation (and, in automatic mode, confirms).

#include "weighing/U_PesagemGancheiraDetalhe.h"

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
#include <QScopeGuard>

using platform::text::FormatFloat;

namespace {

// Weights come with at most a few decimals; differences below a milligram are the binary
// representation of decimal weights, not weight. Without this, a rise of exactly the
// minimum could fall a hair short of it and never arm.
constexpr Extended kFolga = 0.0000005L;

bool maiorOuIgual(Extended a, Extended b) {
    return a >= b - kFolga;
}

bool menorOuIgual(Extended a, Extended b) {
    return a <= b + kFolga;
}

bool comLinhas(const platform::db::TQuery* q) {
    return q->Active() && q->RecordCount() > 0;
}

} // namespace

void TF_PesagemGancheiraDetalhe::TrataLeituraBalanca(const QString& texto) {
    m_leitura->TrataLeituraBalanca(texto);
}

void TF_PesagemGancheiraDetalhe::LeituraGenerica(const QString& vString) {
    // One text at a time: a text that reaches the cycle while another is inside it (a wait,
    // a dialog of the automatic confirmation) waits for it to finish, so one steady weight
    // can never arm or confirm twice.
    if (m_emLeitura) {
        m_pendentes << vString;
        return;
    }
    m_emLeitura = true;
    QPointer<TF_PesagemGancheiraDetalhe> self(this);
    const auto libera = qScopeGuard([&] {
        if (self)
            m_emLeitura = false;
    });
    QString texto = vString;
    for (;;) {
        leituraGenerica(texto);
        if (!self || m_pendentes.isEmpty())
            break;
        texto = m_pendentes.takeFirst();
    }
}

void TF_PesagemGancheiraDetalhe::leituraGenerica(const QString& vString) {
    ++m_textosRecebidos;
    try {
        if (!Pesando())
            return;
        QPointer<TF_PesagemGancheiraDetalhe> self(this);
        if (!m_leitura->LeituraComum(vString) || !self)
            return;
        ++m_textosProcessados;
        emit TextoProcessado(vString);

        const Extended g = objBalanca.Peso();
        const Extended m = PesoMinimoNovaPesagem;
        Extended r = pesoGancheiraOLD;
        const Extended n = r != 0 ? g - r : g - Extended(edtTara->Value());
        peso_liquido = double(n);
        mostraPesos(g, peso_liquido);

        if (Estorno)
            Mensagem(QStringLiteral("Modo de Estorno, retire a peça da Balança...."));

        if (!objBalanca.PesoEstavel()) {
            if (!Nova_Pesagem && g - r < m - kFolga)
                Nova_Pesagem = true;
            desarma();
            return;
        }

        // The piece reversed has been taken off, or the new hook's own weight is known:
        // what the scale shows now is the hook's reference.
        if (Estorno && maiorOuIgual(r - m, g)) {
            Estorno = false;
            r = g;
            pesoGancheiraOLD = double(g);
        }
        if (pesandoNovoPallet && maiorOuIgual(r - m, g)) {
            pesandoNovoPallet = false;
            r = g;
            pesoGancheiraOLD = double(g);
        }

        const Extended d = g - r;
        const bool semEtiqueta = edtManualID->text().isEmpty();
        if (semEtiqueta || (!Nova_Pesagem && (menorOuIgual(d, 0) || menorOuIgual(d, m)))) {
            Nova_Pesagem = true;
            desarma();
        }
        if (menorOuIgual(d, 0)) {
            mostraPesos(g, peso_liquido);
            return;
        }
        if (Nova_Pesagem && maiorOuIgual(d, m) && !semEtiqueta && comLinhas(Q_DadosEtiqueta) && !erro) {
            LedConfirma->setEnabled(true);
            LedConfirma->SetActive(true);
            btnConfirma->setEnabled(true);
            if (chkPesagemAuto->isChecked() && comLinhas(Q_Produto) && comLinhas(Q_DadosEtiqueta))
                btnConfirma->click();
            return;
        }
        desarma();
    } catch (const std::exception& e) {
        Estorno = false;
        CaixaErro(QStringLiteral("Erro na Rotina de Pesagem Genérica. Erro:") +
                  platform::ui::exceptionMessage(e));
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
    pesoGancheiraOLD = pesoGancheiraOLD != 0 ? pesoGancheiraOLD + peso_liquido : peso_liquido + valor_tara;
    Nova_Pesagem = false;
}
