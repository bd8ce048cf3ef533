#pragma once

// What a weighing screen reads from the production list it was opened from: the selected
// line, the production parameters of the line's company, the station's scale row, the active
// order and its family, whether weighing may record, and the movement date. The screen sees
// the list only through this, never through the list's widgets, so a test can stand in for
// the list with plain values.

#include <QDate>
#include <QString>
#include <QVariant>

class IListaPesagem {
public:
    virtual ~IListaPesagem() = default;

    // A column of the selected line (current row of the list's lines; NULL when none).
    virtual QVariant CampoLinha(const QString& campo) const = 0;
    // A column of the production parameters of the line's company (NULL when none).
    virtual QVariant Parametro(const QString& campo) const = 0;
    // Reads the production parameters of the line's company again.
    virtual void ReabreParametros() = 0;
    // A column of the station's scale row (NULL when the station has none).
    virtual QVariant ParametroBalanca(const QString& campo) const = 0;
    // The user's reversal right for the line's company, read now ("" = none).
    virtual QString TipoPermissaoEstorno() = 0;
    // False, after telling the operator, when the storage address is blocked.
    virtual bool ValidaEnderecamentoBloqueado(double id_endereco_almoxarifado) = 0;

    virtual int IdTabelaPcp() const = 0;
    // An order chosen on a weighing screen becomes the list's order, so the dialogs opened
    // from the screen (reversal, reprints) and the list itself work on it. A list that keeps
    // no order of its own ignores it.
    virtual void SetIdTabelaPcp(int /*id*/) {}
    virtual int IdFamilia() const = 0;
    virtual QString CodigoFamilia() const = 0;
    virtual QString DescricaoFamilia() const = 0;
    // Weighing may record (an active order was found).
    virtual bool Ativa() const = 0;
    // The movement date shown (invalid when none).
    virtual QDate DataMovimento() const = 0;
};
