#include "engine/draw/Camera.h"

#include "engine/ui/InterfaceSystem.h"

namespace Engine::UI {

void Camera::OnCreate() {
    InterfaceSystem::Of(GetScene()).Add(*this);
}
void Camera::OnDestroy() {
    InterfaceSystem::Of(GetScene()).Remove(*this);
}

} // namespace Engine::UI
