/*
 * Runs the game's start-up and its saves in a temporary folder and checks three things against
 * each other: the state the managers hold, the files on disk and the logged lines. Many tests take
 * a save from PlayedSave, perhaps edit it, write its bytes to save.dat and start a GameFixture on
 * the folder; a further fixture on the same folder plays the part of a restart. Around this they
 * vary the save's version and contents, the step at which a write fails, and the catalog. A
 * fixture must be started before its managers hold a state that Save will write.
 */
#include "game/save/SaveLoadManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/files/Files.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/save/KeptRecords.h"
#include "game/save/SaveFile.h"
#include "tests/engine/files/FailingWrites.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace Files = Engine::Files;

namespace {

class SaveLoadManagerTest : public ::testing::Test {
protected:
    std::filesystem::path SaveFile() const { return folder.path / "save.dat"; }
    // The n-th file set aside: save.dat.bad, save.dat.bad-2, ...
    std::filesystem::path SetAside(int n = 1) const {
        return folder.path /
               (n == 1 ? std::string("save.dat.bad") : "save.dat.bad-" + std::to_string(n));
    }

    SaveData ReadBack() const { return DecodeSaveFile(Files::ReadAll(SaveFile())); }

    void WriteFile(const std::string& bytes) const { Files::WriteAtomically(SaveFile(), bytes); }

    // A save of the small catalog with one kept skin and a wallet of 123.
    SaveData PlayedSave(float version) {
        // Runs a whole game in the test's own folder, so it leaves a save.dat behind. Callers that
        // want a particular file must write it after this call.
        GameFixture game(folder.path);
        game.Start();
        game.managers.currencyManager->normalCurrency = 123;
        game.managers.caseManager->casesSaveData->at(0)->skins->at(1)->amountOwned = 4;
        // The wallet and the count were changed in memory alone, so the file still holds the state
        // from before. The two managers' states are therefore put into the save by hand below.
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
        // rfind with position 0 matches just at the start of the line. Lines that describe a
        // failure begin otherwise and fall out, so the tests can list the steps of a start without
        // the wording of errors.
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
    // The small catalog has two cases, and a new save already holds a record for both, with each
    // skin at 0.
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
    // Version 2 is the current one, so this takes the plain loading path, without an upgrade.
    WriteFile(EncodeSaveFile(PlayedSave(2)));
    auto before = Files::ReadAll(SaveFile());
    GameFixture game(folder.path);
    game.Start();
    EXPECT_EQ(
        SaveLines(game.log.lines),
        (std::vector<std::string>{"Checking for save.", "Checking version.", "Loading save."}));
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 123.0f);
    EXPECT_EQ(InventoryManager::CountSkins(), 4);
    // Comparing the raw bytes would also reveal a rewrite that changed nothing but the version or
    // the order of records.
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
    // An older save is written during the start, yet that write keeps version 1. The version
    // becomes 2 with the explicit Save below.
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
    // The table is filled before the loop, and the PlayedSave calls in it run games in this
    // folder; the loop then writes its own bytes over what they left. NaN compares as neither
    // older, equal nor newer, and is expected to take the same path as a newer version. The random
    // bytes need their length of 7 spelled out, because the zero byte would otherwise end the
    // string.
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
    // Each file set aside keeps its own name: none replaces the one before.
    int setAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.bytes);
        // One more file is set aside per round: the first becomes save.dat.bad, the second
        // save.dat.bad-2, up to save.dat.bad-5.
        ++setAside;
        {
            GameFixture game(folder.path);
            game.Start();
            EXPECT_EQ(SaveLines(game.log.lines), c.lines);
            // Three lines mean that the file could not be read, while the four-line cases were
            // refused for their version. SaveLines filters out the description of the failure, so
            // it is looked for in the full log.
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
        EXPECT_EQ(Files::ReadAll(SetAside(setAside)), c.bytes);
        EXPECT_EQ(ReadBack().currencyManagerSaveData.normalCurrency, 500.0f);
    }
    // Checked again after all rounds, since a later round could have overwritten a file that was
    // right when its own round ended.
    for (int i = 1; i <= setAside; ++i) {
        EXPECT_EQ(Files::ReadAll(SetAside(i)), cases[i - 1].bytes);
    }
    EXPECT_FALSE(Files::Exists(SetAside(setAside + 1)));
}

TEST_F(SaveLoadManagerTest, SaveWritesTheWholeStateAndTheFileHasTheMessagesLength) {
    GameFixture game(folder.path);
    game.Start();
    game.managers.caseManager->casesSaveData->at(1)->skins->at(2)->amountOwned = 9;
    game.managers.saveLoadManager->Save();
    // The first Save wrote a 9 here and the second must take it back to 0, so nothing of the first
    // file may remain in the second.
    game.managers.caseManager->casesSaveData->at(1)->skins->at(2)->amountOwned = 0;
    game.managers.currencyManager->normalCurrency = 7.5f;
    game.managers.saveLoadManager->Save();
    auto bytes = Files::ReadAll(SaveFile());
    SaveData save = DecodeSaveFile(bytes);
    EXPECT_EQ(save.currencyManagerSaveData.normalCurrency, 7.5f);
    EXPECT_EQ(save.caseManagerSaveData.casesSaveData->at(1)->skins->at(2)->amountOwned, 0);
    // Encoding the decoded save again must give the same bytes; a leftover tail of an earlier,
    // longer file would make the two differ.
    EXPECT_EQ(EncodeSaveFile(save), bytes);
    // The temporary file is gone after a successful save.
    EXPECT_FALSE(Files::Exists(folder.path / "save.dat.tmp"));
}

TEST_F(SaveLoadManagerTest, ASaveFileDeletedFromOutsideIsReportedAndWrittenAnew) {
    GameFixture game(folder.path);
    game.Start();
    game.managers.currencyManager->normalCurrency = 42;
    Files::Delete(SaveFile());
    game.log.lines.clear();
    game.managers.saveLoadManager->Save();
    // The log was cleared just before Save, so this single line is all that Save reported. The
    // missing file is reported but does not stop the write, as the checks below show.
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
    // The entry inside matters: std::filesystem::remove deletes an empty folder, so an empty one
    // could be cleared out of the way and the write would succeed.
    std::filesystem::create_directory(folder.path / "save.dat.tmp" / "x");
    game.managers.currencyManager->normalCurrency = 1;
    game.log.lines.clear();
    game.managers.saveLoadManager->Save();
    ASSERT_EQ(game.log.lines.size(), 1u);
    EXPECT_NE(game.log.lines[0].find("save.dat.tmp"), std::string::npos);
    EXPECT_EQ(game.managers.currencyManager->normalCurrency, 1.0f);
    // The failure strikes at the temporary file, so the previous save must still be there, byte
    // for byte.
    EXPECT_EQ(Files::ReadAll(SaveFile()), before);
}

TEST_F(SaveLoadManagerTest, RecordsStoredInAnotherOrderAreAlignedAtStartUp) {
    SaveData save = PlayedSave(2);
    auto& records = *save.caseManagerSaveData.casesSaveData;
    std::reverse(records.begin(), records.end());
    // Both levels are reversed, cases and the skins within each. The count of 4 moves along with
    // its record, so it is found again by id and not by position.
    for (auto& record : records) {
        std::reverse(record->skins->begin(), record->skins->end());
    }
    WriteFile(EncodeSaveFile(save));
    GameFixture game(folder.path);
    game.Start();
    const CaseManager& cases = *game.managers.caseManager;
    for (int i = 0; i < cases.casesData.Count(); ++i) {
        // Records and catalog are used side by side with the same index, so index i must mean the
        // same case in both lists, and j the same skin.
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
        // Fatal on failure, because the loop indexes the records by the catalog's count.
        ASSERT_EQ(cases.casesSaveData->size(), static_cast<std::size_t>(cases.casesData.Count()));
        for (int i = 0; i < cases.casesData.Count(); ++i) {
            EXPECT_EQ(cases.casesSaveData->at(i)->uniqueID, cases.casesData[i]->uniqueID);
            EXPECT_EQ(cases.casesSaveData->at(i)->skins->size(),
                      static_cast<std::size_t>(cases.casesData[i]->skins.Count()));
        }
        // The kept skin's record is untouched by every edit, so its count survives.
        EXPECT_EQ(InventoryManager::CountSkins(), 4);
        EXPECT_EQ(game.managers.currencyManager->normalCurrency, 123.0f);
        // A save that does not fit the catalog is repaired, not treated as unusable, so nothing is
        // set aside.
        EXPECT_FALSE(Files::Exists(SetAside()));
    }
}

namespace {

// Where a start-up write can fail, and how.
struct Fault {
    const char* name;
    const char* file;
    Files::WriteStep step;
    int error;
};
// All three faults strike save.dat.tmp, before a finished file could take the place of save.dat.
// That is why the tests can demand that save.dat is unchanged.
const Fault faults[] = {
    {"a folder in the way", "save.dat.tmp", Files::WriteStep::Create, EISDIR},
    {"no space", "save.dat.tmp", Files::WriteStep::Write, ENOSPC},
    {"an I/O error", "save.dat.tmp", Files::WriteStep::Flush, EIO},
};

} // namespace

// Whatever start-up finds, a write that fails leaves the player the state start-up decided on
// and the file as it was; the failed saves are counted, and the first write that works keeps
// the state, which the next start finds again.
TEST_F(SaveLoadManagerTest, AFailingWriteAtStartUpKeepsThePlayersStateUntilAWriteWorks) {
    struct Start {
        const char* name;
        // A function and not a string, because building a played save runs a game in the folder,
        // which the loop empties before each round.
        std::function<std::string()> file; // the save before the start; none when empty
        float wallet;
        int owned;
        const char* setAside; // what the start sets aside, if anything
        bool writes;          // whether the start writes (a current save is only read)
    };
    const Start starts[] = {
        {"new player", [] { return std::string(); }, 500, 0, nullptr, true},
        {"current save", [&] { return EncodeSaveFile(PlayedSave(2)); }, 123, 4, nullptr, false},
        {"older save", [&] { return EncodeSaveFile(PlayedSave(1)); }, 123, 4, nullptr, true},
        {"unusable save", [] { return std::string("\x13\x37 not a save"); }, 500, 0, "save.dat.bad",
         true},
    };
    for (const Start& start : starts) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(start.name) + ", " + fault.name);
            std::filesystem::remove_all(folder.path);
            std::filesystem::create_directory(folder.path);
            // Called before any fault is active, so the writes of the game inside PlayedSave
            // succeed.
            const std::string before = start.file();
            if (!before.empty()) {
                WriteFile(before);
            }
            {
                GameFixture game(folder.path);
                {
                    // Writes fail as long as this object lives. It is made before Start so that
                    // the start's own write meets the fault, and its scope ends before the Save
                    // that must succeed.
                    FailingWrites failing(fault.file, fault.step, fault.error);
                    game.Start();
                    EXPECT_EQ(game.managers.currencyManager->normalCurrency, start.wallet);
                    EXPECT_EQ(InventoryManager::CountSkins(), start.owned);
                    if (start.setAside != nullptr) {
                        EXPECT_EQ(Files::ReadAll(folder.path / start.setAside), before);
                        // Setting the file aside is a different step and is not hit by the fault,
                        // so save.dat has already been moved away; the default save that should
                        // follow could not be written, and no save.dat is left.
                        EXPECT_FALSE(Files::Exists(SaveFile()));
                    } else if (before.empty()) {
                        EXPECT_FALSE(Files::Exists(SaveFile()));
                    } else {
                        EXPECT_EQ(Files::ReadAll(SaveFile()), before);
                    }
                    // A current save is just read, so the fault is not met; the other three starts
                    // try one write each.
                    EXPECT_EQ(failing.failed, start.writes ? 1 : 0);
                    // A change in play that cannot be written either is counted for the notice;
                    // every failure names the file and the reason.
                    game.managers.currencyManager->normalCurrency += 1;
                    game.managers.saveLoadManager->Save();
                    // The count is 1 for all four starts, although three of them have already had
                    // a failed write in Start. The failed write of the start is thus not part of
                    // this number; the failed Save in play is.
                    EXPECT_EQ(game.managers.saveLoadManager->FailedSaves(), 1u);
                    const std::string reason = std::strerror(fault.error);
                    EXPECT_TRUE(std::any_of(game.log.lines.begin(), game.log.lines.end(),
                                            [&](const std::string& line) {
                                                return line.find("save.dat") != std::string::npos &&
                                                       line.find(reason) != std::string::npos;
                                            }))
                        << ::testing::PrintToString(game.log.lines);
                }
                game.managers.saveLoadManager->Save();
                // A save that works neither raises the count nor sets it back.
                EXPECT_EQ(game.managers.saveLoadManager->FailedSaves(), 1u);
                SaveData written = ReadBack();
                EXPECT_EQ(written.savedVersion, 2.0f);
                EXPECT_EQ(written.currencyManagerSaveData.normalCurrency, start.wallet + 1);
            }
            // The first game is destroyed by now, so the wallet and the counts can come just from
            // the files.
            GameFixture again(folder.path);
            again.Start();
            EXPECT_EQ(again.managers.currencyManager->normalCurrency, start.wallet + 1);
            EXPECT_EQ(InventoryManager::CountSkins(), start.owned);
            if (start.setAside != nullptr) {
                EXPECT_EQ(Files::ReadAll(folder.path / start.setAside), before);
            }
        }
    }
}

// An unusable file that cannot be set aside stays where it is until it can: nothing takes its
// place before.
TEST_F(SaveLoadManagerTest, AnUnusableSaveThatCannotBeSetAsideIsNeverReplaced) {
    const std::string unusable = "not a save";
    WriteFile(unusable);
    GameFixture game(folder.path);
    {
        // Fails the step that moves save.dat out of the way, not the writing of a new file.
        FailingWrites failing("save.dat", Files::WriteStep::MoveAside, EIO);
        game.Start();
        EXPECT_EQ(game.managers.currencyManager->normalCurrency, 500.0f);
        // Save must fail here even though a write could work: going on would replace a file that
        // has not been set aside yet.
        game.managers.saveLoadManager->Save();
        EXPECT_EQ(game.managers.saveLoadManager->FailedSaves(), 1u);
        EXPECT_EQ(Files::ReadAll(SaveFile()), unusable);
        EXPECT_FALSE(Files::Exists(SetAside()));
    }
    game.managers.currencyManager->normalCurrency = 77;
    game.managers.saveLoadManager->Save();
    // The same Save, once the move is possible, first sets the old file aside and then writes the
    // new one, so both files exist afterwards.
    EXPECT_EQ(Files::ReadAll(SetAside()), unusable);
    EXPECT_EQ(ReadBack().currencyManagerSaveData.normalCurrency, 77.0f);
}

TEST_F(SaveLoadManagerTest, ManagersNeverHandedASaveAreNeverWritten) {
    WriteFile(EncodeSaveFile(PlayedSave(2)));
    const std::string before = Files::ReadAll(SaveFile());
    GameFixture game(folder.path);
    // Not started: the managers hold nothing of the player's.
    game.managers.saveLoadManager->Save();
    // The refusal counts as a failed save. Without it the managers' initial state would replace
    // the wallet of 123 and the four owned skins.
    EXPECT_EQ(game.managers.saveLoadManager->FailedSaves(), 1u);
    EXPECT_EQ(Files::ReadAll(SaveFile()), before);
}

// Saves that read but cannot be loaded (a missing list or record) fail in LoadSave or in
// ParseOldData's upgrade: set aside, and the player starts from a new save.
TEST_F(SaveLoadManagerTest, SavesThatLoadSaveOrParseOldDataCannotUseAreSetAside) {
    struct Case {
        const char* name;
        // The version selects the path: 2 goes through loading and 1 through the upgrade. The path
        // field is the log line at which that way begins.
        float version;
        std::function<void(SaveData&)> edit;
        const char* path;
    };
    const Case cases[] = {
        {"current, no case list", 2,
         [](SaveData& save) { save.caseManagerSaveData.casesSaveData = nullptr; }, "Loading save."},
        {"current, a missing case record", 2,
         [](SaveData& save) { save.caseManagerSaveData.casesSaveData->at(1) = nullptr; },
         "Loading save."},
        {"older, no case list", 1,
         [](SaveData& save) { save.caseManagerSaveData.casesSaveData = nullptr; },
         "Parsing old data."},
        {"older, a case record without skins", 1,
         [](SaveData& save) { save.caseManagerSaveData.casesSaveData->at(0)->skins = nullptr; },
         "Parsing old data."},
    };
    int setAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData save = PlayedSave(c.version);
        c.edit(save);
        // The damaged save still encodes and decodes, so the failure comes later, when its
        // contents are used.
        const std::string bytes = EncodeSaveFile(save);
        WriteFile(bytes);
        ++setAside;
        GameFixture game(folder.path);
        game.Start();
        const auto& lines = game.log.lines;
        auto at = std::find(lines.begin(), lines.end(), c.path);
        ASSERT_NE(at, lines.end());
        // The search begins at the line of the failed path, so it checks the order too: the new
        // save is created after the attempt and not before.
        EXPECT_NE(std::find(at, lines.end(), "Creating save."), lines.end());
        EXPECT_EQ(game.managers.currencyManager->normalCurrency, 500.0f);
        EXPECT_EQ(InventoryManager::CountSkins(), 0);
        EXPECT_EQ(Files::ReadAll(SetAside(setAside)), bytes);
        EXPECT_EQ(ReadBack().currencyManagerSaveData.normalCurrency, 500.0f);
    }
}

// Cases of one name and skins of one name in a case pair with their records by order: every
// count stays on its own case and skin through restarts, and no restart runs the upgrade.
TEST_F(SaveLoadManagerTest, RepeatedNamesKeepTheirCountsAcrossRestarts) {
    // Made anew for every run: the start-up sorts the catalog's own lists.
    auto content = [] {
        // The third case shares its name with one of the small catalog and holds three skins
        // called "Twin", so neither a case name nor a skin name is enough to find a record.
        AuthoredContent made = SmallContent();
        made.cases.Add(MakeCase("Crate",
                                {MakeSkin("Twin", 1, 0), MakeSkin("Twin", 2, 1),
                                 MakeSkin("Other", 3, 0), MakeSkin("Twin", 4, 0)},
                                10));
        return made;
    };
    std::vector<std::vector<int>> owned;
    {
        GameFixture game(folder.path, content());
        game.Start();
        int count = 1;
        for (const auto& record : *game.managers.caseManager->casesSaveData) {
            owned.emplace_back();
            for (const auto& skin : *record->skins) {
                // The counts run on across all cases, from 1 to 9 over the 2 + 3 + 4 skins. As no
                // two are equal, any swap between skins of one name shows up.
                skin->amountOwned = count;
                owned.back().push_back(count++);
            }
        }
        game.managers.saveLoadManager->Save();
    }
    // The second round reads what the first one saved. A pairing that shifted with each load and
    // save could pass one restart and fail the next.
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        GameFixture game(folder.path, content());
        game.Start();
        const CaseManager& cases = *game.managers.caseManager;
        std::vector<std::vector<int>> now;
        for (int i = 0; i < cases.casesData.Count(); ++i) {
            now.emplace_back();
            for (int j = 0; j < cases.casesData[i]->skins.Count(); ++j) {
                EXPECT_EQ(cases.casesSaveData->at(i)->skins->at(j)->uniqueID,
                          cases.casesData[i]->skins[j]->uniqueID);
                now.back().push_back(cases.casesSaveData->at(i)->skins->at(j)->amountOwned);
            }
        }
        EXPECT_EQ(now, owned);
        // These are the lines of a plain load. "Parsing old data." would appear if repeated names
        // made the records look as if they needed the upgrade.
        EXPECT_EQ(
            SaveLines(game.log.lines),
            (std::vector<std::string>{"Checking for save.", "Checking version.", "Loading save."}));
        game.managers.saveLoadManager->Save();
    }
}

// The audio settings of the save are heard from the start, not once the settings are opened.
TEST_F(SaveLoadManagerTest, TheSavedMusicSettingsAreHeardFromTheStart) {
    SaveData save = PlayedSave(2);
    save.audioManagerSaveData = {true, false, 0.5f, 0.25f};
    WriteFile(EncodeSaveFile(save));
    GameFixture game(folder.path);
    game.Start();
    const Engine::AudioSource& music = game.managers.audioManager->musicSource.Required();
    // Music that is switched off is muted and keeps its own volume, so both saved values can be
    // seen on the source separately.
    EXPECT_FLOAT_EQ(music.Volume(), 0.25f);
    EXPECT_TRUE(music.Mute());
}

// A catalog that drops a case and renames a skin never costs the player an owned copy: the counts
// wait beside the save, shown and counted nowhere, and come back with a catalog that has them.
TEST_F(SaveLoadManagerTest, OwnedSkinsOutliveACatalogWithoutTheirCase) {
    // The small catalog without "Vault", and with the Crate's "Bow | Dusk" renamed.
    auto modded = [] {
        AuthoredContent content = SmallContent();
        content.cases.RemoveAt(1);
        // A renamed skin counts as another skin: the new name starts at 0, and the 2 copies of
        // "Bow | Dusk" wait until that name returns.
        content.cases[0]->skins[1]->skinName = "Bow | Night";
        return content;
    };
    // (case, skin) -> count, over the catalog of the running game.
    auto owned = [](const GameFixture& game) {
        std::map<std::string, int> counts;
        const CaseManager& cases = *game.managers.caseManager;
        for (int i = 0; i < cases.casesData.Count(); ++i) {
            for (int j = 0; j < cases.casesData[i]->skins.Count(); ++j) {
                counts[cases.casesData[i]->caseName + "/" +
                       cases.casesData[i]->skins[j]->skinName] =
                    cases.casesSaveData->at(i)->skins->at(j)->amountOwned;
            }
        }
        return counts;
    };
    // Seven copies in all. Under the modded catalog just the 1 of "Blade | Dawn" is shown, while
    // the 2 of the renamed skin and the 4 of the dropped case wait.
    const std::map<std::string, int> played = {{"Crate/Blade | Dawn", 1},
                                               {"Crate/Bow | Dusk", 2},
                                               {"Vault/Axe | Ash", 0},
                                               {"Vault/Axe | Gold", 4},
                                               {"Vault/Axe | Oak", 0}};
    const std::filesystem::path kept = folder.path / SaveLoadManager::keptFileName;
    const std::filesystem::path before = folder.path / "save.dat.before-catalog";
    {
        GameFixture game(folder.path);
        game.Start();
        const CaseManager& cases = *game.managers.caseManager;
        for (int i = 0; i < cases.casesData.Count(); ++i) {
            for (int j = 0; j < cases.casesData[i]->skins.Count(); ++j) {
                cases.casesSaveData->at(i)->skins->at(j)->amountOwned = played.at(
                    cases.casesData[i]->caseName + "/" + cases.casesData[i]->skins[j]->skinName);
            }
        }
        // Comparing whole maps also proves that the table names exactly the skins of the catalog.
        // Entries left out of it would already have thrown in at().
        ASSERT_EQ(owned(game), played);
        game.managers.saveLoadManager->Save();
    }
    const std::string playedFile = Files::ReadAll(SaveFile());
    {
        GameFixture game(folder.path, modded());
        game.Start();
        EXPECT_EQ(owned(game), (std::map<std::string, int>{{"Crate/Blade | Dawn", 1},
                                                           {"Crate/Bow | Night", 0}}));
        EXPECT_EQ(InventoryManager::CountSkins(), 1);
        // Nothing is written before the first save.
        EXPECT_EQ(Files::ReadAll(SaveFile()), playedFile);
        EXPECT_FALSE(Files::Exists(kept));
        game.managers.saveLoadManager->Save();
        // The first save under the changed catalog would replace the one file that holds all seven
        // copies, so that file is first copied as it was.
        EXPECT_EQ(Files::ReadAll(before), playedFile);
        EXPECT_TRUE(Files::Exists(kept));
        EXPECT_EQ(std::count(game.log.lines.begin(), game.log.lines.end(),
                             "The save before the catalog change is kept as \"" + before.string() +
                                 "\"."),
                  1);
        // Only the first save keeps a copy.
        game.managers.saveLoadManager->Save();
        // A second copy would hold a save that already lacks the waiting counts, so none is made.
        EXPECT_FALSE(Files::Exists(folder.path / "save.dat.before-catalog-2"));
    }
    {
        // A restart with the modded catalog again keeps them waiting.
        GameFixture game(folder.path, modded());
        game.Start();
        EXPECT_EQ(InventoryManager::CountSkins(), 1);
        game.managers.saveLoadManager->Save();
        EXPECT_FALSE(Files::Exists(folder.path / "save.dat.before-catalog-2"));
    }
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE(restart);
        GameFixture game(folder.path);
        game.Start();
        EXPECT_EQ(owned(game), played);
        EXPECT_EQ(InventoryManager::CountSkins(), 7);
        game.managers.saveLoadManager->Save();
        // Once the counts are back in the save, the kept file must be emptied. Otherwise the
        // second restart would find them in both places.
        EXPECT_EQ(KeptRecordsFromJson(Files::ReadAll(kept), "kept").SkinCount(), 0u);
    }
}

// Counts set aside are never dropped by a save unless they were kept first: with neither the
// kept file nor the copy of the save writable, the save is not written.
TEST_F(SaveLoadManagerTest, ASaveThatCannotKeepWhatItLeavesOutIsNotWritten) {
    {
        GameFixture game(folder.path);
        game.Start();
        // Belongs to the case that the modded catalog removes below, so these 3 copies are what
        // the next save would leave out.
        game.managers.caseManager->casesSaveData->at(1)->skins->at(0)->amountOwned = 3;
        game.managers.saveLoadManager->Save();
    }
    const std::string playedFile = Files::ReadAll(SaveFile());
    AuthoredContent modded = SmallContent();
    modded.cases.RemoveAt(1);
    GameFixture game(folder.path, modded);
    game.Start();
    // Every write but the save's own fails.
    Files::SetWriteFailure([](const std::filesystem::path& file, Files::WriteStep) {
        // Returning 0 lets a step pass. The steps on save.dat and save.dat.tmp stay possible, so
        // an unchanged save.dat shows that Save itself held back and was not stopped by the disk.
        return file.filename() != "save.dat.tmp" && file.filename() != "save.dat" ? ENOSPC : 0;
    });
    game.managers.saveLoadManager->Save();
    // The hook is not tied to a scope as FailingWrites is, so it has to be taken away by hand
    // before the next Save and before other tests run.
    Files::SetWriteFailure({});
    EXPECT_EQ(game.managers.saveLoadManager->FailedSaves(), 1u);
    EXPECT_EQ(Files::ReadAll(SaveFile()), playedFile);
    game.managers.saveLoadManager->Save();
    // Still 1: this Save succeeded, since the counts could now be kept first.
    EXPECT_EQ(game.managers.saveLoadManager->FailedSaves(), 1u);
    // One record for the one skin, though it stands for 3 copies.
    EXPECT_EQ(
        KeptRecordsFromJson(Files::ReadAll(folder.path / SaveLoadManager::keptFileName), "kept")
            .SkinCount(),
        1u);
}
