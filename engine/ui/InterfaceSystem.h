#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/draw/Color32.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Rect.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Scene;
}

namespace Engine::Draw {
class DrawDevice;
class WorldView;
} // namespace Engine::Draw

namespace Engine::UI {

class Canvas;
class Graphic;
class Placement;

// The drawing and interface services of one scene. It lives on the scene's hidden tree root and
// plugs into the frame:
//   input  – the event system handles the pointer against what the last frame drew;
//   layout – every active interface tree is walked from its canvas: layout groups and scroll
//            views place their children, rectangles are measured, and a graphic whose size or
//            canvas scale changed is marked for a rebuild;
//   meshes – the graphics marked since the last frame rebuild their meshes (modifiers included);
//   draw   – the keys' focus settles on what this layout placed; only when something changed
//            (the keys' ring included), the draw list is made again: the world view's sprites
//            through its camera, then the canvases in order, then the ring. The draw device, when
//            there is one, draws it only when the picture differs from the one it drew last (other
//            triangles, or a texture whose pixels moved on, or a redraw asked for): a still screen
//            is neither drawn nor presented again.
class InterfaceSystem : public Component {
public:
    static constexpr const char* systemName = "interface system";
    // Made by Scene::AddSystem after the scene's world view, which it draws first, and plugged
    // into the frame.
    InterfaceSystem();
    ~InterfaceSystem() override;
    void PlugInto(Scene& scene);

    EventSystem& Events() { return events; }
    // nullptr: the draw list is made but nobody draws it (unit tests, benchmarks).
    void SetDrawDevice(Draw::DrawDevice* device) { drawDevice = device; }
    const Draw::DrawList& FrameDrawList() const { return drawList; }
    // How often the draw list was made: an unchanged frame reuses the last one.
    std::uint64_t DrawListBuilds() const { return drawListBuilds; }
    // How often it was made because the interface changed (a graphic, its place, the keys'
    // ring, the output's size), not only the world view's sprites.
    std::uint64_t InterfaceChanges() const { return interfaceChanges; }
    // How many frames drew a new picture (with or without a draw device), and whether the last
    // frame did: a frame whose picture equals the last one's counts for nothing.
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    bool DrewLastFrame() const { return drewLastFrame; }
    // A texture a later frame is likely to draw: the draw device readies it now (a screen's
    // icons while another screen is shown), so that frame does not.
    void Prepare(const Draw::Texture& texture);
    // The screen lost its picture (a window uncovered, a surface made again): the next frame
    // draws even when nothing changed.
    void Redraw() { redrawAsked = true; }

    // Output size in pixels: the platform display's.
    int OutputWidth() const;
    int OutputHeight() const;

    // The topmost graphic drawn last frame that catches the pointer at this output pixel.
    Graphic* GraphicAt(Vector2 pixel) const;

    // Where the last layout placed a graphic: its rectangle and its clip, in output pixels.
    struct DrawnPlace {
        Draw::Rect area;
        Draw::Rect clip;
    };
    // Nothing for a graphic the last layout did not place (inactive, disabled, gone).
    std::optional<DrawnPlace> DrawnPlaceOf(const Graphic& graphic) const;
    // The graphics the last layout placed, in drawing order.
    std::vector<Graphic*> DrawnGraphics() const;
    // Moves on whenever what the last layout placed changed: a graphic placed elsewhere, shown,
    // hidden, or catching the pointer or not.
    std::uint64_t DrawnChanges() const { return drawnChanges; }

    // The frame's stages, public so that tests can run a stage alone.
    void ProcessInput();
    void Layout();
    void RebuildMeshes();
    void BuildDrawList();

    // Registration, used by the components themselves.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(Graphic& graphic);
    void Remove(Graphic& graphic);
    void Hide(Graphic& graphic);
    void QueueRebuild(Graphic& graphic);
    // Something drawn changed in a way the layout walk cannot see (a mesh, a graphic shown).
    void DrawingChanged() { drawListDirty = true; }

protected:
    std::unique_ptr<Component> Clone() const override;

private:
    // A graphic as the last layout placed it: where its pivot lands in output pixels, the
    // canvas scale, its area and the clip rectangle.
    struct DrawnGraphic {
        Graphic* graphic = nullptr;
        float originX = 0;
        float originY = 0;
        float scale = 1;
        Draw::Rect area;
        Draw::Rect clip;
        bool catchesPointer = true;
        friend bool operator==(const DrawnGraphic&, const DrawnGraphic&) = default;
    };
    // A parent's rectangle as its children need it: the pivot in canvas units, the rectangle in
    // the parent's own coordinates.
    struct ParentFrame {
        Vector2 pivot;
        Draw::Rect local;
    };
    struct Pending {
        Placement* node;
        ParentFrame parent;
    };

    void Visit(Placement& node, const ParentFrame& parent, const Draw::Rect& clip, float scale,
               std::vector<Pending>& overlays);
    void AppendGraphic(const DrawnGraphic& drawn);
    // Whether the draw list, and the versions of the textures it samples, differ from what was
    // drawn last; remembers them as drawn when they do.
    bool PictureChanged();
    void SweepStaleText();
    void AppendFocusRing(const Draw::Rect& around);

    EventSystem events;
    Draw::WorldView* world = nullptr;
    Draw::DrawDevice* drawDevice = nullptr;
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    std::vector<Graphic*> rebuildQueue;
    std::vector<DrawnGraphic> drawn;
    std::vector<DrawnGraphic> nextDrawn;
    Draw::DrawList drawList;
    // The list being made, kept so that its storage is reused.
    Draw::DrawList nextList;
    // The interface's graphics and the keys' ring as the last list drew them, which follow the
    // world's sprites in every list made until the interface changes.
    Draw::DrawList interfaceList;
    std::uint64_t drawListBuilds = 0;
    // What the last drawn picture was: the list's version and each command's texture as
    // (identity, sampled version).
    std::uint64_t drawnListVersion = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> drawnTextures;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> frameTextures;
    std::uint64_t framesDrawn = 0;
    bool drewLastFrame = false;
    bool redrawAsked = true;
    std::uint64_t fontAtlasChanges = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    // The interface changed since the draw list was last made; the world view's sprites moved.
    bool drawListDirty = true;
    bool worldMoved = false;
    std::uint64_t interfaceChanges = 0;
    std::uint64_t drawnChanges = 0;
    // The keys' ring as the draw list last showed it.
    std::optional<Draw::Rect> drawnRing;
};

} // namespace Engine::UI
