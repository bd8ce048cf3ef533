#pragma once

// The standard message: large red centred text on a modal window that stays on top, with
// "Ok" (or "&Sim" / "&Não") and the error sound.

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class TF_MensagemPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QFrame* pnlMsg;
    QLabel* lblMsg;
    QPushButton* btnOk;  // result mrOk
    QPushButton* btnSim; // result mrYes
    QPushButton* btnNao; // result mrNo

    bool DisparaSomErro = false;
    // The error sound of the window's player.
    QString PlayerErroFileName = QStringLiteral("c:\\work\\Erro.wav");

    // Plays the error sound when asked to, lets the text paint, shows the window through the
    // dialog service and returns the ModalResult of the button chosen.
    int ShowModal();
    int ModalResult() const { return result(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows `text` (trimmed) at `fontSize` points with only "Ok"; with the error sound when asked.
void MostraMensagemPadrao(const QString& text, int fontSize, bool somErro);

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::MostraMensagemPadrao;
using ::TF_MensagemPadrao;
} // namespace forms
