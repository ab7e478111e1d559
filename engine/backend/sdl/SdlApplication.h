#pragma once

#include "engine/app/Application.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Engine::Sdl {

// The application services of a desktop run: the platform kind it was given (desktop unless the
// command line says otherwise), a quit request that the main loop reads, and addresses opened
// in the system's browser through SDL_OpenURL (which starts the browser directly, no shell).
class SdlApplication : public ApplicationDevice {
public:
    explicit SdlApplication(PlatformKind platform = PlatformKind::Desktop) : platform(platform) {}

    PlatformKind Platform() const override { return platform; }
    void Quit() override { quitRequested = true; }
    void OpenUrl(const std::string& address) override;

    bool QuitRequested() const { return quitRequested; }

private:
    PlatformKind platform;
    bool quitRequested = false;
};

// SDL's folder for the application's own files (on Linux $XDG_DATA_HOME/NAME, else
// ~/.local/share/NAME), made when missing; nothing (and a log line) when SDL cannot give one.
std::optional<std::filesystem::path> PreferenceFolder(const std::string& applicationName);

} // namespace Engine::Sdl
