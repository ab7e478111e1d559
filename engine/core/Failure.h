#pragma once

#include <exception>
#include <utility>

namespace Engine {

class Log;

// Writes the failure's description to `log`.
void LogFailure(const Log& log, const std::exception_ptr& failure);

// Runs `action`; a failure escaping it is logged to `log` with its description, as the engine
// does for every callback, and reported as false.
template <class Action> bool Guarded(const Log& log, Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        LogFailure(log, std::current_exception());
        return false;
    }
}

} // namespace Engine
