#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Sprite.h"
#include "engine/core/Vector.h"
#include "engine/draw/Rect.h"

namespace Engine::Draw {

// A sprite drawn in the world at its object's world position, seen through the camera; drawn
// before every canvas. The fields are read every frame, so a change shows at once.
class WorldSprite : public ComponentOf<WorldSprite> {
public:
    SpriteRef sprite;
    Engine::Color color = Engine::Color::White();
    // Width and height in world units.
    Vector2 size{1, 1};
    // The object's position within the sprite, in fractions of its size.
    Vector2 pivot{0.5f, 0.5f};
    // Lower orders are drawn first; equal orders in the order the sprites were made.
    int order = 0;

    // The world bounding box of the drawn shape.
    Rect WorldBounds() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine::Draw
