#include "engine/ui/MeshModifier.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

Graphic* MeshModifier::TargetGraphic() const { return Object().GetComponent<Graphic>(); }

Rect MeshModifier::GraphicRect() const {
    Graphic* graphic = TargetGraphic();
    return graphic != nullptr ? graphic->LocalRect() : Rect{};
}

void MeshModifier::OnEnable() {
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetDirty();
    }
}

void MeshModifier::OnDisable() {
    if (Graphic* graphic = TargetGraphic()) {
        graphic->SetDirty();
    }
}

} // namespace Engine::UI
