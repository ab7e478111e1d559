#pragma once

#include "engine/core/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

// Widths of the borders of a sliced sprite: left, bottom, right and top, in sprite pixels.
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool IsEmpty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

// A sprite (or, without one, plain colour) filling the element's rectangle. A sliced image keeps
// its borders at their size and stretches only the middle: nine quads on sixteen vertices.
class Image : public ComponentOf<Image, Graphic> {
public:
    const SpriteRef& GetSprite() const { return sprite; }
    void SetSprite(SpriteRef value);
    const SliceBorder& Border() const { return border; }
    // A border that is not empty makes the image sliced.
    void SetBorder(const SliceBorder& value);
    // Sprite pixels per canvas unit at which the borders are drawn.
    bool FillsCenter() const { return fillCenter; }
    void SetFillCenter(bool value);

    const Draw::Texture* MainTexture() const override;

protected:
    void BuildMesh(Draw::Mesh& target, const Draw::Rect& rect, const MeshContext& context) override;

private:
    void BuildSliced(Draw::Mesh& target, const Draw::Rect& rect, const Draw::Texture* texture);

    SpriteRef sprite;
    SliceBorder border;
    bool fillCenter = true;
};

} // namespace Engine::UI
