/*
 * Copies the recorded statistics into the labels, images and rows of the statistics screen.
 * Enabling the component runs Refresh, which reads StatsManager and fills the totals, the best
 * drop, the rarity rows, the case rows and the history in turn. Nothing is kept between two runs,
 * so each one overwrites what the last one showed. The rows have to be in their containers
 * beforehand, as only the case list gains rows here. The reset methods open and close the
 * confirmation, and ResetStatistics refreshes after clearing so that the screen follows the data.
 */
#include "game/ui/StatsUI.h"

#include "engine/core/Scene.h"
#include "engine/draw/RichText.h"
#include "engine/platform/Platform.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/TranslatedText.h"
#include "game/audio/AudioManager.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "game/preferences/PreferencesManager.h"
#include "game/rules/ListOrder.h"
#include "game/rules/Money.h"
#include "game/stats/StatsManager.h"
#include "game/widgets/RarityMark.h"

#include <set>

using Engine::SceneObject;

namespace {

// The label of the object named `name` among the children of `row` (its own label).
Engine::UI::Label& LabelOf(const SceneObject& row, const std::string& name) {
    // Only direct children are looked at, and the first one with the name is taken.
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        if (row.Child(i).Name() == name) {
            return *row.Child(i).GetComponent<Engine::UI::Label>();
        }
    }
    // Row and label names tie the scene to this code, so a name that does not match stops the
    // refresh instead of leaving a row with old text.
    throw std::out_of_range("the statistics row \"" + row.Name() + "\" has no label \"" + name +
                            "\"");
}

// Shows the rarity of a recorded name by its colour on `bar` and its shape on `mark`; a rarity
// the table no longer has is drawn grey, without a shape.
void ShowRarity(const std::string& rarityName, Engine::UI::Image& bar, Engine::UI::Label& mark) {
    const RarityManager& rarities = *RarityManager::instance;
    // A record keeps the rarity's name, not its index, so the index ShowRarityMark needs is found
    // by comparing names.
    for (int i = 0; i < rarities.raritys.Count(); ++i) {
        if (rarities.raritys[i]->rarityName == rarityName) {
            bar.SetColor(rarities.raritys[i]->mainColor);
            ShowRarityMark(&mark, i, rarities);
            return;
        }
    }
    // Both widgets are written here too, because a reused row may still show the colour and shape
    // of an earlier drop.
    bar.SetColor({0.55f, 0.6f, 0.67f, 1});
    mark.SetText("");
}

void PlayClick() {
    // Without an audio manager the click is skipped and the button still does its work.
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
}

// The cases in the case list's order, then those the catalog no longer has, first opened first.
std::vector<const CaseOpenings*> CasesShown(const Statistics& statistics, int casesSortMode,
                                            const Engine::Text::Culture& culture) {
    std::vector<const CaseOpenings*> shown;
    // The names already placed. insert().second is true only the first time a name goes in, so a
    // name gets one row even if two catalog cases or two entries share it.
    std::set<std::string> listed;
    const CaseList& cases = CaseManager::instance->casesData;
    // With the catalog in the order B, A and the statistics holding A, B, X, this loop places B
    // and A; the loop after it finds both already listed and adds only X.
    for (int index : CaseListOrder(cases, casesSortMode, culture)) {
        const std::string& name = cases[index]->caseName;
        for (const CaseOpenings& entry : statistics.cases) {
            if (entry.caseName == name && listed.insert(name).second) {
                // The result points into statistics.cases, so it may be used only while that list
                // stays unchanged.
                shown.push_back(&entry);
            }
        }
    }
    for (const CaseOpenings& entry : statistics.cases) {
        if (listed.insert(entry.caseName).second) {
            shown.push_back(&entry);
        }
    }
    return shown;
}

} // namespace

std::string StatsUI::LogCountText(const Engine::Text::Texts& texts, std::size_t entries) {
    return texts.Count("stats.log_count", entries, std::to_string(entries));
}

std::string StatsUI::ContractsWorthText(const Engine::Text::Texts& texts,
                                        const Engine::Text::Culture& culture, double given,
                                        double received) {
    // The amounts are written in the culture's format first and then put into the translated
    // sentence by name, not by position.
    return texts.Format("stats.contracts_worth", {{"given", Money::Cents(given, culture)},
                                                  {"received", Money::Cents(received, culture)}});
}

void StatsUI::OnEnable() {
    Refresh();
}

void StatsUI::Refresh() {
    const StatsManager* manager = StatsManager::instance.Get();
    // The labels keep what they last showed when there is no manager to read from.
    if (manager == nullptr) {
        return;
    }
    const Statistics& statistics = manager->statistics;
    const Engine::Text::Culture& culture = GetPlatform().culture;
    statsOpeningsText->SetText(std::to_string(statistics.Openings()));
    statsLogCountText->SetText(LogCountText(GetPlatform().texts, manager->LogEntries().size()));
    statsSpentText->SetText(Money::Cents(statistics.spent, culture));
    statsWonText->SetText(Money::Cents(statistics.won, culture));
    statsSalesText->SetText(Money::Cents(statistics.sales, culture));
    statsBalanceText->SetText(Money::Cents(statistics.Balance(), culture));
    statsContractsText->SetText(std::to_string(statistics.contracts));
    statsContractsWorthText->SetText(ContractsWorthText(
        GetPlatform().texts, culture, statistics.contractsGiven, statistics.contractsReceived));
    if (statistics.best) {
        // Recorded names are escaped before they reach a label, so that markup characters in a
        // name are shown and not taken as formatting.
        statsBestDropText->SetText(Engine::Draw::EscapeRichText(statistics.best->skinName));
        statsBestDropWorthText->SetText(Money::Cents(statistics.best->worth, culture));
        ShowRarity(statistics.best->rarityName, *statsBestDropRarityImage,
                   *statsBestDropRarityMark);
    } else {
        statsBestDropText->SetText(GetPlatform().texts.Get("stats.nothing_won"));
        statsBestDropWorthText->SetText("");
        // The rarity is written in this branch as well; otherwise the colour and shape of a best
        // drop cleared by a reset would stay on the screen.
        ShowRarity("", *statsBestDropRarityImage, *statsBestDropRarityMark);
    }

    const SceneObject& rarityRows = *statsRarityList;
    for (std::size_t i = 0; i < rarityRows.ChildCount(); ++i) {
        const SceneObject& row = rarityRows.Child(i);
        // One row per rarity of the catalog, in its order.
        const RarityTally* tally = statistics.TallyOf(static_cast<int>(i), row.Name());
        // A rarity without a tally gives a null pointer and is shown as 0 won and an expected
        // count of 0 with two decimals, so its row never keeps old numbers.
        LabelOf(row, row.Name() + " Won").SetText(std::to_string(tally ? tally->won : 0));
        LabelOf(row, row.Name() + " Expected")
            .SetText(Engine::Text::FormatFixed(static_cast<float>(tally ? tally->expected : 0), 2,
                                               culture));
    }

    const std::vector<const CaseOpenings*> cases = CasesShown(statistics, casesSortMode, culture);
    SceneObject& caseRows = *statsCaseList;
    // One row per catalog case is built; cases the catalog no longer has get copies of the first.
    while (caseRows.ChildCount() > 0 && caseRows.ChildCount() < cases.size()) {
        GetScene().Copy(caseRows.Child(0), &caseRows);
    }
    for (std::size_t i = 0; i < caseRows.ChildCount(); ++i) {
        SceneObject& row = caseRows.Child(i);
        if (i < cases.size()) {
            LabelOf(row, "statsCaseNameText")
                .SetText(Engine::Draw::EscapeRichText(cases[i]->caseName));
            LabelOf(row, "statsCaseOpeningsText").SetText(std::to_string(cases[i]->openings));
        }
        // Rows beyond the cases are hidden, not removed, so the list can shrink after a reset and
        // grow again without new copies.
        row.SetActive(i < cases.size());
    }

    SceneObject& historyRows = *statsHistoryList;
    for (std::size_t i = 0; i < historyRows.ChildCount(); ++i) {
        SceneObject& row = historyRows.Child(i);
        // The number of rows sets how much is shown: with fewer drops than rows the rest are
        // hidden, and drops beyond the last row are left out.
        const bool shown = i < statistics.history.size();
        if (shown) {
            const DropRecord& drop = statistics.history[i];
            LabelOf(row, "dropSkinText").SetText(Engine::Draw::EscapeRichText(drop.skinName));
            // The whole sentence is chosen by whether the drop was sold, and the case name is
            // escaped before it is put in.
            LabelOf(row, "dropCaseText")
                .SetText(GetPlatform().texts.Format(
                    drop.sold ? "stats.drop.sold" : "stats.drop.kept",
                    {{"case", Engine::Draw::EscapeRichText(drop.caseName)}}));
            LabelOf(row, "dropWorthText").SetText(Money::Cents(drop.worth, culture));
            ShowRarity(drop.rarityName, *row.GetComponentInChildren<Engine::UI::Image>(),
                       LabelOf(row, "dropRarityMark"));
        }
        row.SetActive(shown);
    }
}

void StatsUI::ShowResetStatsWarningUI() {
    PlayClick();
    if (Engine::UI::Label* message = resetStatsMessageText.Get()) {
        auto* text = message->Object().GetComponent<Engine::UI::TranslatedText>();
        // The component is added the first time the warning opens and found again on later
        // openings, so the label never gets a second one from here.
        if (text == nullptr) {
            text = &message->Object().AddComponent<Engine::UI::TranslatedText>();
        }
        // Chosen anew at each opening, since the daily limit may have changed since the last one;
        // a limit of 0 gives the plain message.
        text->SetKey(PreferencesManager::DailyLimit() > 0 ? resetMessageWithLimit : resetMessage);
    }
    resetStatsWarningUI->SetActive(true);
}

void StatsUI::HideResetStatsWarningUI() {
    PlayClick();
    resetStatsWarningUI->SetActive(false);
}

void StatsUI::ResetStatistics() {
    PlayClick();
    if (StatsManager* manager = StatsManager::instance.Get()) {
        manager->ResetStatistics();
    }
    // The warning closes even when there was no manager to reset.
    resetStatsWarningUI->SetActive(false);
    // Nothing else redraws the open screen, so without this call the cleared figures would still
    // be shown.
    Refresh();
}
