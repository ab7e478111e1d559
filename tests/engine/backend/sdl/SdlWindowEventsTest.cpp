/*
 * Pushes hand-made SDL events through a real window and checks what the interface's event system
 * and the returned WindowEvents make of them. Each test calls Deliver, which queues the events,
 * pumps them and runs one scene frame. Pointer state is then read from the event system, while
 * keys and the quit request come back in the result. The window and scene last for a whole test,
 * so a pointer left pressed carries over into the next Deliver.
 */
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/ui/InterfaceSystem.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// SDL's dummy video driver gives a window and a software renderer with no display; events are
// pushed into SDL's queue as the system would deliver them.
class DummyVideo {
public:
    // SDL reads this variable when its video starts, so it has to be set before a window is made.
    // The last argument replaces a value already set.
    DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    ~DummyVideo() { unsetenv("SDL_VIDEODRIVER"); }
};

class SdlWindowEvents : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window->IsOpen()) << window->Error();
        // The scene shares this window as its display, and one frame runs before any event
        // arrives.
        scene.platform.display = window;
        scene.Frame();
    }

    // Pumps the pushed events into the event system and runs the frame that handles them.
    Engine::Sdl::WindowEvents Deliver(const std::vector<SDL_Event>& pushed) {
        // A copy of each event, because SDL_PushEvent takes a pointer to non-const; SDL copies it
        // into its queue.
        for (SDL_Event event : pushed) {
            SDL_PushEvent(&event);
        }
        // Pumping comes before the frame so that the frame sees the events. What the tests read
        // afterwards is the state that this one frame left.
        Engine::Sdl::WindowEvents result = window->PumpEvents(&events());
        scene.Frame();
        return result;
    }
    Engine::UI::EventSystem& events() {
        return scene.System<Engine::UI::InterfaceSystem>().Events();
    }

    // Declared before the window so that the driver is chosen first. Members are destroyed in
    // reverse, so the variable also outlasts the window.
    DummyVideo video;
    // The size matters to the tests: finger fractions are scaled by 320 and 200.
    std::shared_ptr<Engine::Sdl::SdlWindow> window =
        std::make_shared<Engine::Sdl::SdlWindow>("Caseroll", 320, 200, Engine::Log());
    EngineTest::TestScene scene;
};

// Fills the button part of the event union, so it suits presses and releases but not motion.
// `which` names the mouse; SDL_TOUCH_MOUSEID there marks an event SDL derived from a touch.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    event.button.which = which;
    return event;
}

// Every finger is on the same touch device, so `finger` alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A nonzero `repeat` marks the presses a held key goes on sending.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Pad(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

TEST_F(SdlWindowEvents, TheLeftButtonAndTheFirstFingerAreThePrimaryPointer) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool pressed;
        Engine::Vector2 position;
    };
    // The finger lands at 0.5 * 320 = 160 and 0.25 * 200 = 50. Positions are compared just for the
    // cases that press, so the others leave theirs empty.
    const Case cases[] = {
        {"left button", {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40)}, true, {30, 40}},
        {"right button", {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40)}, false, {}},
        // Touches come as fractions of the window.
        {"finger", {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)}, true, {160, 50}},
        // The mouse press SDL makes up from that touch does not press a second time.
        {"mouse made from a touch",
         {Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID)},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deliver(c.events);
        EXPECT_EQ(events().PressedThisFrame(), c.pressed);
        if (c.pressed) {
            EXPECT_EQ(events().PointerPosition().x, c.position.x);
            EXPECT_EQ(events().PointerPosition().y, c.position.y);
        }
        // Let go of everything before the next case.
        Deliver({Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), Finger(SDL_FINGERUP, 7, 0, 0)});
        // Checked because a button still down would spoil the next case, which uses the same
        // window.
        EXPECT_FALSE(events().ButtonDown());
    }
}

TEST_F(SdlWindowEvents, ASecondFingerDoesNotTakeThePointerFromTheFirst) {
    Deliver({Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f)});
    ASSERT_TRUE(events().PressedThisFrame());
    // Had the second finger taken over, x would be 0.8 * 320 = 256 and not the first finger's 0.25
    // * 320 = 80.
    Deliver({Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f)});
    EXPECT_FALSE(events().PressedThisFrame());
    EXPECT_EQ(events().PointerPosition().x, 80);
    // The second finger lifting leaves the first one down; the first one moves the pointer.
    Deliver({Finger(SDL_FINGERUP, 2, 0.8f, 0.8f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)});
    EXPECT_TRUE(events().ButtonDown());
    EXPECT_EQ(events().PointerPosition().x, 160);
    Deliver({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_FALSE(events().ButtonDown());
    // Now the other finger is the primary one.
    Deliver({Finger(SDL_FINGERDOWN, 2, 0.75f, 0.5f)});
    EXPECT_TRUE(events().PressedThisFrame());
    // 0.75 * 320 = 240. Being primary goes with touching first while no finger is down, not with a
    // particular finger id.
    EXPECT_EQ(events().PointerPosition().x, 240);
}

TEST_F(SdlWindowEvents, KeysAndControllerButtonsBecomeTheGamesKeysAndClosingIsAQuit) {
    using Engine::Key;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Key> keys;
        bool quit;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Keys are expected in the order of their events and without merging: the two Enters give
    // Enter twice. Back and the controller's B both act as Escape, and a repeated press gives
    // nothing.
    const Case cases[] = {
        {"Escape", {KeyDown(SDLK_ESCAPE)}, {Key::Escape}, false},
        {"Back", {KeyDown(SDLK_AC_BACK)}, {Key::Escape}, false},
        {"Escape held down", {KeyDown(SDLK_ESCAPE, 1)}, {}, false},
        {"Tab, then Shift+Tab",
         {KeyDown(SDLK_TAB), KeyDown(SDLK_TAB, 0, KMOD_LSHIFT)},
         {Key::Tab, Key::ShiftTab},
         false},
        {"the arrows",
         {KeyDown(SDLK_UP), KeyDown(SDLK_DOWN), KeyDown(SDLK_LEFT), KeyDown(SDLK_RIGHT)},
         {Key::Up, Key::Down, Key::Left, Key::Right},
         false},
        {"both Enters and Space",
         {KeyDown(SDLK_RETURN), KeyDown(SDLK_KP_ENTER), KeyDown(SDLK_SPACE)},
         {Key::Enter, Key::Enter, Key::Space},
         false},
        {"the D-pad, A and B",
         {Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN), Pad(SDL_CONTROLLER_BUTTON_DPAD_UP),
          Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT), Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
          Pad(SDL_CONTROLLER_BUTTON_A), Pad(SDL_CONTROLLER_BUTTON_B)},
         {Key::Down, Key::Up, Key::Left, Key::Right, Key::Enter, Key::Escape},
         false},
        {"keys and buttons the game does not read",
         {KeyDown(SDLK_a), Pad(SDL_CONTROLLER_BUTTON_X)},
         {},
         false},
        {"window closed", {quit}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No key-up is sent between cases. Each result is expected to hold the keys of its own
        // pump alone.
        Engine::Sdl::WindowEvents result = Deliver(c.events);
        EXPECT_EQ(result.keys, c.keys);
        EXPECT_EQ(result.quitRequested, c.quit);
    }
}

} // namespace
