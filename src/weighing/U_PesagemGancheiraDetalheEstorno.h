#pragma once

// "Estorno Pesagem": undoes a weighing recorded by a weighing screen, either the last one of
// the order on the line or the one behind a typed label. Nothing is deleted: the weighing's
// row is stamped with a reversal date and user, which takes it out of every list and total.
// The screen that opens it is reached only through ITelaPesagemEstorno, the production list
// (order, reversal rights, time limit) only through IListaPesagem.

#include "devices/Rotinas.h"
#include "forms/C_Filter5.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class IListaPesagem;
class ITelaPesagemEstorno;
class TF_ImpressaoEtiquetasMensagem;

namespace platform::db {
class TQuery;
}
namespace platform::io {
class TComPort;
class TComDataPacket;
} // namespace platform::io

class TF_PesagemGancheiraDetalheEstorno : public TFilter5 {
    Q_OBJECT
public:
    TF_PesagemGancheiraDetalheEstorno(IListaPesagem& lista, ITelaPesagemEstorno& tela,
                                      QWidget* parent = nullptr);
    ~TF_PesagemGancheiraDetalheEstorno() override;

    // What the weighing screens do with it: create it for their line, show it modally, free
    // it. True when a reversal was committed (the screen then enters its reversal mode).
    static bool Estorna(IListaPesagem& lista, ITelaPesagemEstorno& tela, double idLinhaProducao,
                        QWidget* parent = nullptr);

    QString Origem;
    TParametrizacaoPeriferico parametroPeriferico;
    double idQuarteio = 0;
    double id_linha_producao = 0;
    bool confirmaEstorno = false;
    QString CodBarra;

    // The server clock by default; the time limit of a last-weighing reversal is measured on it.
    std::function<QDateTime()> Relogio;

    QRadioButton* rdbEntradaLeitor;
    QRadioButton* rdbEntradaManual;
    QRadioButton* rdbUltimaPesagem;
    QRadioButton* rdbEtiqueta;
    QLineEdit* edtEtiqueta;
    QToolButton* btnPesquisar;
    QToolButton* btnConfigurar;
    QGroupBox* grpDetalhes;
    QLabel* lblProduto;
    QLabel* lblDataProducao;
    QLabel* lblQuantidade;
    QLabel* lblSerie;
    QLabel* lblPesoBruto;
    QLabel* lblTara;
    QLabel* lblPesoLiquido;
    QLabel* lblLote;
    QLabel* lblUsuario;

    platform::db::TQuery* Q_UltimoPeso;
    platform::db::TQuery* Q_VerificaEtiqueta;
    platform::db::TQuery* Q_Etiqueta;
    platform::db::TQuery* Q_UltimaEtiqueta;
    platform::io::TComPort* ComPortLeitor;
    platform::io::TComDataPacket* ComDataPacketLeitor;
    TF_ImpressaoEtiquetasMensagem* F_Alerta;

    void FormShow();
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void edtEtiquetaExit();
    void btnPesquisarClick();
    void btnConfigurarClick();
    void MostraDadosEtiqueta(const QString& numeroCaixa);
    void ComDataPacketLeitorPacket(const QString& texto);
    void SpeedButton2Click() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limpaDetalhes();
    void verificaDireitos(bool ultimaPesagem);
    // Runs the opening screen's checks; false (after telling the operator) when the weighing
    // or its label can no longer be reversed.
    bool abreVerificacoes();
    // Refuses (and stops the handler) when the last weighing's label is older than the limit.
    void verificaLimiteTempo();
    // Sends the label elsewhere when the checks say so; otherwise writes the reversal.
    void estornaPesagem();
    // Writes the reversal; false when another station reversed the weighing meanwhile.
    bool gravaEstorno(double idQuarteioEstorno);
    void mensagem(const QString& texto, int fonte, bool linhas = false);

    int ordemDaLista() const;
    double limiteTempoEstorno() const;

    IListaPesagem& m_lista;
    ITelaPesagemEstorno& m_tela;
};

namespace weighing {
using ::TF_PesagemGancheiraDetalheEstorno;
} // namespace weighing
