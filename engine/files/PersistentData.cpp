#include "engine/files/PersistentData.h"

#include "engine/files/FileError.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

std::filesystem::path DefaultFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        return std::filesystem::path(data) / "Caseroll";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "Caseroll";
    }
    return std::filesystem::current_path() / "Caseroll";
}

} // namespace

const std::filesystem::path& PersistentDataFolder() {
    auto& folder = Chosen();
    if (!folder) {
        folder = DefaultFolder();
    }
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) {
        throw FileError("Could not create the data folder \"" + folder->string() +
                        "\": " + error.message());
    }
    return *folder;
}

void SetPersistentDataFolder(std::filesystem::path folder) {
    Chosen() = std::move(folder);
}

} // namespace Engine
