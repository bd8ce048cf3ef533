#pragma once

// The label entry and reprint dialog: the operator names a box made on the open weighing
// screen (by reading its barcode or typing its number), gives the reason for the second
// copy and confirms; the screen prints the label again as a second copy. The dialog stays
// open after each copy, so several boxes can be reprinted in a row.

#include "forms/C_Filter5.h"

#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class ITelaImpressao;
class TF_ImpressaoEtiquetasMensagem;
class TVisualizaEtiqueta;

namespace platform::db {
class TQuery;
}
namespace platform::io {
class TComPort;
class TComDataPacket;
} // namespace platform::io

class TF_PesagemGancheiraDetalheEtiqueta : public TFilter5 {
    Q_OBJECT
public:
    // `tela` is the weighing screen that prints the copies; it must outlive the dialog.
    TF_PesagemGancheiraDetalheEtiqueta(ITelaImpressao* tela, QWidget* parent = nullptr);
    ~TF_PesagemGancheiraDetalheEtiqueta() override;

    QString DadosEntrada;
    bool cancelou = false;
    // The station's reader type, as the screen knows it (the screen holds its parameters).
    QString TipoLeitor;

    QRadioButton* AdrockRadioButton1; // "Leitor"
    QRadioButton* AdrockRadioButton2; // "Manual"
    QLineEdit* Edit1;                 // box number
    QToolButton* SpeedButton4;        // look the box up
    QLabel* ComLed3;                  // reader port lamp
    QLineEdit* edtMotivo;
    QToolButton* btnMotivo;
    QLabel* txtMotivo;
    QLabel* Label4;  // product
    QLabel* Label6;  // production date
    QLabel* Label8;  // quantity
    QLabel* Label10; // box number
    QLabel* Label14; // gross weight
    QLabel* Label15; // tare
    QLabel* Label16; // net weight
    QLabel* Label18; // lot
    QLabel* Label20; // user who made the box
    // The label OK would print.
    TVisualizaEtiqueta* VisualizaEtiqueta;
    platform::io::TComPort* ComPort3;
    platform::io::TComDataPacket* ComDataPacket1;
    platform::db::TQuery* Q_Etiqueta;
    platform::db::TQuery* Q_ParametoCodigoBarras;
    TF_ImpressaoEtiquetasMensagem* Mensagem;
    QString PlayerOK1FileName = QStringLiteral("c:\\work\\ok.wav");

    void FormShow();
    void AdrockRadioButton1Click();
    void AdrockRadioButton2Click();
    void Edit1Exit();
    // One barcode reading (a reader packet, or typed text with a keyboard reader). False
    // when the text is no box label (no layout of its length, or it ends too early) and
    // was ignored.
    bool LeituraCodigoBarras(const QString& texto);
    void ComDataPacket1Packet(const QString& texto);
    void btnMotivoClick();
    // Checks the reason typed; false (after telling the operator) when it does not exist.
    bool edtMotivoExit();
    void SpeedButton2Click() override; // confirm: print the second copy
    void SpeedButton1Click() override; // cancel
    // The box shown (and printed on OK) is the one whose number the field holds.
    bool CaixaMostradaConfere();
    void LimpaDetalhes(bool incluiUsuario);
    // Draws the second copy OK would print for the box shown, from the bytes the screen's
    // printing would send, without printing.
    void MostraPrevia();
    // Opens the barcode layout for a barcode length and a column ("" = any column).
    void LocalizaParametros(int campoChave, const QString& colunaRelacionada);
    bool somOkHabilitado() const { return m_somOk; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LeitorSerial() const;
    void AbreLeitor();
    void FechaLeitor();
    void SuspendeLeitor();
    void LiberaLeitor();
    // Shows the box of the open Q_Etiqueta row in the details.
    void MostraCaixa(bool incluiUsuario);
    void Alerta(const QString& texto, const QString& titulo = QString());
    void SomOK();
    void AtualizaLampada();

    ITelaImpressao* m_tela;
    bool m_somOk = false;
    bool m_mostrado = false;
};
