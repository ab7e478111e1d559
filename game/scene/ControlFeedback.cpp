/*
 * Adds a hover ring to a control's graphic and greys its caption while the control cannot be
 * pressed. The interface pass works out the state, keeps it in `focused` and marks the graphic
 * dirty when it changes; the mesh pass reads that flag and rebuilds the vertices.
 */
#include "game/scene/ControlFeedback.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"

void ControlFeedback::OnInterfacePass() {
    Engine::UI::Control* target = control.Get();
    if (target == nullptr) {
        return;
    }
    const bool interactable = target->Interactable();
    if (Engine::UI::Label* label = caption.Get()) {
        label->SetColor(interactable ? captionColor : disabledCaptionColor);
    }
    // A disabled control does not count as hovered, so disabling it under the pointer also takes
    // the ring away.
    const bool now = interactable && target->State() == Engine::UI::ControlState::Hovered;
    if (now != focused) {
        focused = now;
        if (Engine::UI::Graphic* graphic = TargetGraphic()) {
            graphic->SetDirty();
        }
    }
}

void ControlFeedback::ModifyMesh(Engine::Draw::VertexList& vertices) {
    if (!focused || !IsActiveAndEnabled()) {
        return;
    }
    Engine::Draw::Mesh& mesh = vertices.Whole();
    if (mesh.vertices.empty()) {
        return;
    }
    const Engine::Draw::Rect rect = GraphicRect();
    const Engine::Vector2 centre = rect.Center();
    const Engine::Draw::Color32 ring = Engine::Draw::ToColor32(ringColor);
    std::vector<Engine::Draw::Vertex> original = mesh.vertices;
    std::vector<std::uint32_t> indices = mesh.indices;
    const auto count = static_cast<std::uint32_t>(original.size());
    // The grown copy first, so that the graphic is drawn over it.
    mesh.vertices.clear();
    for (const Engine::Draw::Vertex& vertex : original) {
        const float dx = vertex.position.x - centre.x;
        const float dy = vertex.position.y - centre.y;
        // Each axis moves outward on its own side of the centre: with a ring width of 3, a corner
        // at (50, -20) from the centre goes to (53, -23). Within 0.01 of the centre line that axis
        // stays put.
        const float sx = dx > 0.01f ? 1.0f : (dx < -0.01f ? -1.0f : 0.0f);
        const float sy = dy > 0.01f ? 1.0f : (dy < -0.01f ? -1.0f : 0.0f);
        mesh.vertices.push_back(
            {{vertex.position.x + sx * ringWidth, vertex.position.y + sy * ringWidth},
             vertex.uv,
             ring});
    }
    mesh.vertices.insert(mesh.vertices.end(), original.begin(), original.end());
    mesh.indices.clear();
    mesh.indices.insert(mesh.indices.end(), indices.begin(), indices.end());
    // The second copy's vertices start at `count`: with 4 vertices, index 2 becomes 6.
    for (std::uint32_t index : indices) {
        mesh.indices.push_back(index + count);
    }
}
