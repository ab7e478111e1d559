// `save show` then `save import` on the saves the game itself writes: the same file, byte for
// byte, lists' capacities included.
#include "engine/files/Files.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"
#include "tests/game/OpeningScene.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Three cases (a list whose length is no power of two) of 3, 5 and 1 skins.
void ThreeCases(OpeningScene& game) {
    game.rarities->raritys.Add(MakeRarity("Common", 3, {0.6f, 0.6f, 0.6f, 1}, "WinCommon"));
    game.rarities->raritys.Add(MakeRarity("Rare", 1, {0.2f, 0.4f, 1, 1}, "WinRare"));
    game.cases->casesData.Add(MakeCase(
        "Crate", {MakeSkin("Bow | Ash", 2), MakeSkin("Bow | Oak", 3), MakeSkin("Bow | Yew", 9, 1)},
        0, true));
    game.cases->casesData.Add(
        MakeCase("Vault",
                 {MakeSkin("Axe | A", 5), MakeSkin("Axe | B", 6), MakeSkin("Axe | C", 7),
                  MakeSkin("Axe | D", 8), MakeSkin("Axe | E", 90, 1)},
                 50));
    game.cases->casesData.Add(MakeCase("Relic", {MakeSkin("Orb | Sun", 400, 1)}, 300));
}

::testing::AssertionResult ShownAndImportedIsTheSameFile(const OpeningScene& game) {
    const std::string file = Engine::Files::ReadAll(game.folder.path / "save.dat");
    const std::string shown = SaveToJson(DecodeSaveFile(file));
    const std::string imported = EncodeSaveFile(SaveFromJson(shown, "save.json"));
    if (imported == file) {
        return ::testing::AssertionSuccess();
    }
    std::size_t at = 0;
    while (at < file.size() && at < imported.size() && file[at] == imported[at]) {
        ++at;
    }
    return ::testing::AssertionFailure() << file.size() << " bytes became " << imported.size()
                                         << ", first difference at byte " << at;
}

} // namespace

TEST(ShownSave, TheGamesOwnSavesComeBackByteForByte) {
    OpeningScene game;
    ThreeCases(game);
    game.Start();
    EXPECT_TRUE(ShownAndImportedIsTheSameFile(game)) << "a new player's save";

    // Keep one win, sell another: each writes the save.
    game.browser->selectedCaseIndex = game.CaseIndex("Vault");
    for (bool keep : {true, false}) {
        game.browser->InspectCaseUI();
        game.browser->Spin();
        ASSERT_TRUE(game.RunToResult());
        if (keep) {
            game.opening->SaveSkin();
        } else {
            game.opening->SellSkin();
        }
    }
    // Two charges of 50 and one sale are in the file.
    ASSERT_NE(game.SavedFile().currencyManagerSaveData.normalCurrency, 500.0f);
    EXPECT_TRUE(ShownAndImportedIsTheSameFile(game)) << "after a keep and a sale";
}

TEST(ShownSave, AnUpgradedSaveComesBackByteForByte) {
    OpeningScene game;
    ThreeCases(game);
    // An older save holding a record of a case the catalog no longer has.
    SaveData older;
    older.savedVersion = 0;
    auto records = std::make_shared<CaseSaveDataList>();
    for (const char* name : {"Vault", "Gone", "Crate", "Relic", "Lost"}) {
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = name;
        record->skins = std::make_shared<SkinSaveDataList>(MakeSkinRecords(1));
        (*record->skins)[0]->uniqueID = std::string(name) == "Vault" ? "Axe | C" : "Orb | Sun";
        (*record->skins)[0]->amountOwned = 2;
        records->push_back(record);
    }
    older.caseManagerSaveData.casesSaveData = records;
    older.currencyManagerSaveData.normalCurrency = 80;
    Engine::Files::WriteAtomically(game.folder.path / "save.dat", EncodeSaveFile(older));

    game.Start();
    const SaveData upgraded = game.SavedFile();
    // The file now holds the catalog's three records, the counts carried over.
    ASSERT_EQ(upgraded.caseManagerSaveData.casesSaveData->size(), 3u)
        << testing::PrintToString(game.log.lines);
    EXPECT_TRUE(ShownAndImportedIsTheSameFile(game));
}
