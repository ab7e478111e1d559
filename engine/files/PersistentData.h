#pragma once

#include <filesystem>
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

private:
    std::string applicationName;
    mutable std::optional<std::filesystem::path> folder;
};

} // namespace Engine
