#pragma once

#include "engine/core/Component.h"

#include <bitset>
#include <functional>
#include <optional>
#include <string_view>

namespace Engine {

class Scene;

// The keys the game reads. Escape is also the Back button of phones (and a controller's B); the
// others move the keyboard focus through the interface and press what it is on (a controller's
// D-pad gives the arrows, its A gives Enter). ShiftTab is Tab with Shift held.
enum class Key { Escape, Tab, ShiftTab, Up, Down, Left, Right, Enter, Space, Count };

// The key of a name as scripts write it, in any letter case: "Escape" (or "Esc", or "Back", the
// phone's button, which is the same key), "Tab", "Shift+Tab", "Up", "Down", "Left", "Right",
// "Enter", "Space". Nothing for other names.
std::optional<Key> ParseKey(std::string_view name);
// The names ParseKey takes, for messages.
inline constexpr const char* keyNames =
    "Escape (also Esc or Back), Tab, Shift+Tab, Up, Down, Left, Right, Enter, Space";

// Keys and the primary pointer button as the components of one scene see them during a frame.
// It lives on the scene's hidden tree root; presses are fed between frames (by the window or a
// script) and become this frame's in the input stage of the next frame.
class Input : public Component {
public:
    static constexpr const char* systemName = "input";
    // Made by Scene::AddSystem after the interface system, which follows the pointer.
    Input() = default;
    void PlugInto(Scene& scene);

    // The scene's interface, as AddSceneSystems (engine/scene/) connects it: each key pressed
    // goes to it too (the keys that move the keyboard focus), and it tells whether the primary
    // pointer button went down in this frame. Unset, keys are only this frame's keys and the
    // button is never down.
    std::function<void(Key)> pressedToInterface;
    std::function<bool()> interfacePressedThisFrame;

    // The key becomes the next frame's, and goes to the interface.
    void Press(Key key);
    // The key went down in this frame.
    bool KeyWentDown(Key key) const { return current.test(static_cast<std::size_t>(key)); }
    // The primary pointer button (the left mouse button, a touch) went down in this frame.
    bool PrimaryButtonWentDown() const;

    // The input stage.
    void Process();

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    using Keys = std::bitset<static_cast<std::size_t>(Key::Count)>;
    Keys fed;
    Keys current;
};

} // namespace Engine
