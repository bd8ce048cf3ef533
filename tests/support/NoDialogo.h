#pragma once

// Tests that open a modal dialog act on it from a timer; this one also keeps a test from
// hanging on a dialog that stays open.

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace testsupport {

// Acts on the dialog of type T once it is the active modal window. Any modal dialog still
// open when the bound passes is rejected, so a test never hangs on one; `aberto` tells
// whether the action ran.
template <class T> class NoDialogo {
public:
    explicit NoDialogo(std::function<void(T*)> acao, int limiteMs = 20000) : m_acao(std::move(acao)) {
        QObject::connect(&m_sonda, &QTimer::timeout, [this] {
            auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!d)
                return;
            m_sonda.stop();
            aberto = true;
            m_acao(d);
        });
        m_sonda.start(5);
        m_vigia.setSingleShot(true);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            while (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                esgotado = true;
                w->reject();
                QCoreApplication::processEvents();
            }
        });
        m_vigia.start(limiteMs);
    }
    bool aberto = false;
    bool esgotado = false;

private:
    std::function<void(T*)> m_acao;
    QTimer m_sonda;
    QTimer m_vigia;
};

} // namespace testsupport
