/*
 * Turns each scale reading into one action for Confirm and lets texts through one at a time. The
 * decision measures the gross weight against the reference in pesoGancheiraOLD, which first drops
 * to the current weight after a reversal or for a new hook. Nova_Pesagem is only ever set here, so
 * clearing it is left to the caller.
 */
#include "weighing/PesagemComum_Balanca.h"

#include <QScopeGuard>

namespace pesagem {

TAcaoCiclo AvaliaLeitura(TEstadoCiclo e, Extended g, bool estavel, Extended m, bool pronto, bool podeArmar) {
    Extended r = e.pesoGancheiraOLD;
    if (!estavel) {
        if (!e.Nova_Pesagem && g - r < m - kFolga)
            e.Nova_Pesagem = true;
        return TAcaoCiclo::Desarma;
    }

    // The piece reversed has been taken off, or the new hook's own weight is known: what the
    // scale shows now is the hook's reference.
    if (e.Estorno && maiorOuIgual(r - m, g)) {
        e.Estorno = false;
        r = g;
        e.pesoGancheiraOLD = double(g);
    }
    if (e.pesandoNovoPallet && maiorOuIgual(r - m, g)) {
        e.pesandoNovoPallet = false;
        r = g;
        e.pesoGancheiraOLD = double(g);
    }

    // If Nova_Pesagem is false, r = 100 and m = 5, a steady 105 sets it and can arm in this same
    // reading; 103 sets it but leaves Confirm off.
    const Extended d = g - r;
    bool desarmou = false;
    if (!pronto || (!e.Nova_Pesagem && (menorOuIgual(d, 0) || menorOuIgual(d, m)))) {
        e.Nova_Pesagem = true;
        desarmou = true;
    }
    if (menorOuIgual(d, 0))
        return desarmou ? TAcaoCiclo::Desarma : TAcaoCiclo::Mantem;
    if (e.Nova_Pesagem && maiorOuIgual(d, m) && pronto && podeArmar)
        return TAcaoCiclo::Arma;
    return TAcaoCiclo::Desarma;
}

void TFilaLeitura::Trata(QObject* dono, const QString& texto,
                         const std::function<void(const QString&)>& trata) {
    if (m_emLeitura) {
        m_pendentes << texto;
        return;
    }
    m_emLeitura = true;
    QPointer<QObject> vivo(dono);
    // Frees the queue also when `trata` raises; a destroyed `dono` has taken m_emLeitura with it,
    // so the flag is then left alone.
    const auto libera = qScopeGuard([&] {
        if (vivo)
            m_emLeitura = false;
    });
    QString atual = texto;
    for (;;) {
        trata(atual);
        if (!vivo || m_pendentes.isEmpty())
            break;
        atual = m_pendentes.takeFirst();
    }
}

} // namespace pesagem
