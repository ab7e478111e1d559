#pragma once

#include "engine/app/PlatformKind.h"
#include "engine/platform/Platform.h"
#include "engine/tasks/Steps.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
class AudioClip;
class Scene;
namespace Sdl {
class SdlApplication;
class SdlWindow;
} // namespace Sdl
} // namespace Engine
struct AuthoredContent;

struct WindowedOptions {
    Engine::PlatformKind platform = Engine::PlatformKind::Desktop;
    // In window points.
    int width = 1280;
    int height = 720;
    // Reads the sound and music files (the scene's SceneResources::loadAudioClip); the browser's
    // hands out silence for music that has not arrived yet.
    std::function<std::shared_ptr<const Engine::AudioClip>(const std::filesystem::path&)>
        loadAudioClip;
    // The random source's seed. A player's game leaves it unset and draws from a fresh seed of
    // the system's entropy each start (std::random_device); the browser hands in one of
    // crypto.getRandomValues. Only a test that must repeat a run sets it.
    std::optional<std::uint32_t> seed = std::nullopt;
};

// The game in a desktop window titled with the game's name. Its platform is the one it was given
// with the window as the display and the desktop application services (platform kind, quit, open
// a web address). One Step() runs one frame and never waits, so that a browser build can drive
// the same step from its own loop.
class WindowedGame {
public:
    // Opens the window; IsOpen() tells whether that worked and Error() why not.
    WindowedGame(const WindowedOptions& options, Engine::Platform platform);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    bool IsOpen() const;
    const std::string& Error() const;

    // Reads the content, builds the game's scene and starts it. False, with the reason in
    // `error`, when the content cannot be used.
    bool Load(const std::filesystem::path& contentFolder, std::string& error);
    // The same in steps that each take a while, for a loop that answers in between: content that
    // cannot be used ends them early with the reason in `error` (empty until then), which must
    // outlive them, as the game must.
    Engine::Steps LoadInSteps(std::filesystem::path contentFolder, std::string& error);

    // One frame: the window's events (pointer, keys, closing), then the scene's frame, which
    // draws into the window. False once the game should end: the window was closed, or the game
    // asked to quit or to restart during this frame.
    bool Step();
    // Whether the last Step ended because the game asked to start again (RestartScene does).
    bool RestartRequested() const { return restartRequested; }
    // Makes the scene anew from the content Load read, on what the data folder holds now. False,
    // with the reason in `error`, as Load.
    bool RestartScene(std::string& error);
    // How long the loop may wait for input before the next Step (engine/scene/FrameRest.h): 0
    // while something moves, more once the screen holds still.
    double RestBeforeNextFrame() const;

    // The content the last Load read.
    const std::shared_ptr<const AuthoredContent>& Content() const { return content; }
    Engine::Scene& GetScene() { return *scene; }
    Engine::Platform& GetPlatform() { return platform; }
    Engine::Sdl::SdlWindow& Window() { return *window; }

private:
    Engine::Platform platform;
    std::shared_ptr<Engine::Sdl::SdlWindow> window;
    std::shared_ptr<Engine::Sdl::SdlApplication> application;
    std::unique_ptr<Engine::Scene> scene;
    std::shared_ptr<const AuthoredContent> content;
    WindowedOptions options;
    std::filesystem::path contentFolder;
    bool closed = false;
    bool restartRequested = false;
};

// Plays the game in a window with sound until the player closes it; returns the exit code. With
// no display to open a window on it says so on `err`, naming --headless, and returns 1.
int RunWindowed(const std::filesystem::path& contentFolder, const WindowedOptions& options,
                Engine::Platform platform, std::ostream& err);
