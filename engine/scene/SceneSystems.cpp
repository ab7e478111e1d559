/*
 * Creates a scene's systems and joins keyboard input to the interface. The joining is done by two
 * callbacks on the input system: one passes pressed keys on as focus moves, the other lets the
 * input ask whether the interface was pressed in this frame.
 */
#include "engine/scene/SceneSystems.h"

#include "engine/ads/Advertising.h"
#include "engine/app/Input.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"
#include "engine/draw/WorldView.h"
#include "engine/physics2d/ContactSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/InterfaceSystem.h"

#include <utility>

namespace Engine {

namespace {

// The keys that move the interface's keyboard focus, and where.
void MoveFocus(UI::InterfaceSystem& interface, Key key) {
    static constexpr std::pair<Key, UI::Navigation> moves[] = {
        {Key::Tab, UI::Navigation::Next},    {Key::ShiftTab, UI::Navigation::Previous},
        {Key::Up, UI::Navigation::Up},       {Key::Down, UI::Navigation::Down},
        {Key::Left, UI::Navigation::Left},   {Key::Right, UI::Navigation::Right},
        {Key::Enter, UI::Navigation::Press}, {Key::Space, UI::Navigation::Press},
    };
    // A key missing from the table does nothing; each listed key appears once, so one press feeds
    // at most one move.
    for (const auto& [wanted, move] : moves) {
        if (key == wanted) {
            interface.Events().Focus().Feed(move);
        }
    }
}

} // namespace

void AddSceneSystems(Scene& scene) {
    scene.AddSystem<Draw::WorldView>();
    UI::InterfaceSystem& interface = scene.AddSystem<UI::InterfaceSystem>();
    // Made after the interface, because the callbacks set below capture a reference to it.
    Input& input = scene.AddSystem<Input>();
    // The input and the interface live and die with the scene's root, together.
    input.pressedToInterface = [&interface](Key key) { MoveFocus(interface, key); };
    input.interfacePressedThisFrame = [&interface] {
        return interface.Events().PressedThisFrame();
    };
    scene.AddSystem<Physics2D::ContactSystem>();
    scene.AddSystem<Ads::Advertising>();
    scene.AddSystem<AudioOutput>(scene.GetPlatform().audio);
}

} // namespace Engine
