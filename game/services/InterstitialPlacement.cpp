/*
 * Initialises advertising at start and shows one interstitial on request.
 */
#include "game/services/InterstitialPlacement.h"

#include "engine/ads/Advertising.h"
#include "engine/core/Scene.h"
#include "game/services/ADManager.h"

using Engine::Ads::Advertising;

void InterstitialPlacement::OnStart() {
    GetScene().System<Advertising>().Initialize(game_id, true);
}

void InterstitialPlacement::ShowPlacement() {
    if (ADManager::AdvertisementsRemoved()) {
        return;
    }
    Advertising& ads = GetScene().System<Advertising>();
    if (ads.IsReady(placement)) {
        ads.Show(placement);
        // Hidden only after an interstitial was shown; a placement that is not ready leaves the
        // banner up.
        ads.HideBanner();
    }
}
