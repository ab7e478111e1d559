#pragma once

#include "engine/core/Log.h"
#include "engine/files/PersistentData.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// One of the small files the game keeps beside the save (the statistics, the preferences): read
// at start, replaced atomically as the save is, and moved aside when it cannot be used (to
// FILE.bad, or the first free FILE.bad-2, FILE.bad-3, ...), so that nothing the player had is
// lost. One that cannot be moved aside is never written over: the next write moves it first.
class SideFile {
public:
    // `what` names the contents in log lines ("statistics").
    explicit SideFile(std::string what) : what(std::move(what)) {}

    // Where the log lines go (the platform's log); none until it is given.
    void SetLog(Engine::Log to) { log = std::move(to); }
    // Names the file `name` in the data folder, whose count of side writes then counts this
    // file's writes. Throws FileError when the folder cannot be had; the contents are then kept
    // in memory only.
    void SetPath(const Engine::PersistentData& data, const std::string& name);
    const std::filesystem::path& Path() const { return file; }

    // The parse of the file's text, or nothing when there is no usable file: a file that cannot
    // be read, or whose text `parse` refuses (by throwing), is set aside with a log line.
    template <class Parse>
    auto Load(Parse parse) -> std::optional<decltype(parse(std::string_view()))> {
        const std::optional<std::string> text = Read();
        if (!text) {
            return std::nullopt;
        }
        try {
            return parse(std::string_view(*text));
        } catch (const std::exception& error) {
            SetAside(error.what());
            return std::nullopt;
        }
    }

    // Replaces the file atomically; a failure is logged (play goes on; the next write tries
    // again) and returns false.
    bool Write(std::string_view bytes);

    // Adds `bytes` at the end of the file, for a log that only grows; a failure is logged as for
    // Write. Not counted among the data folder's side writes: nothing is replaced.
    void Append(std::string_view bytes);

private:
    std::optional<std::string> Read();
    void SetAside(const std::string& why);
    // Moves an unusable file that is still in place aside; false (logged) when it cannot.
    bool MoveUnusableAside();
    // Whether a write may go ahead: there is a file to write and nothing unusable in its place
    // (each refusal is logged).
    bool Writable();

    std::string what;
    Engine::Log log;
    std::filesystem::path file;
    const Engine::PersistentData* data = nullptr;
    bool unusableInPlace = false;
};
