#pragma once

// The handler of every error a screen does not catch: shows the host database's sentence
// for it and keeps the raw text as technical information the user can copy. Errors of the
// host's online accounting open the list of accounting inconsistencies instead.

#include "forms/C_Form5.h"

#include <QDialog>
#include <QString>

#include <exception>

class QAction;
class QEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QToolButton;
class TDBGrid;
namespace platform::db {
class TQuery;
}

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    QLabel* Image1; // background
    QLabel* Image2; // icon
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformacoestecnicas1;
    QAction* Fechar1;
    QString sMensagemTecnica;

    // The application's handler of unhandled exceptions.
    void Translate(QObject* Sender, const std::exception& E);
    void Translate(QObject* Sender, const QString& message);
    // Puts the shown and the raw message on the clipboard.
    void CopiarInformacoesTecnicasClick();
    // The five lines "Copiar informações técnicas" copies, each ending in CR LF.
    static QString InformacoesTecnicas(const QString& exibida, const QString& tecnica);

protected:
    // The form is built when the library loads, before the host sets the language: it puts
    // its texts into the new language when it changes.
    void changeEvent(QEvent* event) override;

private:
    void traduzTextos();
    void contabilizacaoInconsistente();
};

// The accounting inconsistencies recorded by a failed posting, with a printed list.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QToolButton* B_Imprime;
    TDBGrid* cxGrid1DBTableView1;
    platform::db::TQuery* Q_Inconsistencia;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate() override;
    void B_ImprimeClick();
    // Lays the report out on any printer (a PDF file among them).
    void ImprimeRelatorio(QPrinter& printer);
};

extern TF_Erro* F_Erro;
