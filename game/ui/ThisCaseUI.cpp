/*
 * Passes a pressed item's case on to CaseUI and remaps the item's references.
 */
#include "game/ui/ThisCaseUI.h"

#include "engine/core/CopyMap.h"
#include "game/ui/CaseUI.h"

void ThisCaseUI::InspectCase() {
    // Stored first, because InspectCaseUI takes no index.
    CaseUI::instance->selectedCaseIndex = caseIndex;
    CaseUI::instance->InspectCaseUI();
}

void ThisCaseUI::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(caseIconImage);
    map.Remap(caseRarityImage);
    map.Remap(caseNameText);
    map.Remap(caseCostText);
}
