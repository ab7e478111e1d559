/*
 * Reaches the scene through the owning object, which the two getters require to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace Engine {

Scene& Component::GetScene() const {
    return owner->GetScene();
}

Platform& Component::GetPlatform() const {
    return owner->GetScene().GetPlatform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the scene is told, so IsActiveAndEnabled already answers with the new value;
    // without an owner, only the flag changes.
    enabled = value;
    if (owner != nullptr) {
        owner->GetScene().LiveChanged();
        owner->GetScene().DeliverEnableState(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy();
}

} // namespace Engine
