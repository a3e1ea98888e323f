/*
 * Logs an exception that escapes a step, and turns a wait into either a scheduler entry or the end
 * of the whole chain.
 */
#include "engine/tasks/task.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"

namespace engine {

void Task::promise_type::unhandled_exception() noexcept {
    try {
        // Rethrows the current exception so the clauses below can tell its type.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A timed step failed: ") + error.what());
    } catch (...) {
        Log::Error("A timed step failed.");
    }
}

void WaitAwaitable::Suspend(std::coroutine_handle<> step, std::coroutine_handle<> owner) {
    if (token_.IsCancelled()) {
        Log::Info("A timed step was cancelled.");
        owner.destroy();  // this awaiter lived in the chain: touch nothing after this
        return;
    }
    // ms_ is above 0 here, as await_ready suspends shorter waits only when cancelled: 600 asked at
    // 1000 falls due at 1600.
    scheduler_.ResumeAt(scheduler_.NowMs() + ms_, step, token_, owner);
}

}  // namespace engine
