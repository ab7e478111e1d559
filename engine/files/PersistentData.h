#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

// The application's private data folder: the one it was given (the platform layer, --data-dir),
// else $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, NAME being the application's name, which
// the game gives. Asking for it creates it.
class PersistentData {
public:
    PersistentData() = default;
    explicit PersistentData(std::string applicationName);

    void SetFolder(std::filesystem::path folder);
    // Throws FileError when the folder cannot be made, or when neither a folder nor an
    // application name was given.
    const std::filesystem::path& Folder() const;

    // The writes of the small files kept beside the folder's main file, as their writer counts
    // them, so that a count of the main file's writes can leave them out. Copies of this data
    // folder share the count.
    void CountSideWrite() const { ++*sideWrites; }
    std::uint64_t SideWrites() const { return *sideWrites; }

private:
    std::string applicationName;
    mutable std::optional<std::filesystem::path> folder;
    std::shared_ptr<std::uint64_t> sideWrites = std::make_shared<std::uint64_t>(0);
};

} // namespace Engine
