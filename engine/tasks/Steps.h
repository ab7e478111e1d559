#pragma once

#include "engine/tasks/Coroutine.h"

#include <exception>
#include <utility>

namespace Engine {

// Long work in steps, for a caller that does other things in between (a browser answers the
// player between two steps of the start). Write the work as a coroutine returning Steps that
// pauses with `co_await Steps::Pause()` between its parts; nothing of it runs until the first
// RunStep. The coroutine's reference parameters must outlive its last step.
class Steps {
public:
    struct promise_type {
        std::exception_ptr failure;

        Steps get_return_object() { return Steps(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    // Where a step ends and the next begins.
    static coro::suspend_always Pause() { return {}; }

    Steps() = default;
    Steps(Steps&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Steps& operator=(Steps&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    ~Steps() { Reset(); }

    // Runs the next step; true while steps remain after it. What a step throws comes out of
    // here, and ends the work. An empty or ended Steps does nothing and answers false.
    bool RunStep() {
        if (!handle || handle.done()) {
            return false;
        }
        handle.resume();
        if (std::exception_ptr failure = std::exchange(handle.promise().failure, nullptr)) {
            Reset();
            std::rethrow_exception(failure);
        }
        return !handle.done();
    }

    // Runs every step left, one after another.
    void RunAll() {
        while (RunStep()) {
        }
    }

private:
    explicit Steps(Handle h) : handle(h) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = nullptr;
        }
    }

    Handle handle;
};

} // namespace Engine
