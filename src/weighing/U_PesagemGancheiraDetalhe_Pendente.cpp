// The confirmation, which this version of the screen does not carry yet: its button is there
// and tells the operator so. It goes when its own file arrives.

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
