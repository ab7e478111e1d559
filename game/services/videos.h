#pragma once

#include "game/services/InterstitialPlacement.h"

// A button's interstitial advertisement: placement "videos".
class videos : public Engine::ComponentOf<videos, InterstitialPlacement> {
public:
    explicit videos(std::string gameId = {});

    // Shows "videos" when it is ready and hides the banner; nothing otherwise.
    void ShowAdClick() { ShowPlacement(); }

private:
    static const std::string video_ad;
};
