#pragma once

#include <chrono>
#include <optional>

namespace Engine {

// Game time: every frame advances it by one step, the real (or fixed) step times the time scale.
class Clock {
public:
    // Every frame then lasts exactly `seconds` of real time, for reproducible runs.
    void UseFixedStep(float seconds) { fixedStep = seconds; }
    // The first real-time frame after fixed steps counts from zero, not from the last real one.
    void UseRealTime() {
        if (fixedStep) {
            fixedStep.reset();
            lastFrame.reset();
        }
    }
    bool IsFixedStep() const { return fixedStep.has_value(); }

    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    // The scaled step of the current frame, in seconds.
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    // Sum of every frame's scaled step so far.
    double GameTime() const { return gameTime; }

    // Begins a frame: measures (or takes) the step and adds it to game time.
    void Advance();

    // A real-time frame never counts for more than this, so a stall does not jump the game.
    static constexpr float maximumStep = 0.25f;

private:
    std::optional<float> fixedStep;
    float timeScale = 1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    std::optional<std::chrono::steady_clock::time_point> lastFrame;
};

} // namespace Engine
