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

// The lock of `folder`; nothing, after saying why on `err` (and in a message box when `window`),
// when another copy holds it or it cannot be taken.
std::optional<Engine::FolderLock> LockDataFolder(const std::filesystem::path& folder, bool window,
                                                 std::ostream& err);
