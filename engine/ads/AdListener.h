#pragma once

#include "engine/ads/ShowResult.h"

#include <string>

namespace Engine::Ads {

// Told of the advertising service's events, on the main thread during a frame.
class AdListener {
public:
    virtual ~AdListener() = default;
    // The placement has an advertisement ready to show.
    virtual void OnAdsReady(const std::string& placementId) = 0;
    // Something went wrong: initialising, loading or showing.
    virtual void OnAdsDidError(const std::string& message) = 0;
    // An advertisement of the placement started to play.
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    // A show of the placement ended (also one that could not start: Failed).
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

} // namespace Engine::Ads
