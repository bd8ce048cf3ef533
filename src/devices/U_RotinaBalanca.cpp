/*
 * Turns the text a scale sends into a weight and a stable flag, and feeds those texts to the
 * screens one at a time. TBalanca does the parsing: processar cuts the fields out by configured
 * position and falls back on the last accepted weight when a text can't be used, so its state
 * carries over from one text to the next. TLeituraBalanca takes texts from a serial packet or a
 * TCP socket, queues them with their arrival time and emits TextoBalanca for each. LeituraComum
 * then waits the configured time and hands the text to TBalanca. Configura must run first, since
 * positions, decimals and waiting time come from the station's parameters.
 */
#include "devices/U_RotinaBalanca.h"

#include "devices/Rotinas.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// Copy(S, Index, Count) of the program's language: 1-based, an index below 1 counts from the
// first character, a count past the end takes what there is.
QString Copy(const QString& s, int index, int count) {
    const int len = int(s.size());
    int from = index < 1 ? 0 : index - 1;
    // Capping the start at the length keeps len - from at zero or above, so a start past the end
    // gives an empty text.
    if (from > len)
        from = len;
    if (count < 0)
        count = 0;
    // Comparing with what is left, rather than adding from and count, can't overflow when a caller
    // passes the largest int to mean "to the end". Copy("ABCDE", 4, 10) has from = 3 and count cut
    // to 2, giving "DE".
    if (count > len - from)
        count = len - from;
    return s.mid(from, count);
}

// Removes just the first occurrence; a second one stays in the text, and the callers use that to
// detect a malformed number.
void RemovePrimeiro(QString& s, QChar c) {
    const qsizetype at = s.indexOf(c);
    if (at >= 0)
        s.remove(at, 1);
}

QString SemQuebras(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

void Incrementa(int32_t& contador) {
    if (contador < std::numeric_limits<int32_t>::max()) // a scale left on for years must not wrap
        ++contador;
}

// Read afresh on each call, because the separator is a setting that can change while the program
// runs; AjustaSeparadores sets it to a point before each queued text is handled.
QChar SeparadorEmVigor() {
    return platform::text::decimalSeparator();
}

} // namespace

// Accepts outer spaces, a sign, digits with at most one decimal separator, and an exponent;
// anything left over makes it fail. The text is rebuilt with a point as separator for from_chars,
// so " -12,5 " with a comma separator becomes "-12.5". On failure it returns false and leaves
// valor untouched.
bool TextoParaNumero(const QString& texto, QChar separadorDecimal, Extended& valor) {
    qsizetype b = 0;
    qsizetype e = texto.size();
    while (b < e && texto[b] == u' ')
        ++b;
    while (e > b && texto[e - 1] == u' ')
        --e;
    if (b == e)
        return false;
    std::string ascii;
    ascii.reserve(size_t(e - b));
    qsizetype i = b;
    auto isDigit = [&](qsizetype k) { return k < e && texto[k] >= u'0' && texto[k] <= u'9'; };
    if (texto[i] == u'+' || texto[i] == u'-') {
        // A leading plus is skipped because from_chars doesn't accept one; in the exponent it is
        // allowed and is copied.
        if (texto[i] == u'-')
            ascii += '-';
        ++i;
    }
    int digitos = 0;
    while (isDigit(i)) {
        ascii += char(texto[i].unicode());
        ++i;
        ++digitos;
    }
    if (i < e && texto[i] == separadorDecimal) {
        ascii += '.';
        ++i;
        while (isDigit(i)) {
            ascii += char(texto[i].unicode());
            ++i;
            ++digitos;
        }
    }
    // Digits on one side of the separator are enough, so ",5" and "5," pass, but a lone sign or
    // separator doesn't.
    if (digitos == 0)
        return false;
    if (i < e && (texto[i] == u'e' || texto[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < e && (texto[i] == u'+' || texto[i] == u'-'))
            ascii += char(texto[i++].unicode());
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ascii += char(texto[i++].unicode());
    }
    if (i != e)
        return false;
    Extended v = 0;
    const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // Requires the whole text to be consumed and the value to be finite, so a number out of range
    // is refused and not clipped.
    if (r.ec != std::errc() || r.ptr != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

// ---- TBalanca -------------------------------------------------------------------------

QString TBalanca::LeCaracterEstabilizacao(const QString& s) const {
    // The position is 1-based and counts in the text as received, line breaks included, whereas
    // ExtraiPeso counts its positions after the line breaks are gone.
    const int pos = FPosicaoCaracterEstabilizacao;
    if (pos < 1 || pos > s.size())
        return QString();
    return s.mid(pos - 1, 1);
}

Extended TBalanca::FatorDecimais() const {
    return std::pow(Extended(10), Extended(FCasasDecimaisPeso));
}

// Cuts the weight field and drops its separators, so the configured number of decimals alone sets
// the scale: "012.50" with two decimals becomes 01250, then 1250 / 100 = 12.5. A field that isn't
// a plain number gives the previous weight.
Extended TBalanca::ExtraiPeso(const QString& s) const {
    const QString s1 = SemQuebras(s);
    QString w = Copy(s1, FPosicaoInicioPeso, FTamanhoPeso);
    RemovePrimeiro(w, u',');
    RemovePrimeiro(w, u'.');
    QString c = w;
    RemovePrimeiro(c, u'.');
    c.remove(u' ');
    if (SomenteNumeros(w) != c)
        return FPesoAnterior;
    Extended v = 0;
    if (!TextoParaNumero(w, SeparadorEmVigor(), v))
        return FPesoAnterior;
    return v / FatorDecimais();
}

// Reads the number that identifies a weighing, which ends at the first space, and moves the start
// of the weight to just after it, replacing the configured start for every text. With position 1
// and "12 00350", the space is at index 2, so the length is 3 and the weight starts at 4. An
// unreadable number returns the previous one, which processar takes as no new weighing.
Extended TBalanca::ExtraiIndicadorPesagem(const QString& s) {
    const QString s1 = SemQuebras(s);
    const QString r = Copy(s1, FPosicaoInicioIndicadorPesagem, std::numeric_limits<int>::max());
    FTamanhoIndicadorPesagem = int16_t(r.indexOf(u' ') + 1);
    FPosicaoInicioPeso = int16_t(FPosicaoInicioIndicadorPesagem + FTamanhoIndicadorPesagem);
    QString ind = Copy(s1, FPosicaoInicioIndicadorPesagem, FTamanhoIndicadorPesagem);
    RemovePrimeiro(ind, u',');
    RemovePrimeiro(ind, u'.');
    QString c = ind;
    RemovePrimeiro(c, u'.');
    c.remove(u' ');
    Extended v = 0;
    if (SomenteNumeros(ind) != c || !TextoParaNumero(ind, SeparadorEmVigor(), v))
        return vSeqPesagemAnterior;
    return v;
}

Extended TBalanca::ExtraiPesoProtocolo2(const QString& s) {
    QString s1 = SemQuebras(s);
    RemovePrimeiro(s1, u'[');
    RemovePrimeiro(s1, u']');
    const QChar sep = SeparadorEmVigor();
    // Here the point sent by the scale is kept as the decimal separator, so the value isn't
    // divided by FatorDecimais as in ExtraiPeso.
    s1.replace(u'.', sep);
    // Must be tested before the leading U is removed: a text that starts with a digit or minus
    // counts as stable, while "U12.5" gives 12.5 as unstable.
    FPesoEstavel = !s1.isEmpty() && (s1[0] == u'-' || (s1[0] >= u'0' && s1[0] <= u'9'));
    if (!s1.isEmpty() && s1[0] == u'U')
        s1.remove(0, 1);
    Extended v = 0;
    if (!TextoParaNumero(s1, sep, v))
        return FPesoAnterior;
    if (v == FPesoAnterior)
        Incrementa(QuantidadeVezesPesoVerificado);
    else
        QuantidadeVezesPesoVerificado = 0;
    // In counting mode a stable mark isn't enough: the weight must also have repeated the
    // configured number of times.
    if (FUtilizaEstabilizacaoBalanca == 0 && QuantidadeVezesPesoVerificado < FQuantidadeVerificacoesPeso)
        FPesoEstavel = false;
    if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
        FPesoEstavel = false;
    // FPeso still holds the weight in force, since processar assigns the returned value only
    // afterwards. Saving it here lets processar put it back while the new value is unconfirmed.
    FPesoAnterior = FPeso;
    return v;
}

// No exception leaves this method; a failure restores the last weight and its stable flag.
void TBalanca::processarString(const QVariant& stringBalanca) noexcept {
    try {
        processar(stringBalanca.toString());
    } catch (...) {
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
    }
}

void TBalanca::processar(const QString& recebido) {
    FStringProcessada = false;
    QString s = recebido;

    // With a buffer length configured, a longer text is cut to it and a shorter one is dropped,
    // keeping the last weight and leaving FStringProcessada false. Zero turns the check off.
    if (FTamanhoBuffer > 0) {
        if (s.size() > FTamanhoBuffer) {
            s.truncate(FTamanhoBuffer);
        } else if (s.size() < FTamanhoBuffer) {
            FPeso = FPesoAnterior;
            FPesoEstavel = FPesoEstavelAnterior;
            return;
        }
    }

    // In this mode a changed indicator reports the stable zero and returns before the weight is
    // read; the weight comes from the next text with the same indicator.
    if (FFormaEnvioPeso == 1) {
        const Extended q = ExtraiIndicadorPesagem(s);
        if (q != vSeqPesagemAnterior) {
            // A new weighing: the screens see one stable zero between two weighings.
            FPesoAnterior = FPeso;
            FPesoEstavel = true;
            FPeso = 0;
            QuantidadeVezesPesoVerificado = 0;
            FStringProcessada = true;
            vSeqPesagemAnterior = q;
            return;
        }
    }

    const bool protocolo2 = FProtocoloCapturaPeso == 2;
    // Checks the shape before parsing: at most one of each bracket, one point and one U, and the U
    // only as the first character once the brackets are gone. Removing the first occurrence and
    // looking for another is how duplicates are found.
    if (protocolo2) {
        QString t = s;
        RemovePrimeiro(t, u'[');
        RemovePrimeiro(t, u']');
        bool rejeita = t.contains(u'[') || t.contains(u']');
        if (!rejeita) {
            RemovePrimeiro(t, u'.');
            rejeita = t.contains(u'.');
        }
        if (!rejeita)
            rejeita = t.indexOf(u'U') >= 1;
        if (!rejeita) {
            RemovePrimeiro(t, u'U');
            rejeita = t.contains(u'U');
        }
        if (rejeita) {
            FPeso = FPesoAnterior;
            FPesoEstavel = FPesoEstavelAnterior;
            return;
        }
        FStringProcessada = true;
    }

    try {
        if (protocolo2) {
            FPeso = ExtraiPesoProtocolo2(s);
        } else {
            FPeso = ExtraiPeso(s);
            if (FPeso == FPesoAnterior)
                Incrementa(QuantidadeVezesPesoVerificado);
            else
                QuantidadeVezesPesoVerificado = 0;

            // Setting 1 compares the character in the text with the configured one; setting 0
            // counts repeats. With a count of 3, a new weight sets the counter to 0 and three
            // further equal readings make it stable, so the fourth text is the first stable one.
            bool estavel;
            if (FFormaEnvioPeso == 1)
                estavel = true;
            else if (FUtilizaEstabilizacaoBalanca == 1 && LeCaracterEstabilizacao(s) == FCaracterPesoEstavel)
                estavel = true;
            else if (FUtilizaEstabilizacaoBalanca == 0 &&
                     QuantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso)
                estavel = true;
            else
                estavel = false;
            if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
                estavel = false; // a counting scale that needs no count never settles
            // Comes last because this protocol overrides every test above, including the zero
            // count.
            if (FUtilizaProtocoloPrt1)
                estavel = true;
            FPesoEstavel = estavel;
            FPesoAnterior = FPeso;
            FPesoEstavelAnterior = FPesoEstavel;
        }

        if (protocolo2) {
            // A weight is accepted only at its third equal reading in a row. Going from 0 to 10,
            // the first two texts bring the counter to 0 and 1 and put FPeso back to 0; the third
            // brings it to 2 and 10 stays.
            if (FPeso == FPesoAnteriorChecagem)
                Incrementa(QuantidadeChecagemPeso);
            else
                QuantidadeChecagemPeso = 0;
            FPesoAnteriorChecagem = FPeso;
            if (QuantidadeChecagemPeso >= 2) {
                FStringProcessada = true;
                // The confirmed weight is the one a damaged text falls back on; left at the
                // weight before it, the next bad text would drop the reading to that.
                FPesoAnterior = FPeso;
                FPesoEstavelAnterior = FPesoEstavel;
            } else {
                FPeso = FPesoAnterior;
                FPesoEstavelAnterior = FPesoEstavel;
                FStringProcessada = false;
            }
        } else {
            FStringProcessada = true;
        }
    } catch (...) {
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
    }
}

// Gathers fragments until the start character and the l characters after it have arrived, then
// returns those l characters without the start character. With l = 5 and start "#", "ab#12345x"
// returns "12345" and keeps "x" for the next call. An empty result means more text is needed; each
// call returns at most one block.
QString TBalanca::geraStringLeitura(const QString& str) noexcept {
    try {
        const int l = FTamanhoBuffer > 0 ? FTamanhoBuffer : 25;
        FStringSerial += str;
        if (FStringSerial.size() < l)
            return QString();
        QString resultado;
        qsizetype a = -1;
        for (qsizetype i = 0; i < FStringSerial.size(); ++i)
            if (int32_t(FStringSerial[i].unicode()) == FCaracterInicioString) {
                a = i;
                break;
            }
        if (a >= 0) {
            const QString p = FStringSerial.mid(a + 1, l);
            if (p.size() < l) {
                FStringSerial.remove(0, a); // the start character stays first
            } else {
                resultado = p;
                FStringSerial.remove(0, a + 1 + l);
            }
        }
        // Bounds the buffer when no start character turns up, keeping the newest 200 characters.
        if (FStringSerial.size() > 200)
            FStringSerial = FStringSerial.right(200);
        return resultado;
    } catch (...) {
        FStringSerial.clear();
        return QString();
    }
}

// ---- TLeituraBalanca ------------------------------------------------------------------

namespace {

// The modal window on top, if any (none without a widget application).
QWidget* JanelaModal() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeModalWidget()
                                                                     : nullptr;
}

} // namespace

TLeituraBalanca::TLeituraBalanca(TBalanca& balanca, QObject* parent) : QObject(parent), m_balanca(balanca) {
    m_relogio.start();
}

// Only these seven settings are passed on; buffer length, start character, sending mode and
// capture protocol aren't set here.
void TLeituraBalanca::ConfiguraBalanca(TBalanca& balanca, const TParametrizacaoPeriferico& p) {
    balanca.SetPosicaoCaracterEstabilizacao(int16_t(p.PosicoesInicioEstab));
    balanca.SetCaracterPesoEstavel(p.CaracterEstab);
    balanca.SetPosicaoInicioPeso(int16_t(p.PosicoesInicioPeso));
    balanca.SetTamanhoPeso(int16_t(p.TamanhoString));
    balanca.SetCasasDecimaisPeso(int16_t(p.NumeroDecimais));
    balanca.SetUtilizaEstabilizacaoBalanca(int16_t(p.UtilizaEstabilizacaoBalanca));
    balanca.SetQuantidadeVerificacoesPeso(int16_t(p.QuantidadeVerificacaoPeso));
}

void TLeituraBalanca::ConfiguraPacote(platform::io::TComDataPacket& pacote,
                                      const TParametrizacaoPeriferico& p) {
    // Codes 1 to 255 become a one-character string; zero, negative or larger codes give an empty
    // one.
    auto caracter = [](int32_t codigo) {
        return codigo > 0 && codigo <= 0xFF ? QString(QChar(char16_t(codigo))) : QString();
    };
    pacote.SetStartString(caracter(p.CaracterInicio));
    pacote.SetStopString(caracter(p.CaracterFim));
    pacote.SetIncludeStrings(true);
}

void TLeituraBalanca::Configura(const TParametrizacaoPeriferico& p, platform::io::TComDataPacket* pacote) {
    ConfiguraBalanca(m_balanca, p);
    if (pacote)
        ConfiguraPacote(*pacote, p);
    SetTempoEspera(p.TempoEspera);
    m_semPortaSerial = p.TerminalSemPortaSerial != 0;
}

void TLeituraBalanca::ConectaPacote(platform::io::TComDataPacket* pacote) {
    connect(pacote, &platform::io::TComDataPacket::Packet, this,
            platform::ui::guarded(this, &TLeituraBalanca::ComDataPacketBalancaPacket));
}

void TLeituraBalanca::ConectaSocket(platform::io::TClientSocket* cliente) {
    m_cliente = cliente;
    connect(cliente, &platform::io::TClientSocket::Read, this,
            platform::ui::guarded(this, &TLeituraBalanca::ssClientBalancaRead));
    connect(cliente, &platform::io::TClientSocket::Error, this,
            platform::ui::guarded(this, &TLeituraBalanca::ssClientBalancaError));
}

// Stopping also discards the waiting texts, so weights sent for the previous weighing don't show
// up when the screen starts again.
void TLeituraBalanca::SetPesando(bool pesando) {
    m_pesando = pesando;
    if (!pesando)
        m_fila.clear();
}

void TLeituraBalanca::AjustaSeparadores() {
    platform::text::setDecimalSeparator(u'.');
    platform::text::setThousandSeparator(u',');
}

void TLeituraBalanca::ComDataPacketBalancaPacket(const QString& texto) {
    // A station marked as having no serial port ignores packets, while texts from the socket are
    // still taken.
    if (!m_semPortaSerial)
        RecebeTexto(texto);
}

void TLeituraBalanca::ssClientBalancaRead() {
    if (m_cliente)
        RecebeTexto(m_cliente->ReceiveText());
}

void TLeituraBalanca::ssClientBalancaError(platform::io::TSocketError* erro) {
    // A network scale that fails simply stops sending; nothing is raised or shown.
    erro->ErrorCode = 0;
}

void TLeituraBalanca::RecebeTexto(const QString& texto) {
    // A device's texts are handled after its read event has returned: while the event runs,
    // the port reports nothing new, so a text handled inside it would leave the scale's
    // later texts piling up unseen in the port instead of in this bounded queue.
    if (!Enfileira(texto) || m_ocupado || m_agendado)
        return;
    // Marks that a call is already posted, so several texts arriving before it runs share one
    // ProcessaFila, which empties the queue. It is cleared before processing so that later texts
    // can post again.
    m_agendado = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_agendado = false;
            platform::ui::runGuarded([this] { ProcessaFila(); });
        },
        Qt::QueuedConnection);
}

// Handles the text before returning, unlike RecebeTexto, unless another text is in progress; then
// it waits in the queue.
void TLeituraBalanca::TrataLeituraBalanca(const QString& texto) {
    if (Enfileira(texto))
        ProcessaFila();
}

bool TLeituraBalanca::Enfileira(const QString& texto) {
    // While a window opened during the text being handled is up, what the scale sends is not
    // kept for afterwards.
    if (m_ocupado && static_cast<QObject*>(JanelaModal()) != m_modalNoInicio.data())
        return false;
    m_fila.enqueue({texto, m_relogio.elapsed()});
    // Age is measured against the newest arrival, which itself is never dropped. With a limit of
    // 1000 ms and arrivals at 0, 400 and 1300, the first goes (1300 ms) and the second stays (900
    // ms).
    const qint64 maisNovo = m_fila.last().chegada;
    while (m_fila.size() > 1 && maisNovo - m_fila.head().chegada > m_atrasoMaximo)
        m_fila.dequeue();
    return true;
}

void TLeituraBalanca::ProcessaFila() {
    if (m_ocupado)
        return; // the text being handled is waiting or repainting: the queue follows it
    m_ocupado = true;
    // A handler of TextoBalanca may destroy this object, so the loop and the guard check the
    // pointer before touching any member.
    QPointer<TLeituraBalanca> self(this);
    const auto libera = qScopeGuard([&] {
        if (self)
            m_ocupado = false;
    });
    while (self && !m_fila.isEmpty()) {
        const QString t = m_fila.dequeue().texto;
        // Remembers the window already open at the start, so that Enfileira refuses texts only
        // when the modal window has changed since.
        m_modalNoInicio = JanelaModal();
        AjustaSeparadores();
        platform::ui::runGuarded([&] { emit TextoBalanca(t); });
    }
}

bool TLeituraBalanca::LeituraComum(const QString& texto) {
    if (!m_pesando)
        return false;
    // Espera runs the event loop, so during the wait this object can be destroyed or weighing
    // switched off; both are checked again before the scale is touched. False means the text
    // wasn't processed.
    QPointer<TLeituraBalanca> self(this);
    Espera(m_tempoEspera);
    if (!self || !m_pesando) // the screen stopped weighing while we waited
        return false;
    m_balanca.processarString(texto);
    return true;
}

void TLeituraBalanca::Espera(int ms) {
    if (ms <= 0)
        return;
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    // The timer also wakes the loop: WaitForMoreEvents blocks until some event arrives, so without
    // it a quiet program could wait far beyond ms. Events handled meanwhile can make the wait
    // longer than asked.
    QTimer acorda;
    acorda.setSingleShot(true);
    acorda.start(ms);
    while (acorda.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
