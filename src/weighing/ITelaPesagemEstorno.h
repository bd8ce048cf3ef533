#pragma once

// What the reversal dialog needs from the weighing screen that opens it. Both weighing
// screens implement it; the dialog never touches the screen's widgets.

#include "devices/Rotinas.h"

#include <QString>
#include <QStringList>

class ITelaPesagemEstorno {
public:
    virtual ~ITelaPesagemEstorno() = default;

    // 'G' on the hook-rail weighing screen, 'C' on the smaller-cut screen: the origin of the
    // weighings the dialog may reverse.
    virtual QString OrigemEstorno() const = 0;
    // The station's peripheral parameters as the screen loaded them (the reader port).
    virtual TParametrizacaoPeriferico ParametroPerifericoEstorno() const = 0;
    // The screen's two checking statements, one entry per line.
    //  - last weighing: parameters id_tabela_pcp, id_linha, id_quarteio (all bound as numbers);
    //    one row with id_quarteio, peso, origem, forma_pesagem, id_lote_entrada. With
    //    id_quarteio 0 or null: the greatest unreversed weighing of origin 'G' or 'C' on the
    //    line whose label belongs to the order (the smaller-cut screen adds: created by the
    //    session's user). Otherwise the weighing id_quarteio itself when made on the line,
    //    reversed or not, whatever its label's order: the dialog reports a label of another
    //    order with both orders, which it cannot do when the row is withheld.
    //  - label check: parameter id_lote_entrada; the label row of kovra_pcp.lote_entrada (the
    //    dialog reads data_etiqueta, id_tabela_pcp, data_producao, cancelado) while it has an
    //    unreversed weighing of origin 'G' or 'C'. The time since data_etiqueta is measured by
    //    the dialog on the server clock.
    virtual QStringList SqlUltimoPeso() const = 0;
    virtual QStringList SqlVerificaEtiqueta() const = 0;
    // Called after a reversal was committed: the screen reopens its weighing and pallet lists
    // (AtualizaGrid on the hook-rail screen, Atualiza_Grids on the smaller-cut one).
    virtual void AtualizaGridsEstorno() = 0;
};
