#include "engine/backend/web/WebStorage.h"

#include <emscripten.h>
#include <utility>

namespace {

std::function<void(const std::string&)>& Ready() {
    static std::function<void(const std::string&)> ready;
    return ready;
}

std::function<void(const std::string&)>& Failed() {
    static std::function<void(const std::string&)> failed;
    return failed;
}

Engine::Log& StorageLog() {
    static Engine::Log log;
    return log;
}

} // namespace

extern "C" {

// Called from JavaScript once the stored files are in the folder (or could not be read).
EMSCRIPTEN_KEEPALIVE void engine_storage_loaded(const char* problem) {
    std::function<void(const std::string&)> ready = std::move(Ready());
    if (ready) {
        ready(problem);
    }
}

// A copy back into the storage failed; the files stay in memory and the next save tries again.
EMSCRIPTEN_KEEPALIVE void engine_storage_failed(const char* problem) {
    StorageLog().Write(std::string("Could not keep the data folder in the browser's storage: ") +
                       problem);
    if (Failed()) {
        Failed()(problem);
    }
}
}

// In WebLibrary.js.
extern "C" {
void engine_storage_mount(const char* folder);
void engine_storage_save();
}

namespace Engine::Web {

void LoadPersistentFolder(const std::string& folder, const Log& log,
                          std::function<void(const std::string& problem)> ready) {
    StorageLog() = log;
    Ready() = std::move(ready);
    engine_storage_mount(folder.c_str());
}

void OnStorageFailure(std::function<void(const std::string& problem)> failed) {
    Failed() = std::move(failed);
}

void SavePersistentFolder() {
    engine_storage_save();
}

} // namespace Engine::Web
