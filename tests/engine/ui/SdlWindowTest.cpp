#include "engine/backend/sdl/SdlWindow.h"

#include "engine/display/Display.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// SDL's dummy video driver gives a window and a software renderer with no display.
class DummyVideo {
public:
    DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    ~DummyVideo() { unsetenv("SDL_VIDEODRIVER"); }
};

TEST(SdlWindow, AnswersAsTheDisplayAndDrawsTheFrame) {
    DummyVideo video;
    EngineTest::DisplayScope restore(1920, 1080);
    Engine::Sdl::SdlWindow window("Caseroll", 320, 200);
    ASSERT_TRUE(window.IsOpen());
    Engine::Display::Install(&window);
    EXPECT_EQ(Engine::Display::Width(), 320);
    EXPECT_EQ(Engine::Display::Height(), 200);
    EXPECT_FALSE(Engine::Display::FullScreen());
    EXPECT_FALSE(Engine::Display::Resolutions().empty());

    // The canvas follows the window's size.
    Engine::Scene scene;
    Engine::SceneObject& root = scene.CreateObject("Canvas");
    root.AddComponent<Engine::UI::Placement>();
    root.AddComponent<Engine::UI::Canvas>().referenceSize = {320, 200};
    Engine::SceneObject& panel = scene.CreateObject("panel", &root);
    panel.AddComponent<Engine::UI::Placement>().Stretch();
    panel.AddComponent<Engine::UI::Image>();
    auto& system = Engine::UI::InterfaceSystem::Of(scene);
    system.SetDrawDevice(&window);
    Engine::Sdl::WindowEvents events = window.PumpEvents(&system.Events());
    EXPECT_FALSE(events.quitRequested);
    scene.Frame();
    EXPECT_EQ(Engine::UI::Placement::Of(panel)->PixelArea().width, 320);
    EXPECT_EQ(system.FrameDrawList().width, 320);

    window.SetResolution(400, 300, false);
    window.PumpEvents(&system.Events());
    scene.Frame();
    EXPECT_EQ(Engine::Display::Width(), 400);
    EXPECT_EQ(system.FrameDrawList().height, 300);
    Engine::Display::Install(nullptr);
}

} // namespace
