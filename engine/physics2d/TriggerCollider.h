#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Engine::Physics2D {

// A box on the x-y plane around its object's world position that reports overlaps with other
// trigger colliders; it pushes nothing. Only active, enabled colliders take part.
class TriggerCollider : public ComponentOf<TriggerCollider> {
public:
    Vector2 size{1, 1};
    // The box's centre relative to the object's world position.
    Vector2 offset;

    struct Box {
        Vector2 min;
        Vector2 max;
    };
    Box WorldBox() const;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Engine::Physics2D
