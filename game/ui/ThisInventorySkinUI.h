#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One item of the inventory list: shows an owned skin and remembers which one, as the pair
// (case index, skin index); pressing it opens that skin's inspection view. A released item holds
// (0, 0).
class ThisInventorySkinUI : public Engine::ComponentOf<ThisInventorySkinUI> {
public:
    Engine::WeakRef<Engine::UI::Image> skinIconImage;
    Engine::WeakRef<Engine::UI::Label> skinAmountText;
    Engine::WeakRef<Engine::UI::Image> skinRarityImage;
    Engine::WeakRef<Engine::UI::Label> skinNameText;
    // Shown while the skin is locked.
    Engine::WeakRef<Engine::SceneObject> skinLockImage;
    // The rarity's shape beside its colour.
    Engine::WeakRef<Engine::UI::Label> skinRarityMark;
    ENGINE_REFERENCES(skinIconImage, skinAmountText, skinRarityImage, skinNameText, skinLockImage,
                      skinRarityMark)
    int caseIndex = 0;
    int skinIndex = 0;

    // Bound to the item's button: selects the item's skin in InventoryUI and inspects it.
    void InspectSkin();
};
