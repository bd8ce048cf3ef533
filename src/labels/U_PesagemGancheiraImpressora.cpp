/*
 * Lets the operator choose the label printer port and keeps it in an INI file in the current
 * folder, one section per screen. CarregaPorta fills the combo from the file, GravaPorta writes
 * the combo's text back, and Porta returns that text whether or not it has been saved. Nothing
 * here loads or saves by itself, so the owner has to call both with the same section name.
 */
#include "labels/U_PesagemGancheiraImpressora.h"

#include "platform/text/IniFiles.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {
const QString kChave = QStringLiteral("PORTIMPRESSORA");
}

QString ArquivoPortaImpressora() {
    return QDir::current().filePath(QStringLiteral("PORTIMPRESSORA.INI"));
}

TF_PesagemGancheiraImpressora::TF_PesagemGancheiraImpressora(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_PesagemGancheiraImpressora"));
    setWindowTitle(tr("Impressora"));
    auto* v = new QVBoxLayout(ClientArea);
    GroupBox1 = new QGroupBox(tr("Porta Impressora"), ClientArea);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QVBoxLayout(GroupBox1);
    cmbPortaImpressora = new QComboBox(GroupBox1);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    cmbPortaImpressora->setEditable(true);
    // Typed text stays in the edit field; without this, Enter would append it to the list.
    cmbPortaImpressora->setInsertPolicy(QComboBox::NoInsert);
    cmbPortaImpressora->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                                  QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                                  QStringLiteral("COM2"), QStringLiteral("COM3")});
    g->addWidget(cmbPortaImpressora);
    v->addWidget(GroupBox1);
    v->addStretch(1);
    resize(300, 130);
}

void TF_PesagemGancheiraImpressora::CarregaPorta(const QString& secao, bool brancoUsaPrimeiro) {
    const platform::text::TIniFile ini(ArquivoPortaImpressora());
    if (!ini.ValueExists(secao, kChave)) {
        cmbPortaImpressora->setCurrentIndex(0);
        return;
    }
    const QString porta = ini.ReadString(secao, kChave, QString());
    if (porta.trimmed().isEmpty() && brancoUsaPrimeiro) {
        cmbPortaImpressora->setCurrentIndex(0);
        return;
    }
    // A listed port is selected, while an unlisted one, such as COM4, goes in as free text. A
    // blank value with brancoUsaPrimeiro false also ends here: no item matches it, so the field is
    // left empty.
    const int i = cmbPortaImpressora->findText(porta, Qt::MatchExactly);
    if (i >= 0)
        cmbPortaImpressora->setCurrentIndex(i);
    else
        cmbPortaImpressora->setEditText(porta);
}

void TF_PesagemGancheiraImpressora::GravaPorta(const QString& secao) const {
    platform::text::TIniFile ini(ArquivoPortaImpressora());
    ini.WriteString(secao, kChave, cmbPortaImpressora->currentText());
}

QString TF_PesagemGancheiraImpressora::Porta() const {
    return cmbPortaImpressora->currentText();
}
