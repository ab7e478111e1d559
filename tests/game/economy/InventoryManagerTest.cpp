/*
 * Checks the total of owned copies that CountSkins takes over the catalog, on a live scene whose
 * save records the tests edit directly. The fixture fills the catalog, starts the scene and then
 * loads a default save, so the records exist before SetOwned writes to them.
 */
#include "game/economy/InventoryManager.h"

#include "engine/core/Scene.h"
#include "game/economy/CaseManager.h"
#include "game/save/SaveData.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        cases.casesData.CopyFrom(std::vector{MakeCase("Alpha", {MakeSkin("a1"), MakeSkin("a2")}),
                                             MakeCase("Beta", {MakeSkin("b1")})});
        scene.Start();
        SaveData save;
        save.caseManagerSaveData = cases.DefaultSaveData();
        cases.LoadSaveData(save);
    }

    // By name: the start-up sort decides the positions.
    void SetOwned(const std::string& skinName, int amount) {
        for (int i = 0; i < cases.casesData.Count(); ++i) {
            for (int j = 0; j < cases.casesData[i]->skins.Count(); ++j) {
                if (cases.casesData[i]->skins[j]->skinName == skinName) {
                    // Records pair with the catalog by position, so the same i and j address both.
                    cases.casesSaveData->at(i)->skins->at(j)->amountOwned = amount;
                }
            }
        }
    }

    // Must stay the first member: the two references below are initialised from it, in declaration
    // order.
    EngineTest::TestScene scene{"en-US"};
    CaseManager& cases = scene.CreateObject("CaseManager").AddComponent<CaseManager>();
    InventoryManager& inventory = scene.CreateObject("Inventory").AddComponent<InventoryManager>();
};

} // namespace

TEST_F(InventoryTest, CountsCopiesOverTheWholeCatalog) {
    struct Case {
        int a1, a2, b1;
        int expected;
    };
    // A negative count adds nothing, so -4, 2, 0 gives 2, and a total past the int maximum stays
    // at the maximum.
    for (const Case& c :
         {Case{0, 0, 0, 0}, Case{3, 0, 2, 5}, Case{1, 1, 1, 3}, Case{-4, 2, 0, 2},
          Case{std::numeric_limits<int>::max(), 5, 0, std::numeric_limits<int>::max()}}) {
        SetOwned("a1", c.a1);
        SetOwned("a2", c.a2);
        SetOwned("b1", c.b1);
        EXPECT_EQ(InventoryManager::CountSkins(), c.expected) << c.a1 << " " << c.a2 << " " << c.b1;
    }
    EXPECT_EQ(InventoryManager::instance.Get(), &inventory);
}

TEST_F(InventoryTest, RecordsThatBreakTheAlignmentFailTheCount) {
    // The catalog still lists skins for case 0, so looking up their records throws.
    cases.casesSaveData->at(0)->skins->clear();
    EXPECT_THROW(InventoryManager::CountSkins(), std::out_of_range);
    cases.casesSaveData->pop_back();
    EXPECT_THROW(InventoryManager::CountSkins(), std::out_of_range);
}
