#include "game/ui/ThisInventorySkinUI.h"

#include "engine/core/CopyMap.h"
#include "game/ui/InventoryUI.h"

void ThisInventorySkinUI::InspectSkin() {
    InventoryUI& inventory = *InventoryUI::instance;
    inventory.selectedCaseIndex = caseIndex;
    inventory.selectedSkinIndex = skinIndex;
    inventory.InspectPreviewSkin(caseIndex, skinIndex);
}

void ThisInventorySkinUI::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(skinIconImage);
    map.Remap(skinAmountText);
    map.Remap(skinRarityImage);
    map.Remap(skinNameText);
}
