#pragma once

namespace Engine::Ads {

// Where the banner sits on the screen, in the values the advertising service uses.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5,
    Center = 6,
};

} // namespace Engine::Ads
