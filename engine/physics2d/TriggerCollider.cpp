/*
 * Turns the object's position, the offset and the size into a box, and ties the collider's life to
 * the scene's contact system.
 */
#include "engine/physics2d/TriggerCollider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/ContactSystem.h"

namespace Engine::Physics2D {

TriggerCollider::Box TriggerCollider::WorldBox() const {
    Vector3 at = Object().WorldPosition();
    float centerX = at.x + offset.x;
    float centerY = at.y + offset.y;
    return {{centerX - size.x * 0.5f, centerY - size.y * 0.5f},
            {centerX + size.x * 0.5f, centerY + size.y * 0.5f}};
}

void TriggerCollider::OnCreate() {
    GetScene().System<ContactSystem>().Add(*this);
}
// The collider stays registered while disabled; Step passes over it until it is active again.
void TriggerCollider::OnDisable() {
    GetScene().System<ContactSystem>().Leave(*this);
}
void TriggerCollider::OnDestroy() {
    GetScene().System<ContactSystem>().Remove(*this);
}

} // namespace Engine::Physics2D
