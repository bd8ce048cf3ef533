#pragma once

// A receiver of a device component's signal that lets an exception out must not take the
// component down with it (a splitter that stops delivering, a port that stops reading), nor
// let it reach Qt's event loop. The module's own receivers are connected through its guard,
// which shows the error; this layer sits beneath that guard, so what still gets here is
// logged.

#include "platform/core/Exception.h"

#include <QtGlobal>

#include <exception>

namespace platform::io::detail {

// Call only inside a catch block.
inline void receiverFailed(const char* signal) noexcept {
    try {
        throw;
    } catch (const platform::EAbort&) {
        // the receiver already told the operator why it stopped
    } catch (const std::exception& e) {
        qWarning("%s receiver failed: %s", signal, e.what());
    } catch (...) {
        qWarning("%s receiver failed", signal);
    }
}

// Emits through f, keeping whatever a receiver throws inside.
template <class F> void emitGuarded(const char* signal, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        receiverFailed(signal);
    }
}

} // namespace platform::io::detail
