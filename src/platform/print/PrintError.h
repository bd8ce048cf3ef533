#pragma once

#include "platform/core/Exception.h"

namespace platform::print {

// A printing failure. The stage lets callers tell the operator which step went wrong
// (opening, writing or closing a port, or a spooler that has no such destination).
class PrintError : public Exception {
public:
    enum Stage { NoDestination, Connect, Open, Write, Close };
    PrintError(Stage stage, QString message) : Exception(std::move(message)), m_stage(stage) {}
    Stage stage() const noexcept { return m_stage; }

private:
    Stage m_stage;
};

} // namespace platform::print
