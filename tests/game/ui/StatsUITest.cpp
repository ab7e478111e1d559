/*
 * Checks what the statistics screen shows against figures recorded through the stats manager. Each
 * test starts a game in a temporary folder, switches to screen 11 and reads the labels back, with
 * Column collecting one named label from each active row of a list. Between them the tests cover
 * totals and ordering, resetting, number formatting by culture, rarities that share a name, and
 * the layout of the two tables.
 */
#include "game/ui/StatsUI.h"

#include "engine/ui/Placement.h"
#include "game/scene/SceneInterface.h"
#include "game/stats/StatsManager.h"
#include "game/widgets/UIManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The texts of the labels named `name` in the active rows of `list`, in order.
std::vector<std::string> Column(const Engine::SceneObject& list, const std::string& name) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        // Inactive rows are passed over, so a list whose rows are merely switched off reads as
        // empty, just like one without rows.
        if (list.Child(i).ActiveSelf()) {
            // The lookup is used unchecked: every active row must contain a label of this name.
            texts.push_back(FindIn(list.Child(i), name)->GetComponent<Engine::UI::Label>()->Text());
        }
    }
    return texts;
}

TEST(StatsUI, ShowsTheFiguresInTheCaseListsOrderAndWhatTheCatalogNoLongerHasLast) {
    // Declared before the game so that it is destroyed after it; the folder outlasts the fixture
    // that was given its path.
    TemporaryFolder folder;
    GameFixture game(folder.path);
    game.Start();
    Statistics& statistics = game.managers.statsManager->statistics;
    const std::vector<RarityChance> odds = {{0, "Common", 0.75}, {1, "Rare", 0.25}};
    // The arguments after the drop are the rarity's index, the price paid and the odds. The flag
    // closing the drop marks one sold at once: the next two, worth 7 and 2, count as sales below.
    statistics.RecordOpening({"Vault", "Axe | Gold", "Rare", 400, false}, 1, 100, odds);
    statistics.RecordOpening({"Gone", "Orb", "Mythic", 7, true}, 2, 5, {{2, "Mythic", 1}});
    statistics.RecordOpening({"Crate", "Blade | Dawn", "Common", 2, true}, 0, 0, odds);
    statistics.RecordOpening({"Crate", "Bow | Dusk", "Rare", 8, false}, 1, 0, odds);
    statistics.RecordSale(400);

    Engine::SceneObject& screen = *game.scene.Find("StatsScreen");
    StatsUI& shown = *screen.GetComponent<StatsUI>();
    // Shown as screen 11, it fills itself.
    game.managers.mainUIManager->ChangeUI(11, false);
    // Spent is 100 + 5 = 105 and won is 400 + 7 + 2 + 8 = 417. Sales are the 400 recorded
    // separately plus 7 + 2, and the balance is won less spent, 417 - 105 = 312, not sales less
    // spent.
    EXPECT_EQ(shown.statsOpeningsText->Text(), "4");
    EXPECT_EQ(shown.statsSpentText->Text(), "UC105.00");
    EXPECT_EQ(shown.statsWonText->Text(), "UC417.00");
    EXPECT_EQ(shown.statsSalesText->Text(), "UC409.00");
    EXPECT_EQ(shown.statsBalanceText->Text(), "UC312.00");
    EXPECT_EQ(shown.statsBestDropText->Text(), "Axe | Gold");
    EXPECT_EQ(shown.statsBestDropWorthText->Text(), "UC400.00");
    // Crate was opened last yet comes first, so the order is not that of the openings; Gone
    // follows the cases the catalog has.
    EXPECT_EQ(Column(*shown.statsCaseList, "statsCaseNameText"),
              (std::vector<std::string>{"Crate", "Vault", "Gone"}));
    EXPECT_EQ(Column(*shown.statsCaseList, "statsCaseOpeningsText"),
              (std::vector<std::string>{"2", "1", "1"}));
    // The table's rarities only, each with its tally.
    EXPECT_EQ(FindIn(*shown.statsRarityList, "Mythic"), nullptr);
    EXPECT_EQ(FindIn(*shown.statsRarityList, "Rare Won")->GetComponent<Engine::UI::Label>()->Text(),
              "2");
    // Three openings used odds with Common at 0.75, and 3 * 0.75 = 2.25; the opening of Gone
    // offered only Mythic and adds nothing.
    EXPECT_EQ(FindIn(*shown.statsRarityList, "Common Expected")
                  ->GetComponent<Engine::UI::Label>()
                  ->Text(),
              "2.25");
    // History runs from the newest opening to the oldest, so front() below belongs to the Bow,
    // whose flag is false.
    EXPECT_EQ(Column(*shown.statsHistoryList, "dropSkinText"),
              (std::vector<std::string>{"Bow | Dusk", "Blade | Dawn", "Orb", "Axe | Gold"}));
    EXPECT_EQ(Column(*shown.statsHistoryList, "dropCaseText").front(), "Crate \u00b7 Kept");

    shown.ShowResetStatsWarningUI();
    EXPECT_TRUE(shown.resetStatsWarningUI->ActiveSelf());
    // No Refresh call follows: the reset itself must close the warning and rewrite the labels and
    // lists.
    shown.ResetStatistics();
    EXPECT_FALSE(shown.resetStatsWarningUI->ActiveSelf());
    EXPECT_EQ(shown.statsOpeningsText->Text(), "0");
    EXPECT_EQ(shown.statsBestDropText->Text(), "Nothing won yet");
    EXPECT_TRUE(Column(*shown.statsHistoryList, "dropSkinText").empty());
    EXPECT_TRUE(Column(*shown.statsCaseList, "statsCaseNameText").empty());
}

// The contracts signed, with the worth they took and gave in "UC" and the culture's numbers.
TEST(StatsUI, ShowsTheTradeUpContractsInTheCulture) {
    TemporaryFolder folder;
    GameFixture game(folder.path);
    game.Start();
    StatsUI& shown = *game.scene.Find("StatsScreen")->GetComponent<StatsUI>();
    game.managers.mainUIManager->ChangeUI(11, false);
    EXPECT_EQ(shown.statsContractsText->Text(), "0");
    EXPECT_EQ(shown.statsContractsWorthText->Text(), "UC0.00 given up \u00b7 UC0.00 received");

    // One contract takes 2.05 + 12.45 = 14.50, so two take 29.00, while the worth received is 50 +
    // 1234.50 = 1284.50.
    const float given[] = {2.05f, 12.45f};
    game.managers.statsManager->RecordContract(given, 50);
    game.managers.statsManager->RecordContract(given, 1234.5f);
    // The culture changes while the screen is already open, so Refresh is needed to write the
    // texts again. The result has a decimal comma but no thousands separator.
    game.scene.platform.culture = Engine::Text::Culture("de-DE");
    shown.Refresh();
    EXPECT_EQ(shown.statsContractsText->Text(), "2");
    EXPECT_EQ(shown.statsContractsWorthText->Text(), "UC29,00 given up \u00b7 UC1284,50 received");
}

// Eight rarities of one name keep a row each, counted by place; the case table keeps its place
// below a rarity table that scrolls, and shows a case the catalog does not have.
TEST(StatsUI, RaritiesOfOneNameCountApartAndTheCaseTableStaysInSight) {
    AuthoredContent content = SmallContent();
    content.raritys.Clear();
    for (int i = 0; i < 8; ++i) {
        content.raritys.Add(MakeRarity("Same", 1));
    }
    TemporaryFolder folder;
    GameFixture game(folder.path, content);
    game.Start();
    Statistics& statistics = game.managers.statsManager->statistics;
    // Index 5 is the only thing that tells these rarities apart, so the win must land in the sixth
    // row.
    statistics.RecordOpening({"Gone", "Orb", "Same", 7, true}, 5, 0, {{5, "Same", 1}});
    Engine::SceneObject& screen = *game.scene.Find("StatsScreen");
    StatsUI& shown = *screen.GetComponent<StatsUI>();
    game.managers.mainUIManager->ChangeUI(11, false);
    // Lets a frame pass before the rectangles are read further down.
    game.scene.Frame();

    EXPECT_EQ(Column(*shown.statsRarityList, "Same Won"),
              (std::vector<std::string>{"0", "0", "0", "0", "0", "1", "0", "0"}));
    EXPECT_EQ(Column(*shown.statsCaseList, "statsCaseNameText"),
              (std::vector<std::string>{"Gone"}));
    // The case table's visible area lies inside the card, below the rarity table's.
    using Engine::UI::Placement;
    const auto& card = Placement::Of(*FindIn(screen, "StatsTables"))->CanvasRect();
    const auto& rarityArea = Placement::Of(*shown.statsRarityList->Parent())->CanvasRect();
    const auto& caseArea = Placement::Of(*shown.statsCaseList->Parent())->CanvasRect();
    EXPECT_GT(caseArea.height, 26) << "at least one case row shows";
    // With y growing upwards, the case area must start no lower than the card's bottom edge and
    // end no higher than the rarity area's.
    EXPECT_GE(caseArea.y, card.y);
    EXPECT_LE(caseArea.YMax(), rarityArea.y);
}

} // namespace
