/*
 * Picks the label's text afresh on every interface pass, so it needs no change event.
 */
#include "game/ui/RemovedAdsText.h"

#include "game/services/ADManager.h"

void RemovedAdsText::OnInterfacePass() {
    label->SetText(ADManager::AdvertisementsRemoved() ? advertisementsRemoved : withAdvertisements);
}
