#pragma once

// The weighing message: a borderless window that stays on top, in two layers. Panel1 shows
// its caption (with optional detail labels and the buttons "&Sim", "&Ok <F5>", "&Não");
// pnlMsgLinhas, in front of it, shows the multi-line label lblPnlMsg with its own
// "&Ok <F5>". A non-blank Panel1 caption brings Panel1 to the front when shown.

#include <QDialog>

class QLabel;
class QPushButton;

class TPanel;

class TF_Mensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget* parent = nullptr);
    ~TF_Mensagem() override;

    TPanel* Panel1;
    QLabel* Label1; // "Produto:"
    QLabel* Label2; // "Número Caixa:"
    QLabel* Label3; // "Peso Bruto:"
    QLabel* Label4; // "Tara:"
    QLabel* Label5; // "Peso Líquido:"
    QLabel* lblProduto;
    QLabel* lblNumeroCaixa;
    QLabel* lblPesoBruto;
    QLabel* lblTara;
    QLabel* lblPesoLiquido;
    QPushButton* SpeedButton2; // "&Sim", result mrOk
    QPushButton* SpeedButton1; // "&Ok <F5>", result mrOk
    QPushButton* SpeedButton3; // "&Não", result mrCancel
    QWidget* pnlMsgLinhas;
    QLabel* lblPnlMsg;
    QPushButton* btnOkMsg; // "&Ok <F5>", result mrOk

    bool montagem_pallet = false;
    QString PlayerFileName = QStringLiteral("C:\\Work\\Erro.wav");

    void SomErro();
    // Chooses the layer, plays the error sound and shows the window through the dialog service.
    int ShowModal();
    int ModalResult() const { return result(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QLabel*> detailLabels() const;
};

// The shared reference of the weighing message while MostraMensagemLinhas shows one; it is
// cleared when that window goes.
extern TF_Mensagem* F_Mensagem;

// Shows `text` in lblPnlMsg at `fontSize` points with its "&Ok <F5>" and the error sound.
void MostraMensagemLinhas(const QString& text, int fontSize);

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::F_Mensagem;
using ::MostraMensagemLinhas;
using ::TF_Mensagem;
} // namespace forms
