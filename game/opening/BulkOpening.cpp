/*
 * Opens several cases in one go and shows the results as a list in which the player chooses what
 * to keep. Open takes the payment, draws the drops and fills the rows; Reveal or a shortcut then
 * shows them, SetKept changes single choices, and Settle applies them all. Until Settle runs, the
 * results live only in `drops`, and neither the inventory nor the sale money has changed. `room`
 * is measured once in Open and bounds the choices that follow.
 */
#include "game/opening/BulkOpening.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/draw/RichText.h"
#include "engine/platform/Platform.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/opening/OpeningDraw.h"
#include "game/opening/ThisBulkDropUI.h"
#include "game/preferences/PreferencesManager.h"
#include "game/rules/Money.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ScreenIndex.h"

#include <algorithm>
#include <stdexcept>
#include <string>

Engine::WeakRef<BulkOpening> BulkOpening::instance;

namespace {

const Skin& SkinOf(const Economy::Drop& drop) {
    return *CaseManager::instance->casesData[drop.caseIndex]->skins[drop.skinIndex];
}

ThisBulkDropUI& Row(const Engine::SceneObject& list, std::size_t index) {
    return *list.Child(index).GetComponent<ThisBulkDropUI>();
}

} // namespace

void BulkOpening::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void BulkOpening::OpenMany(int caseIndex, int count) {
    instance->Open(caseIndex, count);
}

void BulkOpening::Open(int caseIndex, int count) {
    // Checked first, so a bad count throws before a reveal is stopped or money taken.
    if (count < 1 || count > maxCount) {
        throw std::out_of_range("opening " + std::to_string(count) + " cases at once; 1 to " +
                                std::to_string(maxCount) + " can be");
    }
    Engine::Scene& scene = GetScene();
    // A reveal still running from an earlier opening reads `drops` and the rows, both of which are
    // about to be replaced.
    scene.StopTasks(Object());
    const CaseObject& opened = *CaseManager::instance->casesData[caseIndex];
    // Has to come before the charge, as nothing can be drawn from a case without skins.
    if (opened.skins.Count() == 0) {
        return;
    }
    Economy::ChargeOpenings(caseIndex, count);
    draw.Prepare(opened, *RarityManager::instance);
    room = Economy::RoomLeft();
    drops.clear();
    for (int i = 0; i < count; ++i) {
        // No reel is shown: the stop is drawn all the same, so the next opening draws as it would.
        const OpeningDraws draws = DrawOpening(draw, scene.RandomSource(), 0, 1);
        // The first drops fill the free places and the rest start as sold: with room for 3 and a
        // count of 5, drops 0 to 2 are kept, 3 and 4 sold.
        drops.push_back({caseIndex, draws.Winner(), i >= room});
    }

    const RarityManager& rarities = *RarityManager::instance;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    const Engine::SceneObject& list = *br_DropList;
    if (list.ChildCount() < drops.size()) {
        throw std::out_of_range("the bulk result has " + std::to_string(list.ChildCount()) +
                                " rows for " + std::to_string(drops.size()) + " drops");
    }
    double total = 0;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        // Hides all rows, including those beyond the new drops that a larger opening may have left
        // visible.
        list.Child(i).SetActive(false);
        if (i >= drops.size()) {
            continue;
        }
        const Skin& skin = SkinOf(drops[i]);
        ThisBulkDropUI& row = Row(list, i);
        row.dropIndex = static_cast<int>(i);
        row.br_RarityImage->SetColor(rarities.GetRarityColor(skin.rarityIndex));
        row.br_IconImage->SetSprite(skin.iconSprite);
        row.br_NameText->SetText(skin.skinName);
        row.br_RarityText->SetText(rarities.GetShownRarityName(skin.rarityIndex));
        row.br_RarityText->SetColor(rarities.GetRarityColor(skin.rarityIndex));
        row.br_WorthText->SetText(Money::Cents(skin.normalCurrencyWorth, culture));
        total += skin.normalCurrencyWorth;
    }
    br_TitleText->SetText(GetPlatform().texts.Count(
        "bulk.title", static_cast<std::uint64_t>(count), std::to_string(count),
        {{"case", Engine::Draw::EscapeRichText(opened.caseName)}}));
    br_TotalWorthText->SetText(Money::Cents(total, culture));
    ShowChoices();
    mainUIManager->ChangeUI(Screen::bulkResult, false);
    // Set before the quick-open branch, because FinishReveal is what clears it on either path.
    revealing = true;
    br_SkipReveal->SetActive(true);
    if (PreferencesManager::QuickOpen()) {
        FinishReveal();
        return;
    }
    scene.StartTask(Object(), Reveal());
}

// Shows the rows one by one, the first without waiting, and pauses for one more interval before
// finishing.
Engine::Task BulkOpening::Reveal() {
    // The pace per row is fixed and does not depend on the count: a full maxCount takes about
    // maxRevealSeconds including the last pause, and half as many rows about half of it.
    const float interval = maxRevealSeconds / static_cast<float>(maxCount);
    const Engine::SceneObject& list = *br_DropList;
    float elapsed = 0;
    std::size_t shown = 0;
    while (shown < drops.size()) {
        // The inner loop catches up after a long frame: with an interval of 0.1 and 0.35 elapsed,
        // rows 0 to 3 are all visible.
        while (shown < drops.size() && elapsed >= interval * static_cast<float>(shown)) {
            list.Child(shown++).SetActive(true);
        }
        co_await Engine::NextFrame();
        elapsed += GetScene().Time().DeltaTime();
    }
    co_await Engine::WaitSeconds(interval);
    FinishReveal();
}

// Stops the task first, or it would reach FinishReveal a second time and repeat the sound. Once
// the reveal is over, this does nothing.
void BulkOpening::SkipReveal() {
    if (revealing) {
        GetScene().StopTasks(Object());
        FinishReveal();
    }
}

// The common end of the timed, skipped and quick reveals: it activates all rows, however many were
// already visible.
void BulkOpening::FinishReveal() {
    revealing = false;
    br_SkipReveal->SetActive(false);
    const Engine::SceneObject& list = *br_DropList;
    for (std::size_t i = 0; i < drops.size(); ++i) {
        list.Child(i).SetActive(true);
    }
    // Plays one sound for the whole batch, that of the highest rarity index; on a tie max_element
    // returns the first such drop.
    auto best = std::max_element(drops.begin(), drops.end(), [](const auto& a, const auto& b) {
        return SkinOf(a).rarityIndex < SkinOf(b).rarityIndex;
    });
    if (best != drops.end()) {
        AudioManager::instance->PlaySound(
            RarityManager::instance->GetRairtySoundName(SkinOf(*best).rarityIndex));
    }
}

void BulkOpening::SetKept(int dropIndex, bool keep) {
    // at() also rejects a negative index, which the cast turns into a very large one.
    Economy::Drop& drop = drops.at(static_cast<std::size_t>(dropIndex));
    const auto kept =
        std::count_if(drops.begin(), drops.end(), [](const auto& d) { return !d.sold; });
    // The inventory takes no more than its room.
    if (keep && drop.sold && kept >= room) {
        keep = false;
    }
    drop.sold = !keep;
    // Needed even when the request was refused, since it sets the toggle back to the stored
    // choice.
    ShowChoices();
}

// Rebuilds the toggles and the summary from `drops`, which alone holds the choices.
void BulkOpening::ShowChoices() {
    const Engine::SceneObject& list = *br_DropList;
    int kept = 0;
    double sold = 0;
    for (const Economy::Drop& drop : drops) {
        kept += drop.sold ? 0 : 1;
        sold += drop.sold ? SkinOf(drop).normalCurrencyWorth : 0;
    }
    for (std::size_t i = 0; i < drops.size(); ++i) {
        Engine::UI::Toggle& toggle = *Row(list, i).br_KeepToggle;
        // Set without notifying, so that updating the toggle does not come back as another choice
        // by the player.
        toggle.SetIsOnWithoutNotify(!drops[i].sold);
        // Once the kept drops fill the room, sold ones can no longer be switched on, while kept
        // ones stay usable so that a place can be freed.
        toggle.SetInteractable(!drops[i].sold || kept < room);
    }
    const int selling = static_cast<int>(drops.size()) - kept;
    br_SummaryText->SetText(GetPlatform().texts.Format(
        "bulk.summary", {{"kept", std::to_string(kept)},
                         {"selling", std::to_string(selling)},
                         {"worth", Money::Cents(sold, GetPlatform().culture)}}));
}

void BulkOpening::SellAll() {
    for (Economy::Drop& drop : drops) {
        drop.sold = true;
    }
    Settle();
}

void BulkOpening::Done() {
    Settle();
}

// The reveal is stopped before `drops` is cleared because it reads them. Clearing follows the
// settling, so a repeated call has no drop left to pay out twice.
void BulkOpening::Settle() {
    GetScene().StopTasks(Object());
    revealing = false;
    Economy::SettleDrops(drops);
    drops.clear();
    CaseUI::instance->InspectCaseUI();
}
