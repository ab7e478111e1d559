#include "game/rules/SkinDraw.h"

#include "engine/core/Scene.h"
#include "game/data/RarityManager.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace {

// A rarity table with one row per weight, and a case with one skin per listed rarity index.
struct DrawFixture {
    EngineTest::TestScene scene;
    RarityManager* rarities = nullptr;
    std::shared_ptr<CaseObject> caseObject = MakeCase("Case");
    SkinDraw draw;

    DrawFixture(std::initializer_list<float> weights, std::initializer_list<int> skinRarities) {
        rarities = &scene.CreateObject("RarityManager").AddComponent<RarityManager>();
        for (float weight : weights) {
            rarities->raritys.Add(MakeRarity("Rarity", weight));
        }
        int n = 0;
        for (int rarity : skinRarities) {
            caseObject->skins.Add(MakeSkin("Skin " + std::to_string(n++), 1, rarity));
        }
        draw.Prepare(*caseObject, *rarities);
    }
};

} // namespace

TEST(SkinDraw, EachSkinCarriesItsRaritysFullWeight) {
    DrawFixture fixture({1, 2, 0}, {0, 0, 1, 2});
    EXPECT_FLOAT_EQ(fixture.draw.TotalWeight(), 4);
    struct Case {
        float r;
        int skin;
    };
    // The test is greater-or-equal: r on a boundary goes to the skin that reaches it.
    for (const Case& c :
         std::vector<Case>{{0, 0}, {0.5f, 0}, {1, 0}, {1.0001f, 1}, {2, 1}, {2.5f, 2}, {4, 2}}) {
        EXPECT_EQ(fixture.draw.SkinAt(c.r), c.skin) << "r = " << c.r;
    }
}

TEST(SkinDraw, OnlyAFirstSkinOfWeightZeroCanComeOutAtZero) {
    DrawFixture leading({0, 1}, {0, 1, 0});
    EXPECT_EQ(leading.draw.SkinAt(0), 0);
    EXPECT_EQ(leading.draw.SkinAt(0.0001f), 1);
    EXPECT_EQ(leading.draw.SkinAt(1), 1);

    DrawFixture allZero({0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(allZero.draw.TotalWeight(), 0);
    Engine::Random random(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(allZero.draw.Draw(random), 0);
    }
}

TEST(SkinDraw, ARunningSumThatRoundsBelowTheTotalGivesTheLastWeightedSkin) {
    // 2^24 + 1 + 1 is exact in double and in float, but the float running sum stays at 2^24.
    DrawFixture fixture({16777216, 1, 0}, {0, 1, 1, 2});
    EXPECT_FLOAT_EQ(fixture.draw.TotalWeight(), 16777218);
    EXPECT_EQ(fixture.draw.SkinAt(fixture.draw.TotalWeight()), 2);
}

TEST(SkinDraw, ACaseWithoutSkinsIsRefusedBeforeDrawing) {
    DrawFixture fixture({1}, {});
    Engine::Random random(3);
    Engine::Random untouched(3);
    EXPECT_THROW(fixture.draw.Draw(random), std::out_of_range);
    EXPECT_EQ(random.Range(0, 1), untouched.Range(0, 1));
}

TEST(SkinDraw, ManyDrawsFollowTheOddsAndNeverGiveALaterWeightZeroSkin) {
    // Mixed weights, several skins sharing a rarity, and a weight-0 skin after the others.
    const std::vector<double> rarityWeights = {50, 20, 8, 2.5, 0.5, 0};
    const std::vector<int> rarityOfSkin = {0, 0, 1, 1, 2, 3, 4, 5};
    DrawFixture fixture({50, 20, 8, 2.5f, 0.5f, 0}, {0, 0, 1, 1, 2, 3, 4, 5});
    const int draws = 200000;
    std::vector<int> counts(static_cast<std::size_t>(fixture.draw.SkinCount()));
    Engine::Random random(20261222);
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<std::size_t>(fixture.draw.Draw(random))];
    }
    EXPECT_EQ(counts.back(), 0);
    // The odds as the catalog gives them: each skin's rarity weight over the sum of them.
    double total = 0;
    for (int rarity : rarityOfSkin) {
        total += rarityWeights[static_cast<std::size_t>(rarity)];
    }
    double chiSquare = 0;
    for (std::size_t skin = 0; skin + 1 < rarityOfSkin.size(); ++skin) {
        const double expected =
            draws * rarityWeights[static_cast<std::size_t>(rarityOfSkin[skin])] / total;
        const double difference = counts[static_cast<std::size_t>(skin)] - expected;
        chiSquare += difference * difference / expected;
    }
    // Seven skins that can come out: 6 degrees of freedom, whose 99% quantile is 16.812.
    EXPECT_LT(chiSquare, 16.812) << "the draws do not follow the odds";
}
