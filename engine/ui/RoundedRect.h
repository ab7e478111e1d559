#pragma once

#include "engine/ui/Graphic.h"

namespace Engine::UI {

// A plain-colour rectangle with rounded corners: panels, cards and buttons. The image draws
// square corners only. Its mesh is a fan round the centre, so gradient effects colour it by
// position like any other graphic.
class RoundedRect : public ComponentOf<RoundedRect, Graphic> {
public:
    float Radius() const { return radius; }
    // In canvas units; clamped to half the shorter side when the mesh is built.
    void SetRadius(float value);

protected:
    void BuildMesh(Draw::Mesh& target, const Draw::Rect& rect, const MeshContext& context) override;

private:
    float radius = 12;
};

} // namespace Engine::UI
