/*
 * Steps a clock by hand and reads back its delta and accumulated game time, first in fixed-step
 * mode under changing time scales, then across a switch to real time. The last test reaches the
 * clock through a scene, where a fixed step and a seed together make a run repeatable.
 */
#include "engine/core/Clock.h"

#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Engine::Clock;

TEST(Clock, FixedStepTimesTheTimeScale) {
    Clock clock;
    clock.UseFixedStep(0.25f);
    EXPECT_TRUE(clock.IsFixedStep());
    clock.Advance();
    EXPECT_EQ(clock.DeltaTime(), 0.25f);
    clock.SetTimeScale(2);
    clock.Advance();
    EXPECT_EQ(clock.DeltaTime(), 0.5f);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0.25f);
    clock.SetTimeScale(0);
    clock.Advance();
    EXPECT_EQ(clock.DeltaTime(), 0);
    // Game time sums the scaled deltas: 0.25 + 0.5 + 0 = 0.75, so the frame at scale 0 adds
    // nothing.
    EXPECT_DOUBLE_EQ(clock.GameTime(), 0.75);
}

TEST(Clock, RealTimeAfterFixedStepsStartsFromZero) {
    Clock clock;
    clock.Advance();
    EXPECT_EQ(clock.DeltaTime(), 0);
    clock.UseFixedStep(0.1f);
    clock.Advance();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The time spent in fixed steps is not one long real frame.
    clock.UseRealTime();
    clock.Advance();
    EXPECT_EQ(clock.DeltaTime(), 0);
    EXPECT_FALSE(clock.IsFixedStep());
}

TEST(Clock, SceneWithFixedStepAndSeedIsReproducible) {
    auto run = [](std::uint32_t seed) {
        EngineTest::BareScene scene;
        // A fresh scene per run, set up before its first frame, keeps earlier draws from leaking
        // in.
        scene.UseFixedStep(1.0f / 60, seed);
        std::vector<float> draws;
        for (int i = 0; i < 10; ++i) {
            scene.Frame();
            draws.push_back(scene.RandomSource().Range(0, 1));
        }
        EXPECT_NEAR(scene.Time().GameTime(), 10.0 / 60, 1e-6);
        EXPECT_EQ(scene.Time().DeltaTime(), 1.0f / 60);
        return draws;
    };
    EXPECT_EQ(run(9), run(9));
    EXPECT_NE(run(9), run(10));
}

} // namespace
