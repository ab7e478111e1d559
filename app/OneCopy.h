#pragma once

#include "engine/files/FolderLock.h"

#include <filesystem>
#include <optional>
#include <ostream>

// One copy of the game writes a data folder at a time: a run that plays, and `save import`, hold
// the folder's lock for as long as they run; the commands that only read need none.

// Said when another copy holds the folder.
inline constexpr const char* alreadyRunningMessage =
    "Caseroll is already running with this data folder.";

// Takes the lock of `folder` into `lock`. False, after saying so on `err` (and in a message box
// when `window`), when another copy holds it. A lock that cannot be taken at all (a read-only
// folder) is said on `err` and done without: no copy can write there either.
bool LockDataFolder(const std::filesystem::path& folder, bool window, std::ostream& err,
                    std::optional<Engine::FolderLock>& lock);
