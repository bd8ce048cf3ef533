#pragma once

// What the toolbars of the two weighing screens (hook-rail and smaller cut) have in common:
// the reversal right and the time limit of the user's last label, the last label printed
// again, the hock-label second copy behind a supervisor login, and the station's reader and
// scale set aside while a dialog is open. Each screen keeps what differs (its statements,
// its reset, its label printing) and hands it in.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class IListaPesagem;
class ITelaPesagemEstorno;
class QWidget;

namespace platform::db {
class TQuery;
}
namespace platform::io {
class TComPort;
}

namespace weighing::barra {

// The warnings of a missing reversal right.
QString SemPermissaoEtiquetas();
QString SemPermissaoUltimaEtiqueta();

// The devices of a screen that a dialog must not share with it.
struct DispositivosTela {
    std::function<bool()> pesando;
    std::function<void(bool)> setPesando;
    platform::io::TComPort* balanca = nullptr;
    platform::io::TComPort* leitor = nullptr;
    QString tipoLeitor;
    // Opens the screen's own reader again (it tells the operator when it cannot).
    std::function<void()> reabreLeitor;
};

// Runs a dialog with the scale's texts set aside: a weighing must not arm or confirm behind a
// modal dialog. What the scale sent meanwhile is dropped and reading resumes as it was, also
// when the dialog raises.
void ComBalancaPausada(const DispositivosTela& tela, const std::function<void()>& dialogo);

// Runs a dialog that reads barcodes itself: the screen's serial reader port is closed before
// and reopened after, also when the dialog raises; scale texts are set aside meanwhile.
void ComLeitorEntregue(const DispositivosTela& tela, const std::function<void()>& dialogo);

// The user's reversal right for the line's company, read now. Without one the warning `aviso`
// is shown (caption "Atenção") and the result is false.
bool TemPermissaoEstorno(IListaPesagem& lista, const QString& aviso);

// Seconds a label may be reversed or reprinted after it was made (5 when the company sets no
// limit).
double LimiteTempoEstorno(const IListaPesagem& lista);

// Seconds from `feita` to `agora`, both read from the database; a label without its making
// time has no age to measure and is never within a limit (infinity).
double IdadeSegundos(const QDateTime& feita, const QDateTime& agora);

// The warning of a label older than the limit, and the handler's silent stop.
[[noreturn]] void RecusaEtiquetaAntiga(double limite, const QDateTime& feita);

// The weighing message at font size `fonte`, OK only.
void CaixaMensagem(QWidget* parent, const QString& texto, int fonte);

// Ctrl+F3 on both screens. `reabre` runs the screen's statement of the user's last label and
// returns it open; it must have the columns ID_LOTE_ENTRADA, ID_IDIOMA, DATA_ETIQUETA and AGORA
// (the server clock). Within the limit the label goes to `imprime` (lot, language) as an
// ordinary print; when that raises, `falhou` gets the error text. Refusals are told here; a
// label older than the limit stops the handler silently after its warning. True when a print
// was tried.
bool ReimprimeUltimaEtiqueta(QWidget* parent, IListaPesagem& lista,
                             const std::function<platform::db::TQuery&()>& reabre,
                             const std::function<void(double, double)>& imprime,
                             const std::function<void(const QString&)>& falhou);

// PERMITE_IMPRESSAO_2_VIA of the employee with this user name is 1.
bool PermiteSegundaVia(const QString& usuario);

// F10 on both screens: whoever asks for the copy confirms with their own login and their
// right counts, not that of the user the station is connected as. A refused user is told.
void SegundaViaGarrao(QWidget* parent, const QVariant& codigoEmpresa);

// Ctrl+F2 on both screens: the reversal right, the reader handed to the reversal dialog, and
// `retoma`(confirmed) afterwards, also when the dialog raised. Without the right only the
// warning is shown.
void Estorna(IListaPesagem& lista, ITelaPesagemEstorno& tela, double idLinhaProducao, QWidget* parent,
             const DispositivosTela& dispositivos, const std::function<void(bool)>& retoma);

} // namespace weighing::barra
