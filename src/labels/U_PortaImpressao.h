#pragma once

// The printer port of the graphics upload: a small dialog whose choice is the first line of
// ".\PORT.INI" ("[PORTA] " and the port name). Other forms keep INI sections in the same
// file after that line; writing the port leaves them as they are.

#include "forms/C_Form5.h"
#include "platform/print/PortOutput.h"

class QComboBox;
class QGroupBox;

class TF_PortaImpressao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget* parent = nullptr);

    QGroupBox* GroupBox1; // "Porta"
    QComboBox* ComboBox1;
    QToolButton* b_OK;

    void FormShow();
    void b_OKClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// ".\PORT.INI" in the current folder.
QString ArquivoPortaImpressao();
// The port of the first line (from its eighth character, trimmed); empty when the file is missing.
QString LePortaImpressao();
// Makes "[PORTA] " + port the first line of the file, keeping every other line.
// Throws platform::Exception when the file cannot be written.
void GravaPortaImpressao(const QString& porta);

// ---- what a port name opens ---------------------------------------------------------------

// The routines that send label output to a port name. They read some names differently
// (PRN, GENERIC, the code page); SaidaDaPorta holds every such difference, so each name has
// one meaning per routine and no routine decides on its own.
enum class TRotinaSaida {
    roEnviaImpressora,   // template layouts (EnviaImpressora)
    roEnviaArquivoPorta, // field layouts (the generator's work file)
    roEnvioGRF,          // graphics upload
    roSegundaViaGarrao,  // field layouts of the hock label's second copy
};

enum class TTipoSaida {
    tsSpoolRaw,                // one raw job to the first queue whose name contains `destino`
    tsTextoImpressoraPadrao,   // plain text through the default printer's driver
    tsArquivo,                 // `destino` opened as a file (a device name reaches the device)
    tsImpressoraCompartilhada, // one raw job to the queue named `destino` (the share name)
    tsPortaInvalida,           // refused with the routine's port message; nothing is written
};

struct TSaidaPorta {
    TTipoSaida tipo = TTipoSaida::tsPortaInvalida;
    QString destino;
    platform::print::TextEncoding codificacao = platform::print::TextEncoding::Utf8;
};

// The share name of a shared-printer path ("\\SERVIDOR\ZEBRA" or "//SERVIDOR/ZEBRA" give
// "ZEBRA"); empty text when the name is not written as a network path.
QString NomeImpressoraCompartilhada(const QString& porta);
// True when the name is written as a network path (it starts with two slashes of either kind).
bool EhCaminhoDeRede(const QString& porta);

// What `porta` opens for `rotina`. A shared printer is the print queue of its share name;
// a network path that names no printer (no share, or a file on a share) is refused, since
// here it could only become a local file that swallows the labels.
TSaidaPorta SaidaDaPorta(const QString& porta, TRotinaSaida rotina);

namespace labels {
using ::TF_PortaImpressao;
} // namespace labels
