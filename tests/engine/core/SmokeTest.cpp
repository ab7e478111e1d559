/*
 * Runs a single frame on a default-built scene and checks the count.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

TEST(Smoke, SceneFrames) {
    Engine::Scene scene;
    scene.CreateObject("a");
    scene.Frame();
    EXPECT_EQ(scene.FrameCount(), 1u);
}
