#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/ObjectPooler.h"
#include "game/ui/UIManager.h"

#include <cstdint>

// The inventory screens: the list of every owned skin (screen 5) in the authored order, and the
// inspection view of one of them (screen 6) with its sell control. The list is a snapshot taken
// by LoadInventoryUI; the sell control follows the owned count on every interface pass.
class InventoryUI : public Engine::ComponentOf<InventoryUI> {
public:
    enum class SkinsSortMode : std::int32_t { name = 0, price = 1, rarity = 2, amount = 3 };

    Engine::WeakRef<ObjectPooler> objectPooler;
    Engine::WeakRef<UIManager> mainUIManager;
    // Authored; nothing changes it while the game runs.
    SkinsSortMode skinsSortMode = SkinsSortMode::name;

    Engine::WeakRef<Engine::UI::Label> s_InventorySizeText;
    // The list container: every child is an inventory list item.
    Engine::WeakRef<Engine::SceneObject> s_Layout;
    Engine::WeakRef<Engine::UI::ScrollView> s_ScrollRect;

    Engine::WeakRef<Engine::UI::Label> is_NameText;
    Engine::WeakRef<Engine::UI::Label> is_SkinRarityText;
    Engine::WeakRef<Engine::UI::Label> is_SkinWorthText;
    Engine::WeakRef<Engine::UI::Label> is_SkinAmountText;
    Engine::WeakRef<Engine::UI::Image> is_RarityImage;
    Engine::WeakRef<Engine::UI::Image> is_IconImage;
    Engine::WeakRef<Engine::UI::Button> is_DecreaseSellAmountButton;
    Engine::WeakRef<Engine::UI::Button> is_IncreaseSellAmountButton;
    Engine::WeakRef<Engine::UI::Label> is_SellAmountText;
    Engine::WeakRef<Engine::UI::Button> is_SellButton;
    ENGINE_REFERENCES(objectPooler, mainUIManager, s_InventorySizeText, s_Layout, s_ScrollRect,
                      is_NameText, is_SkinRarityText, is_SkinWorthText, is_SkinAmountText,
                      is_RarityImage, is_IconImage, is_DecreaseSellAmountButton,
                      is_IncreaseSellAmountButton, is_SellAmountText, is_SellButton)

    static Engine::WeakRef<InventoryUI> instance;
    // The inspected skin; set only by a list item, and read by the sell control on every pass.
    int selectedCaseIndex = 0;
    int selectedSkinIndex = 0;

    // Fills the list with one item per owned skin, orders it, shows screen 5 at its top.
    void LoadInventoryUI();
    // Fills the inspection view for the pair and shows screen 6, the sell amount back at 0. The
    // caller has already made the pair the selection.
    void InspectPreviewSkin(int caseIndex, int skinIndex);
    void DecreaseSellAmount();
    void IncreaseSellAmount();
    // Sells the sell amount of the selected skin into the wallet and writes the save.
    void SellSkins();

    int CurrentSellAmount() const { return currentSellAmount; }

protected:
    void OnCreate() override;
    // Keeps the sell control consistent with the selected skin's owned count.
    void OnInterfacePass() override;

private:
    void OrderItems();

    int currentSellAmount = 0;
};
