#pragma once

// The printer port of the graphics upload: a small dialog whose choice is the first line of
// ".\PORT.INI" ("[PORTA] " and the port name). Other forms keep INI sections in the same
// file after that line; writing the port leaves them as they are.

#include "forms/C_Form5.h"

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

namespace labels {
using ::TF_PortaImpressao;
} // namespace labels
