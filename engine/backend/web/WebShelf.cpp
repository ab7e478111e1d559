/*
 * Keeps documents as browser downloads and picks them through the page, which answers later
 * through engine_shelf_picked. Pick leaves its handler in `Waiting` until then; neither method
 * uses the data folder.
 */
#include "engine/backend/web/WebShelf.h"

#include <emscripten.h>
#include <utility>

// In WebLibrary.js.
extern "C" {
void engine_shelf_download(const char* name, const char* bytes, int length);
void engine_shelf_pick();
}

namespace {

std::function<void(Engine::PickedDocument)>& Waiting() {
    static std::function<void(Engine::PickedDocument)> picked;
    return picked;
}

} // namespace

// Called from JavaScript with the file the player chose, or why it could not be read.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_shelf_picked(const char* name, const char* bytes,
                                                         int length, const char* problem) {
    // Moved out before it runs, so a handler that calls Pick again stores its successor without
    // replacing the function being run.
    std::function<void(Engine::PickedDocument)> picked = std::move(Waiting());
    if (picked) {
        // Built with the length, so zero bytes inside the file are kept.
        picked({name, std::string(bytes, static_cast<std::size_t>(length)), problem});
    }
}

namespace Engine::Web {

std::string WebShelf::Keep(const std::filesystem::path&, const std::string& name,
                           std::string_view bytes) {
    engine_shelf_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    return name;
}

void WebShelf::Pick(const std::filesystem::path&, std::function<void(PickedDocument)> picked) {
    // Stored before the picker opens, so the handler is in place whenever the answer comes.
    Waiting() = std::move(picked);
    engine_shelf_pick();
}

} // namespace Engine::Web
