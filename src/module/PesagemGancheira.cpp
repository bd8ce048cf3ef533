#include "module/PesagemGancheira.h"

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "host-bridge/U_Datamodule_Library.h"
#include "host-bridge/U_Erro.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"
#include "weighing/U_PesagemGancheira.h"

#include <QApplication>
#include <QPointer>

#include <utility>

using namespace platform::ui;

namespace gancheira {

namespace {

bool g_loaded = false;
std::function<QDateTime()> g_relogioLocal;
// Every list opened without a modal run and not yet closed. The global reference names the
// most recent of them; LibExit frees them all, whichever one was closed first.
QList<QPointer<TF_PesagemGancheira>> g_listasAbertas;

// Label workers finish their request before the code under them goes away. The first wait
// lets a queue print out; the second is for workers asked to stop, which leave their port
// within a fraction of a second.
constexpr int kEsperaGeradoresMs = 30000;
constexpr int kEsperaInterrompidosMs = 10000;

template <class T> void libera(T*& global) {
    T* object = global;
    global = nullptr;
    delete object;
}

} // namespace

void Load() {
    if (g_loaded)
        return;
    F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2(nullptr);
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report(nullptr);
    F_Erro = new TF_Erro(nullptr);
    DataModule_Library = new TDataModule_Library(nullptr);
    platform::text::setShortDateFormat(QStringLiteral("dd/mm/yyyy"));
    g_loaded = true;
}

bool Loaded() {
    return g_loaded;
}

void DBSync(const KovraDbHandle& handle) {
    Load();
    setExceptionHandler([](const std::exception& e) {
        if (F_Erro)
            F_Erro->Translate(nullptr, e);
    });
    platform::db::TDatabase& db = DataModule_Library->Database1;
    db.Close();
    db.AttachHandle(handle);
    const QString linhas = LeParametrosSessaoBDE();
    db.DetachHandle();
    db.Params = linhas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    db.AttachHandle(handle);
    bool ok = false;
    const int idioma = db.Param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(ok ? idioma : 1);
}

bool RelogioDivergente(const QDateTime& servidor, const QDateTime& local) {
    constexpr qint64 limite = 3 * 3600 * 1000LL; // 0.125 day
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca < -limite || diferenca > limite;
}

void SetRelogioLocal(std::function<QDateTime()> relogio) {
    g_relogioLocal = std::move(relogio);
}

void Ex_F_PesagemGancheira(bool modal) {
    Load();
    F_PesagemGancheira = new TF_PesagemGancheira(nullptr);
    const QDateTime servidor = DataServidor();
    const QDateTime local = g_relogioLocal ? g_relogioLocal() : QDateTime::currentDateTime();
    if (!modal) {
        TF_PesagemGancheira* lista = F_PesagemGancheira;
        lista->setAttribute(Qt::WA_DeleteOnClose);
        g_listasAbertas.append(lista);
        QObject::connect(lista, &QObject::destroyed, [lista] {
            g_listasAbertas.removeIf([](const QPointer<TF_PesagemGancheira>& p) { return p.isNull(); });
            // Closing an older list leaves the reference on the one still open.
            if (F_PesagemGancheira == lista)
                F_PesagemGancheira = g_listasAbertas.isEmpty() ? nullptr : g_listasAbertas.last().data();
        });
        lista->show();
        return;
    }
    // The list is freed when the modal run ends, so the reference to it goes too: the
    // weighing screens must never reach a destroyed list through it.
    struct Libera {
        ~Libera() { libera(F_PesagemGancheira); }
    } libera;
    if (RelogioDivergente(servidor, local)) {
        showMessage(MessageKind::Warning, QCoreApplication::translate("gancheira", "Atenção"),
                    QCoreApplication::translate(
                        "gancheira", "Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    if (!F_PesagemGancheira->closedOnCreate())
        F_PesagemGancheira->ShowModal();
}

std::int32_t LibExit() {
    if (!g_loaded)
        return 0;
    if (!TGeraEtiquetaTesteira::EncerraGeradores(kEsperaGeradoresMs, kEsperaInterrompidosMs))
        qWarning("Descarregando com %d gerador(es) de etiqueta ainda em execução",
                 TGeraEtiquetaTesteira::GeradoresAtivos());
    // A list still open non-modally would outlive the code it runs on.
    const QList<QPointer<TF_PesagemGancheira>> abertas = std::exchange(g_listasAbertas, {});
    for (const QPointer<TF_PesagemGancheira>& lista : abertas)
        delete lista.data();
    libera(F_PesagemGancheira);
    libera(F_PesquisaGlobal);
    libera(F_PesquisaGlobal2);
    libera(F_PesquisaGlobal5);
    libera(F_PesquisaGlobal5Report);
    libera(F_Erro);
    setExceptionHandler({});
    libera(DataModule_Library);
    g_loaded = false;
    return 0;
}

} // namespace gancheira
