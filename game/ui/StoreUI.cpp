#include "game/ui/StoreUI.h"

#include "engine/core/CopyMap.h"
#include "game/services/ADManager.h"

void StoreUI::OnInterfacePass() {
    removedAdvertisementsButton->SetInteractable(!ADManager::instance->removedAdvertisements);
}

void StoreUI::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(removedAdvertisementsButton);
}
