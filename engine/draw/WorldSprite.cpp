#include "engine/draw/WorldSprite.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"

namespace Engine::UI {

Rect WorldSprite::WorldBounds() const {
    Vector3 at = Object().WorldPosition();
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

void WorldSprite::OnCreate() {
    GetScene().System<InterfaceSystem>().Add(*this);
}
void WorldSprite::OnEnable() {
    GetScene().System<InterfaceSystem>().DrawingChanged();
}
void WorldSprite::OnDisable() {
    GetScene().System<InterfaceSystem>().DrawingChanged();
}
void WorldSprite::OnDestroy() {
    GetScene().System<InterfaceSystem>().Remove(*this);
}

} // namespace Engine::UI
