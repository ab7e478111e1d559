/*
 * Checks how a rarity's index becomes something a player sees: a shape in a label for list items,
 * and a row of pips on a tinted strip for reel cards. The shape depends on the index alone, while
 * the colour comes from the rarity list that the fixture fills.
 */
#include "game/widgets/RarityMark.h"

#include "engine/draw/WorldSprite.h"
#include "engine/ui/Label.h"
#include "game/data/RarityManager.h"
#include "game/opening/ThisSkinGame.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(RarityMark, EachOfSevenRaritiesHasItsOwnShapeAndTheShapesRepeatAfterThem) {
    std::set<std::string> shapes;
    for (int i = 0; i < 7; ++i) {
        shapes.emplace(RarityShape(i));
        // Shape 7 must equal shape 0, and shape 13 must equal shape 6.
        EXPECT_EQ(RarityShape(i + 7), RarityShape(i));
    }
    // The set drops duplicates, so a size of seven proves that no two shapes are equal.
    EXPECT_EQ(shapes.size(), 7u);
    EXPECT_FALSE(shapes.contains(""));
}

class RarityMarks : public testing::Test {
protected:
    void SetUp() override {
        rarities.raritys.Add(MakeRarity("Common", 3, {0.6f, 0.6f, 0.6f, 1}, "WinCommon"));
        rarities.raritys.Add(MakeRarity("Rare", 1, {0.2f, 0.4f, 1, 1}, "WinRare"));
        rarities.raritys.Add(MakeRarity("Relic", 1, {1, 0.8f, 0.1f, 1}, "WinRelic"));
    }

    // Must stay above `rarities`, whose initializer creates an object in this scene.
    EngineTest::TestScene scene;
    RarityManager& rarities = scene.CreateObject("rarities").AddComponent<RarityManager>();
};

TEST_F(RarityMarks, AListItemsMarkShowsTheShapeInTheRaritysColour) {
    auto& mark = scene.CreateObject("mark").AddComponent<Engine::UI::Label>();
    ShowRarityMark(&mark, 1, rarities);
    EXPECT_EQ(mark.Text(), RarityShape(1));
    EXPECT_EQ(mark.GetColor(), (Engine::Color{0.2f, 0.4f, 1, 1}));
    ShowRarityMark(nullptr, 1, rarities); // an item without a mark
}

TEST_F(RarityMarks, AReelCardShowsAsManyPipsAsItsRaritysPlace) {
    Engine::SceneObject& card = scene.CreateObject("card");
    auto& face = card.AddComponent<ThisSkinGame>();
    Engine::SceneObject& strip = scene.CreateObject("strip", &card);
    face.skinRarity = strip.AddComponent<Engine::Draw::WorldSprite>();
    for (int i = 0; i < 7; ++i) {
        scene.CreateObject("pip", &strip).AddComponent<Engine::Draw::WorldSprite>();
    }
    // The same card is reused with the count falling and then rising, so pips left over from an
    // earlier call would be noticed.
    for (int rarity : {2, 0, 6}) {
        SCOPED_TRACE(rarity);
        // Only three rarities exist, so index 6 borrows colour 0 while still asking for seven
        // pips.
        face.ShowRarity(rarity, rarities.GetRarityColor(rarity % 3));
        EXPECT_EQ(face.skinRarity->color, rarities.GetRarityColor(rarity % 3));
        int shown = 0;
        for (std::size_t i = 0; i < strip.ChildCount(); ++i) {
            // The pips shown are the first ones, from the strip's left end.
            EXPECT_EQ(strip.Child(i).ActiveSelf(), static_cast<int>(i) <= rarity) << i;
            shown += strip.Child(i).ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, rarity + 1);
    }
}

} // namespace
