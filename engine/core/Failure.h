#pragma once

#include <exception>
#include <utility>

namespace Engine {

// Writes the failure's description to the log.
void LogFailure(const std::exception_ptr& failure);

// Runs `action`; a failure escaping it is logged with its description, as the engine does for
// every callback, and reported as false.
template <class Action> bool Guarded(Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        LogFailure(std::current_exception());
        return false;
    }
}

} // namespace Engine
