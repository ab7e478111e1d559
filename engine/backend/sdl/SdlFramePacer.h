#pragma once

#include <cstdint>

namespace Engine::Sdl {

// Keeps a main loop from running faster than the screen refreshes. Presenting with vsync already
// waits for the refresh; where it does not (a software renderer, a hidden or minimised window)
// the pacer sleeps out the rest of the interval, so the loop does not spin.
class SdlFramePacer {
public:
    // `refreshRate` in hertz; 0 or less means 60.
    explicit SdlFramePacer(int refreshRate);

    // Call once a frame, after it was presented.
    void EndFrame();
    // The loop waited on its own (at rest): the next interval starts now.
    void Restart();

private:
    std::uint64_t interval;
    std::uint64_t frameStart;
};

} // namespace Engine::Sdl
