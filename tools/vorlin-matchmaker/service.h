#pragma once

#include <signal.h>

#include "core/command_line.h"

namespace vorlin::matchmaker {

// The matchmaking service on the servers the options name, until one of the stops (blocked in
// every thread) arrives. Returns the exit code: 0 after a stop, 1 when it cannot start.
int RunService(const ServiceOptions& options, const sigset_t& stops);

}  // namespace vorlin::matchmaker
