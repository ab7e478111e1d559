#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/ui/MeshModifier.h"

namespace Engine::UI {

// Draws the graphic four more times behind itself in one colour, shifted by `distance` towards
// each diagonal: an outline round images and text.
class Outline : public ComponentOf<Outline, MeshModifier> {
public:
    Engine::Color color{0, 0, 0, 0.5f};
    // In canvas units; y up.
    Vector2 distance{1, -1};
    // The outline's alpha follows each vertex's own alpha as well.
    bool useGraphicAlpha = true;

    void ModifyMesh(Draw::VertexList& vertices) override;
};

} // namespace Engine::UI
