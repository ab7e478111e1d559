#include "game/ui/CaseUI.h"

#include "engine/core/CopyMap.h"
#include "engine/core/Singleton.h"
#include "engine/text/Collation.h"
#include "engine/text/NumberFormat.h"
#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/opening/GameLogic.h"
#include "game/rules/CaseOdds.h"
#include "game/ui/CaseTexts.h"
#include "game/ui/ObjectPooler.h"
#include "game/ui/PooledItemOrder.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "game/ui/UIManager.h"

Engine::WeakRef<CaseUI> CaseUI::instance;

namespace {

const std::string caseItemKey = "Case UI_Prefab";
const std::string skinItemKey = "Preview Skin UI_Prefab";

bool NameBefore(const std::string& a, const std::string& b) {
    return Engine::Text::CompareText(a, b) < 0;
}

// The first key decides unless the two are equal; then the name does.
template <class Key>
bool KeyThenName(Key a, Key b, const std::string& nameA, const std::string& nameB) {
    if (a != b) {
        return a < b;
    }
    return NameBefore(nameA, nameB);
}

void Paint(Brackenfold::Gradient::Gradient& gradient, const Engine::Color& color) {
    gradient.color1 = color;
    gradient.RebuildGraphic();
}

void Paint(Engine::UI::Outline& outline, const Engine::Color& color) {
    outline.color = color;
    outline.RebuildGraphic();
}

std::string Currency(float amount) {
    return "UC" + Engine::Text::FormatFixed(amount, 0);
}

// Hands every item of a list container back to the pool: its index returns to 0 and it is
// deactivated.
template <class Item, class Index>
void ReleaseItems(const Engine::SceneObject& layout, Index Item::*index) {
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        Engine::SceneObject& child = layout.Child(i);
        child.GetComponent<Item>()->*index = 0;
        child.SetActive(false);
    }
}

} // namespace

void CaseUI::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

bool CaseUI::CaseComesBefore(const CaseObject& a, const CaseObject& b, CasesSortMode mode) {
    switch (mode) {
    case CasesSortMode::name:
        return NameBefore(a.caseName, b.caseName);
    case CasesSortMode::price:
        // The authored cost, also for a free case: it sorts among the cases of its cost.
        return KeyThenName(a.normalCurrencyOpenCost, b.normalCurrencyOpenCost, a.caseName,
                           b.caseName);
    }
    return false;
}

bool CaseUI::SkinComesBefore(const Skin& a, const Skin& b, SkinsSortMode mode) {
    switch (mode) {
    case SkinsSortMode::name:
        return NameBefore(a.skinName, b.skinName);
    case SkinsSortMode::price:
        return KeyThenName(a.normalCurrencyWorth, b.normalCurrencyWorth, a.skinName, b.skinName);
    case SkinsSortMode::rarity:
        return KeyThenName(a.rarityIndex, b.rarityIndex, a.skinName, b.skinName);
    }
    return false;
}

void CaseUI::LoadCasesUI() {
    ReleaseItems(*c_Layout, &ThisCaseUI::caseIndex);
    const CaseList& cases = CaseManager::instance->casesData;
    for (int i = 0; i < cases.Count(); ++i) {
        const CaseObject& shown = *cases[i];
        Engine::SceneObject* item = objectPooler->GetPooledObject(caseItemKey);
        Paint(*item->GetComponent<Brackenfold::Gradient::Gradient>(), shown.mainColor);
        auto& entry = *item->GetComponent<ThisCaseUI>();
        entry.caseIconImage->SetSprite(shown.iconSprite);
        entry.caseRarityImage->SetColor(shown.mainColor);
        entry.caseNameText->SetText(shown.caseName);
        entry.caseCostText->SetText(CaseTexts::Cost(shown));
        entry.caseIndex = i;
    }
    if (casesSortMode == CasesSortMode::name || casesSortMode == CasesSortMode::price) {
        const CasesSortMode mode = casesSortMode;
        auto caseOf = [&](const Engine::SceneObject& item) -> const CaseObject& {
            return *cases[item.GetComponent<ThisCaseUI>()->caseIndex];
        };
        OrderPooledItems(*objectPooler, caseItemKey,
                         [&](const Engine::SceneObject& a, const Engine::SceneObject& b) {
                             return CaseComesBefore(caseOf(a), caseOf(b), mode);
                         });
    }
    mainUIManager->ChangeUI(1);
    c_ScrollRect->SetNormalizedPosition({0, 1});
}

void CaseUI::InspectCaseUI() {
    const CaseObject& shown = *CaseManager::instance->casesData[selectedCaseIndex];
    ic_NameText->SetText("Inspecting <i>" + shown.caseName + "</i> Case");
    ic_CostText->SetText(CaseTexts::Cost(shown));
    ShowOdds();
    Paint(*ic_RarityGradient, shown.mainColor);
    Paint(*ic_RarityOutline, shown.mainColor);
    ic_IconImage->SetSprite(shown.iconSprite);
    // A case without skins has nothing to draw, so it cannot be opened.
    const bool affordable =
        shown.free || CurrencyManager::instance->normalCurrency >= shown.normalCurrencyOpenCost;
    ic_OpenButton->SetInteractable(affordable && shown.skins.Count() > 0);
    ic_InventoryFullPanel->SetActive(InventoryManager::CountSkins() >=
                                     InventoryManager::instance->inventoryMaxSize);
    mainUIManager->ChangeUI(2);
}

void CaseUI::Spin() {
    GameLogic::instance->currentCaseIndex = selectedCaseIndex;
    GameLogic::instance->Spin();
}

void CaseUI::LoadPreviewSkinsUI() {
    const CaseObject& shown = *CaseManager::instance->casesData[selectedCaseIndex];
    s_CaseNameText->SetText("<i>" + shown.caseName + "</i> Skins");
    ReleaseItems(*s_Layout, &ThisPreviewSkinUI::skinIndex);
    const RarityManager& rarities = *RarityManager::instance;
    const CaseOdds odds = SelectedOdds();
    for (int i = 0; i < shown.skins.Count(); ++i) {
        const Skin& skin = *shown.skins[i];
        Engine::SceneObject* item = objectPooler->GetPooledObject(skinItemKey);
        const Engine::Color color = rarities.GetRarityColor(skin.rarityIndex);
        Paint(*item->GetComponent<Brackenfold::Gradient::Gradient>(), color);
        auto& entry = *item->GetComponent<ThisPreviewSkinUI>();
        entry.skinRarityImage->SetColor(color);
        entry.skinIconImage->SetSprite(skin.iconSprite);
        entry.skinNameText->SetText(skin.skinName);
        entry.skinChanceText->SetText(CaseTexts::Chance(odds.ChanceOfSkin(i)));
        entry.skinIndex = i;
    }
    if (skinsSortMode == SkinsSortMode::name || skinsSortMode == SkinsSortMode::price ||
        skinsSortMode == SkinsSortMode::rarity) {
        const SkinsSortMode mode = skinsSortMode;
        // Released items read the skin at index 0, as their index says; a case without skins
        // has no released items to order.
        auto skinOf = [&](const Engine::SceneObject& item) -> const Skin& {
            return *shown.skins[item.GetComponent<ThisPreviewSkinUI>()->skinIndex];
        };
        if (shown.skins.Count() > 0) {
            OrderPooledItems(*objectPooler, skinItemKey,
                             [&](const Engine::SceneObject& a, const Engine::SceneObject& b) {
                                 return SkinComesBefore(skinOf(a), skinOf(b), mode);
                             });
        }
    }
    mainUIManager->ChangeUI(3);
    s_ScrollRect->SetNormalizedPosition({0, 1});
}

void CaseUI::InspectPreviewSkinUI(int skinIndex) {
    const CaseObject& shown = *CaseManager::instance->casesData[selectedCaseIndex];
    const Skin& skin = *shown.skins[skinIndex];
    const RarityManager& rarities = *RarityManager::instance;
    const Engine::Color color = rarities.GetRarityColor(skin.rarityIndex);
    is_NameText->SetText("Inspecting <i>" + skin.skinName + "</i> Skin");
    Paint(*is_RarityGradient, color);
    Paint(*is_RarityOutline, color);
    is_IconImage->SetSprite(skin.iconSprite);
    is_RarityText->SetText(rarities.GetRarityName(skin.rarityIndex));
    is_WorthText->SetText(Currency(skin.normalCurrencyWorth));
    is_ChanceText->SetText(CaseTexts::Chance(SelectedOdds().ChanceOfSkin(skinIndex)));
    mainUIManager->ChangeUI(4);
}

CaseOdds CaseUI::SelectedOdds() const {
    return OddsOfCase(CaseManager::instance->casesData, selectedCaseIndex, *RarityManager::instance,
                      static_cast<int>(skinsSortMode));
}

void CaseUI::ShowOdds() {
    const CaseOdds odds = SelectedOdds();
    const RarityManager& rarities = *RarityManager::instance;
    const std::vector<double> chances = odds.ChanceOfEachRarity(rarities.raritys.Count());
    Engine::SceneObject& list = *ic_OddsList;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        Engine::SceneObject& row = list.Child(i);
        const bool given = i < chances.size() && chances[i] > 0;
        if (given) {
            row.GetComponentInChildren<Engine::UI::Label>()->SetText(
                rarities.GetRarityName(static_cast<int>(i)) + " " + CaseTexts::Chance(chances[i]));
        }
        row.SetActive(given);
    }
    ic_ExpectedWorthText->SetText(CaseTexts::Worth(odds.expectedWorth));
    const CaseObject& shown = *odds.caseObject;
    const bool costs = !shown.free && shown.normalCurrencyOpenCost > 0;
    ic_ExpectedShareText->SetText(
        costs
            ? Engine::Text::FormatFixed(
                  static_cast<float>(odds.expectedWorth / shown.normalCurrencyOpenCost * 100), 0) +
                  "% of the cost"
            : std::string());
}

void CaseUI::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(objectPooler);
    map.Remap(mainUIManager);
    map.Remap(c_Layout);
    map.Remap(c_ScrollRect);
    map.Remap(ic_NameText);
    map.Remap(ic_CostText);
    map.Remap(ic_RarityGradient);
    map.Remap(ic_RarityOutline);
    map.Remap(ic_IconImage);
    map.Remap(ic_OpenButton);
    map.Remap(ic_InventoryFullPanel);
    map.Remap(ic_OddsList);
    map.Remap(ic_ExpectedWorthText);
    map.Remap(ic_ExpectedShareText);
    map.Remap(s_CaseNameText);
    map.Remap(s_Layout);
    map.Remap(s_ScrollRect);
    map.Remap(is_NameText);
    map.Remap(is_RarityGradient);
    map.Remap(is_RarityOutline);
    map.Remap(is_IconImage);
    map.Remap(is_RarityText);
    map.Remap(is_WorthText);
    map.Remap(is_ChanceText);
}
