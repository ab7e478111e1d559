/*
 * Carries one small file through reading, setting aside and writing, logging the file errors it
 * catches on the way. SetPath comes first: while the path is empty, reads give nothing and writes
 * are refused. A file that cannot be used goes to SetAside; if it cannot be moved, unusableInPlace
 * makes the next Write or Append try the move again before touching it.
 */
#include "game/data/SideFile.h"

#include "engine/files/FileError.h"
#include "engine/files/Files.h"

void SideFile::SetPath(const Engine::PersistentData& folder, const std::string& name) {
    // If the folder cannot be had, this throws before either field changes. The folder object is
    // kept by pointer and must outlive this one.
    file = folder.Folder() / name;
    data = &folder;
}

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
        // MoveAside returns the name actually used, or an empty path when there was no file left
        // to move.
        aside = Engine::Files::MoveAside(file, aside);
        unusableInPlace = false;
        // A file gone in the meantime has nothing to keep.
        const std::string kept = aside.empty() ? "" : "kept as \"" + aside.string() + "\", ";
        log.Write("The " + what + " cannot be used (" + why + "); " + kept + "starting afresh.");
    } catch (const Engine::FileError& error) {
        unusableInPlace = true;
        log.Write("The " + what + " cannot be used (" + why +
                  "); starting afresh, the file left where it is.");
        log.Write(error.what());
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
            log.Write("The unusable " + what + " are kept as \"" + aside.string() + "\".");
        }
        return true;
    } catch (const Engine::FileError& error) {
        log.Write(error.what());
        return false;
    }
}

bool SideFile::Writable() {
    if (file.empty()) {
        log.Write("Could not keep the " + what + ": there is no data folder to keep them in.");
        return false;
    }
    // The unusable file stays whole until it is set aside.
    if (!MoveUnusableAside()) {
        log.Write("The " + what + " were not written: the unusable file is in the way.");
        return false;
    }
    return true;
}

bool SideFile::Write(std::string_view bytes) {
    if (!Writable()) {
        return false;
    }
    try {
        Engine::Files::WriteAtomically(file, bytes);
        // Counted only once the replacement has succeeded, so failed writes leave the count alone.
        data->CountSideWrite();
        return true;
    } catch (const Engine::FileError& error) {
        log.Write(error.what());
        return false;
    }
}

void SideFile::Append(std::string_view bytes) {
    if (!Writable()) {
        return;
    }
    try {
        Engine::Files::Append(file, bytes);
    } catch (const Engine::FileError& error) {
        log.Write(error.what());
    }
}
