/*
 * Runs the Economy functions on a started game with a small catalog and checks the wallet, the
 * owned counts, the statistics and the files written. A test stages its state through references
 * into the managers' live data, calls a function, then compares memory with the save decoded from
 * disk. Opening takes two steps: charging lowers the wallet without saving, and settling later
 * applies the drops, records them and saves once for the whole batch. Refused calls must leave all
 * of this as it was.
 */
#include "game/economy/Economy.h"

#include "engine/files/Files.h"
#include "engine/platform/WallClock.h"
#include "game/data/SideFile.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/LocksManager.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/stats/StatsManager.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// The small catalog once sorted: Crate (free: Bow | Dusk 8, Blade | Dawn 2) and Vault (100 an
// opening: Axe | Ash 50, Axe | Gold 400, Axe | Oak 60); a wallet of 500, room for 10 copies.
constexpr int crate = 0;
constexpr int vault = 1;

class EconomyTest : public testing::Test {
protected:
    // The tests address skins by position, so the names behind those positions are asserted first.
    // A failed assertion here keeps the test body from running.
    void SetUp() override {
        game.Start();
        ASSERT_EQ(Cases().casesData[vault]->caseName, "Vault");
        ASSERT_EQ(Cases().casesData[vault]->skins[1]->skinName, "Axe | Gold");
        ASSERT_EQ(Cases().casesData[crate]->skins[1]->skinName, "Blade | Dawn");
    }

    CaseManager& Cases() const { return *game.managers.caseManager; }
    // The reference lets a test set the wallet directly, which by itself saves nothing.
    float& Wallet() const { return game.managers.currencyManager->normalCurrency; }
    int& Owned(int caseIndex, int skinIndex) const {
        return Cases().casesSaveData->at(caseIndex)->skins->at(skinIndex)->amountOwned;
    }
    const Statistics& Figures() const { return game.managers.statsManager->statistics; }
    // Reads and decodes the file anew on each call, so it shows what was last saved even when
    // memory has moved on.
    SaveData OnDisk() const {
        return DecodeSaveFile(Engine::Files::ReadAll(folder.path / "save.dat"));
    }
    float SavedWallet() const { return OnDisk().currencyManagerSaveData.normalCurrency; }

    // The writes a step makes: the save and the statistics, counted apart.
    struct Writes {
        // Only data is given when one is made; the two counts are then read at that moment, so the
        // place of the declaration marks where counting starts. The reference must stay first,
        // because sideFiles reads through it.
        const Engine::PersistentData& data;
        std::uint64_t files = Engine::Files::ReplacementCount();
        std::uint64_t sideFiles = data.SideWrites();
        // Counts side files as well as the save, so Files() less SideFiles() gives the saves
        // alone.
        std::uint64_t Files() const { return Engine::Files::ReplacementCount() - files; }
        std::uint64_t SideFiles() const { return data.SideWrites() - sideFiles; }
    };

    // Must come before game, which is built from its path and has to be destroyed before the
    // folder goes.
    TemporaryFolder folder;
    GameFixture game{folder.path};
};

TEST_F(EconomyTest, ACountOfOpeningsIsAffordableWhenEachOneAfterTheOtherIs) {
    const CaseObject& paid = *Cases().casesData[vault];
    const CaseObject& free = *Cases().casesData[crate];
    auto empty = MakeCase("Empty", {}, 0, true);
    struct Case {
        float wallet;
        const CaseObject& caseObject;
        int count;
        bool openable;
    };
    // At 100 an opening, 500 pays for five and not six, and exactly 100 is enough for one. A free
    // case opens even with a wallet of -5, whereas a count of 0 or a case without skins is refused
    // whatever the wallet holds.
    const Case cases[] = {
        {500, paid, 5, true}, {500, paid, 6, false}, {99.5f, paid, 1, false}, {100, paid, 1, true},
        {0, free, 10, true},  {500, paid, 0, false}, {500, *empty, 1, false}, {-5, free, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caseObject.caseName + " x" + std::to_string(c.count) + " from " +
                     std::to_string(c.wallet));
        Wallet() = c.wallet;
        EXPECT_EQ(Economy::CanOpen(c.caseObject, c.count), c.openable);
        EXPECT_FLOAT_EQ(Wallet(), c.wallet) << "asking changes nothing";
    }
}

TEST_F(EconomyTest, ChargingTakesEachOpeningsCostAndNeitherSavesNorRecords) {
    const Writes writes{game.scene.platform.data};
    Economy::ChargeOpenings(vault, 3);
    EXPECT_FLOAT_EQ(Wallet(), 200);
    Economy::ChargeOpenings(crate, 10);
    EXPECT_FLOAT_EQ(Wallet(), 200);
    EXPECT_EQ(writes.Files(), 0u);
    EXPECT_EQ(Figures().Openings(), 0);
    // The catalog ends at index 1, so 2 is the first case that does not exist.
    EXPECT_THROW(Economy::ChargeOpenings(2, 1), std::out_of_range);
}

TEST_F(EconomyTest, SettlingDropsAppliesEachWithOneSaveAndOneStatisticsWrite) {
    Economy::ChargeOpenings(vault, 3);
    const Writes writes{game.scene.platform.data};
    // The flag tells a drop sold at once from one that is kept: Gold and Dawn are sold, the two
    // Ash stay in the inventory.
    const Economy::Drop drops[] = {
        {vault, 1, true}, {vault, 0, false}, {vault, 0, false}, {crate, 1, true}};
    Economy::SettleDrops(drops);

    EXPECT_EQ(writes.SideFiles(), 2u) << "the statistics and today's openings, once each";
    EXPECT_EQ(writes.Files(), 3u) << "the save, the statistics and today's openings";
    // Charging left 500 - 300 = 200, and the two sold drops add 400 and 2.
    EXPECT_FLOAT_EQ(Wallet(), 200 + 400 + 2);
    EXPECT_FLOAT_EQ(SavedWallet(), 602);
    EXPECT_EQ(Owned(vault, 0), 2);
    EXPECT_EQ(Owned(vault, 1), 0);
    EXPECT_EQ(Owned(crate, 1), 0);
    EXPECT_EQ(Figures().Openings(), 4);
    // Spending is recorded on settling, at 100 for each Vault drop and nothing for the Crate.
    // Winnings count kept drops too, 502 in all, but sales only the 402 that reached the wallet.
    EXPECT_DOUBLE_EQ(Figures().spent, 300);
    EXPECT_DOUBLE_EQ(Figures().won, 400 + 50 + 50 + 2);
    EXPECT_DOUBLE_EQ(Figures().sales, 402);
    ASSERT_EQ(Figures().history.size(), 4u);
    EXPECT_EQ(Figures().history.front().skinName, "Blade | Dawn") << "the last drop is the newest";
    EXPECT_EQ(Figures().history.back().skinName, "Axe | Gold");
}

TEST_F(EconomyTest, ADropThatNamesNoSkinChangesNothing) {
    const Writes writes{game.scene.platform.data};
    // A valid drop worth 60 stands before each bad one, so an unchanged wallet shows that the
    // whole batch is checked before any of it is applied. The bad ones are one past the Vault's
    // last skin, one past the last case, and a negative case.
    for (const Economy::Drop bad :
         {Economy::Drop{vault, 3, true}, Economy::Drop{2, 0, false}, Economy::Drop{-1, 0, true}}) {
        const Economy::Drop drops[] = {{vault, 2, true}, bad};
        EXPECT_THROW(Economy::SettleDrops(drops), std::out_of_range);
    }
    EXPECT_FLOAT_EQ(Wallet(), 500);
    EXPECT_EQ(Owned(vault, 2), 0);
    EXPECT_EQ(writes.Files(), 0u);
    EXPECT_EQ(Figures().Openings(), 0);
}

TEST_F(EconomyTest, SellingCopiesClampsToWhatIsOwnedAndRecordsOnlyARealSale) {
    struct Case {
        int owned;
        int asked;
        int sold;
    };
    // The totals run on from row to row: 500, then 620 after two copies at 60, then 920 after five
    // more, where the last three rows leave it.
    float wallet = 500;
    double sales = 0;
    // Asking for 7 of 5 sells 5. A negative request sells nothing, and so does a negative owned
    // count, which stays at -2 rather than being brought up to 0.
    for (const Case& c :
         {Case{5, 2, 2}, Case{5, 7, 5}, Case{3, -1, 0}, Case{0, 1, 0}, Case{-2, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.asked) + " of " + std::to_string(c.owned));
        Owned(vault, 2) = c.owned;
        const Writes writes{game.scene.platform.data};
        EXPECT_EQ(Economy::SellCopies(vault, 2, c.asked), c.sold);
        wallet += 60.0f * static_cast<float>(c.sold);
        sales += 60.0 * c.sold;
        EXPECT_FLOAT_EQ(Wallet(), wallet);
        EXPECT_FLOAT_EQ(SavedWallet(), wallet) << "saved, sold or not";
        EXPECT_EQ(Owned(vault, 2), c.owned - c.sold);
        EXPECT_EQ(writes.SideFiles(), c.sold > 0 ? 1u : 0u);
        EXPECT_DOUBLE_EQ(Figures().sales, sales);
    }
    EXPECT_EQ(Figures().Openings(), 0) << "a sale from the inventory is no opening";
}

TEST_F(EconomyTest, TheRoomLeftIsTheCapacityLessTheCopiesOwnedAndNeverBelowZero) {
    EXPECT_EQ(Economy::RoomLeft(), 10);
    Owned(vault, 0) = 7;
    EXPECT_EQ(Economy::RoomLeft(), 3);
    // Copies in all cases share the room: 7 and 6 make 13 against a capacity of 10, which gives 0
    // and not -3.
    Owned(crate, 1) = 6;
    EXPECT_EQ(Economy::RoomLeft(), 0);
}

TEST_F(EconomyTest, DuplicatesAreEveryCopyButTheFirstOfEachUnlockedSkinSoldWithOneSave) {
    Owned(vault, 0) = 3;
    Owned(vault, 1) = 2;
    Owned(vault, 2) = 1;
    Owned(crate, 1) = 4;
    game.managers.locksManager->SetLocked(vault, 1, true);
    // Locked copies still count towards the worth: 150 + 800 + 60 + 8 = 1018.
    EXPECT_DOUBLE_EQ(Economy::OwnedWorth(), 3 * 50 + 2 * 400 + 60 + 4 * 2);

    // Two of the three Ash and three of the four Dawn are spare, worth 100 + 6 = 106. The list of
    // sales has one entry for each skin, not for each copy, hence two entries for five copies.
    const Economy::Duplicates found = Economy::FindDuplicates();
    EXPECT_EQ(found.copies, 2 + 3);
    EXPECT_DOUBLE_EQ(found.worth, 2 * 50 + 3 * 2);
    ASSERT_EQ(found.sales.size(), 2u) << "the locked Axe | Gold and the single Oak are left";

    const Writes writes{game.scene.platform.data};
    EXPECT_EQ(Economy::SellDuplicates(), 5);
    EXPECT_EQ(writes.Files() - writes.SideFiles(), 1u) << "one save";
    EXPECT_EQ(writes.SideFiles(), 1u) << "one statistics write";
    EXPECT_FLOAT_EQ(Wallet(), 500 + 106);
    EXPECT_FLOAT_EQ(SavedWallet(), 606);
    EXPECT_DOUBLE_EQ(Figures().sales, 106);
    EXPECT_EQ(Owned(vault, 0), 1);
    EXPECT_EQ(Owned(vault, 1), 2);
    EXPECT_EQ(Owned(vault, 2), 1);
    EXPECT_EQ(Owned(crate, 1), 1);
    // One copy of each sold skin is left and Gold is still locked, so a second search finds
    // nothing.
    EXPECT_EQ(Economy::FindDuplicates().copies, 0);
}

TEST_F(EconomyTest, OnlyTenOwnedUnlockedCopiesOfOneRarityWithAnOutcomeMakeAContract) {
    Owned(vault, 0) = 6;
    Owned(vault, 2) = 2;
    Owned(crate, 1) = 4;
    Owned(crate, 0) = 10;
    Owned(vault, 1) = 1;
    const ContractCopy ash{vault, 0}, oak{vault, 2}, dawn{crate, 1}, dusk{crate, 0};
    // Spells out each group copy by copy, as a contract lists its ten copies one by one. It does
    // not look at what is owned, so it can also build contracts that must be refused.
    auto copies = [](std::initializer_list<std::pair<ContractCopy, int>> groups) {
        std::vector<ContractCopy> made;
        for (const auto& [copy, count] : groups) {
            made.insert(made.end(), static_cast<std::size_t>(count), copy);
        }
        return made;
    };
    struct Case {
        const char* what;
        std::vector<ContractCopy> copies;
        bool signable;
    };
    // Each refused row breaks one rule while the others hold where they can: the eleven copies are
    // all owned, and so are the ten Dusk. A skin that does not exist gives false here, not an
    // exception.
    const Case cases[] = {
        {"six Ash and four Dawn", copies({{ash, 6}, {dawn, 4}}), true},
        {"nine copies", copies({{ash, 6}, {dawn, 3}}), false},
        {"eleven copies", copies({{ash, 6}, {dawn, 4}, {oak, 1}}), false},
        {"more Ash than owned", copies({{ash, 7}, {dawn, 3}}), false},
        {"a Rare among the Commons", copies({{ash, 6}, {dawn, 3}, {{vault, 1}, 1}}), false},
        {"the last rarity gives nothing", copies({{dusk, 10}}), false},
        {"a skin that does not exist", copies({{ash, 6}, {dawn, 3}, {{vault, 7}, 1}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Economy::CanSign(c.copies), c.signable);
    }
    // The same ten copies passed in the first row, so the lock alone makes the difference.
    game.managers.locksManager->SetLocked(crate, 1, true);
    EXPECT_FALSE(Economy::CanSign(copies({{ash, 6}, {dawn, 4}}))) << "a locked skin";

    const Writes writes{game.scene.platform.data};
    Engine::Random random(3);
    // Signing checks the contract itself and throws before it takes a copy or writes a file, so a
    // caller that skipped CanSign loses nothing.
    EXPECT_THROW(Economy::SignContract(copies({{ash, 6}, {dawn, 4}}), random),
                 std::invalid_argument);
    EXPECT_EQ(Owned(vault, 0), 6);
    EXPECT_EQ(Owned(crate, 1), 4);
    EXPECT_EQ(writes.Files(), 0u);
    EXPECT_EQ(Figures().contracts, 0);
}

TEST_F(EconomyTest, SigningTakesTheCopiesAddsTheSkinDrawnAndSavesAndRecordsOnce) {
    const std::vector<ContractCopy> contract = {{vault, 0}, {vault, 0}, {vault, 0}, {vault, 0},
                                                {vault, 0}, {vault, 2}, {crate, 1}, {crate, 1},
                                                {crate, 1}, {crate, 1}};
    // Six from the Vault, four from the Crate: Axe | Gold 60%, Bow | Dusk 40%.
    int gold = 0;
    int dusk = 0;
    // The outcome is drawn at random, so many seeds are tried to meet both possible skins.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The round before used up these copies and may have added a skin, so each round sets the
        // counts again. They are exactly the ten the contract takes, which is why their sum must
        // be 0 afterwards.
        Owned(vault, 0) = 5;
        Owned(vault, 2) = 1;
        Owned(crate, 1) = 4;
        Owned(vault, 1) = 0;
        Owned(crate, 0) = 0;
        // A copy, not a reference: the statistics grow with each round, and the checks below need
        // the figures from before the signing.
        const Statistics before = Figures();
        const Writes writes{game.scene.platform.data};
        Engine::Random random(seed);
        const ContractOutcome outcome = Economy::SignContract(contract, random);

        EXPECT_EQ(writes.Files() - writes.SideFiles(), 1u) << "one save";
        EXPECT_EQ(writes.SideFiles(), 1u) << "one statistics write";
        EXPECT_EQ(Owned(vault, 0) + Owned(vault, 2) + Owned(crate, 1), 0);
        const bool isGold = outcome.caseIndex == vault && outcome.skinIndex == 1;
        const bool isDusk = outcome.caseIndex == crate && outcome.skinIndex == 0;
        ASSERT_TRUE(isGold || isDusk);
        EXPECT_EQ(Owned(vault, 1), isGold ? 1 : 0);
        EXPECT_EQ(Owned(crate, 0), isDusk ? 1 : 0);
        gold += isGold;
        dusk += isDusk;
        EXPECT_EQ(Figures().contracts, before.contracts + 1);
        // The copies given are worth 250 + 60 + 8 = 318 in each round; what comes back is worth
        // 400 or 8.
        EXPECT_DOUBLE_EQ(Figures().contractsGiven, before.contractsGiven + 5 * 50 + 60 + 4 * 2);
        EXPECT_DOUBLE_EQ(Figures().contractsReceived,
                         before.contractsReceived + (isGold ? 400 : 8));
        EXPECT_EQ(Figures().Openings(), 0) << "a contract is no opening";
        const SaveData saved = OnDisk();
        EXPECT_EQ(saved.caseManagerSaveData.casesSaveData->at(vault)->skins->at(1)->amountOwned,
                  Owned(vault, 1));
    }
    // Shows only that both skins can be drawn; the shares themselves are not tested.
    EXPECT_GT(gold, 0);
    EXPECT_GT(dusk, 0);
}

// The openings left go by today's entries of the drop log, on the clock's local date.
TEST_F(EconomyTest, TheDailyLimitCountsTodaysOpeningsOfTheLog) {
    // The test keeps its own pointer to the clock it hands to the platform, so it can move the
    // time later.
    auto clock = std::make_shared<Engine::FixedClock>("2026-12-31T23:59:00+01:00");
    game.scene.platform.clock = clock;
    EXPECT_GT(Economy::OpeningsLeftToday(), 1000) << "off by default";
    game.managers.preferencesManager->SetDailyLimit(10);
    EXPECT_EQ(Economy::OpeningsLeftToday(), 10);
    const std::vector<Economy::Drop> seven(7, Economy::Drop{crate, 0, true});
    Economy::SettleDrops(seven);
    EXPECT_EQ(Economy::OpeningsLeftToday(), 3);
    // Seven and four make eleven openings against a limit of ten. Settling does not enforce the
    // limit, so the drops go through and the number left stops at 0.
    Economy::SettleDrops(std::vector<Economy::Drop>(4, Economy::Drop{crate, 1, true}));
    EXPECT_EQ(Economy::OpeningsLeftToday(), 0) << "never below 0";
    // Only 61 seconds later, but the local date has changed. In UTC both moments fall on 31
    // December, so the offset in the clock's time decides the day.
    clock->time = "2027-01-01T00:00:01+01:00";
    EXPECT_EQ(Economy::OpeningsLeftToday(), 10) << "a new day";
    // A limit of 0 means no limit, not that no openings are allowed.
    game.managers.preferencesManager->SetDailyLimit(0);
    EXPECT_GT(Economy::OpeningsLeftToday(), 1000);
}

} // namespace
