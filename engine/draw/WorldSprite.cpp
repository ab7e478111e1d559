/*
 * Signs a world sprite up with its scene's WorldView on creation and off on destruction, and
 * computes the rectangle which that view places and culls.
 */
#include "engine/draw/WorldSprite.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/WorldView.h"

namespace Engine::Draw {

Rect WorldSprite::WorldBounds() const {
    Vector3 at = Object().WorldPosition();
    // At x = 10 with width 2 and pivot 0.5, the left edge is 9.
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

void WorldSprite::OnCreate() {
    GetScene().System<WorldView>().Add(*this);
}
void WorldSprite::OnDestroy() {
    GetScene().System<WorldView>().Remove(*this);
}

} // namespace Engine::Draw
