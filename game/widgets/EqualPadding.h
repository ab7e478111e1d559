#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Brackenfold::UI {

// On an object with a grid layout: shares the width left over after the whole cells of a row
// evenly between the cells and round them, and does so again whenever the screen size changes.
class EqualPadding : public Engine::ComponentOf<EqualPadding> {
public:
    // Padding on all four sides := the share rounded down; spacing := the share, both ways.
    void ApplyEqualPadding();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    // Screen width and height when the padding was last applied.
    Engine::Vector2 lastResolution;
};

} // namespace Brackenfold::UI
