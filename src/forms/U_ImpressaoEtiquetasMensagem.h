#pragma once

// The label alert of the pallet and label screens: a headline (Label1) over a body (the
// caption of Panel1) and the buttons "&Sim", "&OK", "&Não". One instance at a time is
// reached through F_ImpressaoEtiquetasMensagem; whenever an alert is destroyed (with its
// owner or on its own) the reference is cleared at that moment, so it never points at a
// dead window and the next screen that finds it empty creates a fresh one.

#include <QDialog>

class QLabel;
class QPushButton;

class TPanel;

class TF_ImpressaoEtiquetasMensagem : public QDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget* parent = nullptr);
    ~TF_ImpressaoEtiquetasMensagem() override;

    // Creates an alert owned by `owner` and makes it the shared one.
    static TF_ImpressaoEtiquetasMensagem* CreateShared(QWidget* owner);

    TPanel* Panel1;            // body
    QLabel* Label1;            // headline
    QPushButton* SpeedButton2; // "&Sim": resultado 6, OK
    QPushButton* SpeedButton1; // "&OK": resultado 1, OK
    QPushButton* SpeedButton3; // "&Não" (and Esc): resultado 7, Cancel

    bool montagem_pallet = false;
    int resultado = 0;
    QString PlayerFileName = QStringLiteral("C:\\Work\\Erro.wav");

    void SomErro();
    // Plays the error sound and shows the alert through the dialog service; returns the
    // ModalResult and leaves the button's code in `resultado`.
    int ShowModal();
    int ModalResult() const { return result(); }

    void SpeedButton2Click();
    void SpeedButton1Click();
    void SpeedButton3Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
};

extern TF_ImpressaoEtiquetasMensagem* F_ImpressaoEtiquetasMensagem;

// The names are global, as the screens and QObject::inherits know them; forms:: spells them too.
namespace forms {
using ::F_ImpressaoEtiquetasMensagem;
using ::TF_ImpressaoEtiquetasMensagem;
} // namespace forms
