#pragma once

// Second copy of the hock labels of one carcass, identified by slaughter date and sequence,
// limited to the cuts and sides the supervisor ticks. The company's classification label
// layout prints them: a template layout through the label generator, a field layout
// composed and written to the port here.

#include "forms/C_Form5.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TNumEdit;

namespace platform::db {
class TQuery;
}

class TF_PesagemGancheiraSegundaViaGarrao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemGancheiraSegundaViaGarrao(QWidget* parent = nullptr);

    // Set by the opening screen: the company of its production line.
    QVariant codigoEmpresa;
    QString porta;
    QString TempSQL;
    double campo = 0;

    TNumEdit* edtSequencia;
    QLineEdit* edtDataAbate; // dd/mm/yyyy
    QComboBox* cmbPortaImpressora;
    QCheckBox* chkTraserio;
    QCheckBox* chkPontaAgulha;
    QCheckBox* chkDianteiro;
    QCheckBox* chkBandaA;
    QCheckBox* chkBandaB;
    QToolButton* B_Confirmar;
    platform::db::TQuery* Q_RegistroAbate;
    platform::db::TQuery* Q_ParametroGado;
    platform::db::TQuery* Q_Campos;
    platform::db::TQuery* Q_Sql;

    void FormShow();
    void B_ConfirmarClick();
    void Imprime();
    // The slaughter date typed; invalid when the box holds no valid date.
    QDate DataAbate() const;
    void SetDataAbate(const QDate& data);
    // The INI file and section the port is kept in.
    static QString ArquivoPorta();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Informacao(const QString& texto);
    void AtribuiParametros(platform::db::TQuery& q);
    void ImprimeLayoutCampos(double idLayout, int copias);

    bool m_mostrado = false;
};
