#pragma once

namespace vorlin::cli {

// Each subcommand takes the arguments after its name and returns the process exit code.
int RunBatchCommand(int argc, char** argv);
int RunSelfPlayCommand(int argc, char** argv);
int RunDbDumpCommand(int argc, char** argv);
int RunAppCommand(int argc, char** argv);
int RunServerCommand(int argc, char** argv);

}  // namespace vorlin::cli
