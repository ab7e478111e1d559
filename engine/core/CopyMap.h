#pragma once

#include "engine/core/WeakRef.h"

#include <type_traits>
#include <unordered_map>

namespace Engine {

class Component;
class SceneObject;

// While a subtree is copied: which original object or component became which copy.
class CopyMap {
public:
    void Add(const SceneObject& original, SceneObject& copy) { objects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components[&original] = &copy; }

    // A reference into the copied subtree is pointed at the copy; any other stays as it is.
    template <class T> void Remap(WeakRef<T>& reference) const {
        T* target = reference.Get();
        if (target == nullptr) {
            return;
        }
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            if (auto found = objects.find(target); found != objects.end()) {
                reference = static_cast<T*>(found->second);
            }
        } else {
            if (auto found = components.find(target); found != components.end()) {
                reference = static_cast<T*>(found->second);
            }
        }
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

} // namespace Engine
