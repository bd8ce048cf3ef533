#pragma once

// The barcodes of the label renderer, encoded by libzint: only the module pattern is taken
// from it (dark or light, row by row); the renderer draws the modules at the printer's dot
// sizes itself, as the printer does.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace labels::render {

enum class TipoBarras {
    Code128,
    Gs1_128, // data as zint's GS1 input: "[AI]data..." or, with gs1Parenteses, "(AI)data..."
    Ean13,
    Interleaved2de5,
    Qr,
    DataMatrix,
};

struct PedidoBarras {
    TipoBarras tipo = TipoBarras::Code128;
    QByteArray dados;
    int nivelCorrecao = 0;          // QR: 1 L, 2 M, 3 Q, 4 H; 0 = the encoder's choice
    bool digitoVerificador = false; // Interleaved 2 of 5: add the mod 10 check digit
    bool gs1Parenteses = false;
};

struct MatrizBarras {
    int largura = 0; // modules
    int linhas = 0;
    std::vector<std::uint8_t> modulos; // linhas * largura, 1 = dark
    QString texto;                     // the human-readable text the encoder gives
    QString erro;                      // empty when the symbol was made

    bool valida() const { return erro.isEmpty() && largura > 0 && linhas > 0; }
    bool escuro(int linha, int coluna) const {
        return modulos[size_t(linha) * size_t(largura) + size_t(coluna)] != 0;
    }
};

MatrizBarras codificaBarras(const PedidoBarras& pedido);

// The GS1 mod 10 check digit of a string of digits.
int digitoMod10(const QByteArray& digitos);

} // namespace labels::render
