#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { info, error };

// The platform's debug log. Lines go to standard error unless a sink is installed (tests
// install one to read what was logged).
struct Log {
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line);
    static void Error(std::string_view line);
    // Replaces the sink; an empty sink restores standard error. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
