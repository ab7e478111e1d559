#include "app/OneCopy.h"

#include "engine/backend/sdl/SdlApplication.h"
#include "engine/files/FileError.h"
#include "game/scene/GameScene.h"

#include <string>

std::optional<Engine::FolderLock> LockDataFolder(const std::filesystem::path& folder, bool window,
                                                 std::ostream& err) {
    std::string problem;
    try {
        if (std::optional<Engine::FolderLock> lock = Engine::FolderLock::TryTake(folder)) {
            return lock;
        }
        problem = alreadyRunningMessage;
    } catch (const Engine::FileError& error) {
        problem = error.what();
    }
    err << "caseroll: " << problem << "\n";
    // Started from a launcher, the window's player sees no terminal.
    if (window) {
        Engine::Sdl::ShowErrorMessage(gameName, problem);
    }
    return std::nullopt;
}
