/*
 * Waits in a task until the banner is ready, shows it, and hides it once advertisements are
 * removed.
 */
#include "game/services/BannerAd.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "game/services/ADManager.h"

using Engine::Ads::Advertising;

const std::string BannerAd::banner_ad = "benner";
Engine::WeakRef<BannerAd> BannerAd::instance;

BannerAd::BannerAd(std::string gameId) : game_id(std::move(gameId)) {}

void BannerAd::OnStart() {
    // Has to come before ShowBanner, which dereferences it to find the scene and object for the
    // task.
    instance = Engine::WeakRef<BannerAd>(*this);
    GetScene().System<Advertising>().Initialize(game_id, true);
    ShowBanner();
}

void BannerAd::ShowBanner() {
    BannerAd& banner = *instance;
    banner.GetScene().StartTask(banner.Object(), banner.ShowBannerWhenReady());
}

Engine::Task BannerAd::ShowBannerWhenReady() {
    Advertising& ads = GetScene().System<Advertising>();
    while (!ads.IsReady(banner_ad)) {
        co_await Engine::NextFrame();
    }
    // Checked after the wait, because the player may remove advertisements while the banner is
    // still not ready.
    if (ADManager::AdvertisementsRemoved()) {
        co_return;
    }
    ads.SetBannerPosition(position);
    ads.ShowBanner(banner_ad);
    // Removing advertisements takes the banner away at once, not at the next start.
    co_await Engine::WaitUntil(&ADManager::AdvertisementsRemoved);
    ads.HideBanner();
}
