#include "engine/scene/FrameRest.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>

namespace Engine {

namespace {
// Below the clock's longest step, so that a wake-up a little late still counts in full.
constexpr double longestRest = Clock::maximumStep * 0.8;
} // namespace

double RestBeforeNextFrame(const Scene& scene) {
    if (scene.System<UI::InterfaceSystem>().DrewLastFrame()) {
        return 0;
    }
    return std::min(scene.WorkDueIn(), longestRest);
}

} // namespace Engine
