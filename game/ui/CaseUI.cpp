/*
 * Fills the case browser's four views from the case catalog, the rarity table and the odds, then
 * switches the screen once a view is ready. The lists draw their items from an object pool: old
 * items are released, new ones are filled and tagged with their catalog index, and the pool is put
 * in the chosen order through those indices. The inspections and the skin list work on
 * selectedCaseIndex, which has to hold a valid index before they are called. Opening a case is
 * handed to function pointers set from outside, and inspecting one also starts a task that reads
 * its icons over several frames.
 */
#include "game/ui/CaseUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/draw/RichText.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/platform/Platform.h"
#include "engine/text/Collation.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/Economy.h"
#include "game/economy/InventoryManager.h"
#include "game/rules/CaseOdds.h"
#include "game/rules/Money.h"
#include "game/ui/CaseTexts.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "game/widgets/ObjectPooler.h"
#include "game/widgets/PooledItemOrder.h"
#include "game/widgets/RarityMark.h"
#include "game/widgets/UIManager.h"

Engine::WeakRef<CaseUI> CaseUI::instance;

namespace {

const std::string caseItemKey = "Case UI_Prefab";
const std::string skinItemKey = "Preview Skin UI_Prefab";
// Decoding an icon is the longest work of such a frame: two a frame keep it short on a slow
// phone.
constexpr int iconsReadPerFrame = 2;

// The colour is assigned straight to a member, so the graphic is rebuilt by hand afterwards; in
// the other order the rebuild would still work from the old colour.
void Paint(Brackenfold::Gradient::Gradient& gradient, const Engine::Color& color) {
    gradient.color1 = color;
    gradient.RebuildGraphic();
}

void Paint(Engine::UI::Outline& outline, const Engine::Color& color) {
    outline.color = color;
    outline.RebuildGraphic();
}

// Hands every item of a list container back to the pool: its index returns to 0 and it is
// deactivated.
template <class Item, class Index>
void ReleaseItems(const Engine::SceneObject& layout, Index Item::*index) {
    // Children that are already inactive are reset too, so that no stale index outlives the list
    // it came from. Each child has to carry an Item, since the component is used without a check.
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

void CaseUI::LoadCasesUI() {
    // Released before any item is taken, so that the previous list's items are free for reuse.
    // When the new list is shorter, the surplus ones simply stay inactive with index 0.
    ReleaseItems(*c_Layout, &ThisCaseUI::caseIndex);
    const CaseList& cases = CaseManager::instance->casesData;
    for (int i = 0; i < cases.Count(); ++i) {
        const CaseObject& shown = *cases[i];
        Engine::SceneObject* item = objectPooler->GetPooledObject(caseItemKey);
        Paint(*item->GetComponent<Brackenfold::Gradient::Gradient>(), shown.mainColor);
        auto& entry = *item->GetComponent<ThisCaseUI>();
        entry.caseIconImage->SetSprite(shown.iconSprite);
        entry.caseRarityImage->SetColor(shown.mainColor);
        // Labels read rich text, so names from the content are escaped; a name holding markup
        // characters then appears as it is written.
        entry.caseNameText->SetText(Engine::Draw::EscapeRichText(shown.caseName));
        entry.caseCostText->SetText(
            Money::Cost(shown, 1, GetPlatform().culture, GetPlatform().texts));
        // The catalog position, not the place on screen. The ordering below finds the case through
        // it, so it has to be set before the sort.
        entry.caseIndex = i;
    }
    // A mode that is neither of these two skips the ordering and leaves the items as the pool
    // holds them.
    if (casesSortMode == CasesSortMode::name || casesSortMode == CasesSortMode::price) {
        const CasesSortMode mode = casesSortMode;
        const Engine::Text::Culture& culture = GetPlatform().culture;
        auto caseOf = [&](const Engine::SceneObject& item) -> const CaseObject& {
            return *cases[item.GetComponent<ThisCaseUI>()->caseIndex];
        };
        OrderPooledItems(*objectPooler, caseItemKey,
                         [&](const Engine::SceneObject& a, const Engine::SceneObject& b) {
                             return CaseComesBefore(caseOf(a), caseOf(b), mode, culture);
                         });
    }
    // The screen changes only after the list is filled and ordered; the scroll position is then
    // set anew, so an earlier visit's position is not kept.
    mainUIManager->ChangeUI(Screen::caseList);
    c_ScrollRect->SetNormalizedPosition({0, 1});
}

// Draws the whole inspection of the selected case anew, so it can be called again after the
// wallet, the inventory or the day's openings have changed. The buttons' states are decided here
// and not updated between calls.
void CaseUI::InspectCaseUI() {
    const CaseObject& shown = *CaseManager::instance->casesData[selectedCaseIndex];
    ic_NameText->SetText(GetPlatform().texts.Format(
        "case.inspecting", {{"case", Engine::Draw::EscapeRichText(shown.caseName)}}));
    ic_CostText->SetText(Money::Cost(shown, 1, GetPlatform().culture, GetPlatform().texts));
    ShowOdds();
    Paint(*ic_RarityGradient, shown.mainColor);
    Paint(*ic_RarityOutline, shown.mainColor);
    ic_IconImage->SetSprite(shown.iconSprite);
    // Read once, so that the three buttons and the notice agree. With 7 openings left, the buttons
    // for one and five can be enabled and the one for ten cannot, whatever the wallet holds.
    const int left = Economy::OpeningsLeftToday();
    ic_OpenButton->SetInteractable(Economy::CanOpen(shown, 1) && left >= 1);
    ic_Open10Button->SetInteractable(Economy::CanOpen(shown, 10) && left >= 10);
    ic_Open5Button->SetInteractable(Economy::CanOpen(shown, 5) && left >= 5);
    ic_Open10CostText->SetText(Money::Cost(shown, 10, GetPlatform().culture, GetPlatform().texts));
    ic_Open5CostText->SetText(Money::Cost(shown, 5, GetPlatform().culture, GetPlatform().texts));
    // Shown at exactly 0 only. With 3 left the larger openings are disabled without this notice,
    // because a single one is still allowed.
    ic_DailyLimitText->SetActive(left == 0);
    // Compared with >=, so an inventory that already holds more than its maximum counts as full as
    // well.
    ic_InventoryFullPanel->SetActive(InventoryManager::CountSkins() >=
                                     InventoryManager::instance->inventoryMaxSize);
    mainUIManager->ChangeUI(Screen::caseInspection);
    // Stopped first, so that the icon reading of a case inspected earlier does not go on beside
    // this one and take up its share of the frames.
    GetScene().StopTasks(Object());
    GetScene().StartTask(Object(), ReadSkinIcons(selectedCaseIndex));
    // Optional, unlike openCase and openMany: without it the inspection still works, and the
    // opening is just not readied in advance.
    if (prepareOpening != nullptr) {
        prepareOpening(selectedCaseIndex);
    }
}

// The index comes by value because the task outlives the call: selectedCaseIndex may change
// between two frames, while this copy keeps naming the case the task was started for.
Engine::Task CaseUI::ReadSkinIcons(int caseIndex) {
    const CaseObject& inspected = *CaseManager::instance->casesData[caseIndex];
    Engine::Draw::TextureLibrary& textures = GetPlatform().textures;
    for (int i = 0; i < inspected.skins.Count(); ++i) {
        // Waits before each further pair, not before the first. Five skins take three frames: 0
        // and 1, then 2 and 3, then 4.
        if (i > 0 && i % iconsReadPerFrame == 0) {
            co_await Engine::NextFrame();
        }
        // A sprite for which the library gives no texture is passed over, and the reading goes on
        // with the next skin.
        if (const Engine::Draw::Texture* icon =
                textures.Get(inspected.skins[i]->iconSprite.get())) {
            // Uploaded now, so that the reel's first frames do not.
            GetScene().System<Engine::UI::InterfaceSystem>().Prepare(*icon);
        }
    }
}

// The scene has to set openCase before the button can be used; an unset pointer is reported as a
// missing reference instead of being called.
void CaseUI::Spin() {
    if (openCase == nullptr) {
        throw Engine::MissingReference();
    }
    openCase(selectedCaseIndex);
}

void CaseUI::OpenTen() {
    OpenSeveral(10);
}

void CaseUI::OpenFive() {
    OpenSeveral(5);
}

// The shared path of the buttons for five and ten. Cost and daily limit are not looked at here:
// InspectCaseUI weighs them when it enables the buttons, and the count is passed on as given.
void CaseUI::OpenSeveral(int count) {
    if (openMany == nullptr) {
        throw Engine::MissingReference();
    }
    openMany(selectedCaseIndex, count);
}

void CaseUI::LoadPreviewSkinsUI() {
    const CaseObject& shown = *CaseManager::instance->casesData[selectedCaseIndex];
    s_CaseNameText->SetText(GetPlatform().texts.Format(
        "skins.title", {{"case", Engine::Draw::EscapeRichText(shown.caseName)}}));
    ReleaseItems(*s_Layout, &ThisPreviewSkinUI::skinIndex);
    const RarityManager& rarities = *RarityManager::instance;
    // Worked out once for the whole list; each item below only looks up its own chance by the
    // skin's position in the case.
    const CaseOdds odds = SelectedOdds();
    for (int i = 0; i < shown.skins.Count(); ++i) {
        const Skin& skin = *shown.skins[i];
        Engine::SceneObject* item = objectPooler->GetPooledObject(skinItemKey);
        const Engine::Color color = rarities.GetRarityColor(skin.rarityIndex);
        Paint(*item->GetComponent<Brackenfold::Gradient::Gradient>(), color);
        auto& entry = *item->GetComponent<ThisPreviewSkinUI>();
        entry.skinRarityImage->SetColor(color);
        ShowRarityMark(entry.skinRarityMark.Get(), skin.rarityIndex, rarities);
        entry.skinIconImage->SetSprite(skin.iconSprite);
        entry.skinNameText->SetText(Engine::Draw::EscapeRichText(skin.skinName));
        entry.skinChanceText->SetText(
            CaseTexts::Chance(odds.ChanceOfSkin(i), GetPlatform().culture));
        // The comparison below and the skin's lookup both go through this index, so it stays the
        // position in the case however the list is ordered.
        entry.skinIndex = i;
    }
    if (skinsSortMode == SkinsSortMode::name || skinsSortMode == SkinsSortMode::price ||
        skinsSortMode == SkinsSortMode::rarity) {
        const SkinsSortMode mode = skinsSortMode;
        // Released items read the skin at index 0, as their index says; a case without skins
        // has no released items to order.
        const Engine::Text::Culture& culture = GetPlatform().culture;
        auto skinOf = [&](const Engine::SceneObject& item) -> const Skin& {
            return *shown.skins[item.GetComponent<ThisPreviewSkinUI>()->skinIndex];
        };
        if (shown.skins.Count() > 0) {
            OrderPooledItems(*objectPooler, skinItemKey,
                             [&](const Engine::SceneObject& a, const Engine::SceneObject& b) {
                                 return SkinComesBefore(skinOf(a), skinOf(b), mode, culture);
                             });
        }
    }
    mainUIManager->ChangeUI(Screen::skinList);
    s_ScrollRect->SetNormalizedPosition({0, 1});
}

// skinIndex is the position in the case's own skin list, not the place in the sorted view. It has
// to be in range for the selected case, as nothing here checks it.
void CaseUI::InspectPreviewSkinUI(int skinIndex) {
    const CaseObject& shown = *CaseManager::instance->casesData[selectedCaseIndex];
    const Skin& skin = *shown.skins[skinIndex];
    const RarityManager& rarities = *RarityManager::instance;
    const Engine::Color color = rarities.GetRarityColor(skin.rarityIndex);
    is_NameText->SetText(GetPlatform().texts.Format(
        "skin.inspecting", {{"skin", Engine::Draw::EscapeRichText(skin.skinName)}}));
    Paint(*is_RarityGradient, color);
    Paint(*is_RarityOutline, color);
    is_IconImage->SetSprite(skin.iconSprite);
    is_RarityText->SetText(
        Engine::Draw::EscapeRichText(rarities.GetShownRarityName(skin.rarityIndex)));
    is_WorthText->SetText(Money::Whole(skin.normalCurrencyWorth, GetPlatform().culture));
    is_ChanceText->SetText(
        CaseTexts::Chance(SelectedOdds().ChanceOfSkin(skinIndex), GetPlatform().culture));
    mainUIManager->ChangeUI(Screen::skinInspection);
}

// Worked out afresh on each call from the current selection and sort mode, so there is no stored
// result to renew when either of them changes.
CaseOdds CaseUI::SelectedOdds() const {
    return OddsOfCase(CaseManager::instance->casesData, selectedCaseIndex, *RarityManager::instance,
                      static_cast<int>(skinsSortMode), GetPlatform().culture);
}

// Fills the rows that already exist in the list and creates none, so a rarity beyond the last row
// has no place to show.
void CaseUI::ShowOdds() {
    const CaseOdds odds = SelectedOdds();
    const RarityManager& rarities = *RarityManager::instance;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    const std::vector<double> chances = odds.ChanceOfEachRarity(rarities.raritys.Count());
    Engine::SceneObject& list = *ic_OddsList;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        Engine::SceneObject& row = list.Child(i);
        // The size test comes first because the list may have more rows than there are rarities;
        // chances[i] would then be read past its end. A chance of 0 hides the row.
        const bool given = i < chances.size() && chances[i] > 0;
        if (given) {
            row.GetComponentInChildren<Engine::UI::Label>()->SetText(
                Engine::Draw::EscapeRichText(rarities.GetShownRarityName(static_cast<int>(i))) + " " +
                CaseTexts::Chance(chances[i], culture));
        }
        row.SetActive(given);
    }
    ic_ExpectedWorthText->SetText(Money::Cents(odds.expectedWorth, culture));
    const CaseObject& shown = *odds.caseObject;
    // Guards the division below: a case marked free, or one with a cost of 0, has no share to
    // show. Otherwise a worth of 1.5 against a cost of 2 gives 1.5 / 2 * 100 = 75.
    const bool costs = !shown.free && shown.normalCurrencyOpenCost > 0;
    ic_ExpectedShareText->SetText(
        costs
            ? GetPlatform().texts.Format(
                  "case.expected_share",
                  {{"percent",
                    Engine::Text::FormatFixed(
                        static_cast<float>(odds.expectedWorth / shown.normalCurrencyOpenCost * 100),
                        0, culture)}})
            : std::string());
}
