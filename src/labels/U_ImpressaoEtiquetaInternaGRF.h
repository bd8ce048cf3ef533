#pragma once

// The graphics packages of the label printers: logos and other images that the layouts
// recall from the printer's memory are stored as GRF files (printer-language text that
// downloads a graphic), grouped in packages linked to layouts. The form lists every
// package with those of the module's two label layouts (clause key 99) already ticked; the
// operator picks packages and opens their files to send them to the printer port of
// ".\PORT.INI".

#include "forms/C_Form5.h"

class QPushButton;
class QTabWidget;
class TDBGrid;

namespace platform::db {
class TQuery;
}

class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget* parent = nullptr);
    ~TF_ImpressaoEtiquetaInternaGRF() override;

    platform::db::TQuery* Q_Grf;     // every package, with the in-memory tick SELECIONADO
    platform::db::TQuery* Q_Layout;  // the layouts of key 99
    platform::db::TQuery* Q_ExpGRF;  // the packages those layouts link
    platform::db::TQuery* Q_GrfItem; // the files of the ticked packages (key 1), with tick and status

    QToolButton* btnConfirmar; // "&Arquivos"
    QToolButton* btnPorta;     // "&Porta"
    QTabWidget* PageControl1;
    QWidget* tsPacotes;
    QWidget* tsLayouts;
    TDBGrid* grdGRF;
    TDBGrid* grdLayout;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;

    void FormShow();
    void btnConfirmarClick();
    void btnPortaClick();
    void B_SairClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // Ticks every package that a layout of key 99 links (Q_Grf and Q_ExpGRF both in
    // ascending id order, one pass over both).
    void PreSelecionaPacotes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Sets SELECIONADO of every package row, in the grid's order, to what `novo` makes of it.
    void marcaPacotes(int (*novo)(int atual));
};

namespace labels {
using ::TF_ImpressaoEtiquetaInternaGRF;
} // namespace labels
