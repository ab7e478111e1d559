/*
 * Sets the button afresh on each pass, so a change needs no notification.
 */
#include "game/ui/StoreUI.h"

#include "game/services/ADManager.h"

void StoreUI::OnInterfacePass() {
    removedAdvertisementsButton->SetInteractable(!ADManager::instance->removedAdvertisements);
}
