#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>

// A one-line progress bar for a terminal, redrawn in place at most ten times a second. It first
// appears 100 ms after it was made, so a short run never shows it.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds interval{100};

    ProgressBar(std::ostream& out, std::uint64_t total,
                std::function<Clock::time_point()> now = &Clock::now);
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar() { Finish(); }

    // `done` of the total are done; redraws when an interval has passed since the last drawing.
    void Update(std::uint64_t done);
    // Clears the bar's line, so what is printed next starts on a clean line.
    void Finish();

private:
    void Draw(std::uint64_t done);

    std::ostream& out;
    std::uint64_t total;
    std::function<Clock::time_point()> now;
    Clock::time_point lastDrawn;
    bool shown = false;
};
