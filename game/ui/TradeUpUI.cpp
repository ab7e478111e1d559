/*
 * Runs the screen on which owned skin copies are gathered into a contract and signed. Its state is
 * the chosen rarity and the list of picked copies, with one element per copy. The methods that
 * change either of them call Refresh, which rebuilds both lists, the texts and the buttons from
 * that state and from the save data. Rows come from an object pool and carry old values, so they
 * are hidden first and then filled completely. OnCreate must have run before a list item can reach
 * the screen through the static instance.
 */
#include "game/ui/TradeUpUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/StableOrder.h"
#include "engine/platform/Platform.h"
#include "engine/text/Collation.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/Economy.h"
#include "game/economy/LocksManager.h"
#include "game/rules/Money.h"
#include "game/ui/CaseTexts.h"
#include "game/ui/InventoryToolTexts.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisTradeUpSkinUI.h"
#include "game/widgets/PooledItemOrder.h"
#include "game/widgets/RarityMark.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using Engine::SceneObject;

Engine::WeakRef<TradeUpUI> TradeUpUI::instance;

namespace {

const std::string skinKey = "TradeUp Skin UI_Prefab";
const std::string outcomeKey = "TradeUp Outcome UI_Prefab";

void PlayClick() {
    AudioManager::instance->PlaySound("UIClick");
}

int OwnedCount(int caseIndex, int skinIndex) {
    const CaseManager& cases = *CaseManager::instance;
    if (!cases.casesSaveData) {
        return 0;
    }
    const auto& records = *cases.casesSaveData;
    // A negative index becomes a huge unsigned one, so the size tests below refuse it together
    // with indexes past the end.
    const auto c = static_cast<std::size_t>(caseIndex);
    const auto s = static_cast<std::size_t>(skinIndex);
    // The save data may be shorter than the catalog or have gaps, and each such case counts as
    // none owned. The order matters, as every test makes the next one possible.
    if (c >= records.size() || !records[c] || !records[c]->skins ||
        s >= records[c]->skins->size() || !(*records[c]->skins)[s]) {
        return 0;
    }
    // A negative saved amount counts as 0. Fill casts this count to an unsigned size, where a
    // negative number would ask for a huge insertion.
    return std::max((*records[c]->skins)[s]->amountOwned, 0);
}

// Hides every child of the list and gives back the pool's items one by one.
template <class Item> Item& NextItem(ObjectPooler& pool, const std::string& key) {
    SceneObject* object = pool.GetPooledObject(key);
    auto* item = object != nullptr ? object->GetComponent<Item>() : nullptr;
    // An object without the wanted component is treated like no object at all, so a wrongly set up
    // pool stops the fill instead of giving a list with rows missing.
    if (item == nullptr) {
        throw std::logic_error("the pool gives no item for \"" + key + "\"");
    }
    return *item;
}

void HideChildren(SceneObject& list) {
    // Has to run before a list is filled again, or rows left from a longer list would stay visible
    // below the new ones.
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        list.Child(i).SetActive(false);
    }
}

} // namespace

void TradeUpUI::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

int TradeUpUI::Available(int caseIndex, int skinIndex) {
    // A lock covers the whole skin: with 5 copies owned and the skin locked, the result is 0.
    return LocksManager::Locked(caseIndex, skinIndex) ? 0 : OwnedCount(caseIndex, skinIndex);
}

int TradeUpUI::PickedOf(int caseIndex, int skinIndex) const {
    // With the picks (0, 1), (0, 1), (2, 3) the answer for case 0, skin 1 is 2.
    return static_cast<int>(
        std::count(picked.begin(), picked.end(), ContractCopy{caseIndex, skinIndex}));
}

void TradeUpUI::LoadTradeUpUI() {
    const CaseList& cases = CaseManager::instance->casesData;
    // The last rarity has none after it to trade up to, so it is left out: with 5 rarities only
    // the indexes 0 to 3 are counted.
    const int tradable = RarityManager::instance->raritys.Count() - 1;
    // An empty rarity table makes tradable -1, which must not reach the cast to an unsigned size.
    std::vector<int> copies(static_cast<std::size_t>(std::max(tradable, 0)), 0);
    for (int i = 0; i < cases.Count(); ++i) {
        for (int j = 0; j < cases[i]->skins.Count(); ++j) {
            const int r = cases[i]->skins[j]->rarityIndex;
            if (r >= 0 && r < tradable) {
                copies[static_cast<std::size_t>(r)] += Available(i, j);
            }
        }
    }
    // Takes the first rarity that can fill a contract on its own. If a contract took 10 copies,
    // the counts 3, 12, 20 would give rarity 1; when none has enough, rarity 0 is shown.
    const auto enough = std::find_if(copies.begin(), copies.end(),
                                     [](int count) { return count >= Economy::contractSize; });
    rarity = enough != copies.end() ? static_cast<int>(enough - copies.begin()) : 0;
    // Picks from an earlier visit are dropped, since their copies may have been sold or locked in
    // the meantime.
    picked.clear();
    signContractWarningUI->SetActive(false);
    tu_ResultUI->SetActive(false);
    Refresh();
    mainUIManager->ChangeUI(Screen::tradeUp);
    tu_ScrollRect->SetNormalizedPosition({0, 1});
}

void TradeUpUI::ChooseRarity(int rarityIndex) {
    PlayClick();
    // With 5 rarities the index is held within 0 to 3. The inner max keeps the upper bound from
    // falling below 0, as std::clamp needs its bounds in order.
    rarity = std::clamp(rarityIndex, 0, std::max(RarityManager::instance->raritys.Count() - 2, 0));
    // The old picks belong to the rarity just left, and a contract holds copies of one rarity.
    picked.clear();
    Refresh();
    tu_ScrollRect->SetNormalizedPosition({0, 1});
}

void TradeUpUI::PickSkin(int caseIndex, int skinIndex) {
    PlayClick();
    const int already = PickedOf(caseIndex, skinIndex);
    // A skin with 2 free copies goes from 0 to 1 to 2 picked and back to 0 on the third press.
    // When the contract is full, a press takes out the skin's picks, and does nothing to the picks
    // if it had none.
    if (static_cast<int>(picked.size()) < Economy::contractSize &&
        already < Available(caseIndex, skinIndex)) {
        picked.push_back({caseIndex, skinIndex});
    } else {
        // Removes every copy of the skin, not just the last one picked.
        std::erase(picked, ContractCopy{caseIndex, skinIndex});
    }
    Refresh();
}

void TradeUpUI::Fill() {
    PlayClick();
    const CaseList& cases = CaseManager::instance->casesData;
    struct Copy {
        // The worth travels with each copy so that the sort needs no catalog lookup.
        ContractCopy copy;
        float worth;
    };
    std::vector<Copy> all;
    for (int i = 0; i < cases.Count(); ++i) {
        for (int j = 0; j < cases[i]->skins.Count(); ++j) {
            const Skin& skin = *cases[i]->skins[j];
            if (skin.rarityIndex == rarity) {
                // One element goes in per free copy, so a cheap skin with several copies can fill
                // several places; a locked or unowned skin inserts nothing.
                all.insert(all.end(), static_cast<std::size_t>(Available(i, j)),
                           Copy{{i, j}, skin.normalCurrencyWorth});
            }
        }
    }
    // The cheapest first; equal worths in the catalog's order.
    Engine::StableSort(all.begin(), all.end(),
                       [](const Copy& a, const Copy& b) { return a.worth < b.worth; });
    // The picks made by hand are replaced, not topped up, because the list above already counts
    // their copies.
    picked.clear();
    // Stops at whichever comes first, the contract's size or the last copy, so too few copies
    // leave a contract only partly filled.
    for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(Economy::contractSize);
         ++i) {
        picked.push_back(all[i].copy);
    }
    Refresh();
}

void TradeUpUI::Clear() {
    PlayClick();
    picked.clear();
    Refresh();
}

void TradeUpUI::ShowSignContractWarningUI() {
    PlayClick();
    const RarityManager& rarities = *RarityManager::instance;
    // The question names the rarity given up and the one after it, so it is written anew each time
    // the warning opens.
    signContractMessage->SetText(InventoryToolTexts::SignQuestion(
        GetPlatform().texts, Economy::contractSize, rarities.GetShownRarityName(rarity),
        rarities.GetShownRarityName(rarity + 1)));
    signContractWarningUI->SetActive(true);
}

void TradeUpUI::HideSignContractWarningUI() {
    PlayClick();
    signContractWarningUI->SetActive(false);
}

void TradeUpUI::SignContract() {
    signContractWarningUI->SetActive(false);
    // Needs the picks as they stood at the last Refresh, which enables the sign button only while
    // Economy::CanSign accepts them; they are therefore cleared only further down.
    const ContractOutcome outcome = Economy::SignContract(picked, GetScene().RandomSource());
    const RarityManager& rarities = *RarityManager::instance;
    const Skin& won = *outcome.skin;
    // The won rarity's own sound is played here in place of the click the other buttons make.
    AudioManager::instance->PlaySound(rarities.GetRairtySoundName(won.rarityIndex));
    tu_ResultNameText->SetText(won.skinName);
    tu_ResultRarityText->SetText(rarities.GetShownRarityName(won.rarityIndex));
    tu_ResultRarityText->SetColor(rarities.GetRarityColor(won.rarityIndex));
    tu_ResultWorthText->SetText(Money::Cents(won.normalCurrencyWorth, GetPlatform().culture));
    tu_ResultRarityImage->SetColor(rarities.GetRarityColor(won.rarityIndex));
    tu_ResultIconImage->SetSprite(won.iconSprite);
    tu_ResultUI->SetActive(true);
    // The contract is signed, so its picks are dropped before the lists are drawn; otherwise the
    // refresh would still show them as chosen.
    picked.clear();
    Refresh();
}

void TradeUpUI::CloseTradeUpResult() {
    PlayClick();
    tu_ResultUI->SetActive(false);
}

void TradeUpUI::Refresh() {
    const RarityManager& rarities = *RarityManager::instance;
    tu_RarityDropdown->dropdownTitleText->SetText(rarities.GetShownRarityName(rarity));
    tu_PickedText->SetText(InventoryToolTexts::Picked(
        GetPlatform().texts, static_cast<int>(picked.size()), Economy::contractSize));
    // Both lists are rebuilt in full on each call, so no caller has to work out which rows its
    // change touches.
    FillSkinList();
    FillOdds();
    tu_ClearButton->SetInteractable(!picked.empty());
    // Whether a contract may be signed is decided by Economy alone; this screen only passes on the
    // answer.
    tu_SignButton->SetInteractable(Economy::CanSign(picked));
}

void TradeUpUI::FillSkinList() {
    const CaseList& cases = CaseManager::instance->casesData;
    const RarityManager& rarities = *RarityManager::instance;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    HideChildren(*tu_SkinList);
    // Counts the free copies of the whole rarity, picked ones included, so the fill button stays
    // usable after everything has been picked.
    int available = 0;
    for (int i = 0; i < cases.Count(); ++i) {
        for (int j = 0; j < cases[i]->skins.Count(); ++j) {
            const Skin& skin = *cases[i]->skins[j];
            const int count = Available(i, j);
            if (skin.rarityIndex != rarity || count <= 0) {
                continue;
            }
            available += count;
            auto& item = NextItem<ThisTradeUpSkinUI>(*objectPooler, skinKey);
            const int chosen = PickedOf(i, j);
            // Every field is set, because a pooled item may still hold another skin; the index
            // pair is what PickSkin gets back when the item is pressed.
            item.caseIndex = i;
            item.skinIndex = j;
            // Kept as a number for the ordering below, which could not compare the formatted text
            // by value.
            item.worth = skin.normalCurrencyWorth;
            item.skinNameText->SetText(skin.skinName);
            item.skinIconImage->SetSprite(skin.iconSprite);
            item.skinRarityImage->SetColor(rarities.GetRarityColor(skin.rarityIndex));
            ShowRarityMark(item.skinRarityMark.Get(), skin.rarityIndex, rarities);
            item.skinWorthText->SetText(Money::Cents(skin.normalCurrencyWorth, culture));
            item.skinPickedText->SetText(
                InventoryToolTexts::PickedOfSkin(GetPlatform().texts, chosen, count));
            item.skinPickedMark->SetActive(chosen > 0);
        }
    }
    tu_FillButton->SetInteractable(available > 0);
    tu_SkinListNotice->Object().SetActive(available == 0);
    tu_SkinListNotice->SetText(
        InventoryToolTexts::NoCopies(GetPlatform().texts, rarities.GetShownRarityName(rarity)));
    // The cheapest first, as Fill picks them; then by name.
    OrderPooledItems(*objectPooler, skinKey, [&](const SceneObject& a, const SceneObject& b) {
        // The ordering sees only scene objects and reads the worth and name stored on them, so it
        // has to come after the loop that fills the items.
        const auto* x = a.GetComponent<ThisTradeUpSkinUI>();
        const auto* y = b.GetComponent<ThisTradeUpSkinUI>();
        // Equal worths are ordered by name here but by catalog position in Fill, so among those
        // Fill may not take the topmost item first.
        if (x->worth != y->worth) {
            return x->worth < y->worth;
        }
        // The strict comparison puts neither of two equal items before the other, as a sort
        // requires.
        return Engine::Text::CompareText(x->skinNameText->Text(), y->skinNameText->Text(),
                                         culture) < 0;
    });
}

void TradeUpUI::FillOdds() {
    const CaseList& cases = CaseManager::instance->casesData;
    const RarityManager& rarities = *RarityManager::instance;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    HideChildren(*tu_OddsList);
    // The odds are worked out from the current picks each time, and both the rows and the two
    // worths below come from this one result.
    const TradeUpOdds odds = OddsOfContract(cases, rarities, picked);
    for (const ContractOutcome& outcome : odds.outcomes) {
        auto& row = NextItem<ThisContractOutcomeUI>(*objectPooler, outcomeKey);
        row.outcomeRarityImage->SetColor(rarities.GetRarityColor(outcome.skin->rarityIndex));
        ShowRarityMark(row.outcomeRarityMark.Get(), outcome.skin->rarityIndex, rarities);
        row.outcomeNameText->SetText(outcome.skin->skinName);
        row.outcomeCaseText->SetText(cases[outcome.caseIndex]->caseName);
        row.outcomeChanceText->SetText(CaseTexts::Chance(outcome.chance, culture));
    }
    // The choice of rarity stops at the last but one, so this is true only for a table with fewer
    // than two rarities: with 2 rarities and rarity 0, 1 >= 2 is false.
    const bool last = rarity + 1 >= rarities.raritys.Count();
    // The caption has three cases: nothing picked yet, picks that lead to no skin, and picks with
    // outcomes, where it names the next rarity.
    if (picked.empty()) {
        tu_OddsCaption->SetText(
            last ? InventoryToolTexts::NoOutcome(GetPlatform().texts,
                                                 rarities.GetShownRarityName(rarity), true)
                 : GetPlatform().texts.Get("tradeup.pick_to_see"));
    } else if (!odds.HasOutcome()) {
        tu_OddsCaption->SetText(InventoryToolTexts::NoOutcome(
            GetPlatform().texts, rarities.GetShownRarityName(rarity), last));
    } else {
        tu_OddsCaption->SetText(InventoryToolTexts::OneOf(GetPlatform().texts,
                                                          rarities.GetShownRarityName(rarity + 1)));
    }
    // Written in all three cases, so the sums of an earlier contract do not stay after the picks
    // are cleared.
    tu_GivenWorthText->SetText(Money::Cents(odds.givenWorth, culture));
    tu_ExpectedWorthText->SetText(Money::Cents(odds.expectedWorth, culture));
}
