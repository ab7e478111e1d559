#include "engine/files/FolderLock.h"

#include "engine/files/FileError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace Engine {

std::optional<FolderLock> FolderLock::TryTake(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / lockFileName;
    // Not inherited: a browser the game starts must not keep the folder locked after it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw FileError("Could not open the lock file \"" + file.string() +
                        "\": " + std::strerror(errno));
    }
    int status = 0;
    do {
        status = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (status != 0 && errno == EINTR);
    if (status == 0) {
        return FolderLock(fd);
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        return std::nullopt;
    }
    throw FileError("Could not lock \"" + file.string() + "\": " + std::strerror(error));
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    // Closing the only descriptor of the open file lets go of the lock.
    if (fd >= 0) {
        ::close(fd);
    }
}

} // namespace Engine
