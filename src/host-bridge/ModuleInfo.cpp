/*
 * Supplies the fixed name and version strings that identify the module.
 */
#include "host-bridge/ModuleInfo.h"

namespace gancheira {

QString moduleName() {
    return QStringLiteral("pesagem_gancheira");
}

QString moduleVersion() {
    return QStringLiteral("0.1.0");
}

} // namespace gancheira
