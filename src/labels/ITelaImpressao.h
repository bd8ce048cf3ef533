#pragma once

// What the label dialogs ask of the weighing screen that opened them. Both weighing screens
// implement it, so a dialog reprints through the screen's own printing (its layouts, its
// printer port, its list of boxes) and reads barcodes with the station's reader, without
// reaching into the screen's widgets or its devices.

#include <QString>

namespace platform::io {
class TComPort;
class TComDataPacket;
} // namespace platform::io

class ITelaImpressao {
public:
    virtual ~ITelaImpressao() = default;

    // Makes the box with this entry lot the current row of the screen's list of boxes.
    // False when the box is not in the list (it was not made on this screen).
    virtual bool LocalizaCaixa(double idLoteEntrada) = 0;

    // Prints the stock label of an entry lot. With setar2Via = 1 the label is a second
    // copy of the box of the list's current row, recorded with the reason idMotivo2Via.
    // Raises when the request cannot be handed to the label generator.
    virtual void Imprime_Etiquetas(double idLoteEntrada, double idIdioma, double setar2Via,
                                   double idMotivo2Via) = 0;

    // Prints the label of a pallet (a hook). Raises when it cannot.
    virtual void ImprimeEtiquetaPallet(double idPallet) = 0;

    // "G" for the hook-rail weighing screen, "C" for the smaller-cut screen: the origin of
    // the quartering records the screen writes.
    virtual QString OrigemQuarteio() const = 0;

    // The station's barcode reader type (TipoLeitor of its peripheral parameters): "S"
    // serial, "L" a keyboard reader, anything else none.
    virtual QString TipoLeitor() const = 0;
    // Opens a dialog's own reader port and packet splitter with the station's reader
    // settings (AbrePortaLeitor); false, after telling the operator, when it cannot.
    virtual bool AbreLeitor(platform::io::TComPort* porta, platform::io::TComDataPacket* pacote) = 0;
    // Closes a port opened by AbreLeitor (FechaPorta, which keeps its settings).
    virtual void FechaLeitor(platform::io::TComPort* porta) = 0;
};
