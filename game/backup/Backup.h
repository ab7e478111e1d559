#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A backup: the player's data as one JSON document, to keep away from the data folder. The save
// is under "save", as `caseroll save show` prints it; each file the game keeps beside it is under
// a key of its own ("statistics", "preferences"), as its JSON; a file that was missing has no key.

// A file beside the save that backups carry: its key in the document, its name in the data
// folder, and its reader, which throws DocumentError for contents the game would not use and
// otherwise gives the text to write. A new side file is one more entry of BackupSideFiles.
struct BackupSideFile {
    const char* key;
    const char* fileName;
    std::string (*check)(std::string_view text, const std::string& fileLabel);
};
const std::vector<BackupSideFile>& BackupSideFiles();

// The document for what the data folder `folder` holds. Throws FileError or SaveFormatError when
// the save cannot be read, DocumentError when a side file is not JSON.
std::string MakeBackup(const std::filesystem::path& folder);

// Whether `text` is meant as a backup: a JSON object with a "save" member (a save's own document
// has none). Text that is not JSON is not.
bool LooksLikeBackup(std::string_view text);

// A backup checked whole: the save file's bytes, and the bytes of each side file by its name; a
// side file the backup does not have is nothing, and the folder's own is set aside.
struct CheckedBackup {
    std::string save;
    std::vector<std::pair<std::string, std::optional<std::string>>> sideFiles;
};

// Checks every part of the document as the game reads it; throws DocumentError naming
// `fileLabel`, the part and the rule broken, before anything is written.
CheckedBackup CheckBackup(std::string_view text, const std::string& fileLabel);

// Puts a checked backup in place, the save as `saveFile` and the side files beside it: each file it
// replaces (or that the backup does not have) is first kept aside as FILE.before-restore, or the
// first free FILE.before-restore-2, -3, ...; then the new one is written atomically. Returns the
// names the replaced files are kept under. Throws FileError; what was set aside before a failure
// stays where it went.
std::vector<std::filesystem::path> RestoreBackup(const CheckedBackup& backup,
                                                 const std::filesystem::path& saveFile);

// The backup's file name for the day `date` ("2026-12-31"): caseroll-backup-2026-12-31.json.
std::string BackupFileName(const std::string& date);
