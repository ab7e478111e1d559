/*
 * Spreads the width a grid row leaves over into its padding and spacing. This happens at creation
 * and again when a frame sees a different display size, with lastResolution carrying the size
 * between frames. A resize of the object alone does not trigger it.
 */
#include "game/widgets/EqualPadding.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"

#include <cmath>
#include <limits>

namespace Brackenfold::UI {

namespace {
Engine::Vector2 ScreenSize(const Engine::DisplayDevice& display) {
    return {static_cast<float>(display.Width()), static_cast<float>(display.Height())};
}
} // namespace

void EqualPadding::OnCreate() {
    lastResolution = ScreenSize(*GetPlatform().display);
    ApplyEqualPadding();
}

void EqualPadding::OnFrame() {
    Engine::Vector2 screen = ScreenSize(*GetPlatform().display);
    if (lastResolution.x != screen.x || lastResolution.y != screen.y) {
        ApplyEqualPadding();
        lastResolution = screen;
    }
}

void EqualPadding::ApplyEqualPadding() {
    auto* grid = Object().GetComponent<Engine::UI::GridLayout>();
    const Engine::UI::Placement* own = Engine::UI::Placement::Of(Object());
    if (grid == nullptr || own == nullptr) {
        return;
    }
    // Every step in 32-bit floats, in this order: the figures depend on it.
    const float width = own->LocalRect().width;
    const float cell = grid->cellSize.x;
    // The negated comparisons also turn away NaN, which cell <= 0 would let through.
    if (!(cell > 0) || !(width >= 0)) {
        return; // no cell width to share by; the grid keeps what it has
    }
    const float cells = width / cell;
    const float whole = std::floor(cells);
    // Keeps the cast to int and count + 1 within range.
    if (!(whole < static_cast<float>(std::numeric_limits<int>::max()))) {
        return;
    }
    const int count = static_cast<int>(whole);
    // A row has count - 1 gaps and two edges, hence count + 1 shares. Width 350 with cell 100
    // gives 3 cells, share 0.5 * 100 / 4 = 12.5 and padding 12. Below one cell width count is 0,
    // so the share is the whole width.
    const float share = (cells - static_cast<float>(count)) * cell / static_cast<float>(count + 1);
    const int padding = static_cast<int>(std::floor(share));
    grid->padding = {padding, padding, padding, padding};
    grid->spacing = {share, share};
}

} // namespace Brackenfold::UI
