#include "engine/backend/web/WebLaterFiles.h"

#include <emscripten.h>
#include <vector>

// In WebLibrary.js: the width and height go to size[0] and size[1].
extern "C" int engine_file_awaited(const char* path, int* size);

namespace {

std::vector<std::function<void(const std::string&)>>& Listeners() {
    static std::vector<std::function<void(const std::string&)>> listeners;
    return listeners;
}

} // namespace

// Called from the page once the file is in the file system.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_file_arrived(const char* path) {
    const std::string arrived(path);
    for (const auto& listener : Listeners()) {
        listener(arrived);
    }
}

namespace Engine::Web {

bool IsAwaited(const std::string& path, AwaitedFile* what) {
    int size[2] = {0, 0};
    if (engine_file_awaited(path.c_str(), size) == 0) {
        return false;
    }
    if (what != nullptr) {
        *what = AwaitedFile{size[0], size[1]};
    }
    return true;
}

void OnFileArrived(std::function<void(const std::string& path)> listener) {
    Listeners().push_back(std::move(listener));
}

} // namespace Engine::Web
