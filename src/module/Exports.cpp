// The module's whole exported surface. The host calls DBSync once with its open database
// handle, Ex_F_PesagemGancheira each time the user opens the module, and LibExit before it
// unloads the library.

#include "module/PesagemGancheira.h"
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"

#include <QApplication>

#include <cstdint>

#define KOVRA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The global instances come into being when the host loads the library, as long as the
// host already runs its application object; otherwise the first call creates them.
__attribute__((constructor)) void aoCarregar() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        gancheira::Load();
}

// A host that unloads without LibExit must not leave windows behind whose code is gone.
__attribute__((destructor)) void aoDescarregar() {
    gancheira::LibExit();
}

} // namespace

// A database failure while adopting the connection reaches the host, as it expects.
KOVRA_EXPORT void DBSync(void* /*unused*/, void* handle) {
    if (!handle)
        // Before the first DBSync no language is installed, so this one reads in Portuguese.
        throw platform::Exception(
            QCoreApplication::translate("Exports", "DBSync: sem conexão com o banco de dados"));
    gancheira::DBSync(*static_cast<const KovraDbHandle*>(handle));
}

KOVRA_EXPORT void Ex_F_PesagemGancheira(void* /*unused*/, std::uint8_t modal) {
    platform::ui::runGuarded([modal] { gancheira::Ex_F_PesagemGancheira(modal != 0); });
}

KOVRA_EXPORT std::int32_t LibExit() {
    return gancheira::LibExit();
}
