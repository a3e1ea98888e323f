#pragma once

#include "core/command_line.h"

namespace vorlin::matchmaker {

// The load run: a local server of its own on the loopback, the matchmaker in this process,
// simulated players joining and then playing, every figure printed. Bounded by the options'
// time limit. Returns the exit code: 0 when every check held, 1 otherwise.
int RunLoadRun(const LoadRunOptions& options);

}  // namespace vorlin::matchmaker
