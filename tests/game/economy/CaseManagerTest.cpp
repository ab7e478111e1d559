/*
 * Covers the object that ties the case catalog to the saved owned counts. At scene start it gives
 * cases and skins identifiers made from their names, sorts catalog and loaded records by them, and
 * from then on the two are matched by index. The tests fill the catalog before starting the scene,
 * and load records before or after the start depending on whether the sort should touch them. They
 * also fix which lists are shared, which are new, and when records fit a catalog.
 */
#include "game/economy/CaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/UniqueString.h"
#include "game/save/SaveData.h"
#include "tests/engine/TestScene.h"
#include "tests/game/CatalogBuilders.h"

#include <gtest/gtest.h>
#include <map>

using Brackenfold::UniqueString::UniqueString;

namespace {

// The manager is created with the fixture but the scene is not started, so each test can add its
// cases first and choose when the preparation runs.
class CaseManagerTest : public ::testing::Test {
protected:
    EngineTest::TestScene scene{"en-US"};
    CaseManager& manager = scene.CreateObject("CaseManager").AddComponent<CaseManager>();

    // Lists the names in the current catalog order, which lets a test compare a sort result in one
    // line.
    std::vector<std::string> CaseNames() const {
        std::vector<std::string> names;
        for (const auto& caseObject : manager.casesData) {
            names.push_back(caseObject->caseName);
        }
        return names;
    }

    // Hands the manager a save holding these records, as the save file manager does.
    void LoadRecords(std::shared_ptr<CaseSaveDataList> records) {
        SaveData save;
        save.caseManagerSaveData.casesSaveData = std::move(records);
        manager.LoadSaveData(save);
    }
};

// Builds one saved record. Its identifiers are encoded from the names in the same way as the
// catalog's, so a record and a case match when their names do. Passing no skins gives an empty
// list, not a null one.
std::shared_ptr<CaseSaveData> Record(const std::string& name,
                                     std::initializer_list<std::pair<const char*, int>> skins) {
    auto record = std::make_shared<CaseSaveData>();
    record->uniqueID = UniqueString::EncodeString(name);
    record->skins = std::make_shared<SkinSaveDataList>();
    for (const auto& [skinName, amount] : skins) {
        record->skins->push_back(std::make_shared<SkinSaveData>(
            SkinSaveData{UniqueString::EncodeString(skinName), amount}));
    }
    return record;
}

} // namespace

TEST_F(CaseManagerTest, RegistersAsTheInstanceWhenCreated) {
    scene.Start();
    EXPECT_EQ(CaseManager::instance.Get(), &manager);
    auto& second = scene.CreateObject("Second").AddComponent<CaseManager>();
    // A second manager does not take over while the first still exists.
    EXPECT_EQ(CaseManager::instance.Get(), &manager);
    scene.Destroy(manager.Object());
    // The instance is checked only after this call has carried out the destruction. From here on
    // the fixture's manager reference must not be used.
    scene.FlushDestroyed();
    EXPECT_FALSE(CaseManager::instance);
    // The second manager did not move up when the first went away; the vacant place goes to the
    // next one created.
    auto& third = scene.CreateObject("Third").AddComponent<CaseManager>();
    EXPECT_EQ(CaseManager::instance.Get(), &third);
    (void)second;
}

TEST_F(CaseManagerTest, IdentifiersAreTheBase64OfTheUtf8Names) {
    manager.casesData.Add(MakeCase("Käfig", {MakeSkin("Ä"), MakeSkin("")}));
    scene.Start();
    const auto& caseObject = manager.casesData[0];
    EXPECT_EQ(caseObject->uniqueID, "S8OkZmln"); // K, then ä as the two bytes C3 A4
    // The skins were added the other way round. An empty name gives an empty identifier, which
    // sorts first, so the two have changed places.
    EXPECT_EQ(caseObject->skins[0]->uniqueID, "");
    EXPECT_EQ(caseObject->skins[1]->uniqueID, "w4Q=");
}

TEST_F(CaseManagerTest, SortsTheCatalogAndEveryCaseByIdentifierStably) {
    // The two cases share a name and therefore an identifier. Keeping the pointers allows the
    // checks below to tell them apart and prove that their relative order survived.
    auto firstTwin = MakeCase("Twin", {MakeSkin("a"), MakeSkin("b")});
    auto secondTwin = MakeCase("Twin");
    manager.casesData.CopyFrom(
        std::vector{MakeCase("Zeta"), firstTwin, MakeCase(""), secondTwin, MakeCase("Alpha")});
    scene.Start();
    // Identifiers: Zeta "WmV0YQ==", Twin "VHdpbg==", Alpha "QWxwaGE=", and "" first.
    EXPECT_EQ(CaseNames(), (std::vector<std::string>{"", "Alpha", "Twin", "Twin", "Zeta"}));
    EXPECT_EQ(manager.casesData[2], firstTwin);
    EXPECT_EQ(manager.casesData[3], secondTwin);
    // "a" is "YQ==" and "b" is "Yg==": the text order compares letters before their case.
    EXPECT_EQ(firstTwin->skins[0]->skinName, "b");
}

TEST_F(CaseManagerTest, GeneratedRecordsFollowTheCatalogWithZeroCounts) {
    manager.casesData.CopyFrom(std::vector{MakeCase("Zeta", {MakeSkin("y"), MakeSkin("x")}),
                                           MakeCase("Alpha", {MakeSkin("s")})});
    scene.Start();
    // Kept to show that generating records only returns them and does not replace the manager's
    // own list.
    auto before = manager.casesSaveData;
    auto first = manager.GenerateCasesSaveData();
    auto second = manager.GenerateCasesSaveData();
    EXPECT_NE(first, second);
    EXPECT_EQ(manager.casesSaveData, before);
    ASSERT_EQ(first->size(), 2u);
    // Both results are checked in full, so the second call cannot depend on or alter what the
    // first one returned.
    for (auto records : {first, second}) {
        for (int i = 0; i < manager.casesData.Count(); ++i) {
            const auto& caseObject = manager.casesData[i];
            const auto& record = records->at(i);
            EXPECT_EQ(record->uniqueID, caseObject->uniqueID);
            // Stops the test here if the sizes differ, before the element accesses below run past
            // the end.
            ASSERT_EQ(record->skins->size(), static_cast<std::size_t>(caseObject->skins.Count()));
            for (int j = 0; j < caseObject->skins.Count(); ++j) {
                EXPECT_EQ(record->skins->at(j)->uniqueID, caseObject->skins[j]->uniqueID);
                EXPECT_EQ(record->skins->at(j)->amountOwned, 0);
            }
        }
    }
    // The records are separate objects as well as the lists, so a count raised in one result does
    // not appear in the other.
    EXPECT_NE(first->at(0), second->at(0));
}

TEST_F(CaseManagerTest, RecordsLoadedInAnotherOrderAreAlignedByTheStartUpSort) {
    // Catalog in one order, the save's records in another, both with the same identifiers.
    manager.casesData.CopyFrom(std::vector{MakeCase("Alpha", {MakeSkin("a1")}),
                                           MakeCase("Beta", {MakeSkin("b2"), MakeSkin("b1")}),
                                           MakeCase("Gamma", {MakeSkin("g1"), MakeSkin("g2")})});
    // Loaded before the scene starts, because the sort that lines the records up with the catalog
    // belongs to the start.
    LoadRecords(std::make_shared<CaseSaveDataList>(
        CaseSaveDataList{Record("Gamma", {{"g2", 11}, {"g1", 13}}),
                         Record("Beta", {{"b1", 5}, {"b2", 7}}), Record("Alpha", {{"a1", 3}})}));
    scene.Start();
    // Each skin has a different count, so one attached to the wrong skin cannot go unnoticed. For
    // example, b1 is stored with 5 ahead of b2 with 7, while the catalog lists b2 first.
    const std::map<std::string, int> owned{{"a1", 3}, {"b1", 5}, {"b2", 7}, {"g1", 13}, {"g2", 11}};
    ASSERT_EQ(manager.casesSaveData->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& caseObject = manager.casesData[i];
        const auto& record = manager.casesSaveData->at(i);
        EXPECT_EQ(record->uniqueID, caseObject->uniqueID);
        ASSERT_EQ(record->skins->size(), static_cast<std::size_t>(caseObject->skins.Count()));
        for (int j = 0; j < caseObject->skins.Count(); ++j) {
            EXPECT_EQ(record->skins->at(j)->uniqueID, caseObject->skins[j]->uniqueID);
            // The expected count is looked up by name, so the check holds whatever order the sort
            // has chosen, as long as both sides agree on it.
            EXPECT_EQ(record->skins->at(j)->amountOwned, owned.at(caseObject->skins[j]->skinName));
        }
    }
}

TEST_F(CaseManagerTest, TheSortMakesNewListsAndLeavesTheMirrorOnTheOldOne) {
    manager.casesData.Add(MakeCase("Alpha", {MakeSkin("a1")}));
    auto loaded =
        std::make_shared<CaseSaveDataList>(CaseSaveDataList{Record("Alpha", {{"a1", 1}})});
    // Remembered so that the test can tell a re-sorted list of the same records from a list of
    // copies.
    auto record = loaded->at(0);
    LoadRecords(loaded);
    scene.Start();
    EXPECT_NE(manager.casesSaveData, loaded);
    // The stored section still points at the list that was loaded, which is now out of date in its
    // order. GetSaveData, checked last, hands out the live list, so saving should go through it
    // and not through this field.
    EXPECT_EQ(manager.classSaveData.casesSaveData, loaded);
    EXPECT_EQ(manager.casesSaveData->at(0), record); // same record object, new list
    EXPECT_EQ(manager.GetSaveData().casesSaveData, manager.casesSaveData);
}

TEST_F(CaseManagerTest, GetSaveDataSharesTheLiveList) {
    manager.casesData.Add(MakeCase("Alpha", {MakeSkin("a1")}));
    scene.Start();
    // Loaded after the start, so no sort follows and these records stay the live list, with every
    // count at 0.
    LoadRecords(manager.GenerateCasesSaveData());
    CaseManager::ClassSaveData section = manager.GetSaveData();
    // The section was taken before this change, yet it sees the count go from 0 to 1. What
    // GetSaveData returns is therefore not a snapshot: later changes show in it until it is
    // written out.
    manager.casesSaveData->at(0)->skins->at(0)->amountOwned += 1;
    EXPECT_EQ(section.casesSaveData->at(0)->skins->at(0)->amountOwned, 1);
}

TEST_F(CaseManagerTest, SetDataRunsOnce) {
    manager.casesData.CopyFrom(std::vector{MakeCase("Beta"), MakeCase("Alpha")});
    scene.Start();
    auto unsorted = std::make_shared<CaseSaveDataList>(
        CaseSaveDataList{Record("Beta", {}), Record("Alpha", {})});
    LoadRecords(unsorted);
    manager.SetData(scene.platform.culture);
    // The start already did the preparation, so the explicit call must do nothing. A second run
    // would have left a new list here, which is why comparing the pointers is the decisive check.
    EXPECT_EQ(manager.casesSaveData, unsorted);
    EXPECT_EQ(manager.casesSaveData->at(0)->uniqueID, UniqueString::EncodeString("Beta"));
}

TEST_F(CaseManagerTest, ARecordWithoutASkinListStopsTheStartUpAndIsRetriedLater) {
    manager.casesData.Add(MakeCase("Alpha", {MakeSkin("a1")}));
    auto broken = Record("Alpha", {});
    // A null list is different from an empty one: the sort cannot work with it and the preparation
    // stops.
    broken->skins.reset();
    LoadRecords(std::make_shared<CaseSaveDataList>(CaseSaveDataList{broken}));
    // Attached before the start, so the single line reporting the failure is captured. The scene
    // start itself does not throw.
    Engine::MemoryLogSink log(scene.platform.log);
    scene.Start();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("missing"), std::string::npos);
    // Not marked as done: with a sound save the preparation runs.
    LoadRecords(std::make_shared<CaseSaveDataList>(CaseSaveDataList{Record("Alpha", {{"a1", 2}})}));
    manager.SetData(scene.platform.culture);
    // Differing pointers prove that the sort ran this time: it puts a new list in place and leaves
    // the stored section on the loaded one.
    EXPECT_NE(manager.classSaveData.casesSaveData, manager.casesSaveData);
}

TEST_F(CaseManagerTest, AnEmptyCatalogGivesNoRecords) {
    scene.Start();
    // Both the default section and the live list exist and are empty, so code that walks them
    // needs no special case for a catalog without entries.
    EXPECT_TRUE(manager.DefaultSaveData().casesSaveData->empty());
    EXPECT_TRUE(manager.casesSaveData->empty());
}

TEST(UniqueString, ListFormJoinsTheTextsAndSkipsMissingOnes) {
    // The texts are joined before encoding. Encoding "Ca" and "se" separately would give "Q2E="
    // and "c2U=", while the joined "Case" gives "Q2FzZQ==".
    EXPECT_EQ(UniqueString::EncodeString({std::string("Ca"), std::nullopt, std::string("se")}),
              UniqueString::EncodeString("Case"));
    EXPECT_EQ(UniqueString::EncodeString({std::nullopt, std::nullopt}), "");
    // A list whose entries are all missing still gives an empty identifier, but a list without
    // entries is refused.
    EXPECT_THROW(UniqueString::EncodeString(std::vector<std::optional<std::string>>{}),
                 std::invalid_argument);
}

// Cases and skins of equal names share an identifier; records fit when each identifier has as
// many records as the catalog has entries, the n-th record of an identifier standing for its
// n-th entry.
TEST_F(CaseManagerTest, RepeatedIdentifiersFitWhenTheirCountsMatch) {
    // The scene is never started in this test, so the check runs against the catalog in the order
    // written here.
    manager.casesData.CopyFrom(
        std::vector{MakeCase("Twin", {MakeSkin("s"), MakeSkin("s"), MakeSkin("t")}),
                    MakeCase("Solo", {MakeSkin("u")}), MakeCase("Twin", {MakeSkin("v")})});
    struct Case {
        const char* name;
        CaseSaveDataList records;
        bool fits;
    };
    // The catalog needs Twin twice and Solo once, with skins s, s, t in the first Twin and v in
    // the second. The third row still has three skins, but s occurs once and t twice, so comparing
    // totals is not enough. The fourth likewise has three case records with the wrong split. In
    // the last row every count of case identifiers is right, but the first Twin record holds v
    // where the first Twin entry needs s, s, t.
    const Case cases[] = {
        {"the catalog's own order",
         {Record("Twin", {{"s", 1}, {"s", 2}, {"t", 3}}), Record("Solo", {{"u", 4}}),
          Record("Twin", {{"v", 5}})},
         true},
        {"another order, equal identifiers keeping theirs",
         {Record("Solo", {{"u", 4}}), Record("Twin", {{"t", 3}, {"s", 2}, {"s", 1}}),
          Record("Twin", {{"v", 5}})},
         true},
        {"a repeated skin once, another skin twice",
         {Record("Twin", {{"s", 1}, {"t", 2}, {"t", 3}}), Record("Solo", {{"u", 4}}),
          Record("Twin", {{"v", 5}})},
         false},
        {"one case record twice, the other once",
         {Record("Twin", {{"s", 1}, {"s", 2}, {"t", 3}}), Record("Solo", {{"u", 4}}),
          Record("Solo", {{"u", 5}})},
         false},
        {"the skins of the two equal cases swapped",
         {Record("Twin", {{"v", 5}}), Record("Solo", {{"u", 4}}),
          Record("Twin", {{"s", 1}, {"s", 2}, {"t", 3}})},
         false},
    };
    // The description is printed on a mismatch, which tells the rows apart without counting them.
    for (const Case& c : cases) {
        EXPECT_EQ(manager.RecordsFitCatalog(c.records), c.fits) << c.name;
    }
}
