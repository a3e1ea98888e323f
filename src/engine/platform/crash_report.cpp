#include "engine/platform/crash_report.h"

#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
const char* gProgram = "";

void Write(const char* text) {
    // Only async-signal-safe calls from here on.
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

void OnFatalSignal(int signal) {
    Write(gProgram);
    Write(": crashed with signal ");
    char number[4] = {static_cast<char>('0' + signal / 10 % 10),
                      static_cast<char>('0' + signal % 10), '\n', '\0'};
    Write(number);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    // The handler is reset already: the default action ends the process with the signal and
    // leaves a core where one is due.
    std::raise(signal);
}

}  // namespace

void ReportCrashes(const char* program) {
    if (kSanitized) return;
    gProgram = program;
    // Loaded before any crash: the first backtrace may otherwise load libgcc inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
}

}  // namespace engine
