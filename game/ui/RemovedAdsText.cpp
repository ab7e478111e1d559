/*
 * Picks one of two keys from the current advertisement state.
 */
#include "game/ui/RemovedAdsText.h"

#include "game/services/ADManager.h"

void RemovedAdsText::OnInterfacePass() {
    text->SetKey(ADManager::AdvertisementsRemoved() ? advertisementsRemoved : withAdvertisements);
}
