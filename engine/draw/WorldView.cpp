/*
 * Turns a scene's world sprites into quads on the output. Place picks the camera, sorts and culls
 * the sprites and stores their pixel rectangles; AppendTo later writes that stored state to a draw
 * list, so Place has to run first. The cameras and sprites are held as bare pointers, which their
 * owners must remove before they die.
 */
#include "engine/draw/WorldView.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/draw/WorldSprite.h"

#include <algorithm>
#include <stdexcept>

namespace Engine::Draw {

std::unique_ptr<Component> WorldView::Clone() const {
    throw std::logic_error("the world view of a scene cannot be copied");
}

void WorldView::Remove(Camera& camera) {
    // Erasing keeps the order of the rest, which decides the camera used when several are active.
    std::erase(cameras, &camera);
}

void WorldView::Remove(WorldSprite& sprite) {
    std::erase(sprites, &sprite);
}

bool WorldView::Place(TextureLibrary& textures, int width, int height) {
    // Stays without a camera when none is active; the placement then comes out empty.
    CameraView seen;
    for (const Camera* each : cameras) {
        if (each->IsActiveAndEnabled()) {
            seen = CameraView{each,         each->Object().WorldPosition(),
                              each->height, ToColor32(each->background),
                              width,        height};
            break;
        }
    }
    nextPlaced.clear();
    if (seen.camera != nullptr) {
        // The orders rarely change: sorted already, the list is left as it is (a stable sort
        // would take a buffer and move every sprite each frame).
        auto byOrder = [](const WorldSprite* a, const WorldSprite* b) {
            return a->order < b->order;
        };
        if (!std::is_sorted(sprites.begin(), sprites.end(), byOrder)) {
            // Stable, so sprites of equal order keep their places in the list and do not swap
            // depth.
            std::stable_sort(sprites.begin(), sprites.end(), byOrder);
        }
        const auto outputWidth = static_cast<float>(width);
        const auto outputHeight = static_cast<float>(height);
        // The camera's height is the stretch of world that fills the output from top to bottom: 10
        // units on 1080 pixels make 108 pixels per unit.
        const float pixelsPerUnit = seen.height > 0 ? outputHeight / seen.height : 1;
        const Vector3 center = seen.position;
        for (const WorldSprite* sprite : sprites) {
            if (!sprite->IsActiveAndEnabled()) {
                continue;
            }
            const Rect area = sprite->WorldBounds();
            // World y runs up and output y down, so the upper edge gives the top. On 1920 x 1080
            // at 108 pixels per unit, with the camera at the origin, an area from (1.5, 0.5) to
            // (2.5, 1.5) becomes left 1122, top 378, right 1230, bottom 486.
            PlacedSprite placedSprite{outputWidth * 0.5f + (area.x - center.x) * pixelsPerUnit,
                                      outputHeight * 0.5f -
                                          (area.YMax() - center.y) * pixelsPerUnit,
                                      outputWidth * 0.5f + (area.XMax() - center.x) * pixelsPerUnit,
                                      outputHeight * 0.5f - (area.y - center.y) * pixelsPerUnit};
            // Out of the camera's sight: neither drawn nor looked at further.
            if (placedSprite.right < 0 || placedSprite.left > outputWidth ||
                placedSprite.bottom < 0 || placedSprite.top > outputHeight) {
                continue;
            }
            // Asked for after the sight test, so no file is read for a sprite that stays out of
            // view.
            placedSprite.texture = textures.Get(sprite->sprite.get());
            placedSprite.color = ToColor32(sprite->color);
            nextPlaced.push_back(placedSprite);
        }
    }
    // Textures are compared by pointer, so new pixels inside the same texture do not count as a
    // change here.
    const bool changed = !(seen == view) || nextPlaced != placed;
    view = seen;
    // Swapping keeps both buffers' memory for the next frame.
    placed.swap(nextPlaced);
    return changed;
}

void WorldView::AppendTo(DrawList& list) const {
    // The camera pointer is only tested here, not followed; all that is drawn comes from the
    // values Place copied.
    if (view.camera == nullptr) {
        return;
    }
    list.background = ToColor(view.background);
    const PixelRect clip{0, 0, view.width, view.outputHeight};
    for (const PlacedSprite& sprite : placed) {
        std::uint32_t base = list.Begin(sprite.texture, clip);
        // Texture rows start at the top, so the bottom corners take v = 1. The corners go round
        // from the lower left, and both triangles share the diagonal from corner 0 to corner 2.
        list.AddVertex({sprite.left, sprite.bottom, sprite.color, 0, 1});
        list.AddVertex({sprite.left, sprite.top, sprite.color, 0, 0});
        list.AddVertex({sprite.right, sprite.top, sprite.color, 1, 0});
        list.AddVertex({sprite.right, sprite.bottom, sprite.color, 1, 1});
        for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            list.AddIndex(base, index);
        }
    }
}

} // namespace Engine::Draw
