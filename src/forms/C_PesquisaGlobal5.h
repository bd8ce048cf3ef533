#pragma once

// The lookup dialog: shows the rows of a caller's statement in a read-only grid, narrows them
// by a word search on one column (the typed text always travels as a bound parameter), sorts
// them by a clicked title and returns one column of the chosen row.

#include "forms/C_PesquisaBase.h"

#include <QVariant>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QWidget;

enum pgStyle { pgSingle, pgWordSearch };

class TF_PesquisaGlobal5 : public TPesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // SQL: the caller's select; ResultField and DefaultField are 1-based column positions,
    // DefaultOperator a 1-based position in the operator list; OrderField the column to order
    // by at first (empty: none). Null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField = QString());

    QToolButton* B_Localiza;
    QWidget* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1; // columns
    QComboBox* ComboBox2; // operators
    QRadioButton* rdbMaiusculas;
    QRadioButton* rdbMinusculas;
    QRadioButton* rdbIdentico;
    QMenu* PopupMenu1;
    QAction* Localizar1;

    virtual void B_LocalizaClick();
    void DBGrid1TitleClick(int column);

    static const QString WhereMarker;
    static const QString OrderByMarker;
    static const QString SearchParam;
    // A column of a search's SQL titled TEXT (in the operator's language): the quoted name the
    // list shows and searches by.
    static QString ColumnTitle(const QString& text);

protected:
    // What tells the variants apart.
    struct Traits {
        // The operator words are the search's own keys (the list shows them translated).
        QStringList operators;
        bool autoChooseSingleRow = true;
        bool offerRowId = false;
        bool hideRowId = true;
    };
    TF_PesquisaGlobal5(const Traits& traits, QWidget* parent);

    // Rebuilds and opens the statement, fills the column list and shows the dialog.
    QVariant run(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const QString& OrderField);
    // The columns the search may use (ROWID and the like taken out by the variants).
    virtual bool offeredInSearch(const QString& column) const;
    virtual void afterQueryOpen();
    // False stops a search before it runs (after telling the operator why).
    virtual bool podePesquisar();
    // Conditions a variant adds to the word search (joined with AND).
    virtual QStringList condicoesExtras() const;
    virtual void escolheUnicaLinha();

    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;
    bool FormKeyPress(QWidget* target, QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    Traits m_traits;
    bool m_pesquisando = false;

private:
    void build();
    void traduzTextos();
    void updateLocalizaEnabled();
};

// Removes the lines of the old condition and inserts the marker and a new condition line;
// shared by the dialogs that search this way. Returns the condition line inserted.
QString insereCondicaoPesquisa(QStringList& sql, const QString& condition);

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

namespace forms {
using ::F_PesquisaGlobal5;
using ::pgStyle;
using ::TF_PesquisaGlobal5;
} // namespace forms
