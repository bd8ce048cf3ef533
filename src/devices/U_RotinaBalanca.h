#pragma once

// Unit U_RotinaBalanca: the scale-text parser TBalanca, and the reading pipeline the weighing
// screens share (framing from the station's parameters, texts in arrival order, the per-text
// wait that keeps the window alive, network errors kept quiet).

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QVariant>

#include <cstdint>

struct TParametrizacaoPeriferico;

namespace platform::io {
class TComDataPacket;
class TClientSocket;
struct TSocketError;
} // namespace platform::io

// Weights are kept in the widest floating type, and compared for exact equality: equal
// readings are texts that convert to the same number.
using Extended = long double;

class TBalanca {
public:
    TBalanca() = default;

    int16_t PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void SetPosicaoCaracterEstabilizacao(int16_t v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void SetCaracterPesoEstavel(const QString& v) { FCaracterPesoEstavel = v; }
    int16_t PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void SetPosicaoInicioPeso(int16_t v) { FPosicaoInicioPeso = v; }
    int16_t TamanhoPeso() const { return FTamanhoPeso; }
    void SetTamanhoPeso(int16_t v) { FTamanhoPeso = v; }
    int16_t CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void SetCasasDecimaisPeso(int16_t v) { FCasasDecimaisPeso = v; }
    int16_t UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void SetUtilizaEstabilizacaoBalanca(int16_t v) { FUtilizaEstabilizacaoBalanca = v; }
    int16_t QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void SetQuantidadeVerificacoesPeso(int16_t v) { FQuantidadeVerificacoesPeso = v; }
    Extended Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    bool StringProcessada() const { return FStringProcessada; }
    void SetStringProcessada(bool v) { FStringProcessada = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void SetUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }
    int16_t ProtocoloCapturaPeso() const { return FProtocoloCapturaPeso; }
    void SetProtocoloCapturaPeso(int16_t v) { FProtocoloCapturaPeso = v; }
    int32_t CaracterInicioString() const { return FCaracterInicioString; }
    void SetCaracterInicioString(int32_t v) { FCaracterInicioString = v; }
    QDateTime UltimaLeituraBalanca() const { return FUltimaLeituraBalanca; }
    void SetUltimaLeituraBalanca(const QDateTime& v) { FUltimaLeituraBalanca = v; }
    int16_t TamanhoBuffer() const { return FTamanhoBuffer; }
    void SetTamanhoBuffer(int16_t v) { FTamanhoBuffer = v; }
    int16_t FormaEnvioPeso() const { return FFormaEnvioPeso; }
    void SetFormaEnvioPeso(int16_t v) { FFormaEnvioPeso = v; }
    int16_t PosicaoInicioIndicadorPesagem() const { return FPosicaoInicioIndicadorPesagem; }
    void SetPosicaoInicioIndicadorPesagem(int16_t v) { FPosicaoInicioIndicadorPesagem = v; }
    int16_t TamanhoIndicadorPesagem() const { return FTamanhoIndicadorPesagem; }
    void SetTamanhoIndicadorPesagem(int16_t v) { FTamanhoIndicadorPesagem = v; }

    // Turns one received text into Peso, PesoEstavel and StringProcessada. Never raises:
    // a text that is not a reading leaves the previous weight and stability.
    void processarString(const QVariant& stringBalanca) noexcept;
    // Frames a continuous stream into readings of TamanhoBuffer characters (25 when 0) that
    // follow the character CaracterInicioString; empty until a whole reading has arrived.
    QString geraStringLeitura(const QString& str) noexcept;

    int32_t QuantidadeVezesPesoVerificado = 0;
    int32_t QuantidadeChecagemPeso = 0;
    Extended vSeqPesagemAnterior = 0;

private:
    QString LeCaracterEstabilizacao(const QString& s) const;
    Extended FatorDecimais() const;
    Extended ExtraiPeso(const QString& s) const;
    Extended ExtraiIndicadorPesagem(const QString& s);
    Extended ExtraiPesoProtocolo2(const QString& s);
    void processar(const QString& s);

    int16_t FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    int16_t FPosicaoInicioPeso = 0;
    int16_t FTamanhoPeso = 0;
    int16_t FCasasDecimaisPeso = 0;
    int16_t FUtilizaEstabilizacaoBalanca = 0;
    int16_t FQuantidadeVerificacoesPeso = 0;
    Extended FPesoAnterior = 0;
    Extended FPesoAnteriorChecagem = 0;
    Extended FPeso = 0;
    bool FPesoEstavel = false;
    bool FStringProcessada = false;
    bool FPesoEstavelAnterior = false;
    bool FUtilizaProtocoloPrt1 = false;
    int16_t FProtocoloCapturaPeso = 0;
    QString FStringSerial;
    int32_t FCaracterInicioString = 0;
    QDateTime FUltimaLeituraBalanca;
    int16_t FTamanhoBuffer = 0;
    int16_t FFormaEnvioPeso = 0;
    int16_t FPosicaoInicioIndicadorPesagem = 0;
    int16_t FTamanhoIndicadorPesagem = 0;
};

// Text to number as the parser needs it: blanks around an optional sign, digits with at most
// one decimal separator (the one in force) and an optional exponent; anything else fails.
bool TextoParaNumero(const QString& texto, QChar separadorDecimal, Extended& valor);

// The weighing screens' reading pipeline around their TBalanca. Texts from the scale's packet
// splitter or network client are queued as they arrive and handled once the device's read
// event has returned; TrataLeituraBalanca hands one on directly. Each is handed on, in arrival
// order, as a TextoBalanca signal connected to the screen's LeituraGenerica, which starts
// with LeituraComum.
//
// One text at a time: texts arriving while one is being handled (the per-text wait and the
// screen's repaint keep events flowing) wait their turn and follow it, never inside it, so
// one steady weight can never arm or confirm a weighing twice. The wait is bounded: only the
// last AtrasoMaximo milliseconds of readings are kept, so a TempoEspera longer than the
// scale's interval never leaves the screen showing an ever older weight. Texts that arrive
// while a modal window opened during the handling of a text (a message, a confirmation) is
// up are dropped, not replayed as a burst once it closes. A receiver that throws loses its
// own text only; the error goes to the guard.
class TLeituraBalanca : public QObject {
    Q_OBJECT
public:
    explicit TLeituraBalanca(TBalanca& balanca, QObject* parent = nullptr);

    // The seven record fields the screens copy into the parser.
    static void ConfiguraBalanca(TBalanca& balanca, const TParametrizacaoPeriferico& parametro);
    // Start and stop strings of the scale's packets: the characters CaracterInicio and
    // CaracterFim (none when 0), included in each packet.
    static void ConfiguraPacote(platform::io::TComDataPacket& pacote,
                                const TParametrizacaoPeriferico& parametro);
    // Both of the above plus the wait and the serial-port switch of the station.
    void Configura(const TParametrizacaoPeriferico& parametro, platform::io::TComDataPacket* pacote);

    void ConectaPacote(platform::io::TComDataPacket* pacote);
    void ConectaSocket(platform::io::TClientSocket* cliente);

    bool Pesando() const { return m_pesando; }
    // Switching it off also drops texts still waiting their turn.
    void SetPesando(bool pesando);
    int TempoEspera() const { return m_tempoEspera; }
    void SetTempoEspera(int ms) { m_tempoEspera = ms < 0 ? 0 : ms; }
    bool TerminalSemPortaSerial() const { return m_semPortaSerial; }
    void SetTerminalSemPortaSerial(bool semPorta) { m_semPortaSerial = semPorta; }
    // How much of the scale's recent readings may wait their turn: a waiting text that arrived
    // more than this many milliseconds before the newest one is dropped.
    int AtrasoMaximo() const { return m_atrasoMaximo; }
    void SetAtrasoMaximo(int ms) { m_atrasoMaximo = ms < 0 ? 0 : ms; }

    // Decimal "." and thousands "," for the conversions that follow.
    static void AjustaSeparadores();
    // Handles the text now, or after the one being handled and those already waiting.
    void TrataLeituraBalanca(const QString& texto);
    // The common beginning of LeituraGenerica: false (nothing done) unless weighing; else the
    // wait of TempoEspera ms and the text through processarString.
    bool LeituraComum(const QString& texto);
    // Waits ms milliseconds while the window goes on handling its events.
    static void Espera(int ms);

    int TextosPendentes() const { return int(m_fila.size()); }
    // True while a text is being handled (its wait or what the screen does with it).
    bool Ocupado() const { return m_ocupado; }

signals:
    void TextoBalanca(const QString& texto);

private:
    void ComDataPacketBalancaPacket(const QString& texto);
    void ssClientBalancaRead();
    void ssClientBalancaError(platform::io::TSocketError* erro);

    struct TTextoRecebido {
        QString texto;
        qint64 chegada; // ms on m_relogio
    };
    // A text from the devices: queued, and handled once their read event has returned.
    void RecebeTexto(const QString& texto);
    // False when the text is dropped (a window opened while handling is up).
    bool Enfileira(const QString& texto);
    void ProcessaFila();

    TBalanca& m_balanca;
    QQueue<TTextoRecebido> m_fila;
    QElapsedTimer m_relogio;
    int m_atrasoMaximo = 1000;
    // The modal window that was up when the text being handled began (none: nullptr).
    QPointer<QObject> m_modalNoInicio;
    bool m_ocupado = false;
    bool m_agendado = false;
    bool m_pesando = false;
    int m_tempoEspera = 0;
    bool m_semPortaSerial = false;
    QPointer<platform::io::TClientSocket> m_cliente;
};
