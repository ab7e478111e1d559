/*
 * Wraps the POSIX file calls, turning their errors into exceptions that name the file. The writing
 * calls share one loop for the bytes and flush before they return. Steps that change the disk can
 * first ask a hook, which fakes a failure through errno so that it takes the same path as a real
 * one. A change that went through ends with a call to the listener. Hook, listener and counter are
 * shared by the whole process, and only the counter is atomic, so set the other two while no other
 * thread uses these calls.
 */
#include "engine/files/Files.h"

#include "engine/files/FileError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine::Files {

namespace {

// Takes the error number as an argument, so callers read errno before the message is built, which
// could change it.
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

// Made on first use, so it can be set even while other static objects are still being initialised.
std::function<int(const std::filesystem::path&, WriteStep)>& WriteFailure() {
    static std::function<int(const std::filesystem::path&, WriteStep)> failure;
    return failure;
}

// Sets errno and answers true when the step is to fail in place of the system call.
bool Injected(const std::filesystem::path& file, WriteStep step) {
    if (!WriteFailure()) {
        return false;
    }
    const int error = WriteFailure()(file, step);
    if (error == 0) {
        return false;
    }
    errno = error;
    return true;
}

void WriteWhole(int fd, std::string_view bytes, const std::filesystem::path& file) {
    std::size_t written = 0;
    // One write may take only part of the bytes: of 10, if 6 go first, the next call starts at
    // offset 6 with 4 left. Empty input makes no call at all.
    while (written < bytes.size()) {
        ssize_t count = Injected(file, WriteStep::Write)
                            ? -1
                            : ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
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

void SetWriteFailure(std::function<int(const std::filesystem::path&, WriteStep)> failure) {
    WriteFailure() = std::move(failure);
}

void SetChangeListener(std::function<void(const std::filesystem::path&)> listener) {
    ChangeListener() = std::move(listener);
}

bool Exists(const std::filesystem::path& file) {
    // Follows symbolic links, so a link to a regular file counts. A folder, or a path that cannot
    // be examined, gives false.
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
        // Zero bytes mean the end of the file; a short read does not, so the loop goes on until
        // then.
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

namespace {
// Relaxed order is enough, as the number stands alone and no other data is published through it.
std::atomic<std::uint64_t> replacements{0};
} // namespace

std::uint64_t ReplacementCount() {
    return replacements.load(std::memory_order_relaxed);
}

void WriteAtomically(const std::filesystem::path& file, std::string_view bytes) {
    // A bare file name has an empty parent, which could not be opened for the folder flush below.
    std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::filesystem::path temporary = file;
    // Appended to the whole name, so save.json becomes save.json.tmp. Staying in the same folder
    // lets the rename replace the file in one step. Two writers of the same file would share this
    // name, so callers must not overlap.
    temporary += ".tmp";
    {
        Descriptor out{
            Injected(temporary, WriteStep::Create)
                ? -1
                : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (out.fd < 0) {
            Fail("Could not create", temporary, errno);
        }
        try {
            WriteWhole(out.fd, bytes, temporary);
            // The bytes must be on the disk before the rename, or a power cut could leave the new
            // name on incomplete contents.
            if (Injected(temporary, WriteStep::Flush) || ::fsync(out.fd) != 0) {
                Fail("Could not flush", temporary, errno);
            }
        } catch (...) {
            ::unlink(temporary.c_str());
            throw;
        }
    }
    if (Injected(file, WriteStep::Replace) || ::rename(temporary.c_str(), file.c_str()) != 0) {
        // Saved first, because the unlink may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        Fail("Could not replace", file, error);
    }
    // Counted as soon as the rename succeeds. If the folder flush then fails, the call throws
    // although the new file is in place, and the listener is not told.
    replacements.fetch_add(1, std::memory_order_relaxed);
    Descriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // The rename is a change to the folder, so flushing the file alone would not make it last.
    if (directory.fd < 0 || Injected(file, WriteStep::FlushFolder) || ::fsync(directory.fd) != 0) {
        Fail("Could not flush the folder of", file, errno);
    }
    Changed(file);
}

void Append(const std::filesystem::path& file, std::string_view bytes) {
    {
        Descriptor out{Injected(file, WriteStep::Create)
                           ? -1
                           : ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)};
        if (out.fd < 0) {
            Fail("Could not open", file, errno);
        }
        // Writes straight into the file, so a failure here throws with part of the bytes possibly
        // added and the listener not called.
        WriteWhole(out.fd, bytes, file);
        if (Injected(file, WriteStep::Flush) || ::fsync(out.fd) != 0) {
            Fail("Could not flush", file, errno);
        }
    }
    Changed(file);
}

void Delete(const std::filesystem::path& file) {
    if (::unlink(file.c_str()) != 0) {
        if (errno != ENOENT) {
            Fail("Could not delete", file, errno);
        }
        // A file that was already gone counts as success, but nothing changed, so the listener
        // hears nothing.
        return;
    }
    Changed(file);
}

std::filesystem::path MoveAside(const std::filesystem::path& file,
                                const std::filesystem::path& aside) {
    struct stat status {};
    // Looks at a link itself, not its target, so a dangling link can still be moved aside.
    if (::lstat(file.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            Fail("Could not move aside", file, errno);
        }
        return {};
    }
    std::filesystem::path free = aside;
    // With old and old-2 taken, this tries old, then old-2, and stops at old-3. The number is
    // added to the original name each time, never to the previous try.
    for (int number = 2; ::lstat(free.c_str(), &status) == 0; ++number) {
        free = aside;
        free += "-" + std::to_string(number);
    }
    // Any failed lookup ends the loop, but only a missing entry proves that the name is free.
    if (errno != ENOENT) {
        Fail("Could not look for a free name beside", file, errno);
    }
    if (Injected(file, WriteStep::MoveAside) || ::rename(file.c_str(), free.c_str()) != 0) {
        Fail("Could not move aside", file, errno);
    }
    // Reports the name that went away, not the new one, which only the caller gets.
    Changed(file);
    return free;
}

} // namespace Engine::Files
