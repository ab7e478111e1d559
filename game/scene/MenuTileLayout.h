#pragma once

#include "engine/core/Component.h"

// Lays out the main menu's tiles so that all of them lie inside the canvas, whatever the window:
// one row in landscape while the tiles fit it at `narrowest` or wider, else rows of
// `portraitColumns` (as in portrait); a tile keeps the width `widest` unless its row leaves it
// less. The grid's own placement, its cells and its tiles follow when the window changes.
class MenuTileLayout : public Engine::ComponentOf<MenuTileLayout> {
public:
    int portraitColumns = 3;
    float widest = 214;
    float narrowest = 150;
    float height = 196;
    float gap = 22;
    // Room left free at each side of the row.
    float margin = 24;
    // From the canvas's bottom edge to the grid's.
    float landscapeBottom = 0;
    float portraitBottom = 0;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply(bool force);

    float appliedWidth = -1;
    float appliedHeight = -1;
};
