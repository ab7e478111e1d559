/*
 * Fills a rarity manager by hand inside a test scene and checks its lookups by row index, both for
 * valid rows and for indices outside the table.
 */
#include "game/data/RarityManager.h"

#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(RarityManager, LooksUpEachFieldOfARow) {
    EngineTest::TestScene scene;
    auto& manager = scene.CreateObject("RarityManager").AddComponent<RarityManager>();
    // The two rows differ in name, weight, colour and sound, so a lookup that reads the wrong row
    // gives a visibly wrong answer.
    manager.raritys.Add(MakeRarity("Common", 10, {0.5f, 0.5f, 0.5f, 1}, "WinCommon"));
    manager.raritys.Add(MakeRarity("Ghost", 0.5f, {1, 0, 0, 0.5f}, "WinGhost"));
    scene.Start();
    ASSERT_EQ(RarityManager::instance.Get(), &manager);
    EXPECT_EQ(manager.GetRarityName(1), "Ghost");
    EXPECT_EQ(manager.GetRarityColor(1), (Engine::Color{1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(manager.GetRarityWeight(0), 10);
    EXPECT_EQ(manager.GetRairtySoundName(0), "WinCommon");
}

TEST(RarityManager, AnIndexOutsideTheTableFailsEveryLookup) {
    EngineTest::TestScene scene;
    auto& manager = scene.CreateObject("RarityManager").AddComponent<RarityManager>();
    manager.raritys.Add(MakeRarity("Common", 1));
    manager.raritys.Add(MakeRarity("Rare", 1));
    // With two rows, 2 is the first index past the end and -1 the first before the start. Every
    // lookup must throw rather than fall back to some row.
    for (int index : {2, -1}) {
        EXPECT_THROW(manager.GetRarityName(index), std::out_of_range);
        EXPECT_THROW(manager.GetRarityColor(index), std::out_of_range);
        EXPECT_THROW(manager.GetRarityWeight(index), std::out_of_range);
        EXPECT_THROW(manager.GetRairtySoundName(index), std::out_of_range);
    }
}
