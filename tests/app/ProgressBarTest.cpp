/*
 * Drives the progress bar with a clock that the tests move by hand, so its interval and its
 * clean-up are checked to the millisecond without waiting.
 */
#include "app/ProgressBar.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand.
struct ManualClock {
    ProgressBar::Clock::time_point time{};
    std::function<ProgressBar::Clock::time_point()> Reader() {
        return [this] { return time; };
    }
};

TEST(ProgressBar, DrawsAtMostTenTimesASecondAndClearsItsLineAtTheEnd) {
    ManualClock clock;
    std::ostringstream out;
    ProgressBar bar(out, 200, clock.Reader());
    // A run that ends within the first interval shows nothing at all.
    clock.time += 99ms;
    bar.Update(10);
    EXPECT_EQ(out.str(), "");

    // 99 + 1 = 100 ms since the bar was made, so this update draws: 50 of 200 is 25%, or 10 of the
    // 40 cells.
    clock.time += 1ms;
    bar.Update(50);
    EXPECT_EQ(out.str(), "\r[##########                              ] 25% 50/200 openings");
    out.str("");
    clock.time += 99ms;
    bar.Update(60);
    EXPECT_EQ(out.str(), "");
    clock.time += 1ms;
    bar.Update(200);
    EXPECT_EQ(out.str(), "\r[########################################] 100% 200/200 openings");

    out.str("");
    bar.Finish();
    EXPECT_EQ(out.str(), "\r\033[K");
    out.str("");
    // The line is already cleared, so a second call writes nothing.
    bar.Finish();
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressBar, ABarNeverDrawnLeavesNothingBehind) {
    ManualClock clock;
    std::ostringstream out;
    {
        // The inner block makes the destructor run before the output is checked.
        ProgressBar bar(out, 5, clock.Reader());
        bar.Update(5);
    }
    EXPECT_EQ(out.str(), "");
}

} // namespace
