/*
 * Measures each frame in performance-counter ticks and sleeps for what is left of the refresh
 * interval.
 */
#include "engine/backend/sdl/SdlFramePacer.h"

#include <SDL_timer.h>

namespace Engine::Sdl {

SdlFramePacer::SdlFramePacer(int refreshRate)
    : interval(SDL_GetPerformanceFrequency() /
               static_cast<std::uint64_t>(refreshRate > 0 ? refreshRate : 60)),
      frameStart(SDL_GetPerformanceCounter()) {}

void SdlFramePacer::EndFrame() {
    std::uint64_t elapsed = SDL_GetPerformanceCounter() - frameStart;
    if (elapsed < interval) {
        // Whole milliseconds, rounded down: with 6.7 ms left it asks for 6, not overshooting the
        // interval by rounding.
        SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000 / SDL_GetPerformanceFrequency()));
    }
    frameStart = SDL_GetPerformanceCounter();
}

void SdlFramePacer::Restart() {
    frameStart = SDL_GetPerformanceCounter();
}

} // namespace Engine::Sdl
