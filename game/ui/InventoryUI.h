#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/UIManager.h"

#include <cstdint>
#include <string>

struct Skin;

// The inventory screens: the list of every owned skin (screen 5) in the authored order, with its
// total worth, a filter and the sale of every duplicate, and the inspection view of one of them
// (screen 6) with its sell control and its lock. The list is a snapshot taken by LoadInventoryUI;
// the sell control follows the owned count and the lock on every interface pass.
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
    Engine::WeakRef<Engine::UI::Toggle> lockToggle;

    Engine::WeakRef<Engine::UI::Label> inv_TotalWorthText;
    Engine::WeakRef<BetterDropdown> inv_FilterDropdown;
    // The filter's entries (DropdownChoice): "All", each case of the catalog, then each rarity.
    Engine::WeakRef<Engine::SceneObject> filterLayout;
    Engine::WeakRef<Engine::UI::Button> inv_SellDuplicatesButton;
    Engine::WeakRef<Engine::SceneObject> sellDuplicatesWarningUI;
    Engine::WeakRef<Engine::UI::Label> sellDuplicatesMessage;
    // The empty list's notice, which says so when the filter hides what is owned.
    Engine::WeakRef<Engine::UI::Label> emptyHeading;
    Engine::WeakRef<Engine::UI::Label> emptyMessage;
    ENGINE_REFERENCES(objectPooler, mainUIManager, s_InventorySizeText, s_Layout, s_ScrollRect,
                      is_NameText, is_SkinRarityText, is_SkinWorthText, is_SkinAmountText,
                      is_RarityImage, is_IconImage, is_DecreaseSellAmountButton,
                      is_IncreaseSellAmountButton, is_SellAmountText, is_SellButton, lockToggle,
                      inv_TotalWorthText, inv_FilterDropdown, filterLayout,
                      inv_SellDuplicatesButton, sellDuplicatesWarningUI, sellDuplicatesMessage,
                      emptyHeading, emptyMessage)

    static Engine::WeakRef<InventoryUI> instance;
    // The inspected skin; set only by a list item, and read by the sell control on every pass.
    int selectedCaseIndex = 0;
    int selectedSkinIndex = 0;

    // Fills the list with one item per owned skin that the filter lets through, orders it, shows
    // screen 5 at its top.
    void LoadInventoryUI();
    // The filter's entries: 0 is every skin, 1 + r the rarity r, 1 + the rarity count + c the
    // case c. The list is filled again.
    void ChooseFilter(int choice);
    int Filter() const { return filter; }
    // The lock toggle of the inspection view: locks or unlocks the selected skin.
    void ToggleLock(bool on);
    // Asks before selling every duplicate (FindDuplicates), saying how many and for how much.
    void ShowSellDuplicatesWarningUI();
    void HideSellDuplicatesWarningUI();
    // Sells them and fills the list again.
    void SellDuplicates();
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
    void FillList();
    void OrderItems();
    bool Shows(int caseIndex, const Skin& skin) const;
    std::string FilterCaption() const;

    int currentSellAmount = 0;
    int filter = 0;
};
