#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Files {

bool Exists(const std::filesystem::path& file);
// The whole file; throws FileError.
std::string ReadAll(const std::filesystem::path& file);
// Replaces `file` with `bytes` so that a write cut off at any point leaves either the old file or
// the new one whole: the bytes go to a temporary file in the same folder, which is flushed to the
// disk and renamed over `file`; then the folder itself is flushed. Throws FileError.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes);
// Adds `bytes` at the end of `file` (made when missing) and flushes it to the disk: for a log that
// only grows. A write cut off leaves what was there before whole, followed by a part of `bytes`;
// a reader of such a file must expect a torn last line. Throws FileError.
void Append(const std::filesystem::path& file, std::string_view bytes);
// How many files WriteAtomically has replaced in this process so far, for counting writes.
std::uint64_t ReplacementCount();
// Removes the file if it exists; throws FileError when it cannot.
void Delete(const std::filesystem::path& file);
// Renames `file` to the first of `aside`, `aside`-2, `aside`-3, ... that does not exist, so that
// nothing set aside before is replaced; returns that name, or an empty path when `file` does not
// exist. Throws FileError.
std::filesystem::path MoveAside(const std::filesystem::path& file,
                                const std::filesystem::path& aside);

// The steps of the calls above that change the disk, each of which can fail.
enum class WriteStep { Create, Write, Flush, Replace, FlushFolder, MoveAside };
// Consulted before each step with the file it changes (the temporary file for Create, Write and
// Flush): an error number (ENOSPC, EIO, EISDIR, ...) makes the step fail as the system would,
// 0 lets it run. Tests use it to make a chosen write fail; an empty one removes it.
void SetWriteFailure(std::function<int(const std::filesystem::path& file, WriteStep step)> failure);

// Told of each file that the calls above wrote, replaced, deleted or moved, once they did (the
// browser build copies the data folder to the browser's storage then). One listener at a time;
// an empty one removes it.
void SetChangeListener(std::function<void(const std::filesystem::path&)> listener);

} // namespace Engine::Files
