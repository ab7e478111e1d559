/*
 * Runs the save upgrade against a small catalog and checks that owned counts land on the right
 * case and skin. The fixture fills a CaseManager with two cases, Alpha holding a1 and a2 and Beta
 * holding b1, and then starts the scene. Each test builds an old save from plain names with
 * OldSave and passes it through UpgradeSave, which changes it in place. CountsOf then walks the
 * catalog and the upgraded records side by side, so it works only on a save whose records already
 * stand in catalog order.
 */
#include "game/save/UpgradeSave.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/UniqueString.h"
#include "game/economy/CaseManager.h"
#include "game/save/SaveData.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <map>

using Brackenfold::UniqueString::UniqueString;

namespace {

using Counts = std::map<std::pair<std::string, std::string>, int>;

class UpgradeSaveTest : public ::testing::Test {
protected:
    UpgradeSaveTest() {
        manager.casesData.CopyFrom(std::vector{MakeCase("Alpha", {MakeSkin("a1"), MakeSkin("a2")}),
                                               MakeCase("Beta", {MakeSkin("b1")})});
        // Start comes after the catalog is filled, so whatever the manager does at start runs
        // against these two cases.
        scene.Start();
    }

    // An old save's records: (case name, [(skin name, count)]) in the order given.
    static SaveData
    OldSave(std::initializer_list<std::pair<const char*, std::vector<std::pair<const char*, int>>>>
                cases) {
        SaveData save;
        // The version and the currency are expected back unchanged, which shows that the upgrade
        // touches only the case records.
        save.savedVersion = 1;
        save.currencyManagerSaveData.normalCurrency = 77;
        save.caseManagerSaveData.casesSaveData = std::make_shared<CaseSaveDataList>();
        for (const auto& [caseName, skins] : cases) {
            // A repeated name gets a record of its own instead of being merged, so the upgrade
            // really meets duplicates.
            auto record = std::make_shared<CaseSaveData>();
            record->uniqueID = UniqueString::EncodeString(caseName);
            record->skins = std::make_shared<SkinSaveDataList>();
            for (const auto& [skinName, count] : skins) {
                record->skins->push_back(std::make_shared<SkinSaveData>(
                    SkinSaveData{UniqueString::EncodeString(skinName), count}));
            }
            save.caseManagerSaveData.casesSaveData->push_back(record);
        }
        return save;
    }

    // The counts of an upgraded save by (case, skin) name; checks that it follows the catalog.
    Counts CountsOf(const SaveData& save) const {
        Counts counts;
        const auto& records = *save.caseManagerSaveData.casesSaveData;
        // A function that returns a value cannot use ASSERT, so a wrong size does not stop the
        // loop; at() then throws on a missing record instead of reading past the end.
        EXPECT_EQ(records.size(), static_cast<std::size_t>(manager.casesData.Count()));
        for (int i = 0; i < manager.casesData.Count(); ++i) {
            const auto& caseObject = manager.casesData[i];
            EXPECT_EQ(records.at(i)->uniqueID, caseObject->uniqueID);
            for (int j = 0; j < caseObject->skins.Count(); ++j) {
                const auto& skin = records.at(i)->skins->at(j);
                EXPECT_EQ(skin->uniqueID, caseObject->skins[j]->uniqueID);
                counts[{caseObject->caseName, caseObject->skins[j]->skinName}] = skin->amountOwned;
            }
        }
        return counts;
    }

    EngineTest::TestScene scene{"en-US"};
    // Must stay below scene: members are initialised in declaration order, and this reference is
    // to a component created in that scene.
    CaseManager& manager = scene.CreateObject("CaseManager").AddComponent<CaseManager>();
};

} // namespace

TEST_F(UpgradeSaveTest, CountsFollowTheirCaseAndSkinIntoTheCurrentCatalog) {
    struct Case {
        const char* name;
        SaveData old;
        Counts expected;
    };
    // Pairing goes by case first, then by skin. In the removed-skin row a2 sits third in the old
    // list but second in the catalog and still keeps its 2, while a0 and everything under Gone are
    // dropped. In the repeated row the first Alpha record gives a1 its 1; the 4 and the 8 are
    // ignored, and a2 ends at 0 because it stands only in a later Alpha record.
    Case cases[] = {
        {"same catalog",
         OldSave({{"Alpha", {{"a1", 1}, {"a2", 2}}}, {"Beta", {{"b1", 3}}}}),
         {{{"Alpha", "a1"}, 1}, {{"Alpha", "a2"}, 2}, {{"Beta", "b1"}, 3}}},
        {"stored in another order",
         OldSave({{"Beta", {{"b1", 3}}}, {"Alpha", {{"a2", 2}, {"a1", 1}}}}),
         {{{"Alpha", "a1"}, 1}, {{"Alpha", "a2"}, 2}, {{"Beta", "b1"}, 3}}},
        {"a case added since",
         OldSave({{"Alpha", {{"a1", 1}, {"a2", 2}}}}),
         {{{"Alpha", "a1"}, 1}, {{"Alpha", "a2"}, 2}, {{"Beta", "b1"}, 0}}},
        {"a skin and a case removed since",
         OldSave(
             {{"Alpha", {{"a1", 1}, {"a0", 9}, {"a2", 2}}}, {"Gone", {{"a1", 5}}}, {"Beta", {}}}),
         {{{"Alpha", "a1"}, 1}, {{"Alpha", "a2"}, 2}, {{"Beta", "b1"}, 0}}},
        {"a skin moved to another case",
         OldSave({{"Alpha", {{"b1", 6}}}, {"Beta", {}}}),
         {{{"Alpha", "a1"}, 0}, {{"Alpha", "a2"}, 0}, {{"Beta", "b1"}, 0}}},
        {"repeated records of one case and one skin: the first of each pairs, the rest go",
         OldSave(
             {{"Alpha", {{"a1", 1}, {"a1", 4}}}, {"Alpha", {{"a1", 8}}}, {"Alpha", {{"a2", 2}}}}),
         {{{"Alpha", "a1"}, 1}, {{"Alpha", "a2"}, 0}, {{"Beta", "b1"}, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData& upgraded = UpgradeSave::UpgradeSavedCasesData(c.old, manager);
        // The result is the same object that was passed in, not a copy.
        EXPECT_EQ(&upgraded, &c.old);
        EXPECT_EQ(CountsOf(upgraded), c.expected);
        EXPECT_EQ(upgraded.savedVersion, 1.0f);
        EXPECT_EQ(upgraded.currencyManagerSaveData.normalCurrency, 77.0f);
        // A second upgrade finds nothing to change.
        UpgradeSave::UpgradeSavedCasesData(upgraded, manager);
        EXPECT_EQ(CountsOf(upgraded), c.expected);
    }
}

TEST_F(UpgradeSaveTest, LogsItsTwoLines) {
    Engine::Log upgradeLog;
    Engine::MemoryLogSink log(upgradeLog);
    // The case list here is empty but present, which the upgrade accepts; a null list throws, as
    // the next test shows.
    SaveData save = OldSave({});
    UpgradeSave::VersionCheck(save, manager, upgradeLog);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Checking Version.", "Upgrading default version."}));
}

TEST_F(UpgradeSaveTest, MissingListsFailTheUpgrade) {
    SaveData noCases = OldSave({});
    noCases.caseManagerSaveData.casesSaveData.reset();
    EXPECT_THROW(UpgradeSave::UpgradeSavedCasesData(noCases, manager), std::runtime_error);
    // Alpha is in the catalog, so its record is one the upgrade has to read, and the null skin
    // list inside it must throw just as a null case list does.
    SaveData noSkins = OldSave({{"Alpha", {}}});
    noSkins.caseManagerSaveData.casesSaveData->at(0)->skins.reset();
    EXPECT_THROW(UpgradeSave::UpgradeSavedCasesData(noSkins, manager), std::runtime_error);
}
