/*
 * Passes the item's case and skin indexes to InventoryUI, both as its selection and as arguments.
 */
#include "game/ui/ThisInventorySkinUI.h"

#include "game/ui/InventoryUI.h"

void ThisInventorySkinUI::InspectSkin() {
    InventoryUI& inventory = *InventoryUI::instance;
    inventory.selectedCaseIndex = caseIndex;
    inventory.selectedSkinIndex = skinIndex;
    inventory.InspectPreviewSkin(caseIndex, skinIndex);
}
