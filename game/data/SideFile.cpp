#include "game/data/SideFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"

#include <atomic>

namespace SideFile {

namespace {
std::atomic<std::uint64_t> writes{0};
} // namespace

std::optional<std::string> Read(const std::filesystem::path& file, const std::string& what) {
    if (!Engine::Files::Exists(file)) {
        return std::nullopt;
    }
    try {
        return Engine::Files::ReadAll(file);
    } catch (const Engine::FileError& error) {
        Discard(file, what, error.what());
        return std::nullopt;
    }
}

void Discard(const std::filesystem::path& file, const std::string& what, const std::string& why) {
    std::filesystem::path aside = file;
    aside += ".bad";
    Engine::Log::Write("The " + what + " cannot be used (" + why + "); kept as \"" +
                       aside.string() + "\", starting afresh.");
    try {
        Engine::Files::MoveAside(file, aside);
    } catch (const Engine::FileError& error) {
        Engine::Log::Write(error.what());
    }
}

void Write(const std::filesystem::path& file, std::string_view bytes) {
    try {
        Engine::Files::WriteAtomically(file, bytes);
        writes.fetch_add(1, std::memory_order_relaxed);
    } catch (const Engine::FileError& error) {
        Engine::Log::Write(error.what());
    }
}

std::uint64_t WriteCount() {
    return writes.load(std::memory_order_relaxed);
}

} // namespace SideFile
