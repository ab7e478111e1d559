/*
 * Shows the owned skins as a filtered, sorted list, and one of them with its lock and sell
 * controls. A pair of case and skin index names a skin throughout and leads to both its catalog
 * entry and its owned count. FillList does the main work: it settles the filter, refreshes the
 * texts around the list, fills pooled items and has them ordered. Selling and locking go through
 * the economy and the locks manager, while the interface pass keeps the amount to sell within what
 * is owned. The selected indices have to name the inspected skin before its controls are used.
 */
#include "game/ui/InventoryUI.h"

#include "engine/core/Singleton.h"
#include "engine/draw/RichText.h"
#include "engine/platform/Platform.h"
#include "engine/text/Collation.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/Economy.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/LocksManager.h"
#include "game/rules/Money.h"
#include "game/ui/InventoryToolTexts.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisInventorySkinUI.h"
#include "game/widgets/DropdownChoice.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/PooledItemOrder.h"
#include "game/widgets/RarityMark.h"
#include "game/widgets/UIManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using Engine::SceneObject;

Engine::WeakRef<InventoryUI> InventoryUI::instance;

namespace {

const std::string itemKey = "Inventory Skin UI_Prefab";

// A skin of the catalog with its owned-count record, as a pair of indices names them.
struct OwnedSkin {
    // Both pointers refer to data held by the case manager and own nothing.
    const Skin* skin = nullptr;
    SkinSaveData* record = nullptr;
};

// Nothing when the pair names no skin or no count record (an empty catalog, a first case
// without skins, records that do not line up).
OwnedSkin Find(int caseIndex, int skinIndex) {
    // Catalog and save data are separate lists, so each index is checked against both. The order
    // matters: negatives are turned away before the casts, where -1 would become a huge unsigned
    // index, and each level is tested before the next one is read through it.
    const CaseManager* cases = CaseManager::instance.Get();
    if (cases == nullptr || caseIndex < 0 || caseIndex >= cases->casesData.Count() ||
        skinIndex < 0 || !cases->casesSaveData) {
        return {};
    }
    const CaseObject* shown = cases->casesData[caseIndex].get();
    const auto c = static_cast<std::size_t>(caseIndex);
    const auto s = static_cast<std::size_t>(skinIndex);
    if (shown == nullptr || skinIndex >= shown->skins.Count() ||
        c >= cases->casesSaveData->size()) {
        return {};
    }
    const auto& caseRecord = (*cases->casesSaveData)[c];
    if (!caseRecord || !caseRecord->skins || s >= caseRecord->skins->size()) {
        return {};
    }
    OwnedSkin found{shown->skins[skinIndex].get(), (*caseRecord->skins)[s].get()};
    // Either both pointers are set or neither is, so callers need to test only the skin before
    // they use the record.
    return found.skin != nullptr && found.record != nullptr ? found : OwnedSkin{};
}

// The same for an operation that cannot go on without the skin.
OwnedSkin Require(int caseIndex, int skinIndex) {
    // Throws where Find would return nothing, so a caller may use both pointers at once. Find
    // alone serves the places where a missing skin is an ordinary state, such as the interface
    // pass.
    OwnedSkin found = Find(caseIndex, skinIndex);
    if (found.skin == nullptr) {
        throw std::out_of_range("no owned skin at case " + std::to_string(caseIndex) + ", skin " +
                                std::to_string(skinIndex));
    }
    return found;
}

void PlayClick() {
    AudioManager::instance->PlaySound("UIClick");
}

// NaN (which no catalog holds) after every number, so that the order stays a strict one.
int CompareWorth(float a, float b) {
    // With only a NaN the result is 1 - 0 = 1, so a goes after b; with both NaN it is 0, and the
    // name decides.
    if (std::isnan(a) || std::isnan(b)) {
        return static_cast<int>(std::isnan(a)) - static_cast<int>(std::isnan(b));
    }
    // The difference of the two tests is 1, 0 or -1, with no subtraction of the values themselves.
    return (a > b) - (a < b);
}

// What an item is ordered by, read once per sort.
struct ItemKeys {
    // False when the item's pair names no skin: such items go after all others.
    bool valid = false;
    // Points to the catalog's own string, so the keys must not outlive the sort they were read
    // for.
    const std::string* name = nullptr;
    float worth = 0;
    int rarity = 0;
    int amount = 0;
};

// Works for released items too: their pair is 0 and 0, so they get the keys of the first case's
// first skin, or invalid keys when there is no such skin.
ItemKeys KeysOf(const SceneObject& object) {
    const auto* item = object.GetComponent<ThisInventorySkinUI>();
    if (item == nullptr) {
        return {};
    }
    const OwnedSkin owned = Find(item->caseIndex, item->skinIndex);
    if (owned.skin == nullptr) {
        return {};
    }
    return {true, &owned.skin->skinName, owned.skin->normalCurrencyWorth, owned.skin->rarityIndex,
            owned.record->amountOwned};
}

// Negative, zero or positive, by the mode's first key and then the name.
int Compare(InventoryUI::SkinsSortMode mode, const ItemKeys& a, const ItemKeys& b,
            const Engine::Text::Culture& culture) {
    using Mode = InventoryUI::SkinsSortMode;
    // If only a is invalid this gives 1 - 0 = 1 and a goes last; two invalid items are equal. It
    // has to come first, because invalid keys hold a null name that the last line would read.
    if (!a.valid || !b.valid) {
        return static_cast<int>(b.valid) - static_cast<int>(a.valid);
    }
    int first = 0;
    // Under the mode name nothing is set here, so first stays 0 and the name comparison alone
    // decides.
    switch (mode) {
    case Mode::name:
        break;
    case Mode::price:
        first = CompareWorth(a.worth, b.worth);
        break;
    case Mode::rarity:
        first = (a.rarity > b.rarity) - (a.rarity < b.rarity);
        break;
    case Mode::amount:
        first = (a.amount > b.amount) - (a.amount < b.amount);
        break;
    }
    return first != 0 ? first : Engine::Text::CompareText(*a.name, *b.name, culture);
}

} // namespace

void InventoryUI::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void InventoryUI::LoadInventoryUI() {
    FillList();
    mainUIManager->ChangeUI(Screen::inventory);
    s_ScrollRect->SetNormalizedPosition({0, 1});
}

// The filter is one number over three ranges: 0 for everything, then one value for each rarity,
// then one for each case. With 5 rarities, 3 means rarity 2 and 6 means case 0, since 6 - 1 - 5 =
// 0.
bool InventoryUI::Shows(int caseIndex, const Skin& skin) const {
    const int rarityCount = RarityManager::instance->raritys.Count();
    if (filter <= 0) {
        return true;
    }
    if (filter <= rarityCount) {
        return skin.rarityIndex == filter - 1;
    }
    return caseIndex == filter - 1 - rarityCount;
}

// Reads the same three ranges as Shows, so the two have to change together. A case filter must lie
// within the catalog, as the index is used unchecked.
std::string InventoryUI::FilterCaption() const {
    const RarityManager& rarities = *RarityManager::instance;
    const int rarityCount = rarities.raritys.Count();
    if (filter <= 0) {
        return GetPlatform().texts.Get("inventory.filter.all");
    }
    if (filter <= rarityCount) {
        return rarities.GetShownRarityName(filter - 1);
    }
    return CaseManager::instance->casesData[filter - 1 - rarityCount]->caseName;
}

// Rebuilds everything on the list screen but changes neither the screen nor the scroll position,
// so callers can refresh it in place.
void InventoryUI::FillList() {
    const CaseManager& cases = *CaseManager::instance;
    const RarityManager& rarities = *RarityManager::instance;
    const int rarityCount = rarities.raritys.Count();
    s_InventorySizeText->SetText(std::to_string(InventoryManager::CountSkins()) + "/" +
                                 std::to_string(InventoryManager::instance->inventoryMaxSize));
    inv_TotalWorthText->SetText(Money::Cents(Economy::OwnedWorth(), GetPlatform().culture));
    inv_SellDuplicatesButton->SetInteractable(Economy::FindDuplicates().copies > 0);

    // The filter offers the cases that have owned copies; one chosen that has none any more
    // falls back to every skin.
    std::vector<bool> caseOwned(static_cast<std::size_t>(cases.casesData.Count()), false);
    // Looks at all skins, not just those the filter lets through, because the drop-down has to
    // offer the other cases too. A skin without a count record throws here, before the items of
    // the old list are released.
    for (int i = 0; i < cases.casesData.Count(); ++i) {
        for (int j = 0; j < cases.casesData[i]->skins.Count(); ++j) {
            if (Require(i, j).record->amountOwned > 0) {
                caseOwned[static_cast<std::size_t>(i)] = true;
            }
        }
    }
    // Settled before the drop-down's title, the empty texts and the list are made, as all of them
    // read the filter. The first test keeps the index from going below 0 for "all" and the
    // rarities.
    if (filter > rarityCount && !caseOwned[static_cast<std::size_t>(filter - 1 - rarityCount)]) {
        filter = 0;
    }
    SceneObject& entries = *filterLayout;
    for (std::size_t i = 0; i < entries.ChildCount(); ++i) {
        const auto* entry = entries.Child(i).GetComponent<DropdownChoice>();
        // Entries for "all" and the rarities have smaller numbers and are left as they are. An
        // entry's choice must not go past the last case, since c is used as an index unchecked.
        if (entry != nullptr && entry->choice > rarityCount) {
            const int c = entry->choice - 1 - rarityCount;
            entry->choiceText->SetText(cases.casesData[c]->caseName);
            entries.Child(i).SetActive(caseOwned[static_cast<std::size_t>(c)]);
        }
    }
    inv_FilterDropdown->dropdownTitleText->SetText(FilterCaption());
    // An empty list has two causes: nothing is owned, or the filter lets nothing through. The
    // filter picks the wording, whether or not the list turns out empty.
    emptyHeading->SetText(GetPlatform().texts.Get(filter == 0 ? "inventory.empty.heading"
                                                              : "inventory.filtered.heading"));
    emptyMessage->SetText(GetPlatform().texts.Get(filter == 0 ? "inventory.empty.message"
                                                              : "inventory.filtered.message"));

    SceneObject& list = *s_Layout;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        SceneObject& child = list.Child(i);
        if (auto* item = child.GetComponent<ThisInventorySkinUI>()) {
            // Both indices go back to 0 because OrderItems reads keys for inactive items as well;
            // a stale pair would have them looked up as skins of an earlier list.
            item->caseIndex = 0;
            item->skinIndex = 0;
        }
        child.SetActive(false);
    }

    for (int i = 0; i < cases.casesData.Count(); ++i) {
        const CaseObject& shown = *cases.casesData[i];
        for (int j = 0; j < shown.skins.Count(); ++j) {
            const OwnedSkin owned = Require(i, j);
            // Tested with <= 0, so that a negative count in the save is left out like a count of
            // 0.
            if (owned.record->amountOwned <= 0 || !Shows(i, *owned.skin)) {
                continue;
            }
            SceneObject* object = objectPooler->GetPooledObject(itemKey);
            auto* item = object != nullptr ? object->GetComponent<ThisInventorySkinUI>() : nullptr;
            if (item == nullptr) {
                throw std::logic_error("the pool gives no inventory list item for \"" + itemKey +
                                       "\"");
            }
            item->skinRarityImage->SetColor(rarities.GetRarityColor(owned.skin->rarityIndex));
            ShowRarityMark(item->skinRarityMark.Get(), owned.skin->rarityIndex, rarities);
            item->skinIconImage->SetSprite(owned.skin->iconSprite);
            item->skinAmountText->SetText(std::to_string(owned.record->amountOwned));
            item->skinNameText->SetText(Engine::Draw::EscapeRichText(owned.skin->skinName));
            item->skinLockImage->SetActive(LocksManager::Locked(i, j));
            // The pair is set before OrderItems runs, which finds the item's name, worth, rarity
            // and amount through it.
            item->caseIndex = i;
            item->skinIndex = j;
        }
    }

    OrderItems();
}

void InventoryUI::ChooseFilter(int choice) {
    PlayClick();
    // One choice for "all", then the rarities, then the cases. With 5 rarities and 8 cases there
    // are 14, so 0 to 13 are valid and 14 falls back to 0.
    const int choices =
        1 + RarityManager::instance->raritys.Count() + CaseManager::instance->casesData.Count();
    filter = choice >= 0 && choice < choices ? choice : 0;
    FillList();
    // Back to the top, because a position from the previous filter means nothing in a list of
    // another length. SellDuplicates leaves the position alone.
    s_ScrollRect->SetNormalizedPosition({0, 1});
}

void InventoryUI::ToggleLock(bool on) {
    PlayClick();
    // Find rather than Require: with no skin selected the toggle stores nothing and does not
    // throw.
    if (Find(selectedCaseIndex, selectedSkinIndex).skin != nullptr) {
        LocksManager::instance->SetLocked(selectedCaseIndex, selectedSkinIndex, on);
    }
}

void InventoryUI::ShowSellDuplicatesWarningUI() {
    PlayClick();
    // The figures are worked out when the question is asked and serve only its text;
    // SellDuplicates hands none of them on to the sale.
    const Economy::Duplicates found = Economy::FindDuplicates();
    sellDuplicatesMessage->SetText(InventoryToolTexts::SellDuplicatesQuestion(
        GetPlatform().texts, found.copies, found.worth, GetPlatform().culture));
    sellDuplicatesWarningUI->SetActive(true);
}

void InventoryUI::HideSellDuplicatesWarningUI() {
    PlayClick();
    sellDuplicatesWarningUI->SetActive(false);
}

void InventoryUI::SellDuplicates() {
    PlayClick();
    Economy::SellDuplicates();
    sellDuplicatesWarningUI->SetActive(false);
    // The sale can change the amounts, the total worth and which cases still have copies, so the
    // whole list is built again rather than single items.
    FillList();
}

void InventoryUI::OrderItems() {
    switch (skinsSortMode) {
    case SkinsSortMode::name:
    case SkinsSortMode::price:
    case SkinsSortMode::rarity:
    case SkinsSortMode::amount:
        break;
    default:
        // Not one of the four: the items keep the order of the previous list.
        return;
    }
    ObjectPooler& pool = *objectPooler;
    std::unordered_map<const SceneObject*, ItemKeys> keys;
    // Collects the keys of all items in the pool's group, inactive ones included, before sorting.
    // The comparison then needs no catalog lookup, but keys.at throws for an object that was not
    // collected here.
    for (const ParentPoolItem& group : pool.spawnedPoolItems) {
        if (group.poolItemName == itemKey) {
            for (const auto& reference : group.gameObjects) {
                if (const SceneObject* object = reference.Get()) {
                    keys.emplace(object, KeysOf(*object));
                }
            }
            break;
        }
    }
    const SkinsSortMode mode = skinsSortMode;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    OrderPooledItems(pool, itemKey, [&](const SceneObject& a, const SceneObject& b) {
        // Strictly less than 0, so equal items do not each come before the other, which a sort's
        // ordering must not allow.
        return Compare(mode, keys.at(&a), keys.at(&b), culture) < 0;
    });
}

// Shows the given pair but does not store it: the sell and lock controls work on selectedCaseIndex
// and selectedSkinIndex, so the caller has to set those to the same pair.
void InventoryUI::InspectPreviewSkin(int caseIndex, int skinIndex) {
    const OwnedSkin owned = Require(caseIndex, skinIndex);
    const Skin& skin = *owned.skin;
    const RarityManager& rarities = *RarityManager::instance;
    // An amount chosen for the skin inspected before must not carry over to this one.
    currentSellAmount = 0;
    is_NameText->SetText(GetPlatform().texts.Format(
        "skin.inspecting", {{"skin", Engine::Draw::EscapeRichText(skin.skinName)}}));
    is_SkinRarityText->SetText(
        Engine::Draw::EscapeRichText(rarities.GetShownRarityName(skin.rarityIndex)));
    is_SkinWorthText->SetText(Money::Whole(skin.normalCurrencyWorth, GetPlatform().culture));
    is_SkinAmountText->SetText(std::to_string(owned.record->amountOwned));
    is_RarityImage->SetColor(rarities.GetRarityColor(skin.rarityIndex));
    is_IconImage->SetSprite(skin.iconSprite);
    // Set without notifying, so that showing the stored lock is not taken for the player switching
    // it.
    lockToggle->SetIsOnWithoutNotify(LocksManager::Locked(caseIndex, skinIndex));
    mainUIManager->ChangeUI(Screen::inventorySkin);
}

// Brings the sell controls in line with the owned count on each pass, so the methods that change
// the count, the lock or the amount need not do it. After selling 2 of 3 copies the amount 2
// exceeds the 1 left and is cut to 1.
void InventoryUI::OnInterfacePass() {
    const OwnedSkin owned = Find(selectedCaseIndex, selectedSkinIndex);
    // The selection names no skin only when the first case has none: nothing to sell.
    // A locked skin cannot be sold here: its sell control stays at 0.
    const bool locked = lockToggle->IsOn();
    // A locked or missing skin counts as 0 owned, which sends it down the branch below that sets
    // the amount to 0 and disables the increase button.
    const int ownedCount = owned.record != nullptr && !locked ? owned.record->amountOwned : 0;
    is_DecreaseSellAmountButton->SetInteractable(currentSellAmount > 0);
    if (currentSellAmount < ownedCount) {
        is_IncreaseSellAmountButton->SetInteractable(true);
    } else {
        // A count below zero (an edited save) sells nothing rather than showing a negative amount.
        currentSellAmount = std::max(ownedCount, 0);
        is_IncreaseSellAmountButton->SetInteractable(false);
    }
    is_SellAmountText->SetText(std::to_string(currentSellAmount));
    is_SellButton->SetInteractable(currentSellAmount > 0);
}

void InventoryUI::DecreaseSellAmount() {
    PlayClick();
    currentSellAmount = std::max(currentSellAmount - 1, 0);
}

void InventoryUI::IncreaseSellAmount() {
    PlayClick();
    const OwnedSkin owned = Require(selectedCaseIndex, selectedSkinIndex);
    // Checks lock and count itself, as the button's state dates from the last interface pass and
    // the count may have changed since then.
    if (!lockToggle->IsOn() && currentSellAmount < owned.record->amountOwned) {
        ++currentSellAmount;
    }
}

void InventoryUI::SellSkins() {
    PlayClick();
    const OwnedSkin owned = Require(selectedCaseIndex, selectedSkinIndex);
    // Asks the stored lock rather than the toggle on the screen, so the sale depends on what is
    // saved for this skin.
    if (LocksManager::Locked(selectedCaseIndex, selectedSkinIndex)) {
        return;
    }
    // The button allows only 1 to the owned count; a direct call never sells copies not owned.
    Economy::SellCopies(selectedCaseIndex, selectedSkinIndex, currentSellAmount);
    // Read through the record again after the sale, so the label shows the count as it then
    // stands.
    is_SkinAmountText->SetText(std::to_string(owned.record->amountOwned));
}
