/*
 * Fits the menu's tiles to the canvas by choosing a column count, a tile width and the grid's box.
 * Enabling the component forces a layout, and each frame compares the canvas size with the last
 * one applied, so the work is repeated only after a resize.
 */
#include "game/scene/MenuTileLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"
#include "game/scene/Box.h"

#include <algorithm>

namespace {

// The canvas the object is drawn on: the nearest ancestor with one.
const Engine::UI::Canvas* CanvasOf(const Engine::SceneObject& object) {
    // The search starts at the object itself, so a canvas on the same object wins over one further
    // up.
    for (const Engine::SceneObject* up = &object; up != nullptr; up = up->Parent()) {
        if (const auto* canvas = up->GetComponent<Engine::UI::Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

} // namespace

void MenuTileLayout::OnEnable() {
    Apply(true);
}

void MenuTileLayout::OnFrame() {
    Apply(false);
}

void MenuTileLayout::Apply(bool force) {
    const Engine::UI::Canvas* canvas = CanvasOf(Object());
    auto* placement = Engine::UI::Placement::Of(Object());
    auto* grid = Object().GetComponent<Engine::UI::GridLayout>();
    if (canvas == nullptr || placement == nullptr || grid == nullptr) {
        return;
    }
    const Engine::Vector2 size = canvas->Size();
    // A changed tile count or field does not trigger a new layout; only a new canvas size or
    // enabling does.
    if (!force && size.x == appliedWidth && size.y == appliedHeight) {
        return;
    }
    appliedWidth = size.x;
    appliedHeight = size.y;

    const int count = static_cast<int>(Object().ChildCount());
    if (count == 0) {
        return;
    }
    const bool portrait = size.y > size.x;
    // The tile width a row of `columns` leaves, at most the widest.
    auto widthFor = [&](int columns) {
        // With six tiles, a margin of 24 and a gap of 22, a canvas 1280 wide leaves 1280 - 48 -
        // 110 = 1122, or 187 for each tile.
        const float room = size.x - 2 * margin - static_cast<float>(columns - 1) * gap;
        return std::min(widest, room / static_cast<float>(columns));
    };
    int columns = std::min(count, portraitColumns);
    if (!portrait && widthFor(count) >= narrowest) {
        columns = count;
    }
    const float width = widthFor(columns);
    // Rounds up, so five tiles in three columns give (5 + 2) / 3 = 2 rows. `count` is at least 1
    // here, and `portraitColumns` must be too, or this divides by zero.
    const int rows = (count + columns - 1) / columns;
    const Engine::Vector2 gridSize{
        static_cast<float>(columns) * width + static_cast<float>(columns - 1) * gap,
        static_cast<float>(rows) * height + static_cast<float>(rows - 1) * gap};
    grid->cellSize = {width, height};
    grid->spacing = {gap, gap};
    grid->columns = columns;
    Box::Pin({0.5f, 0}, gridSize, {0, portrait ? portraitBottom : landscapeBottom})
        .ApplyTo(*placement);
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        if (auto* tile = Engine::UI::Placement::Of(Object().Child(i))) {
            Box::Pin({0, 1}, {width, height}).ApplyTo(*tile);
        }
    }
}
