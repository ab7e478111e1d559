/*
 * Checks the chances, costs and expected worths on the browser's screens against a small catalog
 * whose figures can be worked out by hand. A test starts a game with that catalog, calls the
 * browser's operations directly and reads the label texts of the active rows. The selected case
 * index is the state these operations share, so it has to be set before a case or its skins are
 * shown.
 */
#include "engine/core/SceneObject.h"
#include "engine/text/Culture.h"
#include "game/economy/CaseManager.h"
#include "game/ui/CaseUI.h"
#include "game/ui/ThisCaseUI.h"
#include "game/ui/ThisPreviewSkinUI.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The small catalog and a third rarity no case but "Dust" gives, at weight 0.
AuthoredContent OddsContent() {
    AuthoredContent content = SmallContent();
    content.raritys.Add(MakeRarity("Relic", 0, {1, 0.8f, 0.1f, 1}, "WinRelic"));
    // The skins are worth 7 and 9 and point to rarity 2, the Relic just added as the third. The
    // case costs 40.
    content.cases.Add(
        MakeCase("Dust", {MakeSkin("Orb | Ash", 7, 2), MakeSkin("Orb | Soot", 9, 2)}, 40));
    return content;
}

class CaseOddsScreensTest : public testing::Test {
protected:
    void Build(const char* culture = "en-US") {
        game = std::make_unique<GameFixture>(folder.path, OddsContent());
        // The culture is set between construction and Start, so texts made during the start follow
        // it too.
        game->scene.platform.culture = Engine::Text::Culture(culture);
        game->Start();
        // The game owns the browser, so this pointer is taken anew with each build.
        browser = game->managers.caseUI;
    }
    // Cases are looked up by name because the list is sorted by name: Dust was added last but
    // comes before Vault. An unknown name throws, which fails the test instead of passing on an
    // index that fits no case.
    int IndexOf(const std::string& name) const {
        const CaseList& cases = game->managers.caseManager->casesData;
        for (int i = 0; i < cases.Count(); ++i) {
            if (cases[i]->caseName == name) {
                return i;
            }
        }
        throw std::out_of_range(name);
    }
    // The shown rows of the odds list, in order.
    std::vector<std::string> Inspect(const std::string& name) {
        browser->selectedCaseIndex = IndexOf(name);
        browser->InspectCaseUI();
        std::vector<std::string> rows;
        const Engine::SceneObject& list = *browser->ic_OddsList;
        for (std::size_t i = 0; i < list.ChildCount(); ++i) {
            // Rows can be present but hidden, so they are skipped: Dust has one rarity to show
            // right after Vault had two in the same game.
            if (list.Child(i).ActiveSelf()) {
                rows.push_back(list.Child(i).GetComponentInChildren<Engine::UI::Label>()->Text());
            }
        }
        return rows;
    }

    TemporaryFolder folder;
    std::unique_ptr<GameFixture> game;
    CaseUI* browser = nullptr;
};

TEST_F(CaseOddsScreensTest, InspectionListsTheRaritiesTheCaseGivesWithTheExpectedWorth) {
    Build();
    struct Row {
        const char* name;
        std::vector<std::string> odds;
        const char* worth;
        const char* share;
    };
    // The share is the expected worth over the cost in whole percent: 104.29 / 100 gives 104%, and
    // for Dust 7 / 40 = 17.5% is shown as 18%. Dust's second skin, worth 9, has no part in its
    // figure.
    const Row rows[] = {
        // 3 : 1; 0.75 × 2 + 0.25 × 8; free, so no share.
        {"Crate", {"Common 75.00%", "Rare 25.00%"}, "UC3.50", ""},
        // 3 + 3 : 1; (150 + 180 + 400) / 7 = 104.29 for 100.
        {"Vault", {"Common 85.71%", "Rare 14.29%"}, "UC104.29", "104% of the cost"},
        // Every weight 0: the draw gives the first skin.
        {"Dust", {"Relic 100.00%"}, "UC7.00", "18% of the cost"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Inspect(row.name), row.odds) << row.name;
        EXPECT_EQ(browser->ic_ExpectedWorthText->Text(), row.worth) << row.name;
        EXPECT_EQ(browser->ic_ExpectedShareText->Text(), row.share) << row.name;
    }
}

TEST_F(CaseOddsScreensTest, ChancesFollowTheCulture) {
    Build("de-DE");
    // The figures are the same as in the English run; the decimal comma is what changes.
    EXPECT_EQ(Inspect("Vault"), (std::vector<std::string>{"Common 85,71%", "Rare 14,29%"}));
    EXPECT_EQ(browser->ic_ExpectedWorthText->Text(), "UC104,29");
}

TEST_F(CaseOddsScreensTest, SkinListAndSkinInspectionShowEachSkinsChance) {
    Build();
    browser->selectedCaseIndex = IndexOf("Vault");
    browser->LoadPreviewSkinsUI();
    // The map sorts by name, so the comparison does not depend on the order of the list.
    std::map<std::string, std::string> shown;
    const Engine::SceneObject& layout = *browser->s_Layout;
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        if (layout.Child(i).ActiveSelf()) {
            auto& item = *layout.Child(i).GetComponent<ThisPreviewSkinUI>();
            shown[item.skinNameText->Text()] = item.skinChanceText->Text();
        }
    }
    // The weights are 3, 3 and 1: 3 / 7 = 42.86% for each Common skin and 1 / 7 = 14.29% for the
    // Rare one. The two Common chances make up the 85.71% of the odds list.
    EXPECT_EQ(shown,
              (std::map<std::string, std::string>{
                  {"Axe | Ash", "42.86%"}, {"Axe | Gold", "14.29%"}, {"Axe | Oak", "42.86%"}}));
    const CaseObject& vault = *game->managers.caseManager->casesData[IndexOf("Vault")];
    for (int i = 0; i < vault.skins.Count(); ++i) {
        // The index counts within the selected case, which is still the Vault from above.
        browser->InspectPreviewSkinUI(i);
        // A name missing from the map would yield an empty text here and fail the comparison with
        // a shown chance.
        EXPECT_EQ(browser->is_ChanceText->Text(), shown[vault.skins[i]->skinName]);
    }
}

TEST_F(CaseOddsScreensTest, CaseListItemsShowTheirCost) {
    Build();
    browser->LoadCasesUI();
    std::map<std::string, std::string> shown;
    const Engine::SceneObject& layout = *browser->c_Layout;
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        if (layout.Child(i).ActiveSelf()) {
            auto& item = *layout.Child(i).GetComponent<ThisCaseUI>();
            shown[item.caseNameText->Text()] = item.caseCostText->Text();
        }
    }
    // A cost of 0 is shown as a word. Costs carry no decimals, unlike the expected worth with its
    // two.
    EXPECT_EQ(shown, (std::map<std::string, std::string>{
                         {"Crate", "Free"}, {"Dust", "UC40"}, {"Vault", "UC100"}}));
}

} // namespace
