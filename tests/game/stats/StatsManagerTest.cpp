/*
 * Runs the statistics manager on files in a temporary folder and checks what lands on disk and
 * what the next start reads back. Totals go to stats.json, openings to drops.log and the day's
 * count to today.json; the tests write, damage or read these files directly and compare them with
 * what the manager reports. A restart is played by building another GameFixture over the same
 * folder. Files have to be prepared before the fixture is built, and a fixed clock put in before
 * its Start().
 */
#include "game/stats/StatsManager.h"

#include "engine/files/Files.h"
#include "engine/platform/WallClock.h"
#include "game/economy/CaseManager.h"
#include "game/stats/DailyCount.h"
#include "game/stats/StatsJson.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the game goes before the folder whose files it uses;
// keep folder declared first. Stats() dereferences game, so a test has to build one before calling
// it.
class StatsManagerTest : public testing::Test {
protected:
    std::filesystem::path StatsFile() const { return folder.path / "stats.json"; }
    // The assignment builds the new fixture first and destroys the previous one afterwards, so for
    // a moment both exist over one folder. Tests that want the old game gone by then call
    // game.reset() beforehand.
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
    // A copy and not a reference, so that it outlives game.reset() below and can be compared with
    // what the next game has read.
    const Statistics kept = Stats().statistics;
    EXPECT_EQ(kept.Openings(), 1);
    EXPECT_DOUBLE_EQ(kept.spent, 100);
    EXPECT_DOUBLE_EQ(kept.sales, 400);
    ASSERT_NE(kept.TallyOf(0, "Common"), nullptr);
    EXPECT_DOUBLE_EQ(kept.TallyOf(0, "Common")->expected, 6.0 / 7);
    // The file already matches while the game is still running, so recording saves by itself and
    // does not wait for a shutdown.
    EXPECT_EQ(StatsFromJson(Engine::Files::ReadAll(StatsFile()), "stats.json"), kept);

    game.reset();
    Start();
    EXPECT_EQ(Stats().statistics, kept);
    Stats().ResetStatistics();
    EXPECT_EQ(StatsFromJson(Engine::Files::ReadAll(StatsFile()), "stats.json"), Statistics{});
}

TEST_F(StatsManagerTest, AnUnusableFileIsKeptAsideAndTheStatisticsStartAfresh) {
    // Well-formed JSON with a value of the wrong type, so the failure comes from the check of the
    // field and the message can name it.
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

// Each opening is appended as one line, with the clock's local time; the count of a day goes by
// the local date of its entries.
TEST_F(StatsManagerTest, OpeningsGoIntoTheLogWhichATornLineDoesNotSpoil) {
    const std::filesystem::path logFile = folder.path / "drops.log";
    const std::string whole = LogLine(
        {"2026-12-30T23:59:59+01:00", "Crate", "Blade | Dawn", "Common", 2, DropFate::sold});
    // The piece after the whole line has no closing line break, as if a write had stopped halfway.
    // Its length is the number in the message below: 8 bytes up to the colon, a quote, 10 for the
    // date and 2 for T0 make 21.
    Engine::Files::WriteAtomically(logFile, whole + R"({"time":"2026-12-31T0)");
    // Built by hand instead of with Start(), because the clock has to be replaced between
    // construction and start.
    game = std::make_unique<GameFixture>(folder.path);
    game->scene.platform.clock = std::make_shared<Engine::FixedClock>("2026-12-31T08:00:00+01:00");
    game->Start();
    EXPECT_EQ(Stats().LogEntries().size(), 1u);
    EXPECT_EQ(Engine::Files::ReadAll(logFile), whole) << "the torn part is left out at start";
    EXPECT_TRUE(game->log.Contains(
        "The drop log ended in a torn line (21 bytes), left out; whole entries kept: 1."))
        << testing::PrintToString(game->log.lines);

    const CaseList& cases = game->managers.caseManager->casesData;
    const StatsManager::Opening openings[] = {{1, 1, false}, {0, 0, true}};
    Stats().RecordOpenings(cases, openings);
    // One entry from before the start and two from this batch make 3. Had the torn piece stayed in
    // the file, the first new line would have been joined to it.
    const DropLogText read = StatsManager::ReadLog(logFile);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_TRUE(read.tornTail.empty());
    EXPECT_EQ(read.entries[1], (LogEntry{"2026-12-31T08:00:00+01:00", "Vault", "Axe | Gold", "Rare",
                                         400, DropFate::kept}));
    EXPECT_EQ(read.entries[2].fate, DropFate::sold);
    EXPECT_EQ(Stats().OpeningsOn("2026-12-31"), 2);
    EXPECT_EQ(Stats().OpeningsOn("2026-12-30"), 0) << "only today's openings are counted";

    game.reset();
    Start();
    EXPECT_EQ(Stats().LogEntries(), read.entries) << "read back at the next start";
    Stats().ResetStatistics();
    EXPECT_TRUE(Stats().LogEntries().empty());
    EXPECT_EQ(Engine::Files::ReadAll(logFile), "");
}

// Today's openings are kept in a file of their own, so a reset of the statistics (which clears
// the log) does not give the daily limit back; a new date does.
TEST_F(StatsManagerTest, TodaysOpeningsOutliveAResetAndARestartButNotTheDay) {
    const std::filesystem::path todayFile = folder.path / "today.json";
    // The test keeps its own handle on the clock and gives the same one to the games it starts, so
    // changing its time moves a running game to another day.
    auto clock = std::make_shared<Engine::FixedClock>("2026-12-31T08:00:00+01:00");
    auto startAt = [&] {
        game = std::make_unique<GameFixture>(folder.path);
        game->scene.platform.clock = clock;
        game->Start();
    };
    startAt();
    const std::vector<StatsManager::Opening> three(3, StatsManager::Opening{0, 0, true});
    Stats().RecordOpenings(game->managers.caseManager->casesData, three);
    EXPECT_EQ(DailyCountFromJson(Engine::Files::ReadAll(todayFile), "today.json"),
              (DailyCount{"2026-12-31", 3}));
    Stats().ResetStatistics();
    EXPECT_TRUE(Stats().LogEntries().empty());
    EXPECT_EQ(Stats().OpeningsOn("2026-12-31"), 3) << "a reset keeps today's openings";

    startAt();
    EXPECT_EQ(Stats().OpeningsOn("2026-12-31"), 3) << "read back with an empty log";
    Stats().RecordOpening(game->managers.caseManager->casesData, 0, 0, true);
    EXPECT_EQ(Stats().OpeningsOn("2026-12-31"), 4);

    clock->time = "2027-01-01T00:00:01+01:00";
    EXPECT_EQ(Stats().OpeningsOn("2027-01-01"), 0) << "a new day while the game runs";
    startAt();
    EXPECT_EQ(Stats().OpeningsOn("2027-01-01"), 0) << "and after a restart";
    // A start on a later date counts nothing of the day read, but does not drop it: a clock set
    // back to that day sees it again.
    EXPECT_EQ(Stats().OpeningsOn("2026-12-31"), 4);
    // The first opening on the new date replaces the stored day as well as the number: 2026-12-31
    // with 4 becomes 2027-01-01 with 1, not 5.
    Stats().RecordOpening(game->managers.caseManager->casesData, 0, 0, true);
    EXPECT_EQ(DailyCountFromJson(Engine::Files::ReadAll(todayFile), "today.json"),
              (DailyCount{"2027-01-01", 1}));
}

// Without a usable count (a folder of an older build, a damaged file) the log's openings of
// today stand in; a damaged file is kept aside.
TEST_F(StatsManagerTest, WithoutAUsableCountTheLogsOpeningsOfTodayStandIn) {
    // A sold drop of today, a trade of today and a kept drop of yesterday: one of the three is an
    // opening of 2026-12-31, hence the 1 expected below.
    const std::string logged = LogLine({"2026-12-31T07:00:00+01:00", "Crate", "Blade | Dawn",
                                        "Common", 2, DropFate::sold}) +
                               LogLine({"2026-12-31T07:01:00+01:00", "Crate", "Blade | Dawn",
                                        "Common", 2, DropFate::traded}) +
                               LogLine({"2026-12-30T07:00:00+01:00", "Crate", "Blade | Dawn",
                                        "Common", 2, DropFate::kept});
    Engine::Files::WriteAtomically(folder.path / "drops.log", logged);
    const std::string damaged = R"({"date": "2026-12-31", "openings": -4})";
    // The pass with the damaged file comes last, because the checks after the loop read the log of
    // the game that is left then.
    for (const bool withDamagedFile : {false, true}) {
        if (withDamagedFile) {
            Engine::Files::WriteAtomically(folder.path / "today.json", damaged);
        }
        game = std::make_unique<GameFixture>(folder.path);
        game->scene.platform.clock =
            std::make_shared<Engine::FixedClock>("2026-12-31T08:00:00+01:00");
        game->Start();
        EXPECT_EQ(Stats().OpeningsOn("2026-12-31"), 1)
            << "the opening of today; the trade and yesterday's do not count";
    }
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "today.json.bad"), damaged);
    const std::string file = (folder.path / "today.json").string();
    EXPECT_TRUE(game->log.Contains("The count of today's openings cannot be used (" + file +
                                   ": openings: must be 0 or more, not -4); kept as \"" + file +
                                   ".bad\", starting afresh."))
        << testing::PrintToString(game->log.lines);
}

TEST_F(StatsManagerTest, ALogWithADamagedWholeLineIsKeptAsideAndANewOneStarted) {
    // The line break makes this a whole line, so it is not cut off as a torn tail would be; a
    // whole line that cannot be read puts the entire file aside.
    const std::string damaged = "not an entry\n";
    Engine::Files::WriteAtomically(folder.path / "drops.log", damaged);
    Start();
    EXPECT_TRUE(Stats().LogEntries().empty());
    EXPECT_EQ(Engine::Files::ReadAll(folder.path / "drops.log.bad"), damaged);
    Stats().RecordOpening(game->managers.caseManager->casesData, 0, 0, true);
    EXPECT_EQ(StatsManager::ReadLog(folder.path / "drops.log").entries.size(), 1u);
}

} // namespace
