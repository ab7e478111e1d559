#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <string>

namespace Engine::Web {

// The persistent data folder of a browser build: an in-memory folder whose files are kept in the
// page's IndexedDB storage, so that a reload or a closed tab finds them again.

// Mounts the storage at `folder` and copies what it holds into the folder; `ready` runs once that
// is done, with an empty reason, or when the storage cannot be read (private windows of some
// browsers), with the reason: the folder then starts empty and nothing is kept after the page
// closes. The page has one storage: its failures go to `log`, the log of the platform whose data
// folder it keeps.
void LoadPersistentFolder(const std::string& folder, const Log& log,
                          std::function<void(const std::string& problem)> ready);

// Copies the folder back into the storage soon; the copy runs in the background. A call made
// while a copy runs makes one more copy after it, so the last change always reaches the storage.
void SavePersistentFolder();

// Told of each copy into the storage that failed (full, or refused by the browser), after the
// failure is logged; the files stay in memory and the next copy tries again. One at a time.
void OnStorageFailure(std::function<void(const std::string& problem)> failed);

} // namespace Engine::Web
