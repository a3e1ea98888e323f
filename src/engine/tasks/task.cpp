#include "engine/tasks/task.h"

#include <string>

#include "engine/platform/log.h"

namespace engine {

void Task::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("a timed step failed: ") + error.what());
    } catch (...) {
        Log::Error("a timed step failed");
    }
}

}  // namespace engine
