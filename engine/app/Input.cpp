#include "engine/app/Input.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace Engine {

std::optional<Key> ParseKey(std::string_view name) {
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

Input& Input::Of(Scene& scene) {
    SceneObject& root = scene.TreeRoot();
    for (const auto& component : root.Components()) {
        const Component& each = *component;
        if (typeid(each) == typeid(Input)) {
            return static_cast<Input&>(*component);
        }
    }
    // Made first, so that its input stage is there before the key input's.
    UI::InterfaceSystem::Of(scene);
    Input& input = root.AddComponent<Input>();
    scene.AddFrameStage(FrameStage::Input, [&input] { input.Process(); });
    return input;
}

std::unique_ptr<Component> Input::Clone() const {
    throw std::logic_error("the input of a scene cannot be copied");
}

void Input::Process() {
    current = fed;
    fed.reset();
}

bool Input::PrimaryButtonWentDown() const {
    return UI::InterfaceSystem::Of(GetScene()).Events().PressedThisFrame();
}

} // namespace Engine
