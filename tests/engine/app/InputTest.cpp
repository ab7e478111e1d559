/*
 * Checks that a key or button press is reported for exactly one frame, and that key names parse. A
 * component in the scene notes what it sees on each frame, while the tests press between frames or
 * from within one and compare the resulting string. The fixture uses up the first frame, so logs
 * start with the test's own.
 */
#include "engine/app/Input.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Input;
using Engine::Key;

// Writes, for every frame, what a component saw: "E" when Escape went down, "P" when the primary
// button did, "-" when neither. It can also act during its frame.
class PressLog : public Engine::ComponentOf<PressLog> {
public:
    std::string seen;
    std::function<void(int frame)> during;

protected:
    void OnFrame() override {
        Input& input = GetScene().System<Input>();
        std::string frame;
        if (input.KeyWentDown(Key::Escape)) {
            frame += "E";
        }
        if (input.PrimaryButtonWentDown()) {
            frame += "P";
        }
        seen += frame.empty() ? "-" : frame;
        if (during) {
            // The length serves as the frame number, from 1. This holds only while no frame has
            // logged both letters.
            during(static_cast<int>(seen.size()));
        }
    }
};

class InputTest : public testing::Test {
protected:
    void SetUp() override {
        scene.Start();
        scene.Frame();
        // Removes the entry of the warm-up frame.
        watcher.seen.clear();
    }

    EngineTest::TestScene scene{320, 200};
    Input& input = scene.System<Input>();
    // Declared after scene, which creates and owns it.
    PressLog& watcher = scene.CreateObject("watcher").AddComponent<PressLog>();
};

TEST_F(InputTest, AKeyPressedBetweenFramesIsSeenInTheNextFrameOnly) {
    input.Press(Key::Escape);
    // A second press before the frame is still one press.
    input.Press(Key::Escape);
    scene.Frame();
    scene.Frame();
    input.Press(Key::Escape);
    scene.Frame();
    EXPECT_EQ(watcher.seen, "E-E");
    EXPECT_EQ(&scene.System<Input>(), &input);
}

TEST_F(InputTest, AKeyPressedDuringAFrameWaitsForTheNextOne) {
    // Runs after the watcher has read the input, so the press made in frame 1 shows in frame 2 and
    // is gone in frame 3.
    watcher.during = [this](int frame) {
        if (frame == 1) {
            input.Press(Key::Escape);
        }
    };
    scene.Frame();
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(watcher.seen, "-E-");
}

TEST_F(InputTest, ThePrimaryButtonGoingDownIsSeenInTheFrameThatHandlesIt) {
    Engine::UI::EventSystem& events = scene.System<Engine::UI::InterfaceSystem>().Events();
    events.Press({10, 10});
    scene.Frame();
    // Held down, then released: neither is a new press.
    scene.Frame();
    events.Release({10, 10});
    scene.Frame();
    events.Press({20, 20});
    input.Press(Key::Escape);
    scene.Frame();
    // Press, held, released, then button and key together in the fourth frame.
    EXPECT_EQ(watcher.seen, "P--EP");
}

TEST(Key, NamesAsScriptsWriteThem) {
    for (const char* name : {"Escape", "escape", "ESC", "Back", "back"}) {
        EXPECT_EQ(Engine::ParseKey(name), Key::Escape) << name;
    }
    const std::pair<const char*, Key> others[] = {
        {"Tab", Key::Tab},     {"shift+tab", Key::ShiftTab}, {"UP", Key::Up},
        {"Down", Key::Down},   {"left", Key::Left},          {"Right", Key::Right},
        {"Enter", Key::Enter}, {"space", Key::Space},
    };
    for (const auto& [name, key] : others) {
        EXPECT_EQ(Engine::ParseKey(name), key) << name;
    }
    // Case is ignored, but the whole name must match: a trailing space or a mere beginning gives
    // no key.
    for (const char* name : {"", "Return", "Escape ", "Shift Tab", "Backspace", "es"}) {
        EXPECT_FALSE(Engine::ParseKey(name)) << name;
    }
}

} // namespace
