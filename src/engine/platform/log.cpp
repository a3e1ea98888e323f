/*
 * Sends each log line to the sink that is set, or to standard error when there is none. One mutex
 * guards both the sink and the writing, so lines logged from several threads do not mix.
 */
#include "engine/platform/log.h"

#include <iostream>
#include <mutex>

namespace engine {

namespace {
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
void Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        // The sink runs with the mutex held, so it must not log or call SetSink itself: the mutex
        // is not recursive.
        CurrentSink()(level, line);
        return;
    }
    std::cerr << (level == LogLevel::error ? "[error] " : "[info] ") << line << '\n';
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::info, line);
}
void Log::Error(std::string_view line) {
    Write(LogLevel::error, line);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
