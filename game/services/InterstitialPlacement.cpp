#include "game/services/InterstitialPlacement.h"

#include "engine/ads/Advertising.h"
#include "game/services/ADManager.h"

using Engine::Ads::Advertising;

void InterstitialPlacement::OnStart() {
    Advertising::Of(GetScene()).Initialize(game_id, true);
}

void InterstitialPlacement::ShowPlacement() {
    if (ADManager::AdvertisementsRemoved()) {
        return;
    }
    Advertising& ads = Advertising::Of(GetScene());
    if (ads.IsReady(placement)) {
        ads.Show(placement);
        ads.HideBanner();
    }
}
