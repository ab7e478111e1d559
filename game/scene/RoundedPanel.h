#pragma once

#include "engine/ui/Graphic.h"

// A plain-colour rectangle with rounded corners: the panels, cards and buttons of the scene. The
// toolkit's image draws square corners only. Its mesh is a fan round the centre, so gradient
// effects colour it by position like any other graphic.
class RoundedPanel : public Engine::ComponentOf<RoundedPanel, Engine::UI::Graphic> {
public:
    float Radius() const { return radius; }
    // In canvas units; clamped to half the shorter side when the mesh is built.
    void SetRadius(float value);

protected:
    void BuildMesh(Engine::UI::Mesh& target, const Engine::UI::Rect& rect,
                   const Engine::UI::MeshContext& context) override;

private:
    float radius = 12;
};
