/*
 * Exercises a backup from end to end: a data folder is written to disk, packed into one JSON text,
 * checked, and restored over another folder's files. The builders make a save and statistics from
 * a few numbers, and Fill writes them out with the preferences. MakeBackup reads such a folder,
 * and what CheckBackup returns is what RestoreBackup takes, so a text passes the check before
 * files are replaced. Folder snapshots taken before and after show what moved. The last tests feed
 * in damaged or foreign texts and look at how they are told apart.
 */
#include "game/backup/Backup.h"

#include "engine/files/Files.h"
#include "game/data/JsonDocument.h"
#include "game/preferences/Preferences.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"
#include "game/stats/StatsJson.h"
#include "tests/game/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace Files = Engine::Files;

namespace {

// Builds a save with one case that holds one skin. Only the currency and the owned amount vary, so
// two saves made with the same arguments are equal in content and a test can rebuild the one it
// expects.
SaveData PlayerSave(float currency, int owned) {
    SaveData save;
    save.savedVersion = 1.0f;
    save.adManagerSaveData = {2, false};
    save.audioManagerSaveData = {true, false, 0.5f, 0.25f};
    save.currencyManagerSaveData.normalCurrency = currency;
    auto record = std::make_shared<CaseSaveData>();
    record->uniqueID = "Q2FzZQ==";
    auto skin = std::make_shared<SkinSaveData>();
    skin->uniqueID = "w4Q=";
    skin->amountOwned = owned;
    // The list is built first and then handed to make_shared, because a bare braced list cannot be
    // forwarded through it.
    record->skins = std::make_shared<SkinSaveDataList>(SkinSaveDataList{skin});
    save.caseManagerSaveData.casesSaveData =
        std::make_shared<CaseSaveDataList>(CaseSaveDataList{record});
    return save;
}

Statistics SomeStatistics(double sales) {
    Statistics statistics;
    statistics.RecordSale(sales);
    return statistics;
}

// Every file of a folder with its bytes, the folder's own sub-folders left out.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    // Keyed by the bare file name, so snapshots of two different folders can be compared entry by
    // entry.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = Files::ReadAll(entry.path());
        }
    }
    return files;
}

// GoogleTest makes a new fixture object for each test, so the files one test writes are not in the
// folder of the next.
class BackupTest : public testing::Test {
protected:
    // A data folder as the game leaves it: the save and both side files.
    void Fill(const std::filesystem::path& folder, float currency, int owned, double sales,
              bool quickOpen) {
        Files::WriteAtomically(folder / "save.dat", EncodeSaveFile(PlayerSave(currency, owned)));
        Files::WriteAtomically(folder / "stats.json", StatsToJson(SomeStatistics(sales)));
        Files::WriteAtomically(folder / "preferences.json",
                               PreferencesToJson(Preferences{quickOpen}));
    }

    TemporaryFolder folder;
};

TEST_F(BackupTest, HoldsTheSaveAsSaveShowPrintsItAndEachSideFileUnderItsKey) {
    Fill(folder.path, 750, 3, 12.5, true);
    const nlohmann::json backup = nlohmann::json::parse(MakeBackup(folder.path));
    // Both sides are compared as parsed JSON, so spacing and the order of keys make no difference.
    EXPECT_EQ(backup["save"], nlohmann::json::parse(SaveToJson(PlayerSave(750, 3))));
    EXPECT_EQ(backup["statistics"], nlohmann::json::parse(StatsToJson(SomeStatistics(12.5))));
    EXPECT_EQ(backup["preferences"]["quickOpen"], true);
}

TEST_F(BackupTest, RestoredIntoAnotherFolderGivesTheSameFilesAndKeepsTheReplacedOnesAside) {
    std::filesystem::create_directory(folder.path / "from");
    std::filesystem::create_directory(folder.path / "into");
    Fill(folder.path / "from", 750, 3, 12.5, true);
    // All the values differ from those in "from", so a file the restore left alone would show up
    // as a mismatch.
    Fill(folder.path / "into", 20, 0, 0, false);
    const auto before = Contents(folder.path / "into");
    const std::string backup = MakeBackup(folder.path / "from");

    // The restore is given the path of the save, and the side files are expected next to it in the
    // same folder.
    const auto aside =
        RestoreBackup(CheckBackup(backup, "backup.json"), folder.path / "into" / "save.dat");
    EXPECT_EQ(aside.size(), 3u);
    // Not const, because the lookups below use operator[]: a file that is absent reads as an empty
    // string and fails the comparison instead of throwing.
    auto after = Contents(folder.path / "into");
    for (const auto& [name, bytes] : Contents(folder.path / "from")) {
        EXPECT_EQ(after[name], bytes) << name;
        EXPECT_EQ(after[name + ".before-restore"], before.at(name)) << name;
    }
    // A second restore keeps the first one's files too.
    RestoreBackup(CheckBackup(backup, "backup.json"), folder.path / "into" / "save.dat");
    after = Contents(folder.path / "into");
    EXPECT_EQ(after["save.dat.before-restore"], before.at("save.dat"));
    EXPECT_EQ(after["save.dat.before-restore-2"], Contents(folder.path / "from").at("save.dat"));
}

TEST_F(BackupTest, ASideFileTheBackupLacksIsSetAsideSoItsDefaultsHold) {
    Fill(folder.path, 750, 3, 12.5, true);
    Files::Delete(folder.path / "preferences.json");
    const std::string backup = MakeBackup(folder.path);
    EXPECT_FALSE(nlohmann::json::parse(backup).contains("preferences"));
    // Writes preferences.json again, so the restore meets a file for which the backup has no part.
    // Left in place, its quickOpen value would outlive the restore.
    Fill(folder.path, 20, 0, 0, true);
    RestoreBackup(CheckBackup(backup, "backup.json"), folder.path / "save.dat");
    EXPECT_FALSE(Files::Exists(folder.path / "preferences.json"));
    EXPECT_TRUE(Files::Exists(folder.path / "preferences.json.before-restore"));
}

TEST_F(BackupTest, ADamagedBackupIsRefusedNamingThePartAndTheRule) {
    Fill(folder.path, 750, 3, 12.5, true);
    nlohmann::json good = nlohmann::json::parse(MakeBackup(folder.path));
    struct Case {
        std::string what;
        std::string text;
        std::string said;
    };
    // Gives the text of the good backup after one change. It works on a copy, so the changes of
    // different cases do not add up.
    auto changed = [&](auto change) {
        nlohmann::json copy = good;
        change(copy);
        return copy.dump();
    };
    // The third member is a piece of the expected message, not the whole of it. A fault inside a
    // part is reported with the file, the part and then the path within that part, as in
    // "backup.json: save: currencyManagerSaveData.normalCurrency".
    const Case cases[] = {
        {"not JSON", "{\"save\": ", "backup.json: not valid JSON"},
        {"a list", "[1]", "backup.json"},
        {"a save's own document", SaveToJson(PlayerSave(1, 1)), "has no \"save\""},
        {"a save with a field of the wrong type", changed([](nlohmann::json& j) {
             j["save"]["currencyManagerSaveData"]["normalCurrency"] = "lots";
         }),
         "backup.json: save: currencyManagerSaveData.normalCurrency"},
        {"a save missing a section",
         changed([](nlohmann::json& j) { j["save"].erase("caseManagerSaveData"); }),
         "caseManagerSaveData"},
        {"statistics that are not an object",
         changed([](nlohmann::json& j) { j["statistics"] = 3; }), "backup.json: statistics"},
        {"preferences with a wrong value",
         changed([](nlohmann::json& j) { j["preferences"]["quickOpen"] = "yes"; }),
         "backup.json: preferences: quickOpen"},
    };
    for (const Case& c : cases) {
        try {
            CheckBackup(c.text, "backup.json");
            // ADD_FAILURE does not end the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << " was taken";
        } catch (const DocumentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.said), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// Needs no folder, since the answer comes from the text alone. An empty "save" object is enough
// for a yes, so a yes does not mean that CheckBackup will accept the text. Text that is not JSON,
// or is a hundred lists deep, must give false and not an exception.
TEST(BackupDocument, ABackupIsToldFromASaveByItsSavePart) {
    const struct {
        std::string text;
        bool backup;
    } cases[] = {
        {"{\"save\": {}}", true},
        {SaveToJson(PlayerSave(1, 1)), false},
        {"[{\"save\": {}}]", false},
        {"not json", false},
        {std::string(100, '[') + std::string(100, ']'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeBackup(c.text), c.backup) << c.text;
    }
}

} // namespace
