/*
 * Turns an attempt at a folder's lock into a go-ahead or a refusal, leaving a taken lock in the
 * caller's optional.
 */
#include "app/OneCopy.h"

#include "engine/backend/sdl/SdlApplication.h"
#include "engine/files/FileError.h"
#include "game/scene/GameScene.h"

bool LockDataFolder(const std::filesystem::path& folder, bool window, std::ostream& err,
                    std::optional<Engine::FolderLock>& lock) {
    try {
        lock = Engine::FolderLock::TryTake(folder);
    } catch (const Engine::FileError& error) {
        err << "caseroll: " << error.what() << "; going on without the lock\n";
        // This leaves `lock` as the caller passed it, so true alone does not prove that the lock
        // is held.
        return true;
    }
    if (lock) {
        return true;
    }
    err << "caseroll: " << alreadyRunningMessage << "\n";
    // Started from a launcher, the window's player sees no terminal.
    if (window) {
        Engine::Sdl::ShowErrorMessage(gameName, alreadyRunningMessage);
    }
    return false;
}
