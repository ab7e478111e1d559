#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One item of the trade-up screen's skin list: an owned skin of the contract's rarity and how
// many of its copies are picked, as the pair (case index, skin index). Pressing it picks one more
// copy, or, when no more can be, takes its copies out again.
class ThisTradeUpSkinUI : public Engine::ComponentOf<ThisTradeUpSkinUI> {
public:
    Engine::WeakRef<Engine::UI::Image> skinIconImage;
    Engine::WeakRef<Engine::UI::Image> skinRarityImage;
    // The rarity's shape (game/widgets/RarityMark.h).
    Engine::WeakRef<Engine::UI::Label> skinRarityMark;
    Engine::WeakRef<Engine::UI::Label> skinNameText;
    Engine::WeakRef<Engine::UI::Label> skinWorthText;
    Engine::WeakRef<Engine::UI::Label> skinPickedText;
    // Shown while a copy of the skin is picked.
    Engine::WeakRef<Engine::SceneObject> skinPickedMark;
    ENGINE_REFERENCES(skinIconImage, skinRarityImage, skinRarityMark, skinNameText, skinWorthText,
                      skinPickedText, skinPickedMark)
    int caseIndex = 0;
    int skinIndex = 0;
    float worth = 0;

    // Bound to the item's button.
    void PickSkin();
};

// One row of the trade-up screen's outcomes: a skin the contract can give and its chance.
class ThisContractOutcomeUI : public Engine::ComponentOf<ThisContractOutcomeUI> {
public:
    Engine::WeakRef<Engine::UI::Image> outcomeRarityImage;
    // The rarity's shape (game/widgets/RarityMark.h).
    Engine::WeakRef<Engine::UI::Label> outcomeRarityMark;
    Engine::WeakRef<Engine::UI::Label> outcomeNameText;
    Engine::WeakRef<Engine::UI::Label> outcomeCaseText;
    Engine::WeakRef<Engine::UI::Label> outcomeChanceText;
    ENGINE_REFERENCES(outcomeRarityImage, outcomeRarityMark, outcomeNameText, outcomeCaseText,
                      outcomeChanceText)
};
