/*
 * Checks the advertisement component's default save data, and that loaded values come back
 * unchanged when it is asked for its save data.
 */
#include "game/services/ADManager.h"

#include "engine/core/Scene.h"
#include "game/save/SaveData.h"
#include "tests/engine/TestScene.h"

#include <gtest/gtest.h>

TEST(ADManager, ANewSaveHasAdvertisementsOnAndTheCounterPassesThrough) {
    EngineTest::TestScene scene;
    auto& ads = scene.CreateObject("ADManager").AddComponent<ADManager>();
    scene.Start();
    ASSERT_EQ(ADManager::instance.Get(), &ads);

    ADManager::ClassSaveData fresh = ads.DefaultSaveData();
    EXPECT_EQ(fresh.playedGames, 0);
    EXPECT_FALSE(fresh.removedAdvertisements);

    SaveData save;
    // Both values differ from the defaults, 0 and false, so a load that did nothing would be
    // noticed.
    save.adManagerSaveData = {37, true};
    ads.LoadSaveData(save);
    EXPECT_EQ(ads.playedGames, 37);
    EXPECT_TRUE(ads.removedAdvertisements);
    ADManager::ClassSaveData written = ads.GetSaveData();
    EXPECT_EQ(written.playedGames, 37);
    EXPECT_TRUE(written.removedAdvertisements);
}
