#pragma once

#include "game/services/InterstitialPlacement.h"

// A button's interstitial advertisement: placement "video".
class InterstitialAd : public Engine::ComponentOf<InterstitialAd, InterstitialPlacement> {
public:
    explicit InterstitialAd(std::string gameId = {});

    // Shows "video" when it is ready and hides the banner; nothing otherwise.
    void ShowAdClick() { ShowPlacement(); }

private:
    static const std::string video_ad;
};
