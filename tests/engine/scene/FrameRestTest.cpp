/*
 * Checks when a scene redraws its interface and how long it may rest before the next frame. A
 * settled screen of one label and one image is changed, run for a frame, and asked whether that
 * frame drew. The rest is then read with tasks waiting or wake-ups asked for: it is zero after a
 * frame that drew, and otherwise the time to the nearest due work, up to a limit. The rest is read
 * after a frame has run, since it depends on what that frame left behind.
 */
#include "engine/scene/FrameRest.h"

#include "engine/core/Scene.h"
#include "engine/draw/ImageLoader.h"
#include "engine/draw/Texture.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "tests/engine/ui/BoxGlyphs.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using Engine::RestBeforeNextFrame;
using EngineTest::InterfaceScene;

// Hands out one texture for every file, so that a test can change its pixels.
class OneTextureLoader : public Engine::Draw::ImageLoader {
public:
    std::shared_ptr<Engine::Draw::Texture> Load(const std::string&) override { return texture; }
    std::shared_ptr<Engine::Draw::Texture> texture = std::make_shared<Engine::Draw::Texture>(4, 4);
};

// A label and an image of a texture the test holds, settled: every frame after this one is
// still until something changes.
struct StillScreen {
    StillScreen() {
        // The loader has to be in place before the image gets its sprite, so that "icon.png"
        // resolves to the texture the test can touch and no file is needed.
        ui.scene.platform.textures.SetLoader(loader);
        label = &ui.Element("label", nullptr, 10, 10, 200, 40).AddComponent<Engine::UI::Label>();
        label->SetFont(EngineTest::MakeBoxFont());
        label->SetText("UC100");
        image = &ui.Element("image", nullptr, 300, 10, 64, 64).AddComponent<Engine::UI::Image>();
        image->SetSprite(std::make_shared<Engine::Sprite>(Engine::Sprite{"icon.png"}));
        ui.Frame();
        ui.Frame();
    }
    std::uint64_t Drawn() { return ui.System().FramesDrawn(); }

    InterfaceScene ui;
    std::shared_ptr<OneTextureLoader> loader = std::make_shared<OneTextureLoader>();
    Engine::UI::Label* label = nullptr;
    Engine::UI::Image* image = nullptr;
};

TEST(FramesDrawn, OnlyAFrameWhosePictureChangedIsDrawn) {
    struct Case {
        const char* change;
        std::function<void(StillScreen&)> act;
        bool draws;
    };
    const Case cases[] = {
        {"nothing", [](StillScreen&) {}, false},
        {"a text set to what it shows", [](StillScreen& s) { s.label->SetText("UC100"); }, false},
        {"a text changed and back before the frame",
         [](StillScreen& s) {
             // The two calls cancel out before a frame sees them, so the picture has to be judged
             // at the frame and not at each setter.
             s.label->SetText("UC101");
             s.label->SetText("UC100");
         },
         false},
        {"a text changed", [](StillScreen& s) { s.label->SetText("UC101"); }, true},
        {"an object moved",
         [](StillScreen& s) {
             s.image->Object().SetLocalPosition({301, 10, 0});
         },
         true},
        {"an object hidden", [](StillScreen& s) { s.image->Object().SetActive(false); }, true},
        {"the pixels of a texture drawn", [](StillScreen& s) { s.loader->texture->Touch(); }, true},
        {"the output resized",
         [](StillScreen& s) { s.ui.scene.display->SetResolution(640, 480, false); }, true},
        {"a redraw asked for", [](StillScreen& s) { s.ui.System().Redraw(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new screen for each case, so that one change can't make the next case draw.
        StillScreen screen;
        const auto before = screen.Drawn();
        c.act(screen);
        screen.ui.Frame();
        EXPECT_EQ(screen.ui.System().DrewLastFrame(), c.draws);
        // Whatever changed, the frame after it holds still.
        const auto after = screen.Drawn();
        screen.ui.Frame();
        EXPECT_FALSE(screen.ui.System().DrewLastFrame());
        EXPECT_EQ(screen.Drawn(), after);
        // A change may take more than one drawing, so only a lower bound is checked; a still case
        // must leave the count exactly as it was.
        EXPECT_GE(after - before, c.draws ? 1u : 0u);
        if (!c.draws) {
            EXPECT_EQ(after, before);
        }
    }
}

// A component that starts one task, made by the test.
class TaskOwner : public Engine::ComponentOf<TaskOwner> {
public:
    std::function<Engine::Task()> task;

protected:
    // Calls the maker when the component starts, so `task` must be set between AddComponent and
    // the next frame; an empty function would throw here.
    void OnStart() override { GetScene().StartTask(Object(), task()); }
};

Engine::Task Waits(double seconds) {
    co_await Engine::WaitSeconds(seconds);
}
Engine::Task EveryFrame() {
    for (;;) {
        co_await Engine::NextFrame();
    }
}
Engine::Task WaitForever() {
    co_await Engine::WaitUntil([] { return false; });
}

TEST(RestBeforeNextFrame, IsTheTimeToTheNextDueWorkOnceTheScreenHoldsStill) {
    constexpr double longest = 0.2;
    struct Case {
        const char* scene;
        std::function<Engine::Task()> task;
        float timeScale;
        double wake; // asked during the frame; infinity: nothing asked
        double rest;
    };
    const double none = std::numeric_limits<double>::infinity();
    // The task starts in one frame and a second frame then takes one step off its wait: 0.05 +
    // 1/60 leaves 0.05. At half speed that step takes off 0.5/60, and the 0.05 scaled seconds left
    // last 0.1 real ones. A wait of a second is cut to the longest rest, 0.2. With the clock
    // stopped the wait never comes due, and a condition has no known time, so both also rest for
    // 0.2.
    const Case cases[] = {
        {"nothing waits", nullptr, 1, none, longest},
        {"a task waits for a second", [] { return Waits(1); }, 1, none, longest},
        {"a task waits 0.05 s", [] { return Waits(0.05 + 1.0 / 60); }, 1, none, 0.05},
        {"at half speed", [] { return Waits(0.05 + 0.5 / 60); }, 0.5f, none, 0.1},
        {"with the clock stopped", [] { return Waits(0.05); }, 0, none, longest},
        {"a task resumes every frame", [] { return EveryFrame(); }, 1, none, 0},
        {"a task waits for a condition", [] { return WaitForever(); }, 1, none, longest},
        {"a wake-up asked for", nullptr, 1, 0.03, 0.03},
        {"a wake-up for now", nullptr, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        StillScreen screen;
        Engine::Scene& scene = screen.ui.scene;
        scene.UseFixedStep(1.0f / 60, 1);
        scene.Time().SetTimeScale(c.timeScale);
        if (c.task) {
            scene.CreateObject("waiting").AddComponent<TaskOwner>().task = c.task;
            scene.Frame(); // starts the task
        }
        scene.Frame();
        // Asked after the last frame, because a further frame would drop the request.
        if (c.wake != none) {
            scene.WakeWithin(c.wake);
        }
        // A frame that drew gives a rest of zero whatever waits, so the expected rest means
        // something only after a still frame.
        ASSERT_FALSE(screen.ui.System().DrewLastFrame());
        EXPECT_NEAR(RestBeforeNextFrame(scene), c.rest, 1e-6);
    }
}

TEST(RestBeforeNextFrame, IsNoneAfterAFrameThatDrew) {
    StillScreen screen;
    screen.label->SetText("UC101");
    screen.ui.Frame();
    EXPECT_EQ(RestBeforeNextFrame(screen.ui.scene), 0);
    // The wake-ups asked for hold until the next frame only.
    screen.ui.scene.WakeWithin(0);
    screen.ui.Frame();
    // Had the wake-up for now outlived the frame, the rest would still be zero here.
    EXPECT_GT(RestBeforeNextFrame(screen.ui.scene), 0);
}

} // namespace
