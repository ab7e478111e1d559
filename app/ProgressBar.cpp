/*
 * Draws a text bar into `out` that overwrites itself on one terminal line. Update throttles by the
 * injected clock, Draw builds the whole line, and Finish erases it only if something was drawn.
 */
#include "app/ProgressBar.h"

#include <algorithm>
#include <string>

namespace {
constexpr int barWidth = 40;
}

// `this->now` is the member, since the parameter of that name is already moved from. The class
// must keep `now` declared before `lastDrawn`.
ProgressBar::ProgressBar(std::ostream& out, std::uint64_t total,
                         std::function<Clock::time_point()> now)
    : out(out), total(total), now(std::move(now)), lastDrawn(this->now()) {}

void ProgressBar::Update(std::uint64_t done) {
    Clock::time_point time = now();
    if (time - lastDrawn < interval) {
        return;
    }
    lastDrawn = time;
    Draw(done);
}

void ProgressBar::Draw(std::uint64_t done) {
    // Past `total`, the count of spaces below would go negative.
    done = std::min(done, total);
    const double part = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(part * barWidth);
    const int percent = static_cast<int>(part * 100);
    std::string line = "\r[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(barWidth - filled), ' ');
    line += "] " + std::to_string(percent) + "% " + std::to_string(done) + "/" +
            std::to_string(total) + " openings";
    out << line << std::flush;
    shown = true;
}

void ProgressBar::Finish() {
    if (shown) {
        // Back to the line's start and erase to its end.
        out << "\r\033[K" << std::flush;
        shown = false;
    }
}
