#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/tasks/task.h"

namespace engine {

template <class T = void>
class Async;

namespace detail {

// What every Async frame knows: who awaits it, the outermost frame of its chain, and a failure to
// hand on to the awaiting frame.
struct AsyncPromiseBase {
    std::coroutine_handle<> continuation;
    std::coroutine_handle<> root;
    std::exception_ptr failure;

    std::coroutine_handle<> RootFrame() const noexcept { return root; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Finish {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            return done.promise().continuation;
        }
        void await_resume() const noexcept {}
    };
    Finish final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { failure = std::current_exception(); }
};

template <class T>
struct AsyncPromise : AsyncPromiseBase {
    std::optional<T> value;
    Async<T> get_return_object() noexcept;
    void return_value(T result) { value.emplace(std::move(result)); }
};

template <>
struct AsyncPromise<void> : AsyncPromiseBase {
    Async<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace detail

// A part of a timed step that the step awaits: `co_await PlayTurn();` runs it at once, and the
// awaiting step goes on, with its result, when it has ended. Its waits are the step's waits:
// a cancellation ends the whole chain, from the outermost step down. A failure inside it goes on
// in the awaiting step as if it had happened there. It starts only when awaited, and must be
// awaited by a Task or another Async.
template <class T>
class [[nodiscard]] Async {
  public:
    using promise_type = detail::AsyncPromise<T>;

    Async(Async&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
    Async& operator=(Async&&) = delete;
    ~Async() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    template <StepPromise Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> awaiting) noexcept {
        frame_.promise().continuation = awaiting;
        frame_.promise().root = awaiting.promise().RootFrame();
        return frame_;
    }
    T await_resume() {
        promise_type& promise = frame_.promise();
        if (promise.failure) std::rethrow_exception(promise.failure);
        if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
    }

  private:
    friend promise_type;
    explicit Async(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

    std::coroutine_handle<promise_type> frame_;
};

namespace detail {
template <class T>
Async<T> AsyncPromise<T>::get_return_object() noexcept {
    return Async<T>(std::coroutine_handle<AsyncPromise<T>>::from_promise(*this));
}
inline Async<void> AsyncPromise<void>::get_return_object() noexcept {
    return Async<void>(std::coroutine_handle<AsyncPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
