#pragma once

#include "engine/core/Color.h"
#include "engine/ui/MeshModifier.h"

namespace Brackenfold::Gradient {

// Tints the vertices of its graphic with a four-corner gradient: each corner takes its colour,
// every other vertex the bilinear mix at its place in the rectangle. No construction defaults:
// the scene gives the colours.
class CornersGradient : public Engine::ComponentOf<CornersGradient, Engine::UI::MeshModifier> {
public:
    Engine::Color topLeftColor;
    Engine::Color topRightColor;
    Engine::Color bottomLeftColor;
    Engine::Color bottomRightColor;

    void ModifyMesh(Engine::Draw::VertexList& vertices) override;
};

} // namespace Brackenfold::Gradient
