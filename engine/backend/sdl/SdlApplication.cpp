#include "engine/backend/sdl/SdlApplication.h"

#include <SDL.h>

namespace Engine::Sdl {

void SdlApplication::OpenUrl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        log.Write("Could not open \"" + address + "\" in the browser: " + SDL_GetError());
    }
}

std::optional<std::filesystem::path> PreferenceFolder(const std::string& applicationName,
                                                      const Log& log) {
    // No organisation: the folder is the application's own, as the save's documented place.
    char* path = SDL_GetPrefPath("", applicationName.c_str());
    if (path == nullptr) {
        log.Write(std::string("No folder for the application's data: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    // SDL ends the path with a separator; the folder is named without one.
    return folder.filename().empty() ? folder.parent_path() : folder;
}

bool ShowErrorMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

} // namespace Engine::Sdl
