#include "game/ui/RemovedAdsText.h"

#include "engine/core/CopyMap.h"
#include "game/services/ADManager.h"

void RemovedAdsText::OnInterfacePass() {
    label->SetText(ADManager::AdvertisementsRemoved() ? advertisementsRemoved : withAdvertisements);
}

void RemovedAdsText::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(label);
}
