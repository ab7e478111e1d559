#pragma once

#include "engine/core/Vector.h"

#include <algorithm>

namespace Engine::Draw {

// An axis-aligned rectangle: lower-left corner (x, y), width and height. Interface coordinates
// run right and up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on the border of two neighbours belongs to both.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= XMax() && point.y >= y && point.y <= YMax();
    }
    bool Overlaps(const Rect& other) const {
        return x < other.XMax() && other.x < XMax() && y < other.YMax() && other.y < YMax();
    }
    // The common part; width or height 0 when they do not meet.
    Rect Intersection(const Rect& other) const {
        float left = std::max(x, other.x);
        float bottom = std::max(y, other.y);
        float right = std::min(XMax(), other.XMax());
        float top = std::min(YMax(), other.YMax());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine::Draw
