/*
 * Finds which active trigger boxes overlap in a frame and tells listeners what changed since the
 * frame before. Step builds a fresh list of overlapping pairs, and its differences from the kept
 * list become the ended and began calls. This relies on both lists being sorted and on each pair
 * having one fixed order. Leave takes a collider's pairs out of the kept list between steps, so
 * the next Step reports them as begun if they still overlap.
 */
#include "engine/physics2d/ContactSystem.h"

#include "engine/core/Failure.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/ContactListener.h"
#include "engine/physics2d/TriggerCollider.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Physics2D {

namespace {
template <class Call> void TellListeners(TriggerCollider& collider, Call&& call) {
    // Listeners are looked up at the moment of the contact: contacts are rare, objects change.
    SceneObject& object = collider.Object();
    // Indexed, with the size read anew each turn, because a listener's call may change the
    // object's components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component* component = object.Components()[i].get();
        auto* listener = dynamic_cast<ContactListener*>(component);
        if (listener != nullptr && component->IsActiveAndEnabled()) {
            Guarded(collider.GetScene().GetLog(), [&] { call(*listener); });
        }
    }
}

// Gives a pair one form whichever box lies further left; otherwise two colliders passing each
// other would look like one contact ending and another beginning.
std::pair<TriggerCollider*, TriggerCollider*> Ordered(TriggerCollider* a, TriggerCollider* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}
} // namespace

void ContactSystem::PlugInto(Scene& scene) {
    scene.AddFrameStage(FrameStage::Contacts, [this] { Step(); });
}

std::unique_ptr<Component> ContactSystem::Clone() const {
    throw std::logic_error("the contact system of a scene cannot be copied");
}

void ContactSystem::Add(TriggerCollider& collider) {
    colliders.push_back(&collider);
}

// Leave comes first: contacts holds raw pointers, and a pair left there would be used by a later
// Step.
void ContactSystem::Remove(TriggerCollider& collider) {
    Leave(collider);
    std::erase(colliders, &collider);
}

void ContactSystem::Leave(TriggerCollider& collider) {
    // A local list, not the member of that name, which Step may be walking when a listener's call
    // leads here.
    std::vector<Pair> ended;
    std::erase_if(contacts, [&](const Pair& pair) {
        if (pair.first == &collider || pair.second == &collider) {
            ended.push_back(pair);
            return true;
        }
        return false;
    });
    for (const Pair& pair : ended) {
        TellListeners(*pair.first,
                      [&](ContactListener& listener) { listener.ContactEnded(*pair.second); });
        TellListeners(*pair.second,
                      [&](ContactListener& listener) { listener.ContactEnded(*pair.first); });
    }
}

void ContactSystem::Step() {
    active.clear();
    for (TriggerCollider* collider : colliders) {
        if (collider->IsActiveAndEnabled()) {
            active.push_back({collider, collider->WorldBox()});
        }
    }
    std::sort(active.begin(), active.end(),
              [](const Entry& a, const Entry& b) { return a.box.min.x < b.box.min.x; });
    found.clear();
    for (std::size_t i = 0; i < active.size(); ++i) {
        // With the boxes sorted by left edge, the first one starting at or past this right edge
        // ends the search. For x ranges 0..2, 1..3 and 2..4, the first box meets the second but
        // not the third: touching edges do not count.
        for (std::size_t j = i + 1; j < active.size() && active[j].box.min.x < active[i].box.max.x;
             ++j) {
            const auto& a = active[i].box;
            const auto& b = active[j].box;
            if (a.min.y < b.max.y && b.min.y < a.max.y) {
                found.push_back(Ordered(active[i].collider, active[j].collider));
            }
        }
    }
    std::sort(found.begin(), found.end());
    began.clear();
    ended.clear();
    std::set_difference(found.begin(), found.end(), contacts.begin(), contacts.end(),
                        std::back_inserter(began));
    std::set_difference(contacts.begin(), contacts.end(), found.begin(), found.end(),
                        std::back_inserter(ended));
    // Swapped before any listener is told, so that a ContactCount or Leave called from one works
    // on this frame's pairs; found keeps the old list until the next Step clears it.
    contacts.swap(found);
    for (const Pair& pair : ended) {
        TellListeners(*pair.first,
                      [&](ContactListener& listener) { listener.ContactEnded(*pair.second); });
        TellListeners(*pair.second,
                      [&](ContactListener& listener) { listener.ContactEnded(*pair.first); });
    }
    for (const Pair& pair : began) {
        // A listener of the first may have destroyed or moved the second; both are still alive
        // until the end of the frame, so the report goes out as measured.
        TellListeners(*pair.first,
                      [&](ContactListener& listener) { listener.ContactBegan(*pair.second); });
        TellListeners(*pair.second,
                      [&](ContactListener& listener) { listener.ContactBegan(*pair.first); });
    }
}

} // namespace Engine::Physics2D
