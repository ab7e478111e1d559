#include "engine/files/Files.h"

#include "engine/files/FileError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Files {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, int error) {
    throw FileError(what + " \"" + file.string() + "\": " + std::strerror(error));
}

// Closes the descriptor when the scope ends, whatever happens.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

void WriteWhole(int fd, std::string_view bytes, const std::filesystem::path& file) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Could not write", file, errno);
        }
        written += static_cast<std::size_t>(count);
    }
}

std::function<void(const std::filesystem::path&)>& ChangeListener() {
    static std::function<void(const std::filesystem::path&)> listener;
    return listener;
}

void Changed(const std::filesystem::path& file) {
    if (ChangeListener()) {
        ChangeListener()(file);
    }
}

} // namespace

void SetChangeListener(std::function<void(const std::filesystem::path&)> listener) {
    ChangeListener() = std::move(listener);
}

bool Exists(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string ReadAll(const std::filesystem::path& file) {
    Descriptor in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0) {
        Fail(errno == ENOENT ? "Could not find file" : "Could not open", file, errno);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(in.fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("Could not read", file, errno);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

namespace {
std::atomic<std::uint64_t> replacements{0};
} // namespace

std::uint64_t ReplacementCount() {
    return replacements.load(std::memory_order_relaxed);
}

void WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        Descriptor out{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) {
            Fail("Could not create", temporary, errno);
        }
        try {
            WriteWhole(out.fd, bytes, temporary);
            if (::fsync(out.fd) != 0) {
                Fail("Could not flush", temporary, errno);
            }
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("Could not replace", file, error);
    }
    replacements.fetch_add(1, std::memory_order_relaxed);
    Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd < 0 || ::fsync(directory.fd) != 0) {
        Fail("Could not flush the folder of", file, errno);
    }
    Changed(file);
}

void Delete(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) {
        if (errno != ENOENT) {
            Fail("Could not delete", file, errno);
        }
        return;
    }
    Changed(file);
}

void MoveAside(const std::filesystem::path& file, const std::filesystem::path& aside) {
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        if (errno != ENOENT) {
            Fail("Could not move aside", file, errno);
        }
        return;
    }
    Changed(file);
}

} // namespace Engine::Files
