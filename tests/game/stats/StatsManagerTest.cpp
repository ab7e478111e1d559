#include "game/stats/StatsManager.h"

#include "engine/files/Files.h"
#include "game/economy/CaseManager.h"
#include "game/stats/StatsJson.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class StatsManagerTest : public testing::Test {
protected:
    std::filesystem::path StatsFile() const { return folder.path / "stats.json"; }
    GameFixture& Start() {
        game = std::make_unique<GameFixture>(folder.path);
        game->Start();
        return *game;
    }
    StatsManager& Stats() const { return *game->managers.statsManager; }

    TemporaryFolder folder;
    std::unique_ptr<GameFixture> game;
};

TEST_F(StatsManagerTest, EachOpeningAndSaleIsStoredAndReadAtTheNextStart) {
    Start();
    EXPECT_FALSE(Engine::Files::Exists(StatsFile())) << "nothing is written before a drop";
    // The Vault (index 1 once sorted by name: Crate, Vault) gives its Axe | Gold.
    const CaseList& cases = game->managers.caseManager->casesData;
    ASSERT_EQ(cases[1]->caseName, "Vault");
    Stats().RecordOpening(cases, 1, 2, false);
    Stats().RecordSale(400);
    const Statistics kept = Stats().statistics;
    EXPECT_EQ(kept.Openings(), 1);
    EXPECT_DOUBLE_EQ(kept.spent, 100);
    EXPECT_DOUBLE_EQ(kept.sales, 400);
    ASSERT_NE(kept.TallyOf(0, "Common"), nullptr);
    EXPECT_DOUBLE_EQ(kept.TallyOf(0, "Common")->expected, 6.0 / 7);
    EXPECT_EQ(StatsFromJson(Engine::Files::ReadAll(StatsFile()), "stats.json"), kept);

    game.reset();
    Start();
    EXPECT_EQ(Stats().statistics, kept);
    Stats().ResetStatistics();
    EXPECT_EQ(StatsFromJson(Engine::Files::ReadAll(StatsFile()), "stats.json"), Statistics{});
}

TEST_F(StatsManagerTest, AnUnusableFileIsKeptAsideAndTheStatisticsStartAfresh) {
    const std::string broken = "{\"spent\": \"3\"}";
    Engine::Files::WriteAtomically(StatsFile(), broken);
    Start();
    EXPECT_EQ(Stats().statistics, Statistics{});
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "stats.json.bad"), broken);
    EXPECT_FALSE(Engine::Files::Exists(StatsFile()));
    const std::string expected = "The statistics cannot be used (" + StatsFile().string() +
                                 ": spent: must be a finite number, not \"3\"); kept as \"" +
                                 StatsFile().string() + ".bad\", starting afresh.";
    EXPECT_TRUE(game->log.Contains(expected)) << testing::PrintToString(game->log.lines);
    Stats().RecordOpening(game->managers.caseManager->casesData, 0, 0, true);
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "stats.json.bad"), broken)
        << "the next write leaves the kept file alone";
    EXPECT_EQ(StatsManager::ReadFile(StatsFile()).Openings(), 1);
}

} // namespace
