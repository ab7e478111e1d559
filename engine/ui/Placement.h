#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/draw/Rect.h"
#include "engine/ui/LocalLink.h"

#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class Canvas;
class ContentDriver;
class Graphic;
class LayoutGroup;

// The rectangle of an interface element inside its parent's rectangle.
//
// The anchors are points of the parent's rectangle in fractions of it, (0, 0) its lower-left
// corner and (1, 1) its upper-right: the element's lower-left corner follows `anchorLow` and its
// upper-right corner `anchorHigh`, and `size` is added to the span between them (with both
// anchors at one point, `size` is simply the size). The pivot is the element's own origin, in
// fractions of its rectangle; the scene object's local position (x, y) is the offset of the pivot
// from the anchors' reference point (the point at pivot fractions between the anchors). Meshes are
// built in the element's own coordinates, the pivot at the origin.
class Placement final : public ComponentOf<Placement> {
public:
    Vector2 anchorLow{0.5f, 0.5f};
    Vector2 anchorHigh{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100, 100};
    // Descendants are drawn and hit only inside this rectangle.
    bool clipChildren = false;
    // The subtree is drawn after the rest of its canvas and outside any clip: list panels that
    // open over what follows them.
    bool overlay = false;

    // The Placement of an object, or nullptr; fast enough for every node of every frame.
    static Placement* Of(const SceneObject& object);

    // Width and height now, from the parents' rectangles (computed on demand).
    Vector2 Size() const;
    // The rectangle in the element's own coordinates: lower-left corner at -pivot × size.
    Draw::Rect LocalRect() const;
    // From the last layout pass: the rectangle in canvas units (origin at the canvas's lower-left
    // corner, y up) and in output pixels (y down), and the canvas's scale.
    const Draw::Rect& CanvasRect() const { return canvasRect; }
    const Draw::Rect& PixelArea() const { return pixelArea; }
    float CanvasScale() const { return canvasScale; }
    bool LaidOut() const { return laidOut; }

    // Anchors to the whole parent with no margin.
    void Stretch();
    // Fixed size at a point of the parent; pivot at the same point.
    void Pin(Vector2 anchor, Vector2 newSize);

    Graphic* GetGraphic() const { return graphic.Get(); }
    LayoutGroup* GetLayoutGroup() const { return layoutGroup.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // The children's Placements, kept from frame to frame and checked against the object's
    // children: looking a component up on every child of every frame costs more than the rest of
    // the layout. Copies start empty.
    struct ChildCache {
        ChildCache() = default;
        ChildCache(const ChildCache&) {}
        ChildCache& operator=(const ChildCache&) { return *this; }

        std::vector<const SceneObject*> objects;
        std::vector<Placement*> placements; // one per object, nullptr for an object without
        std::vector<Placement*> active;     // this frame's active ones with a Placement
        bool stale = true;
    };
    // Brings the cache up to date with the object's children.
    void RefreshChildren();
    void MarkParentStale();

    friend class Graphic;
    friend class LayoutGroup;
    friend class InterfaceSystem;
    friend class ScrollView;
    friend class Canvas;

    LocalLink<Graphic> graphic;
    LocalLink<LayoutGroup> layoutGroup;
    LocalLink<Canvas> canvas;
    // Set by a scroll view on its content.
    LocalLink<ContentDriver> driver;

    ChildCache childCache;
    Draw::Rect canvasRect;
    Draw::Rect pixelArea;
    Vector2 laidOutSize{-1, -1};
    float canvasScale = 1;
    bool laidOut = false;
};

} // namespace Engine::UI
