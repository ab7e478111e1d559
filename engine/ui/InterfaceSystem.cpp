/*
 * Runs a scene's interface through the frame: input, layout, meshes, then the draw list. Layout
 * walks the canvases and records the graphics in drawing order in nextDrawn, which becomes drawn;
 * the hit test for the next frame's input and the draw list both read that list. Rebuilds come
 * after layout because a mesh needs the size and scale just worked out. Dirty flags and version
 * numbers let a frame without changes skip the list and the device. Graphics and canvases are held
 * by bare pointers, so they must be removed before they are destroyed.
 */
#include "engine/ui/InterfaceSystem.h"

#include "engine/core/Failure.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/draw/DrawDevice.h"
#include "engine/draw/Font.h"
#include "engine/draw/Texture.h"
#include "engine/draw/WorldView.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentDriver.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Placement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine::UI {

InterfaceSystem::InterfaceSystem() : events(*this) {}
InterfaceSystem::~InterfaceSystem() = default;

std::unique_ptr<Component> InterfaceSystem::Clone() const {
    throw std::logic_error("the interface system of a scene cannot be copied");
}

void InterfaceSystem::PlugInto(Scene& scene) {
    world = &scene.System<Draw::WorldView>();
    scene.AddFrameStage(FrameStage::Input, [this] { ProcessInput(); });
    scene.AddFrameStage(FrameStage::Layout, [this] { Layout(); });
    scene.AddFrameStage(FrameStage::Meshes, [this] { RebuildMeshes(); });
    scene.AddFrameStage(FrameStage::Draw, [this] { BuildDrawList(); });
}

int InterfaceSystem::OutputWidth() const {
    return GetPlatform().display->Width();
}
int InterfaceSystem::OutputHeight() const {
    return GetPlatform().display->Height();
}

// ---- registration ----------------------------------------------------------------------------

void InterfaceSystem::Add(Canvas& canvas) {
    canvases.push_back(&canvas);
    drawListDirty = true;
}

void InterfaceSystem::Remove(Canvas& canvas) {
    std::erase(canvases, &canvas);
    drawListDirty = true;
}

void InterfaceSystem::Add(Graphic& graphic) {
    if (graphic.registryIndex >= 0) {
        return;
    }
    graphic.registryIndex = static_cast<int>(graphics.size());
    graphics.push_back(&graphic);
}

void InterfaceSystem::Remove(Graphic& graphic) {
    Hide(graphic);
    // The entry is emptied instead of erased, because RebuildMeshes() may be walking the queue by
    // index when a graphic is removed.
    std::replace(rebuildQueue.begin(), rebuildQueue.end(), &graphic,
                 static_cast<Graphic*>(nullptr));
    if (graphic.registryIndex >= 0) {
        auto index = static_cast<std::size_t>(graphic.registryIndex);
        // The last graphic moves into the gap: removing B from A, B, C, D leaves A, D, C, and D
        // takes place 1. The removed graphic's own index is reset last, because it may itself be
        // the one at the end.
        graphics[index] = graphics.back();
        graphics[index]->registryIndex = graphic.registryIndex;
        graphics.pop_back();
        graphic.registryIndex = -1;
    }
}

void InterfaceSystem::Hide(Graphic& graphic) {
    // The hit test and the next draw list must not reach a graphic that is gone.
    if (graphic.drawnIndex >= 0 && static_cast<std::size_t>(graphic.drawnIndex) < drawn.size() &&
        drawn[static_cast<std::size_t>(graphic.drawnIndex)].graphic == &graphic) {
        // The other entries keep their places, so their drawnIndex values stay right. The count
        // tells the event system to look again at what lies under a resting pointer.
        drawn[static_cast<std::size_t>(graphic.drawnIndex)].graphic = nullptr;
        ++drawnChanges;
    }
    graphic.drawnIndex = -1;
    drawListDirty = true;
}

void InterfaceSystem::QueueRebuild(Graphic& graphic) {
    rebuildQueue.push_back(&graphic);
}

void InterfaceSystem::Prepare(const Draw::Texture& texture) {
    if (drawDevice != nullptr) {
        drawDevice->Prepare(texture);
    }
}

// ---- input -----------------------------------------------------------------------------------

void InterfaceSystem::ProcessInput() {
    events.Process();
}

Graphic* InterfaceSystem::GraphicAt(Vector2 pixel) const {
    // Walks from the end of the list, since what is drawn later lies on top. The layout area is
    // tested, not the mesh, so parts of the rectangle where nothing is drawn catch the pointer
    // too.
    for (auto entry = drawn.rbegin(); entry != drawn.rend(); ++entry) {
        if (entry->graphic == nullptr || !entry->graphic->catchesPointer) {
            continue;
        }
        if (entry->area.Contains(pixel) && entry->clip.Contains(pixel)) {
            return entry->graphic;
        }
    }
    return nullptr;
}

std::optional<InterfaceSystem::DrawnPlace>
InterfaceSystem::DrawnPlaceOf(const Graphic& graphic) const {
    // The index can be out of date, so the entry must also name this graphic before it is used.
    if (graphic.drawnIndex < 0 || static_cast<std::size_t>(graphic.drawnIndex) >= drawn.size()) {
        return std::nullopt;
    }
    const DrawnGraphic& entry = drawn[static_cast<std::size_t>(graphic.drawnIndex)];
    if (entry.graphic != &graphic) {
        return std::nullopt;
    }
    return DrawnPlace{entry.area, entry.clip};
}

std::vector<Graphic*> InterfaceSystem::DrawnGraphics() const {
    std::vector<Graphic*> graphics;
    graphics.reserve(drawn.size());
    for (const DrawnGraphic& entry : drawn) {
        if (entry.graphic != nullptr) {
            graphics.push_back(entry.graphic);
        }
    }
    return graphics;
}

// ---- layout ----------------------------------------------------------------------------------

void InterfaceSystem::Layout() {
    int width = OutputWidth();
    int height = OutputHeight();
    if (width != outputWidth || height != outputHeight) {
        outputWidth = width;
        outputHeight = height;
        drawListDirty = true;
    }
    nextDrawn.clear();
    // Sorted already but when an order changed: no sort, and so no buffer, in most frames.
    auto byOrder = [](const Canvas* a, const Canvas* b) { return a->order < b->order; };
    if (!std::is_sorted(canvases.begin(), canvases.end(), byOrder)) {
        std::stable_sort(canvases.begin(), canvases.end(), byOrder);
    }
    const Draw::Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    for (std::size_t c = 0; c < canvases.size(); ++c) {
        Canvas& canvas = *canvases[c];
        Placement* root = Placement::Of(canvas.Object());
        if (root == nullptr || !canvas.IsActiveAndEnabled()) {
            continue;
        }
        float scale = canvas.ScaleFor(width, height);
        // Overlays are put off until the rest of the canvas is done, which draws them over it, and
        // are then visited with the whole output as clip.
        std::vector<Pending> overlays;
        // The canvas itself: the whole output, its origin at the lower-left corner.
        ParentFrame outside{{0, 0}, {0, 0, width / scale, height / scale}};
        Visit(*root, outside, whole, scale, overlays);
        for (std::size_t i = 0; i < overlays.size(); ++i) {
            // Copied because Visit() may add further overlays, which can move the vector's
            // elements.
            Pending pending = overlays[i];
            Visit(*pending.node, pending.parent, whole, scale, overlays);
        }
    }
    if (nextDrawn != drawn) {
        drawListDirty = true;
        ++drawnChanges;
    }
    drawn.swap(nextDrawn);
    if (world->Place(GetPlatform().textures, width, height)) {
        worldMoved = true;
    }
}

// Lays out one node and then its children, parent first, since a child's rectangle is measured
// from its parent's. The node gets its size from the anchors and the layout group, its pivot point
// in canvas units, its pixel area and, with an enabled graphic, an entry in nextDrawn. A parent's
// entry comes before those of its children, so it is drawn under them.
void InterfaceSystem::Visit(Placement& node, const ParentFrame& parent, const Draw::Rect& clip,
                            float scale, std::vector<Pending>& overlays) {
    SceneObject& object = node.Object();
    const bool isRoot = static_cast<bool>(node.canvas);
    // The walk only comes down active objects, so a component's own flag is all that is left.
    LayoutGroup* group = node.layoutGroup.Get();
    if (group != nullptr && !group->Enabled()) {
        group = nullptr;
    }
    node.RefreshChildren();
    const std::vector<Placement*>& children = node.childCache.active;

    Vector2 ownSize;
    Vector2 pivotPoint; // in canvas units
    Draw::Rect local;   // own rectangle in own coordinates
    if (isRoot) {
        ownSize = {parent.local.width, parent.local.height};
        local = {0, 0, ownSize.x, ownSize.y};
    } else {
        // Anchors of 0 and 1 in a parent 800 wide span all 800, and a size of -20 makes the node
        // 780. Equal anchors span nothing, so the size field alone counts.
        Vector2 span{parent.local.width * (node.anchorHigh.x - node.anchorLow.x),
                     parent.local.height * (node.anchorHigh.y - node.anchorLow.y)};
        ownSize = {span.x + node.size.x, span.y + node.size.y};
        if (group != nullptr) {
            // The size field keeps what the group asked for, so that Size() agrees.
            Vector2 fitted = group->FitSize(ownSize, children);
            if (!(fitted == ownSize)) {
                node.size = {fitted.x - span.x, fitted.y - span.y};
                ownSize = fitted;
            }
        }
        Vector2 low{parent.local.x + node.anchorLow.x * parent.local.width,
                    parent.local.y + node.anchorLow.y * parent.local.height};
        // The pivot picks a point in the span: anchors 0.25 and 0.75 in a parent from -400 to 400
        // span -200 to 200, and a pivot of 0.5 gives 0.
        Vector2 anchorPoint{low.x + span.x * node.pivot.x, low.y + span.y * node.pivot.y};
        if (node.driver) {
            node.driver->PlaceContent(node, parent.local, ownSize, anchorPoint);
        }
        // Read after the driver has run, so that a position it sets counts in this frame.
        Vector3 position = object.LocalPosition();
        pivotPoint = {parent.pivot.x + anchorPoint.x + position.x,
                      parent.pivot.y + anchorPoint.y + position.y};
        local = {-node.pivot.x * ownSize.x, -node.pivot.y * ownSize.y, ownSize.x, ownSize.y};
    }

    const auto outputHeightF = static_cast<float>(outputHeight);
    Draw::Rect canvasRect{pivotPoint.x + local.x, pivotPoint.y + local.y, ownSize.x, ownSize.y};
    // Canvas y runs up and pixel y runs down, so the upper edge becomes the top: with an output of
    // 1080 and a scale of 2, a rectangle from y 100 to 150 starts at 1080 - 300 = 780 and is 100
    // high.
    Draw::Rect pixels{canvasRect.x * scale, outputHeightF - canvasRect.YMax() * scale,
                      ownSize.x * scale, ownSize.y * scale};
    bool resized = !(node.laidOutSize == ownSize);
    node.laidOutSize = ownSize;
    node.canvasRect = canvasRect;
    node.pixelArea = pixels;
    node.canvasScale = scale;
    node.laidOut = true;

    Graphic* graphic = node.graphic.Get();
    if (graphic != nullptr && graphic->Enabled()) {
        // A mere move needs no rebuild, because the mesh is in the graphic's own coordinates and
        // the origin is stored in the entry.
        if (resized || graphic->builtScale != scale) {
            graphic->SetDirty();
        }
        // The index refers to the list this walk fills, which becomes the drawn one.
        graphic->drawnIndex = static_cast<int>(nextDrawn.size());
        nextDrawn.push_back(DrawnGraphic{graphic, pivotPoint.x * scale,
                                         outputHeightF - pivotPoint.y * scale, scale, pixels, clip,
                                         graphic->catchesPointer});
    }
    if (group != nullptr) {
        // The group runs after its own size is final and before the children are visited, so what
        // it changes on them holds in this frame.
        group->Arrange(ownSize, children);
    }

    // The node's own graphic was recorded with the incoming clip; the narrower one is for its
    // children.
    Draw::Rect childClip = node.clipChildren ? clip.Intersection(pixels) : clip;
    ParentFrame own{pivotPoint, local};
    // By index: a child's visit refreshes only that child's own cache.
    for (std::size_t i = 0; i < children.size(); ++i) {
        Placement* child = children[i];
        if (child->canvas) {
            continue;
        }
        if (child->overlay) {
            // Only the parent's frame is kept, not the clip, so an overlay can reach out of a
            // clipping parent.
            overlays.push_back(Pending{child, own});
        } else {
            Visit(*child, own, childClip, scale, overlays);
        }
    }
}

// ---- meshes ----------------------------------------------------------------------------------

void InterfaceSystem::RebuildMeshes() {
    // Indexed: a modifier may mark further graphics while we walk.
    for (std::size_t i = 0; i < rebuildQueue.size(); ++i) {
        Graphic* graphic = rebuildQueue[i];
        if (graphic == nullptr) {
            continue;
        }
        // Cleared even for a hidden graphic, or SetDirty() would take it as still queued and not
        // add it again.
        graphic->queued = false;
        if (graphic->dirty && graphic->IsActiveAndEnabled()) {
            // A hidden graphic stays dirty; becoming active queues it again.
            Guarded(GetScene().GetLog(), [graphic] { graphic->Rebuild(true); });
        }
    }
    // Emptied before the sweep, because the sweep may mark hidden graphics and their entries must
    // last until the next frame.
    rebuildQueue.clear();
    SweepStaleText();
}

// At most four rounds run in a frame. If an atlas still changed in the fourth, the stored count
// differs and the next frame goes on.
void InterfaceSystem::SweepStaleText() {
    // A glyph atlas that grew moved its glyphs; text built before that draws from the wrong
    // places. Rebuilding may grow an atlas again, so repeat until every atlas holds still.
    for (int round = 0; round < 4 && Draw::Font::AtlasChanges() != fontAtlasChanges; ++round) {
        // Taken before the rebuilds, so growth they cause starts another round.
        fontAtlasChanges = Draw::Font::AtlasChanges();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            Graphic* graphic = graphics[i];
            if (graphic->IsActiveAndEnabled() && graphic->TextureMoved()) {
                Guarded(GetScene().GetLog(), [graphic] { graphic->Rebuild(); });
            } else if (graphic->TextureMoved()) {
                graphic->SetDirty();
            }
        }
    }
}

// ---- draw ------------------------------------------------------------------------------------

void InterfaceSystem::BuildDrawList() {
    events.Focus().Settle();
    std::optional<Draw::Rect> ring = events.Focus().RingArea();
    if (ring != drawnRing) {
        drawnRing = ring;
        drawListDirty = true;
    }
    if (drawListDirty || worldMoved) {
        if (drawListDirty) {
            interfaceList.Clear();
            for (const DrawnGraphic& entry : drawn) {
                if (entry.graphic != nullptr) {
                    AppendGraphic(entry);
                }
            }
            if (drawnRing) {
                AppendFocusRing(*drawnRing);
            }
        }
        nextList.Clear();
        nextList.width = outputWidth;
        nextList.height = outputHeight;
        nextList.background = Engine::Color{0, 0, 0, 1};
        world->AppendTo(nextList);
        // The interface's part is made again only when the interface changed, not when only the
        // world's sprites moved.
        nextList.Append(interfaceList);
        // Something was marked changed, but the triangles may well have come out the same.
        if (drawListBuilds == 0 || !nextList.DrawsTheSameAs(drawList)) {
            // The version goes up only with a real difference, and PictureChanged() compares it.
            // It is set before the swap, while drawList still holds the old number.
            nextList.version = drawList.version + 1;
            std::swap(drawList, nextList);
        }
        ++drawListBuilds;
        interfaceChanges += drawListDirty ? 1 : 0;
        drawListDirty = false;
        worldMoved = false;
    }
    drewLastFrame = PictureChanged();
    if (drewLastFrame) {
        ++framesDrawn;
        if (drawDevice != nullptr) {
            drawDevice->Draw(drawList);
        }
    }
}

// Compares the list's version and the textures' ids and versions with those of the last frame
// drawn, so a texture with a new version is drawn again even under the same triangles. The records
// are replaced only when the answer is true.
bool InterfaceSystem::PictureChanged() {
    frameTextures.clear();
    for (const Draw::DrawCommand& command : drawList.Commands()) {
        if (command.texture != nullptr) {
            frameTextures.emplace_back(command.texture->Id(), command.texture->SampledVersion());
        }
    }
    if (!redrawAsked && drawList.version == drawnListVersion && frameTextures == drawnTextures) {
        return false;
    }
    redrawAsked = false;
    drawnListVersion = drawList.version;
    std::swap(drawnTextures, frameTextures);
    return true;
}

namespace {
// Rounds outward so that a partly covered pixel counts: from 10.2 to 15.7 gives 10 to 16, a width
// of 6. A negative size becomes zero.
Draw::PixelRect ToPixels(const Draw::Rect& area) {
    int left = static_cast<int>(std::floor(area.x));
    int top = static_cast<int>(std::floor(area.y));
    int right = static_cast<int>(std::ceil(area.XMax()));
    int bottom = static_cast<int>(std::ceil(area.YMax()));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}
} // namespace

void InterfaceSystem::AppendFocusRing(const Draw::Rect& around) {
    // A light band with a dark edge on each side, so that it shows on light and dark alike, a
    // little outside the control so that it covers none of it.
    const float unit = std::max(1.0f, std::round(static_cast<float>(outputHeight) / 720.0f));
    const Draw::PixelRect whole{0, 0, outputWidth, outputHeight};
    // Adds a hollow frame whose inner edge is gap pixels outside the control and whose bands are
    // width thick. The side bands lie between the top and bottom ones, so no corner is covered
    // twice.
    auto frame = [&](float gap, float width, Draw::Color32 color) {
        const float left = around.x - gap - width;
        const float top = around.y - gap - width;
        const float right = around.XMax() + gap + width;
        const float bottom = around.YMax() + gap + width;
        const Draw::Rect bands[] = {
            {left, top, right - left, width},
            {left, bottom - width, right - left, width},
            {left, top + width, width, bottom - top - 2 * width},
            {right - width, top + width, width, bottom - top - 2 * width},
        };
        std::uint32_t base = interfaceList.Begin(nullptr, whole);
        std::uint32_t next = 0;
        for (const Draw::Rect& band : bands) {
            for (Vector2 corner :
                 {Vector2{band.x, band.y}, Vector2{band.XMax(), band.y},
                  Vector2{band.XMax(), band.YMax()}, Vector2{band.x, band.YMax()}}) {
                interfaceList.AddVertex(Draw::DrawVertex{corner.x, corner.y, color, 0, 0});
            }
            for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
                interfaceList.AddIndex(base, next + index);
            }
            next += 4;
        }
    };
    const Draw::Color32 dark{16, 18, 24, 255};
    // At a height of 1080 the unit is 2: the dark frame covers 4 to 14 pixels outside the control
    // and the light one 6 to 12 on top of it, which leaves 2 dark pixels on each side.
    frame(2 * unit, 5 * unit, dark);
    frame(3 * unit, 3 * unit, Draw::Color32::White());
}

void InterfaceSystem::AppendGraphic(const DrawnGraphic& entry) {
    const Graphic& graphic = *entry.graphic;
    const Draw::Mesh& mesh = graphic.GetMesh();
    if (mesh.indices.empty() || entry.clip.width <= 0 || entry.clip.height <= 0) {
        return;
    }
    const Draw::Rect& bounds = graphic.MeshBounds();
    // Mesh y runs up from the origin: with originY 500, scale 2 and an upper bound of 50, the
    // extent starts at pixel 400.
    Draw::Rect extent{entry.originX + bounds.x * entry.scale,
                      entry.originY - bounds.YMax() * entry.scale, bounds.width * entry.scale,
                      bounds.height * entry.scale};
    // Touching counts as inside, so that a flat mesh on the clip's edge is not lost.
    if (extent.x > entry.clip.XMax() || extent.XMax() < entry.clip.x ||
        extent.y > entry.clip.YMax() || extent.YMax() < entry.clip.y) {
        return;
    }
    // The base goes along with each index, because mesh indices count from the mesh's own first
    // vertex.
    std::uint32_t base = interfaceList.Begin(graphic.MainTexture(), ToPixels(entry.clip));
    for (const Draw::Vertex& vertex : mesh.vertices) {
        interfaceList.AddVertex(Draw::DrawVertex{entry.originX + vertex.position.x * entry.scale,
                                                 entry.originY - vertex.position.y * entry.scale,
                                                 vertex.color, vertex.uv.x, vertex.uv.y});
    }
    for (std::uint32_t index : mesh.indices) {
        interfaceList.AddIndex(base, index);
    }
}

} // namespace Engine::UI
