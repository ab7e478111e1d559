/*
 * Opens the inspection of the item's skin through CaseUI, and remaps the item's references.
 */
#include "game/ui/ThisPreviewSkinUI.h"

#include "engine/core/CopyMap.h"
#include "game/ui/CaseUI.h"

void ThisPreviewSkinUI::PreviewSkin() {
    CaseUI::instance->InspectPreviewSkinUI(skinIndex);
}

// Covers the four references in the header's ENGINE_REFERENCES; one added there belongs here too.
void ThisPreviewSkinUI::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(skinIconImage);
    map.Remap(skinRarityImage);
    map.Remap(skinNameText);
    map.Remap(skinChanceText);
}
