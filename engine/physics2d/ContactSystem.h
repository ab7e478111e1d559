#pragma once

#include "engine/core/Component.h"
#include "engine/physics2d/TriggerCollider.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
}

namespace Engine::Physics2D {

// The 2D trigger contacts of one scene, in the contacts stage of every frame: the boxes of the
// active colliders are compared (sorted along x), and for each pair that overlaps now but did not
// in the last frame, each collider's listeners are told the other collider. A pair that stops
// overlapping (or loses a collider to deactivation) is told it ended; meeting again begins anew.
class ContactSystem : public Component {
public:
    static constexpr const char* systemName = "contact system";
    // Made by Scene::AddSystem, which plugs it into the frame.
    ContactSystem() = default;
    void PlugInto(Scene& scene);

    void Step();
    void Add(TriggerCollider& collider);
    void Remove(TriggerCollider& collider);
    // Forgets the collider's current contacts, telling both sides they ended.
    void Leave(TriggerCollider& collider);
    std::size_t ContactCount() const { return contacts.size(); }

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    using Pair = std::pair<TriggerCollider*, TriggerCollider*>;

    std::vector<TriggerCollider*> colliders;
    // Sorted, each pair ordered by address.
    struct Entry {
        TriggerCollider* collider;
        TriggerCollider::Box box;
    };

    std::vector<Pair> contacts;
    // A frame's scratch, kept so that its storage is reused.
    std::vector<Entry> active;
    std::vector<Pair> found;
    std::vector<Pair> began;
    std::vector<Pair> ended;
};

} // namespace Engine::Physics2D
