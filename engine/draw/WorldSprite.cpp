#include "engine/draw/WorldSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"

namespace Engine::UI {

Rect WorldSprite::WorldBounds() const {
    Vector3 at = Object().WorldPosition();
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

void WorldSprite::OnCreate() {
    InterfaceSystem::Of(GetScene()).Add(*this);
}
void WorldSprite::OnEnable() {
    InterfaceSystem::Of(GetScene()).DrawingChanged();
}
void WorldSprite::OnDisable() {
    InterfaceSystem::Of(GetScene()).DrawingChanged();
}
void WorldSprite::OnDestroy() {
    InterfaceSystem::Of(GetScene()).Remove(*this);
}

} // namespace Engine::UI
