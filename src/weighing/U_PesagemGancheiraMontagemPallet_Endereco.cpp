// Chamber and address of the pallet assembly, their searches, and the confirmation that
// allocates the pallet and adds the listed boxes in one transaction.

#include "weighing/U_PesagemGancheiraMontagemPallet.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;
using platform::EAbort;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::MessageKind;

namespace {

// The joins shared by the address lookup and the address search, which both rely on the aliases E,
// C and A. They are inner joins, so an address without a chamber or a warehouse row is found by
// neither.
const QString kJuncoes = u"  FROM KOVRA_MAT.ENDERECO_ALMOXARIFADO E\n"
                         "  JOIN KOVRA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA\n"
                         "  JOIN KOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"_s;
// Drops an address only when it is both single and taken: UNICO = 1 with ALOCADO = 1 fails, UNICO
// = 0 with ALOCADO = 1 passes. A null UNICO satisfies neither branch. The text starts with AND, so
// it must follow an existing WHERE condition, and the outer parentheses keep the OR from
// swallowing the other conditions.
const QString kLivre = u"   AND ((E.UNICO = 1 AND E.ALOCADO = 0) OR E.UNICO = 0)"_s;
// Translated where it is shown: the translator is installed only after statics are built.
const char* const kJaAlocado =
    QT_TRANSLATE_NOOP("TF_PesagemGancheiraMontagemPallet", "Endereço informado já alocado!");

QVariant comoFloat(const QVariant& valor) {
    return valor.isNull() || !valor.isValid() ? QVariant() : QVariant(valor.toDouble());
}

bool nulo(const QVariant& v) {
    return v.isNull() || !v.isValid();
}

// A code the screen itself formats from a number, never text the operator typed.
QString numeroSql(double v) {
    // Going through qint64 drops any fraction and avoids exponent notation: 1234567.0 gives
    // "1234567", while QString::number on the double would give "1.23457e+06".
    return QString::number(qint64(v));
}

} // namespace

// Shows the description of the typed chamber and proposes the first address that Q_Endereco
// returns for it, replacing whatever address was on screen. Code 0 counts as no chamber: the label
// is cleared and the address stays as it was.
void TF_PesagemGancheiraMontagemPallet::nEdtCamaraExit() {
    const double codigo = nEdtCamara->Value();
    if (codigo == 0) {
        lblCamara->clear();
        return;
    }
    lblCamara->setText(
        BuscaValor(u"KOVRA_MAT.CAMARA"_s, u"DESCRICAO"_s, u"CODIGO_CAMARA"_s, codigo).toString());
    if (lblCamara->text().isEmpty()) {
        platform::ui::showMessage(MessageKind::Information, windowTitle(), tr("Câmara Inexistente"));
        nEdtCamara->setFocus();
    }
    // Closed before the parameters change, so that Open runs the query again for the new chamber
    // rather than keeping the rows of the previous one.
    Q_Endereco->Close();
    Q_Endereco->ParamByName(u"CODIGO_CAMARA"_s).SetAsFloat(codigo);
    Q_Endereco->ParamByName(u"CODIGO_EMPRESA"_s).SetValue(comoFloat(codigoEmpresa));
    Q_Endereco->Open();
    if (!Q_Endereco->IsEmpty()) {
        Q_Endereco->First();
        nEdtEndereco->SetValue(Q_Endereco->FieldByName(u"ID_ENDERECO_ALMOXARIFADO"_s).AsFloat());
        // Runs the address lookup directly, because the operator has not left the address field
        // and its description still has to be filled.
        nEdtEnderecoExit();
    }
}

// Looks up the typed address among the active, available ones of the company. When
// InformaCamaraEnderecamento is not 0, the chamber on screen limits the lookup; when it is 0, the
// chamber is derived from the address found.
void TF_PesagemGancheiraMontagemPallet::nEdtEnderecoExit() {
    const bool informaCamara = InformaCamaraEnderecamento() != 0;
    // Clearing the chamber switches off the filter below, since :CODIGO_CAMARA = 0 accepts any
    // chamber. Otherwise the chamber of the previous address would hide an address that lies in
    // another one.
    if (!informaCamara)
        nEdtCamara->SetValue(0);
    TQuery q(m_banco);
    q.SQL = QStringList{u"SELECT /*PRG# 6304*/ E.ID_ENDERECO_ALMOXARIFADO, E.DESCRICAO, C.CODIGO_CAMARA"_s} +
            kJuncoes.split(u'\n') +
            QStringList{u" WHERE E.ATIVO = 1"_s, kLivre, u"   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA"_s,
                        u"   AND (:CODIGO_CAMARA = 0 OR C.CODIGO_CAMARA = :CODIGO_CAMARA)"_s,
                        u"   AND E.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO"_s};
    q.ParamByName(u"CODIGO_EMPRESA"_s).SetValue(comoFloat(codigoEmpresa));
    q.ParamByName(u"CODIGO_CAMARA"_s).SetAsFloat(nEdtCamara->Value());
    q.ParamByName(u"ID_ENDERECO_ALMOXARIFADO"_s).SetAsFloat(valorEndereco());
    q.Open();
    lblEndereco->setText(q.IsEmpty() ? QString() : q.FieldByName(u"DESCRICAO"_s).AsString());
    // With address 50 in chamber 3, the lookup ran with chamber 0, and 3 is now written to the
    // field. If no address was found the chamber goes back to 0, which ValidaEndereco then
    // normally reports as a missing address.
    if (!informaCamara) {
        nEdtCamara->SetValue(q.IsEmpty() ? 0 : q.FieldByName(u"CODIGO_CAMARA"_s).AsFloat());
        lblCamara->setText(q.IsEmpty() ? QString()
                                       : BuscaValor(u"KOVRA_MAT.CAMARA"_s, u"DESCRICAO"_s, u"CODIGO_CAMARA"_s,
                                                    nEdtCamara->Value())
                                             .toString());
    }
}

QVariant TF_PesagemGancheiraMontagemPallet::pesquisa(const QString& sql, int campoPadrao) {
    // Owns the dialog only when no shared one exists. It must live until Open has returned, and
    // its destruction also detaches it from this form, so the parent does not delete it a second
    // time.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        propria = std::make_unique<TF_PesquisaGlobal5>(this);
        dialogo = propria.get();
    }
    return dialogo->Open(sql, 1, campoPadrao, 1, pgWordSearch);
}

void TF_PesagemGancheiraMontagemPallet::b_CamaraClick() {
    nEdtCamara->setFocus();
    const QVariant r =
        pesquisa(u"SELECT /*PRG# 6304*/ C.CODIGO_CAMARA AS %1, C.DESCRICAO AS %2,\n"
                 "       c.numero_camara AS %3\n"
                 "  FROM KOVRA_MAT.CAMARA C"_s.arg(TF_PesquisaGlobal5::ColumnTitle(tr("Código")),
                                                   TF_PesquisaGlobal5::ColumnTitle(tr("Descrição")),
                                                   TF_PesquisaGlobal5::ColumnTitle(tr("Número Câmara"))),
                 1);
    if (nulo(r))
        return;
    // The chosen code follows the same path as a typed one, so the description and the proposed
    // address are refreshed too. A null result leaves the screen untouched.
    nEdtCamara->SetValue(r.toDouble());
    nEdtCamaraExit();
}

void TF_PesagemGancheiraMontagemPallet::b_enderecoClick() {
    nEdtEndereco->setFocus();
    // The search dialog receives finished SQL text without parameters, so the codes are written
    // into it through numeroSql.
    QString sql =
        u"SELECT /*PRG# 6304*/ E.ID_ENDERECO_ALMOXARIFADO AS %1, E.DESCRICAO AS %2\n"_s.arg(
            TF_PesquisaGlobal5::ColumnTitle(tr("Código")), TF_PesquisaGlobal5::ColumnTitle(tr("Descrição"))) +
        kJuncoes + u"\n WHERE E.ATIVO = 1\n"_s + kLivre + u"\n   AND A.CODIGO_EMPRESA = "_s +
        numeroSql(codigoEmpresa.toDouble());
    if (InformaCamaraEnderecamento() == 1)
        sql += u"\n   AND C.CODIGO_CAMARA = "_s + numeroSql(nEdtCamara->Value());
    const QVariant r = pesquisa(sql, 2);
    if (nulo(r))
        return;
    nEdtEndereco->SetValue(r.toDouble());
    nEdtEnderecoExit();
}

// Checks the chamber first, then the address within it, and leaves the chamber id in V_ID_CAMARA
// for GravaMontagem. It must therefore run before each write.
bool TF_PesagemGancheiraMontagemPallet::ValidaEndereco() {
    {
        TQuery c(m_banco);
        c.SQL = {u"SELECT id_camara FROM kovra_mat.camara WHERE codigo_camara = :codigo_camara"_s};
        c.ParamByName(u"codigo_camara"_s).SetAsFloat(nEdtCamara->Value());
        c.Open();
        // The screen holds the chamber code, while the address table and the pallet procedures
        // work with the id, so the code is translated here. An unknown code leaves null and is
        // refused below.
        V_ID_CAMARA = c.IsEmpty() ? QVariant() : comoFloat(c.FieldByName(u"id_camara"_s).Value());
    }
    if (nulo(V_ID_CAMARA)) {
        alerta(QString(), InformaCamaraEnderecamento() != 0 ? tr("Necessário informar a Câmara!")
                                                            : tr("Necessário informar o Endereço!"));
        return false;
    }
    TQuery q(m_banco);
    // The availability condition is left out of this query on purpose of the checks below: a taken
    // address or one of another company must come back as a row to get its own message.
    q.SQL = {
        u"SELECT /*PRG# 6304*/ E.ID_ENDERECO_ALMOXARIFADO, E.CODIGO_ALMOXARIFADO, E.DESCRICAO, E.ALOCADO, E.UNICO,"_s,
        u"       A.CODIGO_EMPRESA, E.ID_DESTINO_ABATE"_s,
        u"  FROM KOVRA_MAT.ENDERECO_ALMOXARIFADO E"_s,
        u"  JOIN KOVRA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"_s,
        u" WHERE E.ATIVO = 1"_s,
        u"   AND E.ID_CAMARA = :ID_CAMARA"_s,
        u"   AND E.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO_ALMOXARIFADO"_s,
    };
    q.ParamByName(u"ID_CAMARA"_s).SetValue(V_ID_CAMARA);
    q.ParamByName(u"ID_ENDERECO_ALMOXARIFADO"_s).SetAsFloat(valorEndereco());
    q.Open();
    if (q.IsEmpty()) {
        alerta(QString(), tr("Endereço não encontrado ou não disponível!"));
        return false;
    }
    if (q.FieldByName(u"CODIGO_EMPRESA"_s).AsFloat() != codigoEmpresa.toDouble()) {
        alerta(QString(), tr("O Endereço informado pertence a outra empresa!"));
        return false;
    }
    // Only a single address can be full; one with UNICO = 0 is accepted even when ALOCADO is 1.
    // Nothing is locked yet, so reservaEndereco repeats this test inside the transaction.
    if (q.FieldByName(u"ALOCADO"_s).AsInteger() == 1 && q.FieldByName(u"UNICO"_s).AsInteger() == 1) {
        alerta(QString(), tr(kJaAlocado));
        return false;
    }
    return true;
}

void TF_PesagemGancheiraMontagemPallet::b_confirmaClick() {
    const int resposta = platform::ui::showMessage(MessageKind::Confirmation, windowTitle(),
                                                   tr("Deseja realmente Confirmar o processo?"),
                                                   platform::ui::mbYes | platform::ui::mbNo);
    if (resposta != platform::ui::mrYes)
        return;
    if (!m_listaAberta || IdPalletSelecionado() == 0 || !m_palletAceito) {
        alerta(QString(), tr("Pallet não informado!"));
        return;
    }
    if (!ValidaEndereco())
        return;
    // A refusal or failure leaves by exception, so the success message and the clearing below run
    // only after the commit. Otherwise the listed boxes stay on screen.
    GravaMontagem();
    platform::ui::showMessage(MessageKind::Information, tr(".:: Informação ::."),
                              tr("Processo de Entrada Concluído!"));
    LimpaListaCaixas();
    ReabreListaCaixas();
    edtPallet->clear();
    edtPallet->setFocus();
}

void TF_PesagemGancheiraMontagemPallet::reservaEndereco(double idEndereco) {
    TQuery trava(m_banco);
    // Writing the row takes its lock until the transaction ends: a station that checked the
    // same single address meanwhile waits here and then sees it allocated.
    trava.SQL = {u"UPDATE /*PRG# 6304*/ kovra_mat.endereco_almoxarifado SET alocado = alocado"_s,
                 u" WHERE id_endereco_almoxarifado = :id"_s};
    trava.ParamByName(u"id"_s).SetAsFloat(idEndereco);
    trava.ExecSQL();
    TQuery q(m_banco);
    // Read only after the update above has obtained the row lock; an earlier read could miss an
    // allocation committed while this station waited. Nulls count as 0, meaning not allocated and
    // not single.
    q.SQL = {u"SELECT COALESCE(alocado, 0) AS alocado, COALESCE(unico, 0) AS unico"_s,
             u"  FROM kovra_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = :id"_s};
    q.ParamByName(u"id"_s).SetAsFloat(idEndereco);
    q.Open();
    if (!q.IsEmpty() && q.FieldByName(u"alocado"_s).AsInteger() == 1 &&
        q.FieldByName(u"unico"_s).AsInteger() == 1)
        throw EAbort();
}

// Reserves the address, allocates the pallet, releases its former address and adds the boxes, all
// in one transaction. It relies on V_ID_CAMARA as set by ValidaEndereco, and reports refusals and
// failures by throwing.
void TF_PesagemGancheiraMontagemPallet::GravaMontagem() {
    TDatabase& db = banco();
    const platform::db::Dialect& d = db.dialect();
    const double idPallet = IdPalletSelecionado();
    const double idEndereco = valorEndereco();
    const double idCamara = V_ID_CAMARA.toDouble();
    // A transaction that is already open is joined, and the commit or rollback below ends it as
    // well.
    if (!db.InTransaction())
        db.StartTransaction();
    Q_EnderecamentoPallet->First();
    try {
        try {
            reservaEndereco(idEndereco);
        } catch (const EAbort&) {
            // Rolled back before the alert, so the address row does not stay locked while the
            // operator reads the message.
            if (db.InTransaction())
                db.Rollback();
            alerta(QString(), tr(kJaAlocado));
            throw;
        }

        // Must be read before the allocation below, which may replace the address stored on the
        // pallet. It stays null for a pallet that has no address yet.
        QVariant anterior;
        {
            TQuery q(m_banco);
            q.SQL = {
                u"SELECT /*PRG# 6304*/ id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = :id_pallet"_s};
            q.ParamByName(u"id_pallet"_s).SetAsFloat(idPallet);
            q.Open();
            if (!q.IsEmpty())
                anterior = q.FieldByName(u"id_endereco_almoxarifado"_s).Value();
        }
        {
            TQuery q(m_banco);
            q.SQL = {d.callProcedure(u"kovra_pcp.pkg_pallet.alocar_pallet"_s,
                                     {u"p_id_pallet"_s, u"p_id_endereco_almoxarifado"_s, u"p_id_camara"_s})};
            q.ParamByName(u"p_id_pallet"_s).SetAsFloat(idPallet);
            q.ParamByName(u"p_id_endereco_almoxarifado"_s).SetAsFloat(idEndereco);
            q.ParamByName(u"p_id_camara"_s).SetAsFloat(idCamara);
            q.Open();
        }
        // The pallet leaves its old address; releasing the address it has just taken again
        // would let another pallet be allocated on top of it.
        if (!nulo(anterior) && anterior.toDouble() != idEndereco) {
            TQuery q(m_banco);
            // A pallet moving from address 12 to 15 frees 12; one whose former address is also 15
            // skips this statement.
            q.SQL = {u"UPDATE /*PRG# 6304*/ kovra_mat.endereco_almoxarifado SET alocado = 0"_s,
                     u" WHERE id_endereco_almoxarifado = :endereco"_s};
            q.ParamByName(u"endereco"_s).SetAsFloat(anterior.toDouble());
            q.ExecSQL();
        }
        {
            TQuery q(m_banco);
            // No value changes, but writing the rows that already carry this pallet keeps them
            // locked until the transaction ends.
            q.SQL = {
                u"UPDATE /*PRG# 6304*/ kovra_pcp.quarteio SET id_pallet = :id_pallet WHERE id_pallet = :id_pallet"_s};
            q.ParamByName(u"id_pallet"_s).SetAsFloat(idPallet);
            q.ExecSQL();
        }
        TQuery caixa(m_banco);
        caixa.SQL = {d.callProcedure(u"kovra_pcp.pkg_pallet.adiciona_caixa_pallet"_s,
                                     {u"id_pallet"_s, u"id_camara"_s, u"id_lote_entrada"_s})};
        // One query object serves all boxes, closed and bound again for each. With an empty list
        // no box is added and the allocation alone is committed.
        for (Q_EnderecamentoPallet->First(); !Q_EnderecamentoPallet->Eof(); Q_EnderecamentoPallet->Next()) {
            caixa.Close();
            caixa.ParamByName(u"id_pallet"_s).SetAsFloat(idPallet);
            caixa.ParamByName(u"id_camara"_s).SetAsFloat(idCamara);
            caixa.ParamByName(u"id_lote_entrada"_s)
                .SetAsFloat(Q_EnderecamentoPallet->FieldByName(u"ID_LOTE_ENTRADA"_s).AsFloat());
            try {
                caixa.Open();
            } catch (const std::exception& e) {
                SuspendeLeitor();
                // The first box that fails ends the loop. The outer handler then undoes the
                // allocation and the boxes added before it, and appends its own line to this
                // message.
                throw platform::Exception(tr("%1\rProblemas na inserção da Etiqueta.\rProcesso Cancelado!")
                                              .arg(platform::ui::exceptionMessage(e)));
            }
            caixa.Close();
        }
        // Inside the try block, so a commit that fails is handled like any other failed step.
        db.Commit();
    } catch (const EAbort&) {
        // Passed on unchanged, ahead of the general handler, because the operator has already seen
        // the alert and needs no second text.
        throw;
    } catch (const std::exception& e) {
        if (db.InTransaction())
            db.Rollback();
        throw platform::Exception(tr("%1\r\rOperação cancelada!").arg(platform::ui::exceptionMessage(e)));
    }
}
