/*
 * Encodes one barcode request with zint and copies the symbol into a plain matrix of modules.
 * Failures, whether found before, during or after encoding, come back as text in erro with the
 * matrix left empty, so callers test valida() before drawing. The check digit function works on
 * its own, for callers that must complete the data before encoding it.
 */
#include "labels/render/CodigoBarrasZpl.h"

#include <zint.h>

#include <memory>

namespace labels::render {

namespace {

// Lets unique_ptr release the zint symbol on every return path.
struct ApagaSimbolo {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

} // namespace

// Expects digits only. For "12" the sum is 2 * 3 + 1 = 7 and the digit 3; the outer % 10 turns a
// 10 into 0.
int digitoMod10(const QByteArray& digitos) {
    int soma = 0;
    bool peso3 = true; // from the right: 3, 1, 3, ...
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int d = digitos.at(i) - '0';
        soma += peso3 ? 3 * d : d;
        peso3 = !peso3;
    }
    return (10 - soma % 10) % 10;
}

MatrizBarras codificaBarras(const PedidoBarras& pedido) {
    MatrizBarras m;
    if (pedido.dados.isEmpty()) {
        m.erro = QStringLiteral("sem dados");
        return m;
    }
    // zint's own limit is far above anything a label holds; longer data is refused here so
    // a runaway field cannot keep the encoder busy.
    if (pedido.dados.size() > 4000) {
        m.erro = QStringLiteral("dados longos demais (%1 bytes)").arg(pedido.dados.size());
        return m;
    }
    std::unique_ptr<zint_symbol, ApagaSimbolo> s(ZBarcode_Create());
    if (!s) {
        m.erro = QStringLiteral("sem memória");
        return m;
    }
    s->input_mode = DATA_MODE;
    switch (pedido.tipo) {
    case TipoBarras::Code128:
        s->symbology = BARCODE_CODE128;
        break;
    case TipoBarras::Gs1_128:
        s->symbology = BARCODE_GS1_128;
        s->input_mode = GS1_MODE | GS1NOCHECK_MODE | (pedido.gs1Parenteses ? GS1PARENS_MODE : 0);
        break;
    case TipoBarras::Ean13:
        s->symbology = BARCODE_EANX;
        break;
    case TipoBarras::Interleaved2de5:
        s->symbology = BARCODE_C25INTER;
        s->option_2 = pedido.digitoVerificador ? 1 : 0;
        break;
    case TipoBarras::Qr:
        s->symbology = BARCODE_QRCODE;
        if (pedido.nivelCorrecao >= 1 && pedido.nivelCorrecao <= 4)
            s->option_1 = pedido.nivelCorrecao;
        break;
    case TipoBarras::DataMatrix:
        s->symbology = BARCODE_DATAMATRIX;
        s->option_3 = DM_SQUARE;
        break;
    }
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(pedido.dados.constData()),
                                   int(pedido.dados.size()));
    // Results below ZINT_ERROR are warnings and still leave a usable symbol.
    if (rc >= ZINT_ERROR) {
        m.erro = QString::fromLatin1(s->errtxt);
        return m;
    }
    // These limits also bound the indexes into encoded_data below: byte 143 of row 199 at most.
    if (s->width <= 0 || s->rows <= 0 || s->width > 144 * 8 || s->rows > 200) {
        m.erro = QStringLiteral("símbolo fora dos limites");
        return m;
    }
    m.largura = s->width;
    m.linhas = s->rows;
    m.modulos.resize(size_t(m.largura) * size_t(m.linhas));
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    for (int r = 0; r < m.linhas; ++r)
        for (int c = 0; c < m.largura; ++c)
            m.modulos[size_t(r) * size_t(m.largura) + size_t(c)] =
                (s->encoded_data[r][c >> 3] >> (c & 7)) & 1;
    m.texto = QString::fromUtf8(reinterpret_cast<const char*>(s->text));
    return m;
}

} // namespace labels::render
