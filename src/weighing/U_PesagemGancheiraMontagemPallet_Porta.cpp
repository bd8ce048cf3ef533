// The reader port's set-up of the pallet assembly: the operator picks the port and its line
// settings; they are stored in the workstation's settings file and the port opens again.

#include "weighing/U_PesagemGancheiraMontagemPallet.h"

#include "platform/io/ComPort.h"
#include "platform/ui/DialogService.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>

using namespace Qt::StringLiterals;
using platform::io::TComPort;
using platform::io::TFlowControl;
using platform::io::TParityBits;
using platform::io::TStopBits;

namespace {

// The settings of one serial port as a small form; OK writes them back to the port.
class TConfiguracaoPorta : public QDialog {
public:
    // Each box is filled from the port's present state and nothing is written to the port here. A
    // dialog that is cancelled therefore leaves the port as it was; the write happens in aplica
    // alone.
    TConfiguracaoPorta(TComPort& porta, QWidget* parent) : QDialog(parent), m_porta(porta) {
        setObjectName(u"F_ConfiguracaoPorta"_s);
        setWindowTitle(QCoreApplication::translate("TConfiguracaoPorta", "Configuração da Porta"));
        auto* f = new QFormLayout(this);
        cmbPorta = combo(u"cmbPorta"_s, {});
        for (int i = 1; i <= 20; ++i)
            cmbPorta->addItem(u"COM%1"_s.arg(i));
        // Editable, so a port beyond COM20 can be typed, and a present name that is not in the
        // list is still shown.
        cmbPorta->setEditable(true);
        cmbPorta->setCurrentText(porta.Port());
        cmbVelocidade = combo(u"cmbVelocidade"_s, {u"1200"_s, u"2400"_s, u"4800"_s, u"9600"_s, u"14400"_s,
                                                   u"19200"_s, u"38400"_s, u"57600"_s, u"115200"_s});
        // This box is not editable, so setCurrentText selects an item only when the text matches:
        // the present rate shows if it is one of the nine listed.
        cmbVelocidade->setCurrentText(QString::number(porta.BaudRate()));
        cmbBitsDados = combo(u"cmbBitsDados"_s, {u"5"_s, u"6"_s, u"7"_s, u"8"_s});
        cmbBitsDados->setCurrentText(QString::number(porta.DataBits()));
        cmbBitsParada = combo(u"cmbBitsParada"_s, {u"1"_s, u"1.5"_s, u"2"_s});
        // The index stands for the enum value, here and in the cast back in aplica. The items must
        // keep the order of TStopBits, as those of the parity and flow control boxes must keep the
        // order of their enums; inserting an item in between shifts the meaning of those after it.
        cmbBitsParada->setCurrentIndex(int(porta.StopBits()));
        cmbParidade = combo(u"cmbParidade"_s, {QCoreApplication::translate("TConfiguracaoPorta", "Nenhuma"),
                                               QCoreApplication::translate("TConfiguracaoPorta", "Ímpar"),
                                               QCoreApplication::translate("TConfiguracaoPorta", "Par"),
                                               QCoreApplication::translate("TConfiguracaoPorta", "Marca"),
                                               QCoreApplication::translate("TConfiguracaoPorta", "Espaço")});
        cmbParidade->setCurrentIndex(int(porta.Parity()));
        cmbControleFluxo =
            combo(u"cmbControleFluxo"_s, {QCoreApplication::translate("TConfiguracaoPorta", "Nenhum"),
                                          QCoreApplication::translate("TConfiguracaoPorta", "Hardware"),
                                          QCoreApplication::translate("TConfiguracaoPorta", "Software")});
        cmbControleFluxo->setCurrentIndex(int(porta.FlowControl()));
        f->addRow(QCoreApplication::translate("TConfiguracaoPorta", "Porta"), cmbPorta);
        f->addRow(QCoreApplication::translate("TConfiguracaoPorta", "Bits por segundo"), cmbVelocidade);
        f->addRow(QCoreApplication::translate("TConfiguracaoPorta", "Bits de dados"), cmbBitsDados);
        f->addRow(QCoreApplication::translate("TConfiguracaoPorta", "Bits de parada"), cmbBitsParada);
        f->addRow(QCoreApplication::translate("TConfiguracaoPorta", "Paridade"), cmbParidade);
        f->addRow(QCoreApplication::translate("TConfiguracaoPorta", "Controle de fluxo"), cmbControleFluxo);
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        f->addRow(botoes);
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    // Called after the dialog was accepted and while it still exists, since it reads the boxes
    // directly.
    void aplica() {
        // " com3 " becomes "COM3". A blank name keeps the port's present one, while the other
        // settings are still written.
        const QString porta = cmbPorta->currentText().trimmed().toUpper();
        if (!porta.isEmpty())
            m_porta.SetPort(porta);
        m_porta.SetBaudRate(cmbVelocidade->currentText().toInt());
        m_porta.SetDataBits(cmbBitsDados->currentText().toInt());
        m_porta.SetStopBits(TStopBits(cmbBitsParada->currentIndex()));
        m_porta.SetParity(TParityBits(cmbParidade->currentIndex()));
        m_porta.SetFlowControl(TFlowControl(cmbControleFluxo->currentIndex()));
    }

    QComboBox* cmbPorta;
    QComboBox* cmbVelocidade;
    QComboBox* cmbBitsDados;
    QComboBox* cmbBitsParada;
    QComboBox* cmbParidade;
    QComboBox* cmbControleFluxo;

private:
    QComboBox* combo(const QString& nome, const QStringList& itens) {
        // The dialog is the parent and deletes the box, so the pointers kept in the fields need no
        // delete.
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->addItems(itens);
        return c;
    }

    // A reference, not a copy: the port has to outlive the dialog.
    TComPort& m_porta;
};

} // namespace

// Acts only when TipoLeitor is "S"; for another type it returns before the reader is touched. The
// order is fechaLeitor, dialog, Open, LiberaLeitor, and Open runs after Cancel too, so the reader
// comes back with its old settings.
void TF_PesagemGancheiraMontagemPallet::btnConfigurarClick() {
    if (parametroPeriferico.TipoLeitor != u"S"_s)
        return;
    fechaLeitor();
    TConfiguracaoPorta dialogo(*ComPort3, this);
    platform::ui::MessageRequest r;
    r.kind = platform::ui::MessageKind::Custom;
    r.form = u"TComSetupDialog"_s;
    r.caption = dialogo.windowTitle();
    r.text = ComPort3->Port();
    r.buttons = platform::ui::mbOK | platform::ui::mbCancel;
    r.parent = this;
    // The dialog is captured by reference, so the request must not be run after this method ends.
    // Any result but Accepted, such as closing the window, counts as Cancel.
    r.exec = [&dialogo] {
        return dialogo.exec() == QDialog::Accepted ? int(platform::ui::mrOk) : int(platform::ui::mrCancel);
    };
    if (platform::ui::DialogService::instance().show(r) == platform::ui::mrOk) {
        dialogo.aplica();
        // Stored after aplica, so the file receives the new values. This happens before Open, so
        // the choice is kept even if the port then fails to open.
        ComPort3->StoreSettings(QDir(DiretorioTemporario()).filePath(u"PORT.INI"_s));
    }
    try {
        ComPort3->Open();
    } catch (const platform::io::EComPort&) {
        alerta(QString(), tr("Não foi possível iniciar o leitor na porta: %1").arg(ComPort3->Port()));
        // Leaves without LiberaLeitor, which is meant for a port that did open.
        return;
    }
    LiberaLeitor();
}
