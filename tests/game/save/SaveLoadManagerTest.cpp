#include "game/save/SaveLoadManager.h"

#include "engine/files/Files.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/save/SaveFile.h"
#include "tests/game/GameFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace Files = Engine::Files;

namespace {

class SaveLoadManagerTest : public ::testing::Test {
protected:
    std::filesystem::path SaveFile() const { return folder.path / "save.dat"; }
    std::filesystem::path SetAside() const { return folder.path / "save.dat.bad"; }

    SaveData ReadBack() const { return DecodeSaveFile(Files::ReadAll(SaveFile())); }

    void WriteFile(const std::string& bytes) const { Files::WriteAtomically(SaveFile(), bytes); }

    // A save of the small catalog with one kept skin and a wallet of 123.
    SaveData PlayedSave(float version) {
        GameFixture game(folder.path);
        game.Start();
        game.managers.currencyManager->normalCurrency = 123;
        game.managers.caseManager->casesSaveData->at(0)->skins->at(1)->amountOwned = 4;
        SaveData save = ReadBack();
        save.savedVersion = version;
        save.currencyManagerSaveData = game.managers.currencyManager->GetSaveData();
        save.caseManagerSaveData = game.managers.caseManager->GetSaveData();
        return save;
    }

    TemporaryFolder folder;
};

std::vector<std::string> SaveLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        if (line.rfind("Checking", 0) == 0 || line.rfind("Creating", 0) == 0 ||
            line.rfind("Loading", 0) == 0 || line.rfind("Parsing", 0) == 0 ||
            line.rfind("Upgrading", 0) == 0 || line.rfind("Backwards", 0) == 0) {
            kept.push_back(line);
        }
    }
    return kept;
}

} // namespace

TEST_F(SaveLoadManagerTest, ANewPlayerGetsADefaultSaveOnDisk) {
    GameFixture game(folder.path);
    game.Start();
    EXPECT_EQ(SaveLines(game.log.lines),
              (std::vector<std::string>{"Checking for save.", "Creating save."}));
    SaveData save = ReadBack();
    EXPECT_EQ(save.savedVersion, 2.0f);
    EXPECT_EQ(save.adManagerSaveData.playedGames, 0);
    EXPECT_FALSE(save.adManagerSaveData.removedAdvertisements);
    EXPECT_TRUE(save.audioManagerSaveData.soundOn);
    EXPECT_TRUE(save.audioManagerSaveData.musicOn);
    EXPECT_EQ(save.audioManagerSaveData.soundVolume, 1.0f);
    EXPECT_EQ(save.audioManagerSaveData.musicVolume, 0.8f);
    EXPECT_EQ(save.currencyManagerSaveData.normalCurrency, 500.0f);
    ASSERT_EQ(save.caseManagerSaveData.casesSaveData->size(), 2u);
    for (const auto& record : *save.caseManagerSaveData.casesSaveData) {
        for (const auto& skin : *record->skins) {
            EXPECT_EQ(skin->amountOwned, 0);
        }
    }
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 500.0f);
    EXPECT_FALSE(Files::Exists(SetAside()));
}

TEST_F(SaveLoadManagerTest, ACurrentSaveIsLoadedAndNotWritten) {
    WriteFile(EncodeSaveFile(PlayedSave(2)));
    auto before = Files::ReadAll(SaveFile());
    GameFixture game(folder.path);
    game.Start();
    EXPECT_EQ(
        SaveLines(game.log.lines),
        (std::vector<std::string>{"Checking for save.", "Checking version.", "Loading save."}));
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 123.0f);
    EXPECT_EQ(InventoryManager::CountSkins(), 4);
    EXPECT_EQ(Files::ReadAll(SaveFile()), before);
}

TEST_F(SaveLoadManagerTest, AnOlderSaveIsUpgradedKeepingItsVersionUntilTheNextSave) {
    WriteFile(EncodeSaveFile(PlayedSave(1)));
    GameFixture game(folder.path);
    game.Start();
    EXPECT_EQ(
        SaveLines(game.log.lines),
        (std::vector<std::string>{"Checking for save.", "Checking version.", "Parsing old data.",
                                  "Checking Version.", "Upgrading default version."}));
    EXPECT_EQ(ReadBack().savedVersion, 1.0f);
    EXPECT_EQ(InventoryManager::CountSkins(), 4);
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 123.0f);
    game.managers.saveLoadManager->Save();
    EXPECT_EQ(ReadBack().savedVersion, 2.0f);
}

TEST_F(SaveLoadManagerTest, UnusableSavesAreSetAsideAndReplacedByADefaultSave) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> replaced{"Checking for save.", "Checking version.",
                                            "Creating save."};
    const Case cases[] = {
        {"newer",
         EncodeSaveFile(PlayedSave(3)),
         {"Checking for save.", "Checking version.", "Backwards compatibility is not supported.",
          "Creating save."}},
        {"not a number",
         EncodeSaveFile(PlayedSave(std::numeric_limits<float>::quiet_NaN())),
         {"Checking for save.", "Checking version.", "Backwards compatibility is not supported.",
          "Creating save."}},
        {"empty", {}, replaced},
        {"random bytes", std::string("\x13\x37\x00\xff\x42\x42\x42", 7), replaced},
        {"cut off",
         [&] {
             auto bytes = EncodeSaveFile(PlayedSave(2));
             bytes.resize(bytes.size() / 2);
             return bytes;
         }(),
         replaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.bytes);
        {
            GameFixture game(folder.path);
            game.Start();
            EXPECT_EQ(SaveLines(game.log.lines), c.lines);
            if (c.lines.size() == 3) {
                // The failure's description comes right after "Checking version.".
                auto at =
                    std::find(game.log.lines.begin(), game.log.lines.end(), "Checking version.");
                ASSERT_NE(at + 1, game.log.lines.end());
                EXPECT_NE(*(at + 1), "Creating save.");
            }
            EXPECT_EQ(game.managers.currencyManager->normalCurrency, 500.0f);
            EXPECT_EQ(InventoryManager::CountSkins(), 0);
        }
        EXPECT_EQ(Files::ReadAll(SetAside()), c.bytes);
        EXPECT_EQ(ReadBack().currencyManagerSaveData.normalCurrency, 500.0f);
    }
}

TEST_F(SaveLoadManagerTest, SaveWritesTheWholeStateAndTheFileHasTheMessagesLength) {
    GameFixture game(folder.path);
    game.Start();
    game.managers.caseManager->casesSaveData->at(1)->skins->at(2)->amountOwned = 9;
    game.managers.saveLoadManager->Save();
    game.managers.caseManager->casesSaveData->at(1)->skins->at(2)->amountOwned = 0;
    game.managers.currencyManager->normalCurrency = 7.5f;
    game.managers.saveLoadManager->Save();
    auto bytes = Files::ReadAll(SaveFile());
    SaveData save = DecodeSaveFile(bytes);
    EXPECT_EQ(save.currencyManagerSaveData.normalCurrency, 7.5f);
    EXPECT_EQ(save.caseManagerSaveData.casesSaveData->at(1)->skins->at(2)->amountOwned, 0);
    EXPECT_EQ(EncodeSaveFile(save), bytes);
    EXPECT_FALSE(Files::Exists(folder.path / "save.dat.tmp"));
}

TEST_F(SaveLoadManagerTest, ASaveFileDeletedFromOutsideIsReportedAndWrittenAnew) {
    GameFixture game(folder.path);
    game.Start();
    game.managers.currencyManager->normalCurrency = 42;
    Files::Delete(SaveFile());
    game.log.lines.clear();
    game.managers.saveLoadManager->Save();
    ASSERT_EQ(game.log.lines.size(), 1u);
    EXPECT_NE(game.log.lines[0].find("Could not find file"), std::string::npos);
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 42.0f);
    EXPECT_EQ(ReadBack().currencyManagerSaveData.normalCurrency, 42.0f);
}

TEST_F(SaveLoadManagerTest, AFailedWriteIsLoggedAndTheStateKept) {
    GameFixture game(folder.path);
    game.Start();
    auto before = Files::ReadAll(SaveFile());
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(folder.path / "save.dat.tmp");
    std::filesystem::create_directory(folder.path / "save.dat.tmp" / "x");
    game.managers.currencyManager->normalCurrency = 1;
    game.log.lines.clear();
    game.managers.saveLoadManager->Save();
    ASSERT_EQ(game.log.lines.size(), 1u);
    EXPECT_NE(game.log.lines[0].find("save.dat.tmp"), std::string::npos);
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 1.0f);
    EXPECT_EQ(Files::ReadAll(SaveFile()), before);
}

TEST_F(SaveLoadManagerTest, RecordsStoredInAnotherOrderAreAlignedAtStartUp) {
    SaveData save = PlayedSave(2);
    auto& records = *save.caseManagerSaveData.casesSaveData;
    std::reverse(records.begin(), records.end());
    for (auto& record : records) {
        std::reverse(record->skins->begin(), record->skins->end());
    }
    WriteFile(EncodeSaveFile(save));
    GameFixture game(folder.path);
    game.Start();
    const CaseManager& cases = *game.managers.caseManager;
    for (int i = 0; i < cases.casesData.Count(); ++i) {
        EXPECT_EQ(cases.casesSaveData->at(i)->uniqueID, cases.casesData[i]->uniqueID);
        for (int j = 0; j < cases.casesData[i]->skins.Count(); ++j) {
            EXPECT_EQ(cases.casesSaveData->at(i)->skins->at(j)->uniqueID,
                      cases.casesData[i]->skins[j]->uniqueID);
        }
    }
    EXPECT_EQ(InventoryManager::CountSkins(), 4);
}

TEST_F(SaveLoadManagerTest, ACurrentSaveWhoseRecordsDoNotFitTheCatalogIsAlignedKeepingItsCounts) {
    // A record missing, a skin record missing, and a record of a case the catalog does not have.
    const std::function<void(CaseSaveDataList&)> edits[] = {
        [](CaseSaveDataList& records) { records.erase(records.begin() + 1); },
        [](CaseSaveDataList& records) {
            records.at(0)->skins->erase(records.at(0)->skins->begin());
        },
        [](CaseSaveDataList& records) { records.at(1)->uniqueID = "Z29uZQ=="; },
    };
    for (const auto& edit : edits) {
        SaveData save = PlayedSave(2);
        edit(*save.caseManagerSaveData.casesSaveData);
        WriteFile(EncodeSaveFile(save));
        GameFixture game(folder.path);
        game.Start();
        const CaseManager& cases = *game.managers.caseManager;
        ASSERT_EQ(cases.casesSaveData->size(), static_cast<std::size_t>(cases.casesData.Count()));
        for (int i = 0; i < cases.casesData.Count(); ++i) {
            EXPECT_EQ(cases.casesSaveData->at(i)->uniqueID, cases.casesData[i]->uniqueID);
            EXPECT_EQ(cases.casesSaveData->at(i)->skins->size(),
                      static_cast<std::size_t>(cases.casesData[i]->skins.Count()));
        }
        // The kept skin's record is untouched by every edit, so its count survives.
        EXPECT_EQ(InventoryManager::CountSkins(), 4);
        EXPECT_EQ(game.managers.currencyManager->normalCurrency, 123.0f);
        EXPECT_FALSE(Files::Exists(SetAside()));
    }
}
