#pragma once

#include "engine/core/WeakRef.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// While a subtree is copied: which original object or component became which copy. Filled
// first, then looked up (sorted at the first look: a card of a few dozen parts is copied without
// a hash table's allocations).
class CopyMap {
public:
    void Add(const SceneObject& original, SceneObject& copy) { objects.Add(&original, &copy); }
    void Add(const Component& original, Component& copy) { components.Add(&original, &copy); }

    // A reference into the copied subtree is pointed at the copy; any other stays as it is.
    template <class T> void Remap(WeakRef<T>& reference) const {
        T* target = reference.Get();
        if (target == nullptr) {
            return;
        }
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            if (SceneObject* copy = objects.Find(target)) {
                reference = static_cast<T*>(copy);
            }
        } else {
            if (Component* copy = components.Find(target)) {
                reference = static_cast<T*>(copy);
            }
        }
    }

private:
    template <class T> class Pairs {
    public:
        void Add(const T* original, T* copy) {
            pairs.emplace_back(original, copy);
            sorted = false;
        }
        T* Find(const T* original) const {
            auto before = [](const auto& pair, const T* key) {
                return std::less<const T*>()(pair.first, key);
            };
            if (!sorted) {
                std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
                    return std::less<const T*>()(a.first, b.first);
                });
                sorted = true;
            }
            auto found = std::lower_bound(pairs.begin(), pairs.end(), original, before);
            return found != pairs.end() && found->first == original ? found->second : nullptr;
        }

    private:
        mutable std::vector<std::pair<const T*, T*>> pairs;
        mutable bool sorted = true;
    };

    Pairs<SceneObject> objects;
    Pairs<Component> components;
};

} // namespace Engine
