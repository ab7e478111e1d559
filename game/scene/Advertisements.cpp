#include "engine/ads/Advertising.h"
#include "game/scene/SceneInterface.h"
#include "game/services/AdsHandler.h"
#include "game/services/BannerAd.h"
#include "game/services/BannerBand.h"
#include "game/services/InterstitialAd.h"
#include "game/services/videoh.h"
#include "game/services/videos.h"

#include <stdexcept>
#include <string>

using Engine::SceneObject;

namespace {

// The scene's button of that name; the scene always has the buttons named here.
Engine::UI::Button& ButtonNamed(InterfaceContext& context, const char* name) {
    SceneObject* object = FindIn(context.canvas, name);
    Engine::UI::Button* button =
        object != nullptr ? object->GetComponent<Engine::UI::Button>() : nullptr;
    if (button == nullptr) {
        throw std::logic_error(std::string("the scene has no button named ") + name);
    }
    return *button;
}

} // namespace

void BuildAdvertisements(InterfaceContext& context) {
    Engine::Scene& scene = context.build.GetScene();
    const AdvertisingSettings& settings = context.content.advertising;
    Engine::Ads::Advertising& service = Engine::Ads::Advertising::Of(scene);
    service.Configure(settings.network);
    service.SetFont(context.build.GetFont());

    SceneObject& ads = scene.CreateObject("Advertisements");
    auto& handler = ads.AddComponent<AdsHandler>(settings.gameId);
    handler.adsNotAvailable = FindIn(context.canvas, "adsNotAvailable");
    ads.AddComponent<BannerAd>(settings.gameId).position = settings.bannerPosition;
    auto& afterSelling = ads.AddComponent<InterstitialAd>(settings.gameId);
    auto& afterKeeping = ads.AddComponent<videos>(settings.gameId);
    auto& afterInventorySale = ads.AddComponent<videoh>(settings.gameId);

    Engine::UI::Button& rewarded = ButtonNamed(context, "ShowRewardedAds");
    rewarded.onClick.Clear();
    rewarded.onClick.Bind(handler, &AdsHandler::ShowRewardedAds);
    // Interstitials come between openings, as the player leaves the result, and after a sale
    // from the inventory; each placement's delay after a show keeps them rare.
    ButtonNamed(context, "SellSkin").onClick.Bind(afterSelling, &InterstitialAd::ShowAdClick);
    ButtonNamed(context, "es_SaveButton").onClick.Bind(afterKeeping, &videos::ShowAdClick);
    ButtonNamed(context, "is_SellButton").onClick.Bind(afterInventorySale, &videoh::ShowAdClick);

    // The game's content keeps out of the banner's band while one is shown.
    auto& band = context.canvas.AddComponent<BannerBand>();
    band.reelCamera = scene.Find("Main Camera");
}
