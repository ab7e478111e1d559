/*
 * Gathers the save and its side files into one JSON document and turns such a document back into
 * files. CheckBackup passes each part through the game's own reader and writer to get the bytes to
 * store, and RestoreBackup then only moves and writes files. Both directions walk the table from
 * BackupSideFiles.
 */
#include "game/backup/Backup.h"

#include "engine/files/Files.h"
#include "game/data/JsonDocument.h"
#include "game/preferences/Preferences.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"
#include "game/save/SaveLoadManager.h"
#include "game/stats/StatsJson.h"
#include "game/stats/StatsManager.h"

using OrderedJson = nlohmann::ordered_json;

namespace {

constexpr const char* saveKey = "save";

// The text is read and written anew, so a restored file has the writer's form rather than the
// backup's own formatting.
std::string CheckStatistics(std::string_view text, const std::string& fileLabel) {
    return StatsToJson(StatsFromJson(text, fileLabel));
}

std::string CheckPreferences(std::string_view text, const std::string& fileLabel) {
    return PreferencesToJson(PreferencesFromJson(text, fileLabel));
}

// A part of the document as text, for the reader of that part.
std::string PartText(const nlohmann::json& part) {
    return part.dump(2) + "\n";
}

} // namespace

const std::vector<BackupSideFile>& BackupSideFiles() {
    static const std::vector<BackupSideFile> files = {
        {"statistics", StatsManager::fileName, &CheckStatistics},
        {"preferences", "preferences.json", &CheckPreferences},
    };
    return files;
}

std::string MakeBackup(const std::filesystem::path& folder) {
    const std::filesystem::path saveFile = folder / SaveLoadManager::fileName;
    OrderedJson document = OrderedJson::object();
    // The decoded save is parsed again so that it nests as an object instead of a quoted string. A
    // save that does not decode stops the backup here.
    document[saveKey] = OrderedJson::parse(SaveToJson(DecodeSaveFile(Engine::Files::ReadAll(saveFile))));
    for (const BackupSideFile& side : BackupSideFiles()) {
        const std::filesystem::path file = folder / side.fileName;
        if (Engine::Files::Exists(file)) {
            const std::string text = Engine::Files::ReadAll(file);
            // Checked for depth as every document is, then read again keeping its order.
            ParseJsonDocument(text, file.string());
            document[side.key] = OrderedJson::parse(text);
        }
    }
    return document.dump(2) + "\n";
}

bool LooksLikeBackup(std::string_view text) {
    try {
        // The label can be empty because the error that would carry it is swallowed below.
        const nlohmann::json document = ParseJsonDocument(text, "");
        return document.is_object() && document.contains(saveKey);
    } catch (const DocumentError&) {
        return false;
    }
}

CheckedBackup CheckBackup(std::string_view text, const std::string& fileLabel) {
    const nlohmann::json document = ParseJsonObject(text, fileLabel);
    if (!document.contains(saveKey)) {
        throw DocumentError(fileLabel + ": has no \"save\": it is not a backup of Caseroll's");
    }
    CheckedBackup backup;
    const std::string saveLabel = fileLabel + ": save";
    backup.save = EncodeSaveFile(SaveFromJson(PartText(document[saveKey]), saveLabel));
    for (const BackupSideFile& side : BackupSideFiles()) {
        if (!document.contains(side.key)) {
            // Recorded rather than left out: RestoreBackup walks these entries, and without one
            // the folder's old file would stay in use beside the restored save.
            backup.sideFiles.emplace_back(side.fileName, std::nullopt);
            continue;
        }
        backup.sideFiles.emplace_back(
            side.fileName, side.check(PartText(document[side.key]), fileLabel + ": " + side.key));
    }
    return backup;
}

std::vector<std::filesystem::path> RestoreBackup(const CheckedBackup& backup,
                                                 const std::filesystem::path& saveFile) {
    std::vector<std::filesystem::path> keptAside;
    auto replace = [&](const std::filesystem::path& file, const std::optional<std::string>& bytes) {
        std::filesystem::path aside = file;
        aside += ".before-restore";
        // The name actually used replaces the proposed one; an empty result means there is nothing
        // to report as kept.
        aside = Engine::Files::MoveAside(file, aside);
        if (!aside.empty()) {
            keptAside.push_back(aside);
        }
        if (bytes) {
            Engine::Files::WriteAtomically(file, *bytes);
        }
    };
    // The save goes first, then the side files in table order. A FileError stops the sequence and
    // leaves the files before it already replaced.
    replace(saveFile, backup.save);
    for (const auto& [name, bytes] : backup.sideFiles) {
        replace(saveFile.parent_path() / name, bytes);
    }
    return keptAside;
}

std::string BackupFileName(const std::string& date) {
    return "caseroll-backup-" + date + ".json";
}
