#pragma once

#include <QString>

namespace gancheira {

// Name and version the module reports to the host and in its logs.
QString moduleName();
QString moduleVersion();

} // namespace gancheira
