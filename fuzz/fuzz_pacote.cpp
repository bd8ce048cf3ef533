// Bytes from a serial line through the packet splitter the scale and the barcode readers use:
// any start and stop strings, size and buffer limit, fed in chunks as the port delivers them.
// No crash; a packet never holds more than was fed, and with both strings included every
// packet begins with the start string and ends with the stop string.

#include "platform/io/ComPort.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

using platform::io::TComDataPacket;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider dados(data, size);
    TComDataPacket pacote;
    const std::string inicio = dados.ConsumeRandomLengthString(3);
    const std::string fim = dados.ConsumeRandomLengthString(3);
    pacote.SetStartString(QString::fromLatin1(inicio.data(), qsizetype(inicio.size())));
    pacote.SetStopString(QString::fromLatin1(fim.data(), qsizetype(fim.size())));
    pacote.SetIncludeStrings(dados.ConsumeBool());
    pacote.SetSize(dados.ConsumeBool() ? 0 : dados.ConsumeIntegralInRange<int>(-1, 40));
    pacote.SetMaxBufferSize(dados.ConsumeIntegralInRange<int>(0, 300));

    qsizetype recebidos = 0;
    qsizetype entregues = 0;
    const bool comLimites = pacote.IncludeStrings() && !inicio.empty() && !fim.empty() && pacote.Size() == 0;
    const QString inicioTexto = pacote.StartString();
    const QString fimTexto = pacote.StopString();
    QObject::connect(&pacote, &TComDataPacket::Packet, [&](const QString& texto) {
        entregues += texto.size();
        if (entregues > recebidos)
            std::abort();
        if (comLimites && (!texto.startsWith(inicioTexto) || !texto.endsWith(fimTexto)))
            std::abort();
        // A receiver that feeds the splitter itself (a reader echoing a command) is queued.
        if (texto.size() == 7) {
            ++recebidos;
            pacote.HandleData(QByteArray("x"));
        }
    });

    while (dados.remaining_bytes() > 0) {
        const std::string parte = dados.ConsumeRandomLengthString(64);
        recebidos += qsizetype(parte.size());
        pacote.HandleData(QByteArray(parte.data(), qsizetype(parte.size())));
        if (dados.ConsumeIntegralInRange<int>(0, 15) == 0)
            pacote.ResetBuffer();
    }
    return 0;
}
