#pragma once

// Built programs that a test starts run behind the emulator of a cross build: VORLIN_EMULATOR
// is its command line ("qemu-aarch64-static"), empty when the tests run where they were built.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef VORLIN_EMULATOR
#define VORLIN_EMULATOR ""
#endif

namespace testing::emulated {

// Whether the tests run under an emulator: what measures the real machine is skipped then.
inline bool Emulated() {
    return *VORLIN_EMULATOR != '\0';
}

// The emulator's words, none when native.
inline std::vector<std::string> EmulatorWords() {
    std::vector<std::string> words;
    std::istringstream line(VORLIN_EMULATOR);
    for (std::string word; line >> word;) words.push_back(word);
    return words;
}

// A shell command's beginning that runs program: "qemu-aarch64-static /x/vorlin-cli".
inline std::string ShellCommand(const std::filesystem::path& program) {
    return Emulated() ? std::string(VORLIN_EMULATOR) + " " + program.string() : program.string();
}

// What to exec to run program with argv (argv[0] its name): the emulator with the program's
// path in front of the arguments, or the program itself.
struct Launch {
    std::filesystem::path program;
    std::vector<std::string> argv;
};

inline Launch LaunchOf(const std::filesystem::path& program, std::vector<std::string> argv) {
    std::vector<std::string> words = EmulatorWords();
    if (words.empty()) return {program, std::move(argv)};
    const std::filesystem::path emulator = words.front();
    words.push_back(program.string());
    words.insert(words.end(), argv.begin() + (argv.empty() ? 0 : 1), argv.end());
    return {emulator, std::move(words)};
}

}  // namespace testing::emulated
