// Barcode reads and typed hook identities as a reader or an operator may deliver them: the
// completion of a typed identity, the decoding of a label into slaughter record and side, and
// the product code of a product barcode. Only the conversion error may leave them; a
// completed identity has the 16 characters of a label and keeps what was typed; a well-formed
// label decodes to its own record and side.

#include "devices/IdentidadeEtiqueta.h"
#include "platform/text/FormatFloat.h"

#include <cstdlib>

using platform::text::EConvertError;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString lido = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString completo = CompletaIdentidade(lido);
    if (lido.size() >= 16) {
        if (completo != lido)
            std::abort();
    } else {
        const bool comPrefixo = lido.startsWith(u'R') || lido.startsWith(u'A');
        if (completo.size() != 16 || !(completo.startsWith(u'R') || completo.startsWith(u'A')) ||
            !completo.endsWith(comPrefixo ? lido.mid(1) : lido))
            std::abort();
    }

    for (const QString& codigo : {lido, completo}) {
        try {
            const TIdentidadeEtiqueta identidade = DecodificaIdentidade(codigo);
            (void)identidade;
        } catch (const EConvertError&) {
        }
        try {
            CodigoProdutoLido(codigo);
        } catch (const EConvertError&) {
        }
    }

    // A label of the right shape is never refused by the decoding and names its own record.
    bool formato = completo.size() == 16;
    for (int i = 1; formato && i < 14; ++i)
        formato = completo[i] >= u'0' && completo[i] <= u'9';
    if (formato && QStringLiteral("12AB").contains(completo[14])) {
        const TIdentidadeEtiqueta identidade = DecodificaIdentidade(completo);
        const int banda = completo[14] == u'A' || completo[14] == u'1' ? 1 : 2;
        if (identidade.id_registro_abate != completo.mid(1, 13).toLongLong() || identidade.banda != banda)
            std::abort();
    }
    return 0;
}
