#pragma once

// The library's outer shell: the global instances created when the host loads it, and the
// three routines the host calls. The exports in src/module forward here.

#include "platform/db/NativeHandle.h"

#include <QDateTime>

#include <cstdint>
#include <functional>

namespace gancheira {

// Creates the global instances in their fixed order and sets the short date format. Runs
// once; later calls do nothing until Unload().
void Load();
bool Loaded();

// Adopts the host's connection, rebuilds the connection parameters from the host's session
// rows, installs the error form as the handler of unhandled errors and sets the language.
void DBSync(const KovraDbHandle& handle);

// Creates the production list and shows it: modally after the clock check, or not.
void Ex_F_PesagemGancheira(bool modal);

// Frees the global instances in their fixed order after waiting for label workers still
// printing. Safe to call twice. Returns 0.
std::int32_t LibExit();

// True when the server and local clocks differ by more than three hours either way.
bool RelogioDivergente(const QDateTime& servidor, const QDateTime& local);

// The workstation clock the clock check reads; tests replace it.
void SetRelogioLocal(std::function<QDateTime()> relogio);

} // namespace gancheira
