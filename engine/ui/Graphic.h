#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/draw/Mesh.h"
#include "engine/draw/Rect.h"
#include "engine/ui/LocalLink.h"

#include <cstdint>
#include <vector>

namespace Engine::Draw {
class Texture;
}

namespace Engine::UI {

class InterfaceSystem;
class MeshModifier;
class Placement;

// What a graphic knows while it builds its mesh.
struct MeshContext {
    // Output pixels per canvas unit.
    float scale = 1;
};

// An interface element that draws: it builds a mesh in its own coordinates and rebuilds it only
// when something it shows has changed. At every rebuild the mesh modifiers on its object rewrite
// the vertices, in the order of the components. A graphic that becomes active rebuilds before it
// is next drawn. One graphic per object; the object needs a Placement.
class Graphic : public Component {
public:
    // Whether the pointer can hit this graphic (and so the controls above it).
    bool catchesPointer = true;

    const Engine::Color& GetColor() const { return color; }
    void SetColor(const Engine::Color& value);
    // A factor on the colour that controls use to show their state.
    const Engine::Color& Tint() const { return tint; }
    void SetTint(const Engine::Color& value);

    // Asks for a rebuild before the graphic is next drawn.
    void SetDirty();
    bool IsDirty() const { return dirty; }
    // Rebuilds now; the frame does this for every dirty graphic before drawing.
    void Rebuild();

    const Draw::Mesh& GetMesh() const { return mesh; }
    virtual const Draw::Texture* MainTexture() const { return nullptr; }
    // The mesh refers to texture places that have moved (a glyph atlas that grew).
    virtual bool TextureMoved() const { return false; }
    // The mesh's extent in the graphic's own coordinates, for culling.
    const Draw::Rect& MeshBounds() const { return meshBounds; }
    // How many times the mesh was built: tests and benchmarks watch the cache with it.
    std::uint64_t RebuildCount() const { return rebuildCount; }
    float BuiltScale() const { return builtScale; }

    Placement* GetPlacement() const;
    // The graphic's rectangle in its own coordinates (during a rebuild, the one being built for).
    Draw::Rect LocalRect() const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    virtual void BuildMesh(Draw::Mesh& target, const Draw::Rect& rect,
                           const MeshContext& context) = 0;
    // The colour of the vertices: colour times tint, in 8 bits.
    Draw::Color32 VertexColor() const;
    // Output pixels per canvas unit where the graphic stands: its own or the nearest laid-out
    // parent's last layout, else the canvas's.
    float CanvasScaleAbove() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class InterfaceSystem;
    friend class MeshModifier;

    // The frame's rebuild: the rectangle comes from this frame's layout when there is one.
    void Rebuild(bool fromLayout);
    const std::vector<MeshModifier*>& Modifiers();

    // The modifiers on the object, in component order; copies find their own.
    struct ModifierCache {
        ModifierCache() = default;
        ModifierCache(const ModifierCache&) {}
        ModifierCache& operator=(const ModifierCache&) { return *this; }
        std::vector<MeshModifier*> modifiers;
        bool stale = true;
    };

    Engine::Color color = Engine::Color::White();
    Engine::Color tint = Engine::Color::White();
    Draw::Mesh mesh;
    Draw::Rect meshBounds;
    Draw::Rect buildingRect;
    bool building = false;
    ModifierCache modifierCache;
    bool dirty = true;
    bool queued = false;
    float builtScale = 0;
    std::uint64_t rebuildCount = 0;
    LocalLink<Placement> placement;
    InterfaceSystem* system = nullptr;
    // Places of this graphic in the system's lists, or -1.
    int drawnIndex = -1;
    int registryIndex = -1;
};

} // namespace Engine::UI
