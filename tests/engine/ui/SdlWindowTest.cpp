/*
 * Runs a real SDL window without a display and checks that it serves as the scene's display and as
 * the interface's draw device. Events are pumped from the window into the interface before a frame
 * runs, and the canvas then takes on the window's size, both at first and after a resize.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// SDL's dummy video driver gives a window and a software renderer with no display.
class DummyVideo {
public:
    // The driver has to be chosen before the window starts SDL's video, so the test declares this
    // object first; it is then also destroyed after the window.
    DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    ~DummyVideo() { unsetenv("SDL_VIDEODRIVER"); }
};

TEST(SdlWindow, AnswersAsTheDisplayAndDrawsTheFrame) {
    DummyVideo video;
    auto window = std::make_shared<Engine::Sdl::SdlWindow>("Caseroll", 320, 200, Engine::Log());
    ASSERT_TRUE(window->IsOpen());
    EngineTest::TestScene scene;
    scene.platform.display = window;
    const Engine::DisplayDevice& display = *scene.platform.display;
    EXPECT_EQ(display.Width(), 320);
    EXPECT_EQ(display.Height(), 200);
    EXPECT_FALSE(display.FullScreen());
    EXPECT_FALSE(display.Resolutions().empty());

    // The canvas follows the window's size.
    Engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Engine::UI::Placement>();
    root.AddComponent<Engine::UI::Canvas>().referenceSize = {320, 200};
    Engine::SceneObject& panel = scene.CreateObject("panel", &root);
    panel.AddComponent<Engine::UI::Placement>().Stretch();
    panel.AddComponent<Engine::UI::Image>();
    auto& system = scene.System<Engine::UI::InterfaceSystem>();
    // The system gets a plain pointer; the shared pointer declared before the scene keeps the
    // window alive longer than the scene.
    system.SetDrawDevice(window.get());
    Engine::Sdl::WindowEvents events = window->PumpEvents(&system.Events());
    EXPECT_FALSE(events.quitRequested);
    scene.Frame();
    EXPECT_EQ(Engine::UI::Placement::Of(panel)->PixelArea().width, 320);
    EXPECT_EQ(system.FrameDrawList().width, 320);

    window->SetResolution(400, 300, false);
    window->PumpEvents(&system.Events());
    scene.Frame();
    EXPECT_EQ(display.Width(), 400);
    EXPECT_EQ(system.FrameDrawList().height, 300);
}

} // namespace
