#pragma once

// The weighing cycle both weighing screens run on every scale text: when a steady weight has
// risen enough over the hook's total to be a new piece, when the screen must wait for the
// scale to come back first, and how a reversed piece or a new hook resets the total. The
// screens keep their own fields and controls; this only decides.

#include "devices/U_RotinaBalanca.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace pesagem {

// Weights come with at most a few decimals; differences below a milligram are the binary
// representation of decimal weights, not weight. Without this, a rise of exactly the
// minimum could fall a hair short of it and never arm.
constexpr Extended kFolga = 0.0000005L;

inline bool maiorOuIgual(Extended a, Extended b) {
    return a >= b - kFolga;
}

inline bool menorOuIgual(Extended a, Extended b) {
    return a <= b + kFolga;
}

// The screen's fields the cycle reads and moves, by reference.
struct TEstadoCiclo {
    bool& Nova_Pesagem;
    bool& Estorno;
    bool& pesandoNovoPallet;
    double& pesoGancheiraOLD;
};

enum class TAcaoCiclo {
    Mantem,  // only the weights are shown again; Confirm stays as it is
    Desarma, // Confirm disabled, its lamp off
    Arma,    // Confirm enabled, its lamp on (and clicked in automatic weighing)
};

// One reading of gross weight g through the cycle, with M = minimo the least rise that is a
// new piece. `pronto`: what a piece needs on the screen is entered (a label, a product);
// `podeArmar`: nothing else holds the screen back (no failed check).
TAcaoCiclo AvaliaLeitura(TEstadoCiclo estado, Extended g, bool estavel, Extended minimo, bool pronto,
                         bool podeArmar);

// One text at a time: a text that reaches the cycle while another is inside it (a wait, a
// dialog of the automatic confirmation) waits for it to finish, so one steady weight can
// never arm or confirm twice.
class TFilaLeitura {
public:
    // Handles the text with `trata` now, or after the one being handled. `dono` owns this
    // queue: when `trata` destroys it, nothing more is touched.
    void Trata(QObject* dono, const QString& texto, const std::function<void(const QString&)>& trata);
    // Drops the texts still waiting.
    void Limpa() { m_pendentes.clear(); }

private:
    bool m_emLeitura = false;
    QStringList m_pendentes;
};

} // namespace pesagem
