#include "engine/core/Failure.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Engine {

void LogFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        Log::Write(error.what());
    } catch (...) {
        Log::Write("unknown failure");
    }
}

} // namespace Engine
