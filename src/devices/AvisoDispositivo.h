#pragma once

// The operator's side of a device that goes away while its screen is open: the scale or a
// barcode reader unplugged, switched off or cut from the network. The port waits for the
// device by itself; this tells the operator once per loss, in the station's port-warning
// window, and only at a moment when no other window is up and no scale text is being
// handled, so the warning never opens inside a device event or on top of another window.

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;

namespace platform::io {
class TComPort;
class TClientSocket;
} // namespace platform::io

class TAvisoDispositivo : public QObject {
    Q_OBJECT
public:
    // The device whose port this is, for the operator ("balança", "leitor"); the warning
    // names it and the port. Called again on the same port, only the name changes.
    static void Vigia(platform::io::TComPort* porta, const QString& dispositivo);
    static void Vigia(platform::io::TClientSocket* cliente, const QString& dispositivo);

    // The devices' names in the warning.
    static QString Balanca();
    static QString Leitor();
    // The warning's text for a device and its port name.
    static QString TextoPerda(const QString& dispositivo, const QString& porta);
    // How often a warning that has to wait looks again for a free moment.
    static constexpr int kIntervaloEspera = 200;

private:
    explicit TAvisoDispositivo(QObject* porta);
    static TAvisoDispositivo* Para(QObject* porta);

    void Perdido();
    void Restabelecido();
    void TentaMostrar();
    bool MomentoLivre() const;
    QString NomePorta() const;

    QObject* m_porta;
    QString m_dispositivo;
    bool m_pendente = false;
    bool m_mostrando = false;
    QTimer* m_espera;
};
