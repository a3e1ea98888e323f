#pragma once

// Running vorlin-cli as a tester does, from a folder of the test's own.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/emulated.h"

namespace cli_test {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A fresh folder for one test, removed with everything in it.
class ToolFolder {
  public:
    explicit ToolFolder(const std::string& purpose) {
        static int made = 0;
        path_ =
            std::filesystem::temp_directory_path() /
            ("vorlin-" + purpose + "-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::create_directories(path_);
    }
    ~ToolFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ToolFolder(const ToolFolder&) = delete;
    ToolFolder& operator=(const ToolFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Runs the tool with args, after the environment settings in env ("NAME=value ...").
    ToolRun Run(const std::string& args, const std::string& env = "") const {
        const auto out = path_ / "out.txt";
        const auto err = path_ / "err.txt";
        const std::string command = env + " " + ::testing::emulated::ShellCommand(VORLIN_CLI_PATH) +
                                    " " + args + " > " + out.string() + " 2> " + err.string();
        const int status = std::system(command.c_str());
        ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return run;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace cli_test
