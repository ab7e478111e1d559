/*
 * Starts the advertising service, subscribes to its events and shows placements on request. The
 * three interstitial methods share one path, which stops when advertisements are removed or the
 * placement is not ready; the rewarded path skips the removal check. Showing a rewarded video pays
 * nothing by itself: the payment waits for the finish event, which raises the balance and then
 * saves.
 */
#include "game/services/AdsHandler.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/services/ADManager.h"

using Engine::Ads::Advertising;

AdsHandler::AdsHandler(std::string gameID) : gameID(std::move(gameID)) {}

void AdsHandler::OnStart() {
    Advertising& ads = GetScene().System<Advertising>();
    ads.Initialize(gameID, false);
    ads.AddListener(*this);
}

void AdsHandler::ShowInterstitial(const std::string& placementId) {
    if (ADManager::AdvertisementsRemoved()) {
        return;
    }
    Advertising& ads = GetScene().System<Advertising>();
    if (ads.IsReady(placementId)) {
        ads.Show(placementId);
    }
}

void AdsHandler::ShowInterstitialAds() {
    ShowInterstitial(interstitial_Android);
}

void AdsHandler::ShowInterstitiaDisplaylAds() {
    ShowInterstitial(interstitial_Android2);
}

void AdsHandler::ShowInterstitiaLonglAds() {
    ShowInterstitial(interstitial_Android3);
}

void AdsHandler::ShowRewardedAds() {
    Advertising& ads = GetScene().System<Advertising>();
    if (ads.IsReady(rewarded_Android)) {
        ads.Show(rewarded_Android);
        return;
    }
    adsNotAvailable->SetActive(true);
    GetPlatform().log.Write("Rewarded Ad is not ready");
}

void AdsHandler::OnAdsReady(const std::string&) {
    GetPlatform().log.Write("OnAdsReady");
}

void AdsHandler::OnAdsDidError(const std::string& message) {
    GetPlatform().log.Write("OnAdsDidError = " + message);
}

void AdsHandler::OnAdsDidStart(const std::string&) {
    GetPlatform().log.Write("OnAdsDidStart");
}

void AdsHandler::OnAdsDidFinish(const std::string& placementId, Engine::Ads::ShowResult result) {
    // The result alone does not decide: a finished "video" placement passes the first test and is
    // stopped by the second.
    if (result != Engine::Ads::ShowResult::Finished || placementId != rewarded_Android) {
        return;
    }
    GetPlatform().log.Write("Player Should be rewarded");
    // Credit first, then save: a balance of 500 is already 1580 when Save runs.
    CurrencyManager::instance->normalCurrency += rewardAmount;
    SaveLoadManager::instance->Save();
}
