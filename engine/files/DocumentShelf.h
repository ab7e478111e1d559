#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// A document the player chose to read back: its name (the file's, without its folder) and bytes,
// or why there is none.
struct PickedDocument {
    std::string name;
    std::string bytes;
    // Empty when a document was picked.
    std::string problem;
};

// Where the player's own copies of their data go and come back from, outside the game's reach:
// the platform's (the desktop's folder below, the browser's downloads and file picker).
class DocumentShelf {
public:
    virtual ~DocumentShelf() = default;
    // Keeps `bytes` as the document `name`; returns where it went, as the player is shown it.
    // Throws FileError.
    virtual std::string Keep(const std::filesystem::path& dataFolder, const std::string& name,
                             std::string_view bytes) = 0;
    // Finds a document to read back and hands it to `picked`, now or once the player chose one;
    // never when the player gives up choosing.
    virtual void Pick(const std::filesystem::path& dataFolder,
                      std::function<void(PickedDocument)> picked) = 0;
};

// The desktop's shelf: the folder `folderName` of the data folder. A document is written there
// atomically, replacing one of its name; Pick hands out the newest .json file (the latest change,
// then the last name), which the player may have put there by hand.
class FolderShelf : public DocumentShelf {
public:
    static constexpr const char* folderName = "backups";

    std::string Keep(const std::filesystem::path& dataFolder, const std::string& name,
                     std::string_view bytes) override;
    void Pick(const std::filesystem::path& dataFolder,
              std::function<void(PickedDocument)> picked) override;
};

} // namespace Engine
