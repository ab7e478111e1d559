/*
 * Settles on the data folder at the first call of Folder, unless SetFolder has named one, and
 * keeps that choice until SetFolder replaces it.
 */
#include "engine/files/PersistentData.h"

#include "engine/files/FileError.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

std::filesystem::path DefaultFolder(const std::string& applicationName) {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::filesystem::path(data) / applicationName;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / applicationName;
    }
    return std::filesystem::current_path() / applicationName;
}

} // namespace

PersistentData::PersistentData(std::string name) : applicationName(std::move(name)) {}

void PersistentData::SetFolder(std::filesystem::path value) {
    folder = std::move(value);
}

const std::filesystem::path& PersistentData::Folder() const {
    if (!folder) {
        // Without a name the default would be the data folder shared by all applications.
        if (applicationName.empty()) {
            throw FileError("No data folder: the platform was given neither a folder nor the "
                            "application's name");
        }
        folder = DefaultFolder(applicationName);
    }
    std::error_code error;
    // Runs on every call, so a folder deleted in between is made again; one that already exists is
    // no error.
    std::filesystem::create_directories(*folder, error);
    if (error) {
        throw FileError("Could not create the data folder \"" + folder->string() +
                        "\": " + error.message());
    }
    return *folder;
}

} // namespace Engine
