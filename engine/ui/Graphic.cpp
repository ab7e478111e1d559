/*
 * Keeps a mesh for an interface element and the flags that decide when to build it again. A change
 * goes through SetDirty(), which queues the graphic with the interface system once; the system
 * later calls Rebuild(), where the subclass fills the mesh, the modifiers rewrite it and the
 * bounds are measured. OnCreate() must run before a change can be queued, because it finds the
 * system; until then only the dirty flag is set.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/Placement.h"

#include <algorithm>

namespace Engine::UI {

// The mesh, the queued flag, the list places and the system pointer are not copied; the copy
// starts without them and registers itself in OnCreate().
Graphic::Graphic(const Graphic& other)
    : Component(other), catchesPointer(other.catchesPointer), color(other.color), tint(other.tint) {
}

void Graphic::SetColor(const Engine::Color& value) {
    if (color == value) {
        return;
    }
    color = value;
    SetDirty();
}

void Graphic::SetTint(const Engine::Color& value) {
    if (tint == value) {
        return;
    }
    tint = value;
    SetDirty();
}

Draw::Color32 Graphic::VertexColor() const {
    return Draw::ToColor32(Draw::Multiply(color, tint));
}

void Graphic::SetDirty() {
    dirty = true;
    if (!queued && system != nullptr) {
        queued = true;
        system->QueueRebuild(*this);
    }
}

Placement* Graphic::GetPlacement() const {
    if (!placement) {
        // Linked lazily: the Placement may be added after the graphic.
        const_cast<Graphic*>(this)->placement = Placement::Of(Object());
    }
    return placement.Get();
}

Draw::Rect Graphic::LocalRect() const {
    if (building) {
        return buildingRect;
    }
    const Placement* own = GetPlacement();
    return own != nullptr ? own->LocalRect() : Draw::Rect{};
}

const std::vector<MeshModifier*>& Graphic::Modifiers() {
    if (modifierCache.stale) {
        modifierCache.modifiers.clear();
        for (const auto& component : Object().Components()) {
            if (auto* modifier = dynamic_cast<MeshModifier*>(component.get())) {
                modifierCache.modifiers.push_back(modifier);
            }
        }
        modifierCache.stale = false;
    }
    return modifierCache.modifiers;
}

float Graphic::CanvasScaleAbove() const {
    for (const SceneObject* node = &Object(); node != nullptr; node = node->Parent()) {
        if (const Placement* placement = Placement::Of(*node)) {
            if (placement->LaidOut()) {
                return placement->CanvasScale();
            }
        }
        if (const Canvas* canvas = node->GetComponent<Canvas>()) {
            return canvas->Scale();
        }
    }
    return 1;
}

void Graphic::Rebuild() {
    Rebuild(false);
}

void Graphic::Rebuild(bool fromLayout) {
    MeshContext context;
    const Placement* own = GetPlacement();
    if (fromLayout && own != nullptr && own->LaidOut()) {
        // Laid out a moment ago in this frame: no need to measure the parents again.
        context.scale = own->CanvasScale();
        // A size of 200 by 100 with a pivot of (0.5, 0.5) gives (-100, -50, 200, 100), the same
        // rectangle the layout walk works out for the node.
        buildingRect = {-own->pivot.x * own->laidOutSize.x, -own->pivot.y * own->laidOutSize.y,
                        own->laidOutSize.x, own->laidOutSize.y};
        // A canvas has its origin at the lower-left corner whatever its pivot says.
        if (own->canvas) {
            buildingRect.x = 0;
            buildingRect.y = 0;
        }
    } else {
        context.scale = CanvasScaleAbove();
        buildingRect = LocalRect();
    }
    building = true;
    // The destructor clears the flag even when BuildMesh() or a modifier throws; otherwise
    // LocalRect() would go on returning buildingRect. After a throw the graphic also stays dirty.
    struct EndBuilding {
        bool& flag;
        ~EndBuilding() { flag = false; }
    } end{building};
    mesh.Clear();
    BuildMesh(mesh, buildingRect, context);
    for (MeshModifier* modifier : Modifiers()) {
        Draw::VertexList vertices(mesh);
        modifier->ModifyMesh(vertices);
    }
    meshBounds = Draw::Rect{};
    if (!mesh.vertices.empty()) {
        // Starting from the first vertex keeps (0, 0) out of the bounds when the mesh does not
        // reach it.
        Vector2 low = mesh.vertices.front().position;
        Vector2 high = low;
        for (const Draw::Vertex& vertex : mesh.vertices) {
            low.x = std::min(low.x, vertex.position.x);
            low.y = std::min(low.y, vertex.position.y);
            high.x = std::max(high.x, vertex.position.x);
            high.y = std::max(high.y, vertex.position.y);
        }
        meshBounds = Draw::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }
    dirty = false;
    // Layout compares this with the canvas scale and marks the graphic dirty when they differ.
    builtScale = context.scale;
    ++rebuildCount;
    if (system != nullptr) {
        system->DrawingChanged();
    }
}

void Graphic::OnCreate() {
    if (Placement* own = GetPlacement()) {
        own->graphic = this;
    }
    system = &GetScene().System<InterfaceSystem>();
    system->Add(*this);
    queued = false;
    SetDirty();
}

void Graphic::OnEnable() {
    // Clearing the flag makes SetDirty() queue the graphic even if an older entry remains; a
    // second entry is skipped once dirty is false.
    queued = false;
    SetDirty();
    if (system != nullptr) {
        system->DrawingChanged();
    }
}

void Graphic::OnDisable() {
    if (system != nullptr) {
        // Hiding keeps the place in the registry, which OnDestroy() gives up.
        system->Hide(*this);
    }
}

void Graphic::OnDestroy() {
    if (system != nullptr) {
        system->Remove(*this);
        system = nullptr;
    }
}

} // namespace Engine::UI
