#pragma once

#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace Engine::Sdl {

// The application services of a desktop run: the platform kind it was given (desktop unless the
// command line says otherwise), a quit request that the main loop reads, and addresses opened
// in the system's browser through SDL_OpenURL (which starts the browser directly, no shell).
class SdlApplication : public ApplicationDevice {
public:
    // An address the browser cannot be started for is written to `log`.
    explicit SdlApplication(Log log, PlatformKind platform = PlatformKind::Desktop)
        : log(std::move(log)), platform(platform) {}

    PlatformKind Platform() const override { return platform; }
    void Quit() override { quitRequested = true; }
    void Restart() override { restartRequested = true; }
    void OpenUrl(const std::string& address) override;

    bool QuitRequested() const { return quitRequested; }
    // Whether a restart was asked for since the last call; asking clears it.
    bool TakeRestartRequest() { return std::exchange(restartRequested, false); }

private:
    Log log;
    PlatformKind platform;
    bool quitRequested = false;
    bool restartRequested = false;
};

// SDL's folder for the application's own files (on Linux $XDG_DATA_HOME/NAME, else
// ~/.local/share/NAME), made when missing; nothing (and a line in `log`) when SDL cannot give one.
std::optional<std::filesystem::path> PreferenceFolder(const std::string& applicationName,
                                                      const Log& log);

// Shows `text` in the system's message box over no window (SDL_ShowSimpleMessageBox), for a
// failure that keeps the game from starting; false when there is no display to show it on.
bool ShowErrorMessage(const std::string& title, const std::string& text);

} // namespace Engine::Sdl
