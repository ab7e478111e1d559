/*
 * Rethrows the stored exception to recover its type, since only a std::exception carries a
 * description to log.
 */
#include "engine/core/Failure.h"

#include "engine/core/Log.h"

#include <stdexcept>

namespace Engine {

void LogFailure(const Log& log, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        log.Write(error.what());
    } catch (...) {
        log.Write("unknown failure");
    }
}

} // namespace Engine
