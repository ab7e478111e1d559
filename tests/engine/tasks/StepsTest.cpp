/*
 * Checks a coroutine that does its work in pieces: RunStep() runs it to its next pause and tells
 * whether work is left, and RunAll() runs the rest in one call. The helpers write what they reach
 * into a vector, so its lines show which step ran what. That vector must outlive the Steps, whose
 * coroutine holds a reference to it.
 */
#include "engine/tasks/Steps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Steps;
using testing::ElementsAre;

// Writes its parts, a step each, pausing `pauses` times; throws at the part `failAt` (-1: never).
Steps Parts(std::vector<std::string>& done, int pauses, int failAt = -1) {
    for (int part = 0; part <= pauses; ++part) {
        if (part == failAt) {
            throw std::runtime_error("part " + std::to_string(part) + " failed");
        }
        done.push_back("part " + std::to_string(part));
        // No pause follows the last part, so the step that writes it also ends the work and
        // returns false: 2 pauses give 3 parts in 3 steps.
        if (part < pauses) {
            co_await Steps::Pause();
        }
    }
}

// Runs `inner` a step at a time between its own two parts.
Steps Around(std::vector<std::string>& done, Steps inner) {
    done.push_back("before");
    co_await Steps::Pause();
    // The inner work's last part returns false and ends the loop without a pause, so "after" is
    // written in that same step.
    while (inner.RunStep()) {
        co_await Steps::Pause();
    }
    done.push_back("after");
}

TEST(StepsTest, EachRunStepRunsOnePartUntilTheLast) {
    std::vector<std::string> done;
    Steps steps = Parts(done, 2);
    EXPECT_TRUE(done.empty()) << "nothing runs before the first step";
    EXPECT_TRUE(steps.RunStep());
    EXPECT_THAT(done, ElementsAre("part 0"));
    EXPECT_TRUE(steps.RunStep());
    EXPECT_FALSE(steps.RunStep());
    EXPECT_THAT(done, ElementsAre("part 0", "part 1", "part 2"));
    EXPECT_FALSE(steps.RunStep()) << "an ended Steps stays ended";
    EXPECT_FALSE(Steps().RunStep());
}

TEST(StepsTest, RunAllRunsWhatIsLeftAndStepsNest) {
    std::vector<std::string> done;
    Steps steps = Around(done, Parts(done, 1));
    EXPECT_TRUE(steps.RunStep());
    EXPECT_THAT(done, ElementsAre("before"));
    EXPECT_TRUE(steps.RunStep());
    EXPECT_THAT(done, ElementsAre("before", "part 0"));
    steps.RunAll();
    EXPECT_THAT(done, ElementsAre("before", "part 0", "part 1", "after"));
}

TEST(StepsTest, WhatAStepThrowsComesOutOfItsRunStepAndEndsTheWork) {
    std::vector<std::string> done;
    Steps steps = Around(done, Parts(done, 3, 1));
    steps.RunStep();
    steps.RunStep();
    EXPECT_THROW(
        {
            try {
                steps.RunStep();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "part 1 failed");
                // Thrown again so that EXPECT_THROW sees it too.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_FALSE(steps.RunStep());
    EXPECT_THAT(done, ElementsAre("before", "part 0"));
}

TEST(StepsTest, WorkDroppedBeforeItsEndRunsNoMore) {
    std::vector<std::string> done;
    {
        Steps steps = Parts(done, 3);
        steps.RunStep();
        Steps moved = std::move(steps);
        // The move leaves nothing to run in the old object; the new one goes on at part 1.
        EXPECT_FALSE(steps.RunStep());
        EXPECT_TRUE(moved.RunStep());
    }
    EXPECT_THAT(done, ElementsAre("part 0", "part 1"));
}

} // namespace
