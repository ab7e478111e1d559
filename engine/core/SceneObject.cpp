/*
 * Keeps a tree of objects in which each parent owns its children through unique pointers and each
 * child points back with a plain pointer. Changes to the active flag or the parent end in the
 * scene's RefreshActiveInHierarchy, while the member of that name recomputes the cached flag and
 * carries it down. Moves in the tree are put off through AfterWalk while the scene walks the
 * hierarchy, because they change the child lists being walked.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

SceneObject::SceneObject(Scene& owner, std::string objectName)
    : scene(&owner), name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Children go first, while this object's components still exist. Left to the member order, the
    // components would be destroyed before the children.
    children.clear();
    components.clear();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    scene->RefreshActiveInHierarchy(*this);
}

void SceneObject::RefreshActiveInHierarchy() {
    bool parentActive = parent == nullptr || parent->activeInHierarchy;
    bool now = activeSelf && parentActive;
    // An unchanged result ends the descent, since the descendants depend on this object only
    // through this flag. A child with its own flag off stays inactive when its parent turns on,
    // and gets no delivery.
    if (now == activeInHierarchy) {
        return;
    }
    activeInHierarchy = now;
    scene->LiveChanged();
    // Indexed loops: a callback may add components or children while we walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        scene->DeliverEnableState(*components[i]);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->RefreshActiveInHierarchy();
    }
}

SceneObject* SceneObject::Parent() const {
    // The tree root is internal, so an object directly below it reports no parent.
    return parent == &scene->TreeRoot() ? nullptr : parent;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    SceneObject* target = newParent != nullptr ? newParent : &scene->TreeRoot();
    if (target == parent) {
        return;
    }
    // The walk starts at the target itself, so it catches both the object and its descendants
    // before anything has changed. A cycle would make the loops up the parents endless.
    for (SceneObject* ancestor = target; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == this) {
            throw std::invalid_argument("object \"" + name +
                                        "\" cannot become a child of itself or its descendant");
        }
    }
    if (scene->WalkingHierarchy()) {
        // Either object may be gone by the time this runs, hence the weak references. The repeated
        // call makes all checks again on the tree as it then is.
        scene->AfterWalk([self = WeakRef<SceneObject>(this), to = WeakRef<SceneObject>(target),
                          keepWorldPosition] {
            if (self && to) {
                self->SetParent(to.Get(), keepWorldPosition);
            }
        });
        return;
    }
    // Must be read before the parent changes. With parents at 5 and 3 on one axis, a local 2 is 7
    // in the world and becomes a local 4.
    Vector3 world = WorldPosition();
    std::unique_ptr<SceneObject> self = Detach();
    parent = target;
    target->children.push_back(std::move(self));
    if (keepWorldPosition) {
        SetWorldPosition(world);
    }
    // What finds components up the parents finds others now.
    scene->LiveChanged();
    scene->RefreshActiveInHierarchy(*this);
}

// Needs a parent whose list holds this object. The returned pointer is then the sole owner, and
// the caller must set the new parent.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = parent->children;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& child) { return child.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*found);
    siblings.erase(found);
    return self;
}

SceneObject& SceneObject::Child(std::size_t index) const {
    if (index >= children.size()) {
        throw std::out_of_range("child index " + std::to_string(index) + " of object \"" + name +
                                "\" is outside 0.." + std::to_string(children.size()) + "-1");
    }
    return *children[index];
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        return;
    }
    if (scene->WalkingHierarchy()) {
        scene->AfterWalk([self = WeakRef<SceneObject>(this), index] {
            if (self) {
                self->SetSiblingIndex(index);
            }
        });
        return;
    }
    auto& siblings = parent->children;
    int last = static_cast<int>(siblings.size()) - 1;
    // The object is itself in the list, so the upper bound is at least 0.
    int target = std::clamp(index, 0, last);
    int current = SiblingIndex();
    auto begin = siblings.begin();
    if (target < current) {
        // Moving D to 1 in A B C D rotates the range 1 to 3 and gives A D B C; the others keep
        // their order.
        std::rotate(begin + target, begin + current, begin + current + 1);
    } else if (target > current) {
        // Moving A to 2 in A B C D gives B C A D.
        std::rotate(begin + current, begin + current + 1, begin + target + 1);
    }
}

Vector3 SceneObject::WorldPosition() const {
    Vector3 position = localPosition;
    for (const SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        position = position + ancestor->localPosition;
    }
    return position;
}

void SceneObject::SetWorldPosition(Vector3 position) {
    Vector3 parentWorld = parent != nullptr ? parent->WorldPosition() : Vector3{};
    localPosition = position - parentWorld;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    // Taken before the move empties the pointer. The component has its owner and its place in the
    // list before the scene registers it.
    Component& attached = *component;
    components.push_back(std::move(component));
    scene->Register(attached);
}

} // namespace Engine
