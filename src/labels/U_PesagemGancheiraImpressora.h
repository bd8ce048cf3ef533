#pragma once

// The label printer port of a weighing screen: a small dialog the screen keeps hidden and
// shows from its "&Impressora" button. The choice is kept per screen in
// ".\PORTIMPRESSORA.INI", section = the screen's form name, key "PORTIMPRESSORA".

#include "forms/C_Form5.h"

class QComboBox;
class QGroupBox;

class TF_PesagemGancheiraImpressora : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraImpressora(QWidget* parent = nullptr);

    QGroupBox* GroupBox1; // "Porta Impressora"
    QComboBox* cmbPortaImpressora;

    // Puts the stored port of form `secao` into the combo; with nothing stored the first item
    // is selected, and so it is for a blank stored text when `brancoUsaPrimeiro`.
    void CarregaPorta(const QString& secao, bool brancoUsaPrimeiro);
    // Stores the combo's text for form `secao`.
    void GravaPorta(const QString& secao) const;
    QString Porta() const;
};

// ".\PORTIMPRESSORA.INI" in the current folder.
QString ArquivoPortaImpressora();

namespace labels {
using ::TF_PesagemGancheiraImpressora;
} // namespace labels
