#pragma once

// Pallet label entry: the operator gives a pallet (a hook) number, by keyboard or with the
// barcode reader; the dialog shows the pallet's totals and "<F5> &OK" prints its label again
// through the weighing screen that opened it.

#include "forms/C_Filter5.h"

#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class ITelaImpressao;
class TVisualizaEtiqueta;

namespace platform::db {
class TQuery;
}
namespace platform::io {
class TComPort;
class TComDataPacket;
} // namespace platform::io

class TF_PesagemGancheiraDetalheEtiquetaPallet : public TFilter5 {
    Q_OBJECT
public:
    // `tela` is the weighing screen that prints the label; it must outlive the dialog.
    TF_PesagemGancheiraDetalheEtiquetaPallet(ITelaImpressao* tela, QWidget* parent = nullptr);
    ~TF_PesagemGancheiraDetalheEtiquetaPallet() override;

    QString origem;     // "G" hook-rail screen, "C" smaller-cut screen
    QString TipoLeitor; // the opening screen's reader type
    QString CodBarra;   // the last reading, trimmed

    QRadioButton* rdbEntradaLeitor;
    QRadioButton* rdbEntradaManual;
    QLineEdit* edtEtiqueta;
    QToolButton* btnPesquisar;
    QLabel* lblPallet;
    QLabel* lblData;
    QLabel* lblQuantidade;
    QLabel* lblPesoLiquido;
    QLabel* lblUsuario;
    // The label OK would print.
    TVisualizaEtiqueta* VisualizaEtiqueta;
    QToolButton* btnConfigurar; // "<F8> Con&figurar": no action here
    platform::io::TComPort* ComPortLeitor;
    platform::io::TComDataPacket* ComDataPacketLeitor;
    platform::db::TQuery* Q_Etiqueta;

    void FormShow();
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void edtEtiquetaExit();
    void ComDataPacketLeitorPacket(const QString& texto);
    // Shows the totals of a pallet; false (after telling the operator) when it has none.
    bool MostraPallet(double idPallet);
    void LimpaDetalhes();
    // Draws the pallet label OK would print, from the bytes the screen's printing would
    // send, without printing.
    void MostraPrevia(double idPallet);
    void SpeedButton2Click() override; // print the pallet label and close
    void btnConfigurarClick() {}

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The pallet number of the box text: a leading "P" (the pallet label's prefix) is dropped.
    static bool NumeroPallet(const QString& texto, double& numero);
    void Procura();
    void Alerta(const QString& texto);

    ITelaImpressao* m_tela;
    bool m_mostrado = false;
};
