/*
 * Keeps the player's backups in one folder and finds the latest of them again. Writing goes
 * through the atomic replace in Files, and its failures reach the caller as exceptions. Reading
 * back scans the folder once, loads the winner and calls the callback before returning, with a
 * failure to find or read a backup told in the document itself.
 */
#include "engine/files/DocumentShelf.h"

#include "engine/files/FileError.h"
#include "engine/files/Files.h"

#include <optional>
#include <system_error>

namespace Engine {

std::string FolderShelf::Keep(const std::filesystem::path& dataFolder, const std::string& name,
                              std::string_view bytes) {
    const std::filesystem::path folder = dataFolder / folderName;
    std::error_code failure;
    // A folder that already exists is no failure here, so only the first backup makes it.
    std::filesystem::create_directories(folder, failure);
    if (failure) {
        throw FileError("Could not make the folder \"" + folder.string() +
                        "\": " + failure.message());
    }
    const std::filesystem::path file = folder / name;
    Files::WriteAtomically(file, bytes);
    return file.string();
}

void FolderShelf::Pick(const std::filesystem::path& dataFolder,
                       std::function<void(PickedDocument)> picked) {
    const std::filesystem::path folder = dataFolder / folderName;
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime;
    std::error_code failure;
    // A missing folder sets the error at once and ends the loop with nothing found; an error
    // midway ends it with the newest found so far.
    for (std::filesystem::directory_iterator each(folder, failure), end; !failure && each != end;
         each.increment(failure)) {
        const std::filesystem::path& file = each->path();
        std::error_code unreadable;
        if (file.extension() != ".json" || !each->is_regular_file(unreadable)) {
            continue;
        }
        const std::filesystem::file_time_type time = each->last_write_time(unreadable);
        if (unreadable) {
            continue;
        }
        // Directory order is unspecified, so equal times need a rule: of a.json and b.json changed
        // at the same moment, b.json wins.
        if (!newest || time > newestTime || (time == newestTime && file > *newest)) {
            newest = file;
            newestTime = time;
        }
    }
    PickedDocument document;
    if (!newest) {
        document.problem = "there is no backup in " + folder.string();
        picked(std::move(document));
        return;
    }
    document.name = newest->filename().string();
    try {
        document.bytes = Files::ReadAll(*newest);
    } catch (const FileError& error) {
        // The name stays set, so the receiver must look at the problem to tell a failed read from
        // an empty file.
        document.problem = error.what();
    }
    picked(std::move(document));
}

} // namespace Engine
