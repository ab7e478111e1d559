#include "game/data/SideFile.h"

#include "engine/core/Log.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"

#include <atomic>

namespace {
std::atomic<std::uint64_t> writes{0};
} // namespace

std::optional<std::string> SideFile::Read() {
    if (file.empty() || !Engine::Files::Exists(file)) {
        return std::nullopt;
    }
    try {
        return Engine::Files::ReadAll(file);
    } catch (const Engine::FileError& error) {
        SetAside(error.what());
        return std::nullopt;
    }
}

void SideFile::SetAside(const std::string& why) {
    std::filesystem::path aside = file;
    aside += ".bad";
    try {
        aside = Engine::Files::MoveAside(file, aside);
        unusableInPlace = false;
        // A file gone in the meantime has nothing to keep.
        const std::string kept = aside.empty() ? "" : "kept as \"" + aside.string() + "\", ";
        Engine::Log::Write("The " + what + " cannot be used (" + why + "); " + kept +
                           "starting afresh.");
    } catch (const Engine::FileError& error) {
        unusableInPlace = true;
        Engine::Log::Write("The " + what + " cannot be used (" + why +
                           "); starting afresh, the file left where it is.");
        Engine::Log::Write(error.what());
    }
}

bool SideFile::MoveUnusableAside() {
    if (!unusableInPlace) {
        return true;
    }
    std::filesystem::path aside = file;
    aside += ".bad";
    try {
        aside = Engine::Files::MoveAside(file, aside);
        unusableInPlace = false;
        if (!aside.empty()) {
            Engine::Log::Write("The unusable " + what + " are kept as \"" + aside.string() + "\".");
        }
        return true;
    } catch (const Engine::FileError& error) {
        Engine::Log::Write(error.what());
        return false;
    }
}

void SideFile::Write(std::string_view bytes) {
    if (file.empty()) {
        Engine::Log::Write("Could not keep the " + what +
                           ": there is no data folder to keep them in.");
        return;
    }
    // The unusable file stays whole until it is set aside.
    if (!MoveUnusableAside()) {
        Engine::Log::Write("The " + what + " were not written: the unusable file is in the way.");
        return;
    }
    try {
        Engine::Files::WriteAtomically(file, bytes);
        writes.fetch_add(1, std::memory_order_relaxed);
    } catch (const Engine::FileError& error) {
        Engine::Log::Write(error.what());
    }
}

std::uint64_t SideFile::WriteCount() {
    return writes.load(std::memory_order_relaxed);
}
