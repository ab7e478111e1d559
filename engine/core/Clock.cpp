/*
 * Turns each frame's fixed or measured step into scaled game time.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace Engine {

void Clock::Advance() {
    if (fixedStep) {
        unscaledDeltaTime = *fixedStep;
    } else {
        auto now = std::chrono::steady_clock::now();
        // The first measured frame has no predecessor and counts as zero.
        float measured = lastFrame ? std::chrono::duration<float>(now - *lastFrame).count() : 0.0f;
        lastFrame = now;
        unscaledDeltaTime = std::clamp(measured, 0.0f, maximumStep);
    }
    deltaTime = unscaledDeltaTime * timeScale;
    gameTime += deltaTime;
}

} // namespace Engine
