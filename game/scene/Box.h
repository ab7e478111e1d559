#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/ui/Placement.h"

// Where an interface element sits in its parent, as a Placement and its object's position hold
// it; written once here so that screens are authored as boxes.
struct Box {
    Engine::Vector2 anchorLow{0.5f, 0.5f};
    Engine::Vector2 anchorHigh{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 size{100, 100};
    Engine::Vector2 position;

    // The area between two anchor points, less a margin on each side.
    static Box Area(Engine::Vector2 low, Engine::Vector2 high, float left = 0, float right = 0,
                    float top = 0, float bottom = 0) {
        return {low,
                high,
                {0.5f, 0.5f},
                {-(left + right), -(top + bottom)},
                {(left - right) / 2, (bottom - top) / 2}};
    }
    // The whole parent less a margin on each side.
    static Box Inset(float left, float right, float top, float bottom) {
        return Area({0, 0}, {1, 1}, left, right, top, bottom);
    }
    static Box Fill() { return Inset(0, 0, 0, 0); }
    // A fixed size at a point of the parent, the element's own point there; `offset` moves it.
    static Box Pin(Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset = {}) {
        return {anchor, anchor, anchor, size, offset};
    }
    // A band across the top (bottom) of the parent, `height` tall, `from` below the top (above
    // the bottom).
    static Box Top(float height, float from = 0, float left = 0, float right = 0) {
        return {{0, 1}, {1, 1}, {0.5f, 1}, {-(left + right), height}, {(left - right) / 2, -from}};
    }
    static Box Bottom(float height, float from = 0, float left = 0, float right = 0) {
        return {{0, 0}, {1, 0}, {0.5f, 0}, {-(left + right), height}, {(left - right) / 2, from}};
    }
    // A column down the left (right) side.
    static Box Left(float width, float from = 0, float top = 0, float bottom = 0) {
        return {{0, 0}, {0, 1}, {0, 0.5f}, {width, -(top + bottom)}, {from, (bottom - top) / 2}};
    }
    static Box Right(float width, float from = 0, float top = 0, float bottom = 0) {
        return {{1, 0}, {1, 1}, {1, 0.5f}, {width, -(top + bottom)}, {-from, (bottom - top) / 2}};
    }

    void ApplyTo(Engine::UI::Placement& placement) const {
        placement.anchorLow = anchorLow;
        placement.anchorHigh = anchorHigh;
        placement.pivot = pivot;
        placement.size = size;
        placement.Object().SetLocalPosition({position.x, position.y, 0});
    }

    friend bool operator==(const Box&, const Box&) = default;
};
