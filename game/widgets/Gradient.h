#pragma once

#include "engine/core/Color.h"
#include "engine/ui/MeshModifier.h"

namespace Brackenfold::Gradient {

// Tints the vertices of its graphic with a two-colour gradient at an angle: at 0 degrees from
// color2 along the bottom edge to color1 along the top edge, at 90 from left to right. A change
// of a field shows at the graphic's next rebuild.
class Gradient : public Engine::ComponentOf<Gradient, Engine::UI::MeshModifier> {
public:
    Engine::Color color1 = Engine::Color::White();
    Engine::Color color2 = Engine::Color::White();
    float angle = 0;
    // When false, the direction is corrected for the graphic's aspect ratio.
    bool ignoreRatio = false;

    void ModifyMesh(Engine::Draw::VertexList& vertices) override;
};

} // namespace Brackenfold::Gradient
