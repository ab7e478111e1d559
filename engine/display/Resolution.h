#pragma once

namespace Engine {

// A display mode: width and height in pixels and the refresh rate in hertz (0 when unknown).
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    friend bool operator==(const Resolution&, const Resolution&) = default;
};

} // namespace Engine
