/*
 * Works out the odds of small hand-made cases and compares them with fractions that can be checked
 * by hand. The fixture supplies the rarity weights 6, 2 and 0; each test adds one case whose skins
 * point at those rows by index, then reads chances per skin, chances per rarity and the expected
 * worth from a single result.
 */
#include "game/rules/CaseOdds.h"

#include "engine/text/Culture.h"
#include "game/data/RarityManager.h"
#include "game/economy/CaseManager.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>

namespace {

// A rarity table with a weight of 0 in it, and a registry that has not been sorted: the odds
// read the cases and skins at the indices they are given.
class CaseOddsTest : public testing::Test {
protected:
    CaseOddsTest() {
        rarities.raritys.Add(MakeRarity("Common", 6, {}, "WinCommon"));
        rarities.raritys.Add(MakeRarity("Rare", 2, {}, "WinRare"));
        rarities.raritys.Add(MakeRarity("Unused", 0, {}, "WinUnused"));
    }

    const Engine::Text::Culture culture{"en-US"};
    EngineTest::BareScene scene;
    // This refers to a component owned by the scene, so the scene must be declared before it.
    RarityManager& rarities = scene.CreateObject("RarityManager").AddComponent<RarityManager>();
    CaseList cases;
};

TEST_F(CaseOddsTest, ChancesFollowTheDrawsWeightsPerSkinAndPerRarity) {
    cases.Add(MakeCase("Vault",
                       {MakeSkin("Zed", 10, 0), MakeSkin("Axe", 30, 1), MakeSkin("Bow", 5, 0),
                        MakeSkin("Nil", 999, 2)},
                       20));
    const CaseOdds odds = OddsOfCase(cases, 0, rarities, 0, culture);
    // 6 + 2 + 6 + 0: the weight-0 skin is listed with no chance.
    EXPECT_DOUBLE_EQ(odds.totalWeight, 14);
    EXPECT_DOUBLE_EQ(odds.ChanceOfSkin(0), 6.0 / 14);
    EXPECT_DOUBLE_EQ(odds.ChanceOfSkin(1), 2.0 / 14);
    EXPECT_DOUBLE_EQ(odds.ChanceOfSkin(3), 0);
    EXPECT_DOUBLE_EQ(odds.ChanceOfSkin(7), 0) << "an index the case lacks";
    // That is (60 + 60 + 30) / 14, about 10.71; the skin worth 999 adds nothing because its weight
    // is 0.
    EXPECT_DOUBLE_EQ(odds.expectedWorth, (6 * 10 + 2 * 30 + 6 * 5) / 14.0);
    const std::vector<double> byRarity = odds.ChanceOfEachRarity(3);
    ASSERT_EQ(byRarity.size(), 3u);
    // Zed and Bow share rarity 0, so their weights add up to 12.
    EXPECT_DOUBLE_EQ(byRarity[0], 12.0 / 14);
    EXPECT_DOUBLE_EQ(byRarity[1], 2.0 / 14);
    EXPECT_DOUBLE_EQ(byRarity[2], 0);
    // By name (mode 0) the skin list shows Axe, Bow, Nil, Zed.
    std::vector<int> order;
    for (const SkinOdds& skin : odds.skins) {
        order.push_back(skin.skinIndex);
    }
    // The odds are listed in display order while skinIndex still gives the place in the case: Axe
    // is 1, Bow 2, Nil 3 and Zed 0.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(CaseOddsTest, ACaseWhoseSkinsAllWeighNothingGivesItsFirstSkin) {
    cases.Add(MakeCase("Dust", {MakeSkin("Zed", 4, 2), MakeSkin("Axe", 9, 2)}, 0, true));
    const CaseOdds odds = OddsOfCase(cases, 0, rarities, 0, culture);
    // With a total weight of 0 there is nothing to divide by, so the first skin gets the whole
    // chance, and its worth of 4 and its rarity 2 follow from that.
    EXPECT_DOUBLE_EQ(odds.ChanceOfSkin(0), 1);
    EXPECT_DOUBLE_EQ(odds.ChanceOfSkin(1), 0);
    EXPECT_DOUBLE_EQ(odds.expectedWorth, 4);
    EXPECT_EQ(odds.ChanceOfEachRarity(3), (std::vector<double>{0, 0, 1}));
}

TEST_F(CaseOddsTest, ACaseWithoutSkinsHasNoOdds) {
    cases.Add(MakeCase("Empty", {}, 5));
    const CaseOdds odds = OddsOfCase(cases, 0, rarities, 0, culture);
    EXPECT_FALSE(odds.HasOdds());
    EXPECT_DOUBLE_EQ(odds.expectedWorth, 0);
    // The list still has one entry per rarity asked for, all zero.
    EXPECT_EQ(odds.ChanceOfEachRarity(3), (std::vector<double>{0, 0, 0}));
}

} // namespace
