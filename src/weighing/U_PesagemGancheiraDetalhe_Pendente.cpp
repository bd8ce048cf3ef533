// Toolbar actions and the confirmation that this version of the screen does not carry yet:
// their buttons are there and tell the operator so. Each goes when its own file arrives.

#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "platform/ui/DialogService.h"

#include <QPushButton>

namespace {

void proximaVersao(QWidget* tela, const QString& acao) {
    platform::ui::showMessage(platform::ui::MessageKind::Information, tela->windowTitle(),
                              QStringLiteral("%1: disponível na próxima versão.").arg(acao));
}

} // namespace

void TF_PesagemGancheiraDetalhe::btnConfirmaClick() {
    if (!btnConfirma->isEnabled())
        return;
    proximaVersao(this, QStringLiteral("Confirmação da pesagem"));
}

void TF_PesagemGancheiraDetalhe::btnEstornoClick() {
    proximaVersao(this, QStringLiteral("Estorno"));
}

void TF_PesagemGancheiraDetalhe::btnEtiquetaPalletClick() {
    proximaVersao(this, QStringLiteral("Etiqueta Pallet"));
}

void TF_PesagemGancheiraDetalhe::btnUltimaEtiquetaClick() {
    proximaVersao(this, QStringLiteral("Última Etiqueta"));
}

void TF_PesagemGancheiraDetalhe::btnSegundaViaGarraoClick() {
    proximaVersao(this, QStringLiteral("2ª Via Etiq. Garrão"));
}

void TF_PesagemGancheiraDetalhe::btnSegundaViaClick() {
    proximaVersao(this, QStringLiteral("2ª Via Etiq. Estoque"));
}

void TF_PesagemGancheiraDetalhe::btnImpressoraClick() {
    proximaVersao(this, QStringLiteral("Impressora"));
}
