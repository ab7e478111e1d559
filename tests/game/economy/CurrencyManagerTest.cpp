/*
 * Follows one wallet through a new save section, a load and a change of balance, showing that
 * classSaveData trails the live normalCurrency until GetSaveData refreshes it.
 */
#include "game/economy/CurrencyManager.h"

#include "engine/core/Scene.h"
#include "game/save/SaveData.h"
#include "tests/engine/TestScene.h"

#include <gtest/gtest.h>

TEST(CurrencyManager, SectionOfANewSaveAndTheRoundTrip) {
    EngineTest::TestScene scene;
    auto& wallet = scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    wallet.defaultNormalCurrency = 500;
    scene.Start();
    ASSERT_EQ(CurrencyManager::instance.Get(), &wallet);

    SaveData save;
    save.currencyManagerSaveData = wallet.DefaultSaveData();
    EXPECT_FLOAT_EQ(save.currencyManagerSaveData.normalCurrency, 500);
    wallet.LoadSaveData(save);
    EXPECT_FLOAT_EQ(wallet.normalCurrency, 500);

    wallet.normalCurrency += 1080;
    EXPECT_FLOAT_EQ(wallet.classSaveData.normalCurrency, 500); // the mirror waits for the next take
    // This call also updates the mirror, so classSaveData holds 500 + 1080 = 1580 only after it.
    EXPECT_FLOAT_EQ(wallet.GetSaveData().normalCurrency, 1580);
    EXPECT_FLOAT_EQ(wallet.classSaveData.normalCurrency, 1580);
}
