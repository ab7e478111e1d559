#pragma once

#include "engine/ads/AdListener.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

#include <string>

// Initialises the advertising service, listens to its events, shows the three interstitial
// placements and the rewarded one from the scene's controls, and pays the reward of a rewarded
// video watched to its end.
class AdsHandler : public Engine::ComponentOf<AdsHandler>, public Engine::Ads::AdListener {
public:
    // What a rewarded video watched to its end adds to the wallet.
    static constexpr float rewardAmount = 1080;

    explicit AdsHandler(std::string gameID = {});

    // The notice shown when a rewarded video was asked for and none is ready.
    Engine::WeakRef<Engine::SceneObject> adsNotAvailable;
    ENGINE_REFERENCES(adsNotAvailable)
    std::string interstitial_Android = "video";
    std::string interstitial_Android2 = "videos";
    std::string interstitial_Android3 = "videoh";
    std::string rewarded_Android = "Rewarded";

    // Each shows its interstitial placement when it is ready; nothing otherwise, and nothing once
    // advertisements are removed.
    void ShowInterstitialAds();
    void ShowInterstitiaDisplaylAds();
    void ShowInterstitiaLonglAds();
    // Shows the rewarded placement when it is ready; otherwise shows the notice and logs it.
    void ShowRewardedAds();

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    // A rewarded video watched to its end pays; every other end pays nothing.
    void OnAdsDidFinish(const std::string& placementId, Engine::Ads::ShowResult result) override;

protected:
    void OnStart() override;

private:
    void ShowInterstitial(const std::string& placementId);

    std::string gameID;
};
