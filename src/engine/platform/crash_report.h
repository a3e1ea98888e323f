#pragma once

namespace engine {

// On a fatal signal (a bad access, an abort, a bus or arithmetic fault) writes the program's
// name, the signal and the call stack to standard error, then ends the process as the signal
// would have: a crash in a test's child process or on a player's machine says where it was.
// Does nothing in a sanitizer build, whose own reports are better.
void ReportCrashes(const char* program);

}  // namespace engine
