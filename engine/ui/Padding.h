#pragma once

namespace Engine::UI {

// Space kept free inside a layout's rectangle on each side, in whole canvas units.
struct Padding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    friend bool operator==(const Padding&, const Padding&) = default;
};

} // namespace Engine::UI
