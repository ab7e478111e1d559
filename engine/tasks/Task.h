#pragma once

#include "engine/tasks/AsyncRequest.h"
#include "engine/tasks/Coroutine.h"
#include "engine/tasks/TaskFrames.h"

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

// What a suspended task waits for before its next step.
struct TaskWait {
    enum class Kind { NextFrame, Seconds, Condition };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

// A frame-stepped task: a coroutine that the scheduler resumes between frames. Write it as a
// function returning Task and suspend with `co_await NextFrame()`, `co_await WaitSeconds(s)`,
// `co_await WaitUntil(condition)` or `co_await WaitFor(request)`.
class Task {
public:
    struct promise_type {
        TaskWait wait;
        std::exception_ptr failure;

        static void* operator new(std::size_t size) { return TaskFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            TaskFrames::Release(frame, size);
        }

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    // Runs the coroutine up to its next suspension.
    void Resume() { handle.resume(); }
    promise_type& Promise() const { return handle.promise(); }

private:
    explicit Task(Handle h) : handle(h) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = nullptr;
        }
    }

    Handle handle;
};

namespace detail {
struct TaskAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes in the next frame.
inline detail::TaskAwaiter NextFrame() {
    return {TaskWait{TaskWait::Kind::NextFrame, 0, {}}};
}

// Resumes in the first frame by which `seconds` of game time have passed.
inline detail::TaskAwaiter WaitSeconds(double seconds) {
    return {TaskWait{TaskWait::Kind::Seconds, seconds, {}}};
}

// Resumes in the first later frame in which `condition` holds; it is tested once per frame.
inline detail::TaskAwaiter WaitUntil(std::function<bool()> condition) {
    return {TaskWait{TaskWait::Kind::Condition, 0, std::move(condition)}};
}

// Resumes in the first later frame in which the request has completed.
inline detail::TaskAwaiter WaitFor(std::shared_ptr<const AsyncRequest> request) {
    return WaitUntil([request = std::move(request)] { return request->IsDone(); });
}

} // namespace Engine
