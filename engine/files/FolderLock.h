#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// An advisory lock on a data folder (flock on its file `lockFileName`), held for as long as the
// object lives. The system lets go of it when the process ends, however it ends, so a crash or a
// kill never leaves the folder locked. It keeps out only the programs that ask for it too.
class FolderLock {
public:
    static constexpr const char* lockFileName = "data.lock";

    // The lock of `folder`, or nothing when another holder has it. Throws FileError when the lock
    // file cannot be made or opened.
    static std::optional<FolderLock> TryTake(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd(fd) {}
    int fd = -1;
};

} // namespace Engine
