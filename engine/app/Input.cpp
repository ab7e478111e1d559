/*
 * Collects key presses between frames, turns them into the keys of a single frame, and reads key
 * names from text. Press stores a key for the next frame and passes it to the interface at once,
 * if one is connected. Process, run as the scene's input stage, then makes the stored keys the
 * current ones.
 */
#include "engine/app/Input.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Engine {

std::optional<Key> ParseKey(std::string_view name) {
    auto is = [name](std::string_view wanted) {
        return name.size() == wanted.size() &&
               std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
                   // Only the given name is lowered, so the wanted names must be written in lower
                   // case.
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("escape") || is("esc") || is("back")) {
        return Key::Escape;
    }
    static constexpr std::pair<const char*, Key> others[] = {
        {"tab", Key::Tab},     {"shift+tab", Key::ShiftTab}, {"up", Key::Up},
        {"down", Key::Down},   {"left", Key::Left},          {"right", Key::Right},
        {"enter", Key::Enter}, {"space", Key::Space},
    };
    for (const auto& [wanted, key] : others) {
        if (is(wanted)) {
            return key;
        }
    }
    return std::nullopt;
}

void Input::Press(Key key) {
    fed.set(static_cast<std::size_t>(key));
    if (pressedToInterface) {
        pressedToInterface(key);
    }
}

void Input::PlugInto(Scene& scene) {
    scene.AddFrameStage(FrameStage::Input, [this] { Process(); });
}

std::unique_ptr<Component> Input::Clone() const {
    throw std::logic_error("the input of a scene cannot be copied");
}

void Input::Process() {
    // Replaces the last frame's keys, so a press counts for one frame; pressing a key twice
    // between frames counts once.
    current = fed;
    fed.reset();
}

bool Input::PrimaryButtonWentDown() const {
    return interfacePressedThisFrame && interfacePressedThisFrame();
}

} // namespace Engine
