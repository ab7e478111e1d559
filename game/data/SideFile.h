#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The small files the game keeps beside the save (the statistics, the preferences): read at
// start, replaced atomically, and moved aside to FILE.bad when they cannot be used, so that
// nothing the player had is lost.
namespace SideFile {

// The file's text; nothing when there is no file, or when it cannot be read (then it is moved
// aside, with a log line naming `what` it held and why).
std::optional<std::string> Read(const std::filesystem::path& file, const std::string& what);
// Moves the unusable file aside to FILE.bad (replacing an older one) with a log line.
void Discard(const std::filesystem::path& file, const std::string& what, const std::string& why);

// The parse of the file's text, or nothing when there is no usable file: a text that `parse`
// refuses (by throwing) is discarded like an unreadable file.
template <class Parse>
auto Load(const std::filesystem::path& file, const std::string& what, Parse parse)
    -> std::optional<decltype(parse(std::string_view()))> {
    const std::optional<std::string> text = Read(file, what);
    if (!text) {
        return std::nullopt;
    }
    try {
        return parse(std::string_view(*text));
    } catch (const std::exception& error) {
        Discard(file, what, error.what());
        return std::nullopt;
    }
}

// Replaces the file atomically; a failure is logged (play goes on; the next write tries again).
void Write(const std::filesystem::path& file, std::string_view bytes);
// How many times Write has replaced a file in this process, so that a count of the save's
// writes can leave these files out.
std::uint64_t WriteCount();

} // namespace SideFile
