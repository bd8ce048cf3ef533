#pragma once

#include "platform/core/Exception.h"

namespace platform::print {

// A printing failure. The stage lets callers tell the operator which step went wrong
// (opening, writing or closing a port, a spooler that has no such destination, or a
// spooler queue that is stopped and would only hold the job).
class PrintError : public Exception {
public:
    enum Stage { NoDestination, Connect, Open, Write, Close, Stopped };
    PrintError(Stage stage, QString message) : Exception(std::move(message)), m_stage(stage) {}
    Stage stage() const noexcept { return m_stage; }

private:
    Stage m_stage;
};

} // namespace platform::print
