/*
 * Hands out a platform's log by reference, valid while the platform lives.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Scene.h"

namespace Engine {

const Log& LogOf(const Platform& platform) {
    return platform.log;
}

} // namespace Engine
