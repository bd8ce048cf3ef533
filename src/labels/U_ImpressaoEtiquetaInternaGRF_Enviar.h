#pragma once

// The files of the chosen graphics packages, each sent unchanged to the printer port. Every
// file gets its own outcome in the log memo and in its row's status; a file that failed
// stays ticked, so pressing "&Enviar" again retries just those. Each file sent is recorded in
// kovra_pcp.arquivos_grf_impressao with the user, the station and the port.

#include "forms/C_Form5.h"

#include <QString>

class QPlainTextEdit;
class TDBGrid;

namespace platform::db {
class TQuery;
}

class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5 {
    Q_OBJECT
public:
    // `Q_GrfItem` is the package form's list of files; it must outlive this form.
    explicit TF_ImpressaoEtiquetaInternaGRF_Enviar(platform::db::TQuery* Q_GrfItem,
                                                   QWidget* parent = nullptr);

    QString sPorta; // the printer port, as the package form read it
    platform::db::TQuery* Q_GrfItem;
    TDBGrid* grdGRFItem;
    QPlainTextEdit* Memo1;
    QToolButton* btnConfirmar; // "&Enviar"

    void btnConfirmarClick();
    // Sends every ticked file in the list's order; returns the number of files that failed.
    int EnviaArquivos();

private:
    enum class Resultado { Enviado, Falhou };
    // Sends the file of the current row and records it; its outcome is in the memo and the row.
    Resultado EnviaArquivoAtual(const QString& estacao);
    void registraFalha(const QString& motivo);
};

namespace labels {
using ::TF_ImpressaoEtiquetaInternaGRF_Enviar;
} // namespace labels
