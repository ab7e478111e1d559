/*
 * Turns key presses fed at any time into presses that last exactly one frame, by moving them from
 * one bit set to another in the scene's input stage.
 */
#include "engine/app/Input.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

std::optional<Key> ParseKey(std::string_view name) {
    // Folds only the given name to lower case, so the wanted words must be written in lower case.
    auto is = [name](std::string_view wanted) {
        return name.size() == wanted.size() &&
               std::equal(name.begin(), name.end(), wanted.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    };
    if (is("escape") || is("esc") || is("back")) {
        return Key::Escape;
    }
    return std::nullopt;
}

void Input::PlugInto(Scene& scene) {
    scene.AddFrameStage(FrameStage::Input, [this] { Process(); });
}

std::unique_ptr<Component> Input::Clone() const {
    throw std::logic_error("the input of a scene cannot be copied");
}

void Input::Process() {
    // Copy first, then clear: the other order would lose every press. Several presses of a key
    // between frames count as one.
    current = fed;
    fed.reset();
}

bool Input::PrimaryButtonWentDown() const {
    return GetScene().System<UI::InterfaceSystem>().Events().PressedThisFrame();
}

} // namespace Engine
