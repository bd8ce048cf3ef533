// The module's whole exported surface. The host calls DBSync once with its open database
// handle, Ex_F_PesagemGancheira each time the user opens the module, and LibExit before it
// unloads the library.

#include "platform/db/Database.h"

#include <cstdint>
#include <memory>

#define KOVRA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::unique_ptr<platform::db::TDatabase> g_database;
}

KOVRA_EXPORT void DBSync(void* /*unused*/, void* handle) {
    if (!g_database)
        g_database = std::make_unique<platform::db::TDatabase>(QStringLiteral("Data_Base"));
    if (handle)
        g_database->AttachHandle(*static_cast<const KovraDbHandle*>(handle));
}

KOVRA_EXPORT void Ex_F_PesagemGancheira(void* /*unused*/, std::uint8_t /*modal*/) {}

KOVRA_EXPORT std::int32_t LibExit() {
    if (g_database) {
        g_database->DetachHandle();
        g_database.reset();
    }
    return 0;
}
