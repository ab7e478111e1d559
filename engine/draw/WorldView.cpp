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
    std::erase(cameras, &camera);
}

void WorldView::Remove(WorldSprite& sprite) {
    std::erase(sprites, &sprite);
}

bool WorldView::Place(TextureLibrary& textures) {
    CameraView seen;
    for (const Camera* each : cameras) {
        if (each->IsActiveAndEnabled()) {
            seen = CameraView{each, each->Object().WorldPosition(), each->height,
                              ToColor32(each->background)};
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
            std::stable_sort(sprites.begin(), sprites.end(), byOrder);
        }
        for (const WorldSprite* sprite : sprites) {
            if (sprite->IsActiveAndEnabled()) {
                nextPlaced.push_back(PlacedSprite{sprite, sprite->WorldBounds(),
                                                  textures.Get(sprite->sprite.get()),
                                                  ToColor32(sprite->color)});
            }
        }
    }
    const bool changed = !(seen == view) || nextPlaced != placed;
    view = seen;
    placed.swap(nextPlaced);
    return changed;
}

void WorldView::AppendTo(DrawList& list, int outputWidth, int outputHeight) const {
    if (view.camera == nullptr) {
        return;
    }
    list.background = ToColor(view.background);
    const auto width = static_cast<float>(outputWidth);
    const auto height = static_cast<float>(outputHeight);
    float pixelsPerUnit = view.height > 0 ? height / view.height : 1;
    const Vector3 center = view.position;
    const PixelRect clip{0, 0, outputWidth, outputHeight};
    for (const PlacedSprite& sprite : placed) {
        const Rect& area = sprite.area;
        float left = width * 0.5f + (area.x - center.x) * pixelsPerUnit;
        float right = width * 0.5f + (area.XMax() - center.x) * pixelsPerUnit;
        float top = height * 0.5f - (area.YMax() - center.y) * pixelsPerUnit;
        float bottom = height * 0.5f - (area.y - center.y) * pixelsPerUnit;
        if (right < 0 || left > width || bottom < 0 || top > height) {
            continue;
        }
        std::uint32_t base = list.Begin(sprite.texture, clip);
        list.AddVertex({left, bottom, sprite.color, 0, 1});
        list.AddVertex({left, top, sprite.color, 0, 0});
        list.AddVertex({right, top, sprite.color, 1, 0});
        list.AddVertex({right, bottom, sprite.color, 1, 1});
        for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            list.AddIndex(base, index);
        }
    }
}

} // namespace Engine::Draw
