#include "game/ui/ThisPreviewSkinUI.h"

#include "game/ui/CaseUI.h"

void ThisPreviewSkinUI::PreviewSkin() {
    CaseUI::instance->InspectPreviewSkinUI(skinIndex);
}
