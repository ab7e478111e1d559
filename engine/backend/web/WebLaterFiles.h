#pragma once

#include <functional>
#include <string>

namespace Engine::Web {

// Files the page hands over after the game's start (its later packages: icons, music), so that
// the first frame waits only for what the first screen needs. The page writes each one into the
// file system, then tells the listeners.

struct AwaitedFile {
    // For an image, its size in pixels; 0 otherwise.
    int width = 0;
    int height = 0;
};

// Whether `path` is one of those files and has not arrived yet; what the page knows of it.
bool IsAwaited(const std::string& path, AwaitedFile* what = nullptr);

// Runs `listener` with the path of each such file once it is in the file system, for as long as
// the page runs.
void OnFileArrived(std::function<void(const std::string& path)> listener);

} // namespace Engine::Web
