/*
 * Runs the toolbar actions the weighing screens share: reprinting the last label, the second copy
 * behind a login, and the reversal. Each action checks a right first and opens its dialog or
 * prints only afterwards. Around the reversal dialog the devices are set aside in layers, the
 * scale outside and the reader inside, and put back in the opposite order. Errors are carried
 * across those steps as exception_ptr and raised again only once everything is restored.
 */
#include "weighing/PesagemComum_Barra.h"

#include "weighing/IListaPesagem.h"
#include "weighing/ITelaPesagemEstorno.h"
#include "weighing/U_PesagemGancheiraDetalheEstorno.h"
#include "weighing/U_PesagemGancheiraSegundaViaGarrao.h"

#include "devices/Rotinas.h"
#include "forms/U_Mensagem.h"
#include "forms/U_MensagemPadrao.h"
#include "forms/U_VerificaSenha.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/io/ComPort.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Panel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <exception>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::TQuery;
using platform::ui::MessageKind;

namespace weighing::barra {

namespace {

QString atencao() {
    return QCoreApplication::translate("PesagemComum", "Atenção");
}

// Seconds a last label may be reprinted or reversed after it was made when the company sets
// no limit.
constexpr double kLimitePadraoSegundos = 5;

bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Keeps a whole limit free of decimals in the message: 5.0 gives "5", 7.5 gives "7.5".
QString textoNumero(double v) {
    return v == std::floor(v) ? QString::number(qint64(v)) : QString::number(v);
}

// Runs `f`; returns what it raised, so the caller can first put things back.
std::exception_ptr executa(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        // Catches whatever is raised, EAbort included, so a silent stop also waits for the
        // caller's clean-up and must be rethrown there.
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

QString SemPermissaoEtiquetas() {
    return QCoreApplication::translate(
        "PesagemComum", "ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar "
                        "Permissões no cadastro de Parâmetros Módulo Produção -> Aba Permissões "
                        "-> Aba Estorno Produção.");
}

QString SemPermissaoUltimaEtiqueta() {
    return QCoreApplication::translate(
        "PesagemComum", "ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar "
                        "Permissões no cadastro de Parâmetros Módulo Produção -> Aba Permissões "
                        "-> Aba Estorno Produção.");
}

void ComBalancaPausada(const DispositivosTela& tela, const std::function<void()>& dialogo) {
    // The earlier state is remembered rather than assumed true, so a screen that was not weighing,
    // or a pause inside another pause, does not start reading when this one ends.
    const bool pesando = tela.pesando();
    tela.setPesando(false);
    const std::exception_ptr erro = executa(dialogo);
    // The buffer is emptied before the flag goes back; in the other order a weight sent during the
    // dialog could still be taken as a fresh reading.
    if (tela.balanca && tela.balanca->Connected())
        tela.balanca->ClearBuffer(true, true);
    tela.setPesando(pesando);
    if (erro)
        std::rethrow_exception(erro);
}

void ComLeitorEntregue(const DispositivosTela& tela, const std::function<void()>& dialogo) {
    ComBalancaPausada(tela, [&] {
        // Only a reader of type "S" holds a port to close, but reabreLeitor runs for each type, so
        // the screen's function must cope with a reader that was never closed here.
        const bool serial = tela.tipoLeitor == u"S";
        if (serial && tela.leitor)
            FechaPorta(tela.leitor);
        const std::exception_ptr erro = executa(dialogo);
        // The dialog has closed its port by now (it is released); the reader is the screen's again.
        if (tela.reabreLeitor)
            tela.reabreLeitor();
        // Raised inside the pause, so ComBalancaPausada catches it in turn and restores the scale
        // before the error reaches the caller.
        if (erro)
            std::rethrow_exception(erro);
    });
}

bool TemPermissaoEstorno(IListaPesagem& lista, const QString& aviso) {
    // A right made only of spaces counts as none.
    if (!lista.TipoPermissaoEstorno().trimmed().isEmpty())
        return true;
    platform::ui::showMessage(MessageKind::Warning, atencao(), aviso);
    return false;
}

double LimiteTempoEstorno(const IListaPesagem& lista) {
    // Only a null parameter falls back to the default. A stored 0 stays 0 and refuses a label as
    // soon as it has any measurable age.
    const QVariant parametro = lista.Parametro(u"LIMITE_TEMPO_ESTORNO_ETIQUETA"_s);
    return nulo(parametro) ? kLimitePadraoSegundos : parametro.toDouble();
}

double IdadeSegundos(const QDateTime& feita, const QDateTime& agora) {
    // Infinity is greater than any finite limit, so a missing time on either side ends in a
    // refusal without a special case in the caller. Otherwise milliseconds keep the fraction: 5250
    // ms gives 5.25 s.
    if (!feita.isValid() || !agora.isValid())
        return std::numeric_limits<double>::infinity();
    return feita.msecsTo(agora) / 1000.0;
}

void RecusaEtiquetaAntiga(double limite, const QDateTime& feita) {
    platform::ui::showMessage(
        MessageKind::Warning, atencao(),
        QCoreApplication::translate("PesagemComum", "ATENÇÃO: Não foi possível estornar a útlima etiqueta "
                                                    "produzida.\rA mesma ultrapassou o limite de %1 "
                                                    "segundos parametrizados. Data Produção Etiqueta: %2!")
            .arg(textoNumero(limite), feita.toString(u"dd/MM/yyyy HH:mm:ss"_s)));
    // EAbort instead of a return value: the caller's remaining steps are skipped, and the operator
    // has already been told why.
    throw platform::EAbort();
}

void CaixaMensagem(QWidget* parent, const QString& texto, int fonte) {
    auto m = std::make_unique<TF_Mensagem>(parent);
    m->Panel1->SetCaption(texto);
    QFont f = m->Panel1->font();
    f.setPointSize(fonte);
    m->Panel1->setFont(f);
    m->SpeedButton2->hide();
    m->SpeedButton3->hide();
    m->SpeedButton1->show();
    m->ShowModal();
}

bool ReimprimeUltimaEtiqueta(QWidget* parent, IListaPesagem& lista, const std::function<TQuery&()>& reabre,
                             const std::function<void(double, double)>& imprime,
                             const std::function<void(const QString&)>& falhou) {
    if (!TemPermissaoEstorno(lista, SemPermissaoUltimaEtiqueta()))
        return false;
    // The label and the company's parameters are both read again on each call, so a new label or a
    // changed limit counts at once. The right is checked before either query runs.
    TQuery& ultima = reabre();
    lista.ReabreParametros();
    if (!ultima.Active() || ultima.IsEmpty()) {
        CaixaMensagem(parent, QCoreApplication::translate("PesagemComum", "Etiqueta Inexistente !"), 24);
        return false;
    }
    const double limite = LimiteTempoEstorno(lista);
    const QDateTime feita = ultima.FieldByName(u"DATA_ETIQUETA"_s).AsDateTime();
    // Both times come from the same row, so the station's own clock plays no part. The comparison
    // is strict: with a limit of 5, an age of exactly 5.0 s still prints and 5.001 s is refused.
    if (limite < IdadeSegundos(feita, ultima.FieldByName(u"AGORA"_s).AsDateTime()))
        RecusaEtiquetaAntiga(limite, feita);
    try {
        imprime(ultima.FieldByName(u"ID_LOTE_ENTRADA"_s).AsFloat(),
                ultima.FieldByName(u"ID_IDIOMA"_s).AsFloat());
    } catch (const platform::EAbort&) {
        // Must stay ahead of the handlers below, so that a silent stop is passed on and not
        // reported through `falhou` as a print error.
        throw;
    } catch (const platform::Exception& e) {
        falhou(e.Message());
    } catch (const std::exception& e) {
        falhou(QString::fromUtf8(e.what()));
    }
    // Reached after a failed print too: true means a print was tried, not that a label came out.
    return true;
}

bool PermiteSegundaVia(const QString& usuario) {
    TQuery q(u"Data_Base"_s);
    q.SQL = {
        u"SELECT /*PRG #6312*/ f.permite_impressao_2_via"_s,
        u"  FROM kovra_rh.funcionario f"_s,
        u" WHERE f.username = :USUARIO"_s,
    };
    q.ParamByName(u"USUARIO"_s).SetAsString(usuario);
    q.Open();
    if (q.IsEmpty())
        return false;
    const QVariant valor = q.FieldByName(u"PERMITE_IMPRESSAO_2_VIA"_s).Value();
    // Anything but an explicit 1 refuses: an unknown user, a null column or another number.
    return !nulo(valor) && valor.toInt() == 1;
}

void SegundaViaGarrao(QWidget* parent, const QVariant& codigoEmpresa) {
    QString usuario;
    {
        auto login = std::make_unique<TF_VerificaSenha>(parent);
        login->ShowModal();
        // Leaving the login without connecting ends the action with no message.
        if (!login->Conectou)
            return;
        // The name is copied out because the login window is destroyed at the end of this block,
        // before the next dialog opens.
        usuario = login->Usuario->text().trimmed();
    }
    if (!PermiteSegundaVia(usuario)) {
        MostraMensagemPadrao(QCoreApplication::translate("PesagemComum",
                                                         "Usuário sem permissão para emitir segunda via de "
                                                         "etiqueta! Verifique as permissões no cadastro de "
                                                         "funcionário!"),
                             27, true);
        return;
    }
    auto dialogo = std::make_unique<TF_PesagemGancheiraSegundaViaGarrao>(parent);
    dialogo->codigoEmpresa = codigoEmpresa;
    dialogo->ShowModal();
}

void Estorna(IListaPesagem& lista, ITelaPesagemEstorno& tela, double idLinhaProducao, QWidget* parent,
             const DispositivosTela& dispositivos, const std::function<void(bool)>& retoma) {
    if (!TemPermissaoEstorno(lista, SemPermissaoEtiquetas()))
        return;
    bool confirmado = false;
    // The error is held here so that `retoma` runs in either case. By then the dialog is gone, the
    // reader has been reopened and the scale's buffer emptied, so the screen can resume on working
    // devices.
    const std::exception_ptr erro = executa([&] {
        ComLeitorEntregue(dispositivos, [&] {
            auto dialogo = std::make_unique<TF_PesagemGancheiraDetalheEstorno>(lista, tela, parent);
            dialogo->id_linha_producao = idLinhaProducao;
            // Read also when the dialog raises: it is set only once a reversal has been committed.
            const std::exception_ptr erroDialogo = executa([&] { dialogo->ShowModal(); });
            // Copied while the dialog still exists. If something raises before this point,
            // confirmado stays false and `retoma` is told that nothing was reversed.
            confirmado = dialogo->confirmaEstorno;
            if (erroDialogo)
                std::rethrow_exception(erroDialogo);
        });
    });
    retoma(confirmado);
    if (erro)
        std::rethrow_exception(erro);
}

} // namespace weighing::barra
