#pragma once

#include "engine/core/Component.h"
#include "engine/draw/Rect.h"
#include "engine/draw/VertexList.h"
#include "engine/ui/LocalLink.h"

namespace Engine::UI {

class Graphic;

// A component that rewrites the vertices of the graphic on its object each time that graphic
// rebuilds its mesh. Turning the modifier on or off asks the graphic for a rebuild; changing its
// settings shows at the graphic's next rebuild.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(Draw::VertexList& vertices) = 0;
    // Asks the graphic for a rebuild, so a change of the modifier's settings shows next pass.
    void RebuildGraphic() const;

protected:
    MeshModifier() = default;
    MeshModifier(const MeshModifier&) = default;

    // The graphic's rectangle in its own coordinates, or an empty one without a graphic.
    Draw::Rect GraphicRect() const;
    Graphic* TargetGraphic() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    LocalLink<Graphic> graphic;
};

} // namespace Engine::UI
