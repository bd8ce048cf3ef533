// Format masks as label layouts and screens hold them, with any value (infinities and NaN
// too) and both separator settings, through FormatFloat; numbers as text through the
// conversions. No crash; FloatToStr and FloatToStrFixed give texts that convert back.

#include "platform/text/FormatFloat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>

using namespace platform::text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider dados(data, size);
    FormatSettings ajustes = FormatSettings::Portuguese();
    if (dados.ConsumeBool()) {
        ajustes.DecimalSeparator = u'.';
        ajustes.ThousandSeparator = u',';
    }
    const double valor = dados.ConsumeBool()
                             ? dados.ConsumeFloatingPoint<double>()
                             : double(dados.ConsumeIntegralInRange<int>(-100000, 100000)) / 1000;
    const int casas = dados.ConsumeIntegralInRange<int>(-2, 30);
    const std::string bytes = dados.ConsumeRemainingBytesAsString();
    const QString mascara = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));

    try {
        FormatFloat(mascara, valor, ajustes);
    } catch (const EConvertError&) {
    }

    double lido = 0;
    TryStrToFloat(mascara, lido, ajustes);
    qint64 inteiro = 0;
    TryStrToInt(mascara, inteiro);

    // Past 1e300 the 15 digits of the general form may round beyond the largest double.
    if (std::isfinite(valor) && std::fabs(valor) < 1e300) {
        const QString geral = FloatToStr(valor, ajustes);
        if (!TryStrToFloat(geral, lido, ajustes) || std::fabs(lido - valor) > std::fabs(valor) * 1e-14)
            std::abort();
        if (casas >= 0 && casas <= 18 && std::fabs(valor) < 1e15) {
            const QString fixo = FloatToStrFixed(valor, casas, ajustes);
            if (!TryStrToFloat(fixo, lido, ajustes) ||
                std::fabs(lido - valor) > std::pow(10.0, -casas) / 2 + std::fabs(valor) * 1e-15)
                std::abort();
        }
    } else {
        FloatToStr(valor, ajustes);
        FloatToStrFixed(valor, casas, ajustes);
    }
    return 0;
}
