/*
 * Checks how the counts of an old save are carried into the current catalog. Counts are matched by
 * case and skin identifier, the upgraded records must follow the catalog's order, and counts the
 * catalog has no place for go to a separate store. A fixture starts a scene whose CaseManager
 * holds a small catalog. The tests send tables of old saves through UpgradeSave, then read the
 * result back as a map of names to counts, or as an ordered listing where names repeat. The
 * upgrade changes both the save and the kept counts it is given, so cases sharing one KeptCounts
 * also share what it has gathered.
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

// Holds a CaseManager with the catalog that a derived fixture hands to the constructor. GoogleTest
// makes a new fixture object for each test, so whatever one test leaves in noneKept is gone in the
// next.
class UpgradeFixture : public ::testing::Test {
protected:
    explicit UpgradeFixture(std::vector<std::shared_ptr<CaseObject>> catalog) {
        // The catalog goes in before the scene starts. Its order afterwards can differ from the
        // one given: Alpha, Beta is read back as Beta, Alpha. The helpers below therefore walk
        // casesData and not the constructor's list.
        manager.casesData.CopyFrom(catalog);
        scene.Start();
    }

    // An old save's records: (case name, [(skin name, count)]) in the order given.
    static SaveData
    OldSave(std::initializer_list<std::pair<const char*, std::vector<std::pair<const char*, int>>>>
                cases) {
        SaveData save;
        // Version 1 and a wallet of 77 are marks to recognise: the upgrade has to leave both
        // alone, and the first table test compares them afterwards.
        save.savedVersion = 1;
        save.currencyManagerSaveData.normalCurrency = 77;
        // The lists are created even if nothing is added to them, since the upgrade accepts an
        // empty list but throws on a null one.
        save.caseManagerSaveData.casesSaveData = std::make_shared<CaseSaveDataList>();
        for (const auto& [caseName, skins] : cases) {
            auto record = std::make_shared<CaseSaveData>();
            // Records carry the encoded name, the form that the helpers compare with the catalog's
            // own identifiers.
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
        // A wrong size is reported without ending the test. If the list is too short, at() in the
        // loop throws, so the helper cannot read past its end.
        EXPECT_EQ(records.size(), static_cast<std::size_t>(manager.casesData.Count()));
        for (int i = 0; i < manager.casesData.Count(); ++i) {
            const auto& caseObject = manager.casesData[i];
            EXPECT_EQ(records.at(i)->uniqueID, caseObject->uniqueID);
            for (int j = 0; j < caseObject->skins.Count(); ++j) {
                const auto& skin = records.at(i)->skins->at(j);
                EXPECT_EQ(skin->uniqueID, caseObject->skins[j]->uniqueID);
                // The names are the key, so this helper suits a catalog without repeats. With
                // three entries Twin/t holding 1, 2 and 3, each would overwrite the one before and
                // the map would show a single 3.
                counts[{caseObject->caseName, caseObject->skins[j]->skinName}] = skin->amountOwned;
            }
        }
        return counts;
    }

    // Every count of an upgraded save as "case/skin=count", in catalog order; checks that the
    // records follow the catalog.
    std::vector<std::string> Listing(const SaveData& save) const {
        std::vector<std::string> listing;
        const auto& records = *save.caseManagerSaveData.casesSaveData;
        EXPECT_EQ(records.size(), static_cast<std::size_t>(manager.casesData.Count()));
        // The loop ends with the shorter list because records[i] is not range-checked. After a
        // size mismatch the listing comes out short, and the caller's comparison fails as well.
        for (int i = 0; i < manager.casesData.Count() && i < static_cast<int>(records.size());
             ++i) {
            const auto& caseObject = manager.casesData[i];
            EXPECT_EQ(records[i]->uniqueID, caseObject->uniqueID);
            for (int j = 0; j < caseObject->skins.Count(); ++j) {
                const auto& skin = records[i]->skins->at(j);
                EXPECT_EQ(skin->uniqueID, caseObject->skins[j]->uniqueID);
                // Each entry gets a line of its own even where names repeat, so Twin/t=1, Twin/t=2
                // and Twin/t=3 stay apart and their position tells which entry holds which count.
                listing.push_back(caseObject->caseName + "/" + caseObject->skins[j]->skinName +
                                  "=" + std::to_string(skin->amountOwned));
            }
        }
        return listing;
    }

    // Has to stay declared ahead of manager, which refers to a component inside this scene:
    // members are built in the order of declaration.
    EngineTest::TestScene scene{"en-US"};
    CaseManager& manager = scene.CreateObject("CaseManager").AddComponent<CaseManager>();
    KeptCounts noneKept;
};

class UpgradeSaveTest : public UpgradeFixture {
protected:
    // Two skins in Alpha make a changed skin order or a lost skin visible; the second case does
    // the same for the order of cases.
    UpgradeSaveTest()
        : UpgradeFixture({MakeCase("Alpha", {MakeSkin("a1"), MakeSkin("a2")}),
                          MakeCase("Beta", {MakeSkin("b1")})}) {}
};

// A catalog that repeats a case name and a skin name.
class RepeatedNamesUpgradeTest : public UpgradeFixture {
protected:
    // Three entries read Twin/t, two in the first Twin and one in the second, so a name alone does
    // not identify an entry and position has to decide.
    RepeatedNamesUpgradeTest()
        : UpgradeFixture(
              {MakeCase("Starter Crate", {MakeSkin("Crossbow | Chain Link"), MakeSkin("Knife")}),
               MakeCase("Twin", {MakeSkin("t"), MakeSkin("t")}),
               MakeCase("Twin", {MakeSkin("t")})}) {}
};

// Records kept beside the save: (case name, [(skin name, count)]).
KeptRecords Kept(
    std::initializer_list<std::pair<const char*, std::vector<std::pair<const char*, int>>>> cases) {
    KeptRecords kept;
    for (const auto& [caseName, skins] : cases) {
        // A case listed without skins leaves nothing behind, as Keep is called once per skin.
        for (const auto& [skinName, count] : skins) {
            kept.Keep(UniqueString::EncodeString(caseName),
                      SkinSaveData{UniqueString::EncodeString(skinName), count});
        }
    }
    return kept;
}

} // namespace

// Compares all three catalog counts after each upgrade, with 0 where the save has no match. A
// match needs the case and the skin: 5 of a1 under Gone must not reach Alpha's a1, and 6 of b1
// under Alpha leaves Beta's b1 at 0. In the last row Alpha's a1 goes through 1, 4 and 8 as the
// records are applied, and the third record sets a2 to 2 without clearing a1.
TEST_F(UpgradeSaveTest, CountsFollowTheirCaseAndSkinIntoTheCurrentCatalog) {
    struct Case {
        const char* name;
        SaveData old;
        Counts expected;
    };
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
        {"repeated records of one case and one skin: each applied in turn, the last match wins",
         OldSave(
             {{"Alpha", {{"a1", 1}, {"a1", 4}}}, {"Alpha", {{"a1", 8}}}, {"Alpha", {{"a2", 2}}}}),
         {{{"Alpha", "a1"}, 8}, {{"Alpha", "a2"}, 2}, {{"Beta", "b1"}, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // noneKept is shared by the whole table and does gather counts, such as a0 under Alpha.
        // They cannot disturb later rows, because the catalog has no such skin in that case to
        // give them back to.
        SaveData& upgraded = UpgradeSave::UpgradeSavedCasesData(c.old, manager, noneKept);
        // The upgrade works in place and returns the object it was given, not a copy.
        EXPECT_EQ(&upgraded, &c.old);
        EXPECT_EQ(CountsOf(upgraded), c.expected);
        EXPECT_EQ(upgraded.savedVersion, 1.0f);
        EXPECT_EQ(upgraded.currencyManagerSaveData.normalCurrency, 77.0f);
        // A second upgrade finds nothing to change.
        UpgradeSave::UpgradeSavedCasesData(upgraded, manager, noneKept);
        EXPECT_EQ(CountsOf(upgraded), c.expected);
    }
}

TEST_F(UpgradeSaveTest, LogsItsTwoLines) {
    // A log of the test's own, so that lines from the scene's start cannot mix with the two
    // expected here. The comparison is exact: an extra line or another order fails.
    Engine::Log upgradeLog;
    Engine::MemoryLogSink log(upgradeLog);
    SaveData save = OldSave({});
    UpgradeSave::VersionCheck(save, manager, noneKept, upgradeLog);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Checking Version.", "Upgrading default version."}));
}

// A null list is an error, unlike an empty one, at both levels: the list of cases and the list of
// skins within a record.
TEST_F(UpgradeSaveTest, MissingListsFailTheUpgrade) {
    SaveData noCases = OldSave({});
    noCases.caseManagerSaveData.casesSaveData.reset();
    EXPECT_THROW(UpgradeSave::UpgradeSavedCasesData(noCases, manager, noneKept),
                 std::runtime_error);
    SaveData noSkins = OldSave({{"Alpha", {}}});
    noSkins.caseManagerSaveData.casesSaveData->at(0)->skins.reset();
    EXPECT_THROW(UpgradeSave::UpgradeSavedCasesData(noSkins, manager, noneKept),
                 std::runtime_error);
}

// Where the old save holds more records of a name than the catalog has entries, the later records
// win; where the catalog repeats a name, its entries take the records of that name in order.
TEST_F(RepeatedNamesUpgradeTest, LaterRecordsWinAndRepeatedNamesPairByOrder) {
    struct Case {
        const char* name;
        SaveData old;
        std::vector<std::string> expected;
    };
    // Surplus records push the pairing towards the end of the list. With Twin records 1, 2 and 3
    // for two Twin entries, the last two line up with them: the first entry ends at 2, the second
    // at 3, and the 1 is lost. With too few records the first entries are served: a single 5 goes
    // to the first t, and the other two stay at 0.
    Case cases[] = {
        {"two records of a case the catalog has once: the later wins",
         OldSave({{"Starter Crate", {{"Crossbow | Chain Link", 3}}},
                  {"Starter Crate", {{"Crossbow | Chain Link", 7}}}}),
         {"Starter Crate/Crossbow | Chain Link=7", "Starter Crate/Knife=0", "Twin/t=0", "Twin/t=0",
          "Twin/t=0"}},
        {"two records of a skin the case has once: the later wins",
         OldSave({{"Starter Crate", {{"Crossbow | Chain Link", 4}, {"Crossbow | Chain Link", 9}}}}),
         {"Starter Crate/Crossbow | Chain Link=9", "Starter Crate/Knife=0", "Twin/t=0", "Twin/t=0",
          "Twin/t=0"}},
        {"every match applied in list order: a skin the later record lacks keeps the earlier's",
         OldSave({{"Starter Crate", {{"Crossbow | Chain Link", 4}, {"Knife", 3}}},
                  {"Starter Crate", {{"Crossbow | Chain Link", 9}}}}),
         {"Starter Crate/Crossbow | Chain Link=9", "Starter Crate/Knife=3", "Twin/t=0", "Twin/t=0",
          "Twin/t=0"}},
        {"a repeated case and skin, as many records as entries: each keeps its own",
         OldSave({{"Twin", {{"t", 1}, {"t", 2}}}, {"Twin", {{"t", 3}}}}),
         {"Starter Crate/Crossbow | Chain Link=0", "Starter Crate/Knife=0", "Twin/t=1", "Twin/t=2",
          "Twin/t=3"}},
        {"a repeated case, fewer records than entries: the first entries take them",
         OldSave({{"Twin", {{"t", 5}}}}),
         {"Starter Crate/Crossbow | Chain Link=0", "Starter Crate/Knife=0", "Twin/t=5", "Twin/t=0",
          "Twin/t=0"}},
        {"a repeated case, more records than entries: the later records win",
         OldSave({{"Twin", {{"t", 1}}}, {"Twin", {{"t", 2}}}, {"Twin", {{"t", 3}}}}),
         {"Starter Crate/Crossbow | Chain Link=0", "Starter Crate/Knife=0", "Twin/t=2", "Twin/t=0",
          "Twin/t=3"}},
        {"a repeated skin, more records than entries: the later records win",
         OldSave({{"Twin", {{"t", 1}, {"t", 2}, {"t", 3}}}}),
         {"Starter Crate/Crossbow | Chain Link=0", "Starter Crate/Knife=0", "Twin/t=2", "Twin/t=3",
          "Twin/t=0"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listing(UpgradeSave::UpgradeSavedCasesData(c.old, manager, noneKept)),
                  c.expected);
        // Only names the catalog has: nothing is kept aside.
        EXPECT_TRUE(noneKept.records.Empty());
    }
}

// The counts of cases and skins the catalog lacks are kept aside, and come back when it has them.
TEST_F(UpgradeSaveTest, CountsTheCatalogLacksAreKeptAsideAndComeBack) {
    struct Case {
        const char* name;
        SaveData old;
        KeptRecords keptBefore;
        std::vector<std::string> expected;
        KeptRecords keptAfter;
        // Both totals count skins, not copies: setting aside 4 of g1 and 2 of g3 gives 2, not 6.
        std::size_t setAside;
        std::size_t restored;
    };
    // Kept counts give way to the save. In the third row a2=6 and b1=4 fill places the save says
    // nothing about and leave the store, while Gone stays there. In the fourth the save already
    // has a2=2, so the kept 6 is discarded and nothing counts as restored. In the last, g1 goes
    // from 3 to 5 and g2 keeps its 1.
    Case cases[] = {
        {"a case the catalog lacks: its owned skins are kept, a count of 0 is not",
         OldSave({{"Alpha", {{"a1", 1}}}, {"Gone", {{"g1", 4}, {"g2", 0}, {"g3", 2}}}}),
         {},
         {"Beta/b1=0", "Alpha/a1=1", "Alpha/a2=0"},
         Kept({{"Gone", {{"g1", 4}, {"g3", 2}}}}),
         2,
         0},
        {"a skin its case no longer has (a renamed skin): kept under its case",
         OldSave({{"Alpha", {{"a1", 1}, {"old a2", 6}}}}),
         {},
         {"Beta/b1=0", "Alpha/a1=1", "Alpha/a2=0"},
         Kept({{"Alpha", {{"old a2", 6}}}}),
         1,
         0},
        {"kept counts the catalog has again come back where the save has no record",
         OldSave({{"Alpha", {{"a1", 1}}}}),
         Kept({{"Alpha", {{"a2", 6}}}, {"Beta", {{"b1", 4}}}, {"Gone", {{"g1", 3}}}}),
         {"Beta/b1=4", "Alpha/a1=1", "Alpha/a2=6"},
         Kept({{"Gone", {{"g1", 3}}}}),
         0,
         2},
        {"a kept count beside the save's own record of it: the save's stands",
         OldSave({{"Alpha", {{"a1", 1}, {"a2", 2}}}}),
         Kept({{"Alpha", {{"a2", 6}}}}),
         {"Beta/b1=0", "Alpha/a1=1", "Alpha/a2=2"},
         {},
         0,
         0},
        {"a case set aside again replaces what was kept of it",
         OldSave({{"Gone", {{"g1", 5}}}}),
         Kept({{"Gone", {{"g1", 3}, {"g2", 1}}}}),
         {"Beta/b1=0", "Alpha/a1=0", "Alpha/a2=0"},
         Kept({{"Gone", {{"g2", 1}, {"g1", 5}}}}),
         1,
         0},
    };
    // The catalog's order is its identifiers' (Beta's before Alpha's).
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, with both totals' lists empty, so that the numbers below belong
        // to this one upgrade.
        KeptCounts kept{c.keptBefore, {}, {}};
        EXPECT_EQ(Listing(UpgradeSave::UpgradeSavedCasesData(c.old, manager, kept)), c.expected);
        EXPECT_EQ(KeptRecordsToJson(kept.records), KeptRecordsToJson(c.keptAfter));
        EXPECT_EQ(kept.setAside.SkinCount(), c.setAside);
        EXPECT_EQ(kept.restored.SkinCount(), c.restored);
    }
}
