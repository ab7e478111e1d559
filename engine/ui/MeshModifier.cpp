/*
 * Connects a mesh modifier to the graphic on its own object and asks that graphic for a rebuild
 * when the modifier is created, switched or changed. Without a graphic these requests do nothing.
 */
#include "engine/ui/MeshModifier.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

Graphic* MeshModifier::TargetGraphic() const {
    // A failed search is not remembered, so later calls look again; a graphic once found is kept.
    if (!graphic) {
        // Linked lazily: the graphic may be added after the modifier.
        const_cast<MeshModifier*>(this)->graphic = Object().GetComponent<Graphic>();
    }
    return graphic.Get();
}

void MeshModifier::OnCreate() {
    if (Graphic* target = TargetGraphic()) {
        // A new modifier also marks the graphic's modifierCache stale; switching one on or off
        // only asks for a rebuild.
        target->modifierCache.stale = true;
        target->SetDirty();
    }
}

Draw::Rect MeshModifier::GraphicRect() const {
    Graphic* graphic = TargetGraphic();
    return graphic != nullptr ? graphic->LocalRect() : Draw::Rect{};
}

void MeshModifier::RebuildGraphic() const {
    if (Graphic* target = TargetGraphic()) {
        target->SetDirty();
    }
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
