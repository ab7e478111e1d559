#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One item of a case's skin list: shows a skin and opens its inspection when pressed.
class ThisPreviewSkinUI : public Engine::ComponentOf<ThisPreviewSkinUI> {
public:
    Engine::WeakRef<Engine::UI::Image> skinIconImage;
    Engine::WeakRef<Engine::UI::Image> skinRarityImage;
    Engine::WeakRef<Engine::UI::Label> skinNameText;
    Engine::WeakRef<Engine::UI::Label> skinChanceText;
    // The rarity's shape beside its colour.
    Engine::WeakRef<Engine::UI::Label> skinRarityMark;
    ENGINE_REFERENCES(skinIconImage, skinRarityImage, skinNameText, skinChanceText, skinRarityMark)
    // The shown skin's index in the selected case's skins; 0 while the item is released.
    int skinIndex = 0;

    void PreviewSkin();
};
