#include "engine/draw/Camera.h"

#include "engine/core/Scene.h"
#include "engine/ui/InterfaceSystem.h"

namespace Engine::UI {

void Camera::OnCreate() {
    GetScene().System<InterfaceSystem>().Add(*this);
}
void Camera::OnDestroy() {
    GetScene().System<InterfaceSystem>().Remove(*this);
}

} // namespace Engine::UI
