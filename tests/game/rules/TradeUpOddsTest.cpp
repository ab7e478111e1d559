/*
 * Checks the odds of a trade-up contract: which skins of the next rarity can come out of the
 * picked copies, with what chance, and how a draw picks one. A fixture builds a small catalog
 * whose cases differ in how many skins of the next rarity they hold. Each test turns a list of
 * copies into odds, then looks at the outcomes, the worths, the refusals or the draw.
 */
#include "game/rules/TradeUpOdds.h"

#include "game/data/RarityManager.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Three rarities, the last with weight 0; cases that give the next rarity in different numbers
// of skins, and one that gives none of it.
class TradeUpOddsTest : public testing::Test {
protected:
    // The number after a skin's name is its worth and the last one its rarity index. The tables
    // below address skins by position, so adding or reordering skins or cases here shifts their
    // indices and worths.
    TradeUpOddsTest() {
        rarities.raritys.Add(MakeRarity("Common", 10));
        rarities.raritys.Add(MakeRarity("Rare", 3));
        rarities.raritys.Add(MakeRarity("Relic", 0));
        // 0 Alpha: one Rare.
        cases.Add(MakeCase("Alpha", {MakeSkin("A common", 1, 0), MakeSkin("A rare", 20, 1)}));
        // 1 Beta: two Rares and two Relics.
        cases.Add(MakeCase("Beta", {MakeSkin("B common", 2, 0), MakeSkin("B rare 1", 8, 1),
                                    MakeSkin("B rare 2", 12, 1), MakeSkin("B relic 1", 100, 2),
                                    MakeSkin("B relic 2", 300, 2)}));
        // 2 Gamma: no Rare at all.
        cases.Add(MakeCase("Gamma", {MakeSkin("G common", 4, 0), MakeSkin("G relic", 50, 2)}));
    }

    // Spells out groups of equal copies: {{0, 0}, 4} becomes four copies of case 0, skin 0. The
    // group order is kept.
    std::vector<ContractCopy> Copies(std::initializer_list<std::pair<ContractCopy, int>> groups) {
        std::vector<ContractCopy> copies;
        for (const auto& [copy, count] : groups) {
            copies.insert(copies.end(), static_cast<std::size_t>(count), copy);
        }
        return copies;
    }

    EngineTest::BareScene scene;
    // Must stay declared after the scene, because members are initialized in that order and this
    // one is created in it.
    RarityManager& rarities = scene.CreateObject("RarityManager").AddComponent<RarityManager>();
    CaseList cases;
};

// The skin index is the position in its case's full list, not among the skins of the next rarity.
struct Expected {
    int caseIndex;
    int skinIndex;
    double chance;
};

TEST_F(TradeUpOddsTest, EachCopyGivesItsCaseATenthSharedByItsSkinsOfTheNextRarity) {
    struct Row {
        const char* what;
        std::vector<ContractCopy> copies;
        std::vector<Expected> outcomes;
        double givenWorth;
        double expectedWorth;
    };
    // With 4 copies from Alpha and 6 from Beta, Alpha's one Rare gets 0.4 and Beta's two share
    // 0.6, 0.3 each. Gamma has no Rare, so its 5 copies are split 2 : 3 between Alpha and Beta,
    // making 4 and 6 again. In the Relic row the weight of 0 plays no part: each gets 0.5, and the
    // expected worth is (100 + 300) / 2 = 200.
    const std::vector<Row> rows = {
        {"one case", Copies({{{0, 0}, 10}}), {{0, 1, 1.0}}, 10, 20},
        {"4 from Alpha, 6 from Beta: Beta's part split between its two Rares",
         Copies({{{0, 0}, 4}, {{1, 0}, 6}}),
         {{0, 1, 0.4}, {1, 1, 0.3}, {1, 2, 0.3}},
         4 * 1 + 6 * 2,
         0.4 * 20 + 0.3 * 8 + 0.3 * 12},
        {"Gamma's 5 copies go to Alpha and Beta in proportion (2 : 3)",
         Copies({{{2, 0}, 5}, {{0, 0}, 2}, {{1, 0}, 3}}),
         {{0, 1, 0.4}, {1, 1, 0.3}, {1, 2, 0.3}},
         5 * 4 + 2 * 1 + 3 * 2,
         0.4 * 20 + 0.3 * 8 + 0.3 * 12},
        {"a next rarity of weight 0 is shared equally",
         Copies({{{1, 1}, 9}, {{1, 2}, 1}}),
         {{1, 3, 0.5}, {1, 4, 0.5}},
         9 * 8 + 12,
         200},
        {"no picked case gives the next rarity", Copies({{{2, 0}, 10}}), {}, 40, 0},
        {"the last rarity gives nothing", Copies({{{1, 3}, 10}}), {}, 1000, 0},
        {"nothing picked", {}, {}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const TradeUpOdds odds = OddsOfContract(cases, rarities, row.copies);
        // Stops the test on a wrong size, because the loop below indexes both lists together.
        ASSERT_EQ(odds.outcomes.size(), row.outcomes.size());
        EXPECT_EQ(odds.HasOutcome(), !row.outcomes.empty());
        double sum = 0;
        for (std::size_t i = 0; i < row.outcomes.size(); ++i) {
            EXPECT_EQ(odds.outcomes[i].caseIndex, row.outcomes[i].caseIndex) << i;
            EXPECT_EQ(odds.outcomes[i].skinIndex, row.outcomes[i].skinIndex) << i;
            // An outcome points at the catalog's own skin, not at a copy of it, so the case list
            // must outlive the odds.
            EXPECT_EQ(odds.outcomes[i].skin,
                      cases[row.outcomes[i].caseIndex]->skins[row.outcomes[i].skinIndex].get());
            EXPECT_NEAR(odds.outcomes[i].chance, row.outcomes[i].chance, 1e-12) << i;
            sum += odds.outcomes[i].chance;
        }
        // Without outcomes there is nothing to add up, and the expected worth is 0 while the given
        // worth still counts the copies.
        if (!row.outcomes.empty()) {
            EXPECT_NEAR(sum, 1, 1e-12);
        }
        EXPECT_NEAR(odds.givenWorth, row.givenWorth, 1e-9);
        EXPECT_NEAR(odds.expectedWorth, row.expectedWorth, 1e-9);
    }
}

TEST_F(TradeUpOddsTest, RaritiesAreNamedAndMixedOnesOrBadIndicesAreRefused) {
    const TradeUpOdds odds = OddsOfContract(cases, rarities, Copies({{{1, 1}, 10}}));
    EXPECT_EQ(odds.rarity, 1);
    EXPECT_EQ(odds.nextRarity, 2);
    // Skin 4 of Beta has the last rarity, so there is no next one and the index is -1. This is not
    // an error, unlike the calls below.
    EXPECT_EQ(OddsOfContract(cases, rarities, Copies({{{1, 4}, 10}})).nextRarity, -1);

    // Nine Commons and one Rare: all copies must share one rarity, even when they come from the
    // same case.
    EXPECT_THROW(OddsOfContract(cases, rarities, Copies({{{0, 0}, 9}, {{0, 1}, 1}})),
                 std::invalid_argument);
    // Alpha has two skins, so skin 5 does not exist; in the next line there is no case 7 among
    // three.
    EXPECT_THROW(OddsOfContract(cases, rarities, Copies({{{0, 5}, 10}})), std::out_of_range);
    EXPECT_THROW(OddsOfContract(cases, rarities, Copies({{{7, 0}, 10}})), std::out_of_range);
}

TEST_F(TradeUpOddsTest, DrawWalksTheRunningSumAndDrawsInProportion) {
    const TradeUpOdds odds = OddsOfContract(cases, rarities, Copies({{{0, 0}, 4}, {{1, 0}, 6}}));
    // Chances 0.4, 0.3, 0.3.
    EXPECT_EQ(odds.OutcomeAt(0), 0);
    // The running sums are 0.4, 0.7 and 1. The first outcome whose sum reaches r is taken, so 0.4
    // itself still belongs to the first and 0.41 to the second.
    EXPECT_EQ(odds.OutcomeAt(0.4), 0);
    EXPECT_EQ(odds.OutcomeAt(0.41), 1);
    EXPECT_EQ(odds.OutcomeAt(0.71), 2);
    EXPECT_EQ(odds.OutcomeAt(1), 2);
    EXPECT_EQ(odds.OutcomeAt(1.5), 2) << "a sum left just below r gives the last outcome";

    // A fixed seed gives the same draws on each run, so the frequencies below do not vary by
    // chance.
    Engine::Random random(7);
    std::vector<int> counts(odds.outcomes.size());
    constexpr int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<std::size_t>(odds.Draw(random))];
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Well over four standard deviations of a binomial count at these chances.
        EXPECT_NEAR(counts[i] / static_cast<double>(draws), odds.outcomes[i].chance, 0.01) << i;
    }

    // Gamma alone gives no Rare. Odds without outcomes can be built and read, but both ways of
    // picking one throw, so callers should ask HasOutcome first.
    const TradeUpOdds none = OddsOfContract(cases, rarities, Copies({{{2, 0}, 10}}));
    EXPECT_THROW(none.Draw(random), std::out_of_range);
    EXPECT_THROW(none.OutcomeAt(0.5), std::out_of_range);
}

} // namespace
