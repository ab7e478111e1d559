#pragma once

#include "game/services/InterstitialPlacement.h"

// A button's interstitial advertisement: placement "videoh".
class videoh : public Engine::ComponentOf<videoh, InterstitialPlacement> {
public:
    explicit videoh(std::string gameId = {});

    // Shows "videoh" when it is ready and hides the banner; nothing otherwise.
    void ShowAdClick() { ShowPlacement(); }

private:
    static const std::string video_ad;
};
