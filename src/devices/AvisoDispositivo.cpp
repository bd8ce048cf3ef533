#include "devices/AvisoDispositivo.h"

#include "devices/U_RotinaBalanca.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

TAvisoDispositivo::TAvisoDispositivo(QObject* porta)
    : QObject(porta), m_porta(porta), m_espera(new QTimer(this)) {
    setObjectName(QStringLiteral("AvisoDispositivo"));
    m_espera->setInterval(kIntervaloEspera);
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, platform::ui::guarded(this, &TAvisoDispositivo::TentaMostrar));
}

TAvisoDispositivo* TAvisoDispositivo::Para(QObject* porta) {
    if (auto* existente = porta->findChild<TAvisoDispositivo*>(QString(), Qt::FindDirectChildrenOnly))
        return existente;
    return new TAvisoDispositivo(porta);
}

void TAvisoDispositivo::Vigia(platform::io::TComPort* porta, const QString& dispositivo) {
    if (!porta)
        return;
    const bool novo = !porta->findChild<TAvisoDispositivo*>(QString(), Qt::FindDirectChildrenOnly);
    TAvisoDispositivo* aviso = Para(porta);
    aviso->m_dispositivo = dispositivo;
    if (!novo)
        return;
    connect(porta, &platform::io::TComPort::DeviceLost, aviso,
            platform::ui::guarded(aviso, &TAvisoDispositivo::Perdido));
    connect(porta, &platform::io::TComPort::DeviceRestored, aviso,
            platform::ui::guarded(aviso, &TAvisoDispositivo::Restabelecido));
}

void TAvisoDispositivo::Vigia(platform::io::TClientSocket* cliente, const QString& dispositivo) {
    if (!cliente)
        return;
    const bool novo = !cliente->findChild<TAvisoDispositivo*>(QString(), Qt::FindDirectChildrenOnly);
    TAvisoDispositivo* aviso = Para(cliente);
    aviso->m_dispositivo = dispositivo;
    if (!novo)
        return;
    connect(cliente, &platform::io::TClientSocket::DeviceLost, aviso,
            platform::ui::guarded(aviso, &TAvisoDispositivo::Perdido));
    connect(cliente, &platform::io::TClientSocket::DeviceRestored, aviso,
            platform::ui::guarded(aviso, &TAvisoDispositivo::Restabelecido));
}

QString TAvisoDispositivo::Balanca() {
    return tr("a balança");
}

QString TAvisoDispositivo::Leitor() {
    return tr("o leitor de código de barras");
}

QString TAvisoDispositivo::TextoPerda(const QString& dispositivo, const QString& porta) {
    return tr("A comunicação com %1 (porta %2) foi perdida.\rVerifique se o equipamento está ligado e "
              "conectado: a leitura volta sozinha quando ele responder de novo.")
        .arg(dispositivo, porta);
}

QString TAvisoDispositivo::NomePorta() const {
    if (auto* porta = qobject_cast<platform::io::TComPort*>(m_porta))
        return porta->Port();
    if (auto* cliente = qobject_cast<platform::io::TClientSocket*>(m_porta))
        return QStringLiteral("%1:%2").arg(cliente->Host()).arg(cliente->Port());
    return QString();
}

void TAvisoDispositivo::Perdido() {
    // One warning per loss: a device that drops again while its warning still waits or is
    // up adds nothing.
    if (m_pendente || m_mostrando)
        return;
    m_pendente = true;
    m_espera->start();
}

void TAvisoDispositivo::Restabelecido() {
    // Back before the operator could be told: the warning would only be stale news.
    m_pendente = false;
    m_espera->stop();
}

bool TAvisoDispositivo::MomentoLivre() const {
    QWidget* tela = qobject_cast<QWidget*>(m_porta->parent());
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QWidget* modal = QApplication::activeModalWidget();
        // The screen itself may be the modal window the station runs in.
        if (modal && (!tela || modal != tela->window()))
            return false;
    }
    if (QObject* dono = m_porta->parent())
        for (const TLeituraBalanca* leitura :
             dono->findChildren<TLeituraBalanca*>(QString(), Qt::FindDirectChildrenOnly))
            if (leitura->Ocupado())
                return false;
    return true;
}

void TAvisoDispositivo::TentaMostrar() {
    if (!m_pendente)
        return;
    if (!MomentoLivre()) {
        m_espera->start();
        return;
    }
    m_pendente = false;
    m_mostrando = true;
    QPointer<TAvisoDispositivo> self(this);
    const auto fim = qScopeGuard([&] {
        if (self)
            m_mostrando = false;
    });
    platform::ui::showMessage(platform::ui::MessageKind::Warning, tr(".:: Advertência ::."),
                              TextoPerda(m_dispositivo, NomePorta()), platform::ui::mbOK);
}
