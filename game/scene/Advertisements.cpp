#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "game/scene/SceneInterface.h"
#include "game/services/AdsHandler.h"
#include "game/services/BannerAd.h"
#include "game/services/BannerBand.h"
#include "game/services/InterstitialAd.h"
#include "game/services/videoh.h"
#include "game/services/videos.h"

#include <stdexcept>

using Engine::SceneObject;

Advertisements BuildAdvertisements(InterfaceContext& context, SceneObject& adsNotAvailable) {
    Engine::Scene& scene = context.build.GetScene();
    const AdvertisingSettings& settings = context.content.advertising;
    Engine::Ads::Advertising& service = scene.System<Engine::Ads::Advertising>();
    service.Configure(settings.network);
    service.SetFont(context.build.GetFont());

    SceneObject& ads = scene.CreateObject("Advertisements");
    auto& handler = ads.AddComponent<AdsHandler>(settings.gameId);
    handler.adsNotAvailable = adsNotAvailable;
    ads.AddComponent<BannerAd>(settings.gameId).position = settings.bannerPosition;
    // The game's content keeps out of the banner's band while one is shown.
    auto& band = context.canvas.AddComponent<BannerBand>();
    if (context.reelCamera == nullptr) {
        throw std::logic_error("the advertisements are built before the reel's camera");
    }
    band.reelCamera = *context.reelCamera;
    // Interstitials come between openings, as the player leaves the result, and after a sale
    // from the inventory; each placement's delay after a show keeps them rare.
    return {&handler, &ads.AddComponent<InterstitialAd>(settings.gameId),
            &ads.AddComponent<videos>(settings.gameId), &ads.AddComponent<videoh>(settings.gameId)};
}
