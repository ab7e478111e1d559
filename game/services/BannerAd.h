#pragma once

#include "engine/ads/BannerPosition.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"

#include <string>

// Shows the banner as soon as the advertising service has one ready, once per run, at its
// position; it takes the banner away again when the player removes advertisements.
class BannerAd : public Engine::ComponentOf<BannerAd> {
public:
    explicit BannerAd(std::string gameId = {});

    Engine::Ads::BannerPosition position = Engine::Ads::BannerPosition::TopLeft;

    // Starts the banner task on the banner component that started last.
    static void ShowBanner();

protected:
    void OnStart() override;

private:
    Engine::Task ShowBannerWhenReady();

    std::string game_id;
    static const std::string banner_ad;
    static Engine::WeakRef<BannerAd> instance;
};
