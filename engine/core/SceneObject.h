#pragma once

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Vector.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A node of the scene tree: a name, a tag, its own active flag, children in sibling order, a
// position relative to its parent, and components. Objects are made and destroyed by the Scene.
class SceneObject : public Lifetime {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // SetActive, SetParent and SetSiblingIndex called from an enable or disable callback while
    // the tree is delivering them wait for the end of that delivery (the active flag itself is
    // set at once).
    void SetActive(bool value);

    // The parent object, or nullptr at the top of the scene tree.
    SceneObject* Parent() const;
    // Moves the object under `newParent` (nullptr: the top of the tree), as its last child. The
    // local position is kept unless `keepWorldPosition` is set.
    void SetParent(SceneObject* newParent, bool keepWorldPosition = false);
    std::size_t ChildCount() const { return children.size(); }
    // The child at `index`; throws std::out_of_range outside 0..ChildCount()-1.
    SceneObject& Child(std::size_t index) const;
    // The first direct child with this name, or nullptr.
    SceneObject* FindChild(std::string_view childName) const;
    int SiblingIndex() const;
    // Moves the object to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position) { localPosition = position; }
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <class T> T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The first component of type T on this object or any descendant, depth first.
    template <class T> T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::span<const std::unique_ptr<Component>> Components() const { return components; }

    Scene& GetScene() const { return *scene; }
    // Destroy was called; the object goes at the end of the frame.
    bool IsBeingDestroyed() const { return destroyPending; }

private:
    friend class Scene;

    SceneObject(Scene& owner, std::string objectName);

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    std::unique_ptr<SceneObject> Detach();

    Scene* scene;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Vector3 localPosition;
};

} // namespace Engine
