#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Scene;
}

namespace Engine::Physics2D {

class TriggerCollider;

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
    std::vector<Pair> contacts;
    std::vector<Pair> found;
};

} // namespace Engine::Physics2D
