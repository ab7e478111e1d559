#pragma once

#include "engine/core/Component.h"

#include <string>

// What InterstitialAd, videoh and videos share: one button shows one interstitial placement when
// it is ready and hides the banner; nothing when it is not, or once advertisements are removed.
class InterstitialPlacement : public Engine::Component {
protected:
    InterstitialPlacement(std::string gameId, const std::string& placementId)
        : game_id(std::move(gameId)), placement(placementId) {}

    void ShowPlacement();
    void OnStart() override;

private:
    std::string game_id;
    // The class's placement, which outlives every component.
    const std::string& placement;
};
