/*
 * Adds the camera to the scene's WorldView on creation and removes it on destruction.
 */
#include "engine/draw/Camera.h"

#include "engine/core/Scene.h"
#include "engine/draw/WorldView.h"

namespace Engine::Draw {

void Camera::OnCreate() {
    GetScene().System<WorldView>().Add(*this);
}
void Camera::OnDestroy() {
    GetScene().System<WorldView>().Remove(*this);
}

} // namespace Engine::Draw
