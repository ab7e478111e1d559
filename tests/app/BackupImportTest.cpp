// `caseroll save import` takes a backup as well as a save's document.
#include "app/SaveCommands.h"
#include "engine/files/Files.h"
#include "game/backup/Backup.h"
#include "game/preferences/Preferences.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"
#include "tests/game/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace Files = Engine::Files;

namespace {

// Maps each file name in the folder to its bytes, so comparing two results reveals added, removed
// and changed files alike.
std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files[entry.path().filename().string()] = Files::ReadAll(entry.path());
    }
    return files;
}

// Starts each test with a data folder holding a save and default preferences. The imported
// document lies beside that folder, not in it, so writing it does not show up in Contents(data).
class BackupImport : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(data);
        SaveData save;
        save.savedVersion = 1.0f;
        save.adManagerSaveData = {1, false};
        save.audioManagerSaveData = {true, true, 1.0f, 1.0f};
        save.currencyManagerSaveData.normalCurrency = 40;
        save.caseManagerSaveData.casesSaveData = std::make_shared<CaseSaveDataList>();
        Files::WriteAtomically(data / "save.dat", EncodeSaveFile(save));
        Files::WriteAtomically(data / "preferences.json", PreferencesToJson(Preferences{}));
    }
    // Returns the importer's exit code, 0 for success; its messages collect in out and err.
    int Import(const std::string& text) {
        Files::WriteAtomically(document, text);
        return ImportSave(document, data / "save.dat", out, err);
    }

    // Declared first because the two paths below are initialised from it.
    TemporaryFolder folder;
    std::filesystem::path data = folder.path / "data";
    std::filesystem::path document = folder.path / "caseroll-backup-2026-01-02.json";
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(BackupImport, ABackupRestoresTheSaveAndItsSideFiles) {
    std::string backup = MakeBackup(data);
    const auto made = Contents(data);
    // The data now differs from the backup in two ways: one file has other contents and one is
    // gone. The import has to overwrite the first and recreate the second.
    Files::WriteAtomically(data / "preferences.json", "{\"quickOpen\": true}\n");
    Files::Delete(data / "save.dat");

    ASSERT_EQ(Import(backup), 0) << err.str();
    const auto restored = Contents(data);
    EXPECT_EQ(restored.at("save.dat"), made.at("save.dat"));
    EXPECT_EQ(restored.at("preferences.json"), made.at("preferences.json"));
    // The replaced file survives under a suffixed name, holding the contents from just before the
    // import.
    EXPECT_EQ(restored.at("preferences.json.before-restore"), "{\"quickOpen\": true}\n");
    EXPECT_EQ(restored.count("save.dat.before-restore"), 0u) << "there was no save to keep";
    EXPECT_NE(out.str().find("preferences.json.before-restore"), std::string::npos) << out.str();
}

TEST_F(BackupImport, ADamagedBackupSaysWhyAndChangesNothing) {
    std::string backup = MakeBackup(data);
    // Swaps a boolean for a number, leaving the rest of the backup as made; 18 is the length of
    // the text searched for. If that text were absent, replace would throw and the test would
    // fail.
    const std::string damaged =
        backup.replace(backup.find("\"quickOpen\": false"), 18, "\"quickOpen\": 7");
    const auto before = Contents(data);
    EXPECT_EQ(Import(damaged), 1);
    EXPECT_NE(err.str().find("preferences: quickOpen"), std::string::npos) << err.str();
    // Comparing whole maps also proves that no .before-restore file was left behind.
    EXPECT_EQ(Contents(data), before);
}

} // namespace
