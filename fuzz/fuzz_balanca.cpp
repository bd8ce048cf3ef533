// Scale texts through TBalanca: any station configuration the parameter tables can hold, then
// a stream of texts as a scale or a damaged line might send them, each through
// processarString and geraStringLeitura. Neither may crash or raise; a framed reading has the
// configured length.

#include "devices/U_RotinaBalanca.h"
#include "platform/text/FormatSettings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>

namespace {

// Mostly the small values real stations use, sometimes anything a 16-bit field holds.
int16_t campo(FuzzedDataProvider& dados) {
    if (dados.ConsumeBool())
        return dados.ConsumeIntegral<int16_t>();
    return dados.ConsumeIntegralInRange<int16_t>(-2, 40);
}

QString texto(FuzzedDataProvider& dados) {
    const std::string bytes = dados.ConsumeRandomLengthString(96);
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider dados(data, size);
    // The weighing screens switch to "." before every reading; the library's default is ",".
    platform::text::setDecimalSeparator(dados.ConsumeBool() ? u'.' : u',');

    TBalanca balanca;
    balanca.SetPosicaoCaracterEstabilizacao(campo(dados));
    balanca.SetCaracterPesoEstavel(texto(dados).left(2));
    balanca.SetPosicaoInicioPeso(campo(dados));
    balanca.SetTamanhoPeso(campo(dados));
    balanca.SetCasasDecimaisPeso(dados.ConsumeIntegralInRange<int16_t>(0, 6));
    balanca.SetUtilizaEstabilizacaoBalanca(dados.ConsumeIntegralInRange<int16_t>(0, 2));
    balanca.SetQuantidadeVerificacoesPeso(campo(dados));
    balanca.SetUtilizaProtocoloPrt1(dados.ConsumeBool());
    balanca.SetProtocoloCapturaPeso(dados.ConsumeIntegralInRange<int16_t>(0, 2));
    balanca.SetCaracterInicioString(dados.ConsumeIntegralInRange<int32_t>(0, 255));
    balanca.SetTamanhoBuffer(dados.ConsumeBool() ? 0 : campo(dados));
    balanca.SetFormaEnvioPeso(dados.ConsumeIntegralInRange<int16_t>(0, 1));
    balanca.SetPosicaoInicioIndicadorPesagem(campo(dados));

    const int tamanhoQuadro = balanca.TamanhoBuffer() > 0 ? balanca.TamanhoBuffer() : 25;
    while (dados.remaining_bytes() > 0) {
        const QString recebido = texto(dados);
        balanca.processarString(QVariant(recebido));
        if (std::isnan(double(balanca.Peso())))
            std::abort(); // no text may turn the weight into something that is not a number
        const QString quadro = balanca.geraStringLeitura(recebido);
        if (!quadro.isEmpty() && quadro.size() != tamanhoQuadro)
            std::abort();
    }
    return 0;
}
