/*
 * Opens the game's window, loads the content, builds and starts the scene, then runs it frame by
 * frame until the game ends. LoadInSteps is a coroutine that does the loading in order, and Load
 * runs it to its end in one go. Step hands the window's events to the scene before the scene's
 * frame, and RunWindowed rests or paces between frames. A restart keeps the window and the
 * platform but loads the content and the scene again.
 */
#include "app/WindowedRun.h"

#include "app/ContentResources.h"
#include "engine/app/Input.h"
#include "engine/backend/openal/OpenALAudioBackend.h"
#include "engine/backend/sdl/SdlApplication.h"
#include "engine/backend/sdl/SdlFramePacer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Scene.h"
#include "engine/draw/ImageLoader.h"
#include "engine/draw/Texture.h"
#include "engine/scene/FrameRest.h"
#include "engine/scene/SceneSystems.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/data/ContentLoader.h"
#include "game/scene/GameScene.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

namespace {

// How long a step of the scene's start or of the first screen's meshes may go on: the next
// component or graphic waits for the next step.
constexpr auto perStep = std::chrono::milliseconds(5);

// The next step of `steps`; true while more follow. Content that cannot be used gives the reason
// in `error`.
bool NextStep(Engine::Steps& steps, std::string& error) {
    // Only these two kinds of exception become text in `error`; others go on to the caller. A
    // failure returns false just as the last step does, so callers look at `error` after their
    // loop.
    try {
        return steps.RunStep();
    } catch (const ContentError& failure) {
        error = failure.what();
    } catch (const std::invalid_argument& failure) {
        // A language the content has no catalog of.
        error = failure.what();
    }
    return false;
}

} // namespace

// Members are initialised in the order the class declares them: `platform` comes first, so its log
// is ready for the window and the application. Within these initialisers `options` is the
// parameter, not the member.
WindowedGame::WindowedGame(const WindowedOptions& options, Engine::Platform given)
    : platform(std::move(given)), window(std::make_shared<Engine::Sdl::SdlWindow>(
                                      gameName, options.width, options.height, platform.log)),
      application(std::make_shared<Engine::Sdl::SdlApplication>(platform.log, options.platform)),
      options(options) {
    if (window->IsOpen()) {
        platform.display = window;
        platform.application = application;
    }
}

WindowedGame::~WindowedGame() {
    // The scene goes first: its components may still ask the display or the application while
    // they are destroyed.
    scene.reset();
}

bool WindowedGame::IsOpen() const {
    return window->IsOpen();
}

const std::string& WindowedGame::Error() const {
    return window->Error();
}

bool WindowedGame::Load(const std::filesystem::path& folder, std::string& error) {
    LoadInSteps(folder, error).RunAll();
    return error.empty();
}

// `folder` is a copy because it must live on across the pauses, and because RestartScene passes in
// `contentFolder` itself, which the move below overwrites.
Engine::Steps WindowedGame::LoadInSteps(std::filesystem::path folder, std::string& error) {
    error.clear();
    contentFolder = std::move(folder);
    Engine::Steps preparing = window->PrepareToDraw();
    while (preparing.RunStep()) {
        co_await Engine::Steps::Pause();
    }
    co_await Engine::Steps::Pause();
    AuthoredContent read;
    Engine::Steps reading = LoadAuthoredContentInSteps(contentFolder, platform.log, read);
    while (NextStep(reading, error)) {
        co_await Engine::Steps::Pause();
    }
    if (!error.empty()) {
        co_return;
    }
    // Set only once the reading has succeeded, so a failed read leaves the earlier content in
    // place.
    content = std::make_shared<const AuthoredContent>(std::move(read));
    co_await Engine::Steps::Pause();

    ContentReaders readers = SdlContentReaders(platform.log);
    if (std::optional<std::filesystem::path> icon = AppIconFile(contentFolder)) {
        if (std::shared_ptr<Engine::Draw::Texture> image = readers.images->Load(icon->string())) {
            window->SetIcon(*image);
        }
    }
    SceneResources resources =
        LoadContentResources(contentFolder, readers, platform.textures);
    resources.loadAudioClip = options.loadAudioClip;
    co_await Engine::Steps::Pause();

    scene = std::make_unique<Engine::Scene>(platform);
    // The seed is tested for presence, not value, so 0 counts as given. Seeding comes before the
    // build, and a restart with a given seed begins the same sequence again.
    scene->RandomSource().Seed(options.seed ? *options.seed : std::random_device{}());
    Engine::AddSceneSystems(*scene);
    scene->System<Engine::UI::InterfaceSystem>().SetDrawDevice(window.get());
    GameManagers managers;
    Engine::Steps building = BuildGameSceneInSteps(*scene, *content, resources, managers);
    while (NextStep(building, error)) {
        co_await Engine::Steps::Pause();
    }
    if (!error.empty()) {
        co_return;
    }
    co_await Engine::Steps::Pause();
    Engine::Steps starting = scene->StartInSteps(perStep);
    while (starting.RunStep()) {
        co_await Engine::Steps::Pause();
    }
    co_await Engine::Steps::Pause();
    // The first screen laid out, then its meshes made (its texts' glyphs drawn) a few
    // milliseconds at a time, ahead of the first frame, which finds them made.
    Engine::UI::InterfaceSystem& interface = scene->System<Engine::UI::InterfaceSystem>();
    interface.Layout();
    co_await Engine::Steps::Pause();
    auto since = std::chrono::steady_clock::now();
    for (Engine::UI::Graphic* graphic : interface.DrawnGraphics()) {
        if (graphic->IsDirty()) {
            graphic->Rebuild();
        }
        // The time is checked after each graphic, so every step gets at least one done and a slow
        // one may overrun. With graphics of 2 ms each the pause comes after the third, at 6 ms.
        // The clock is read anew after the pause so that the caller's own time does not count.
        if (std::chrono::steady_clock::now() - since > perStep) {
            co_await Engine::Steps::Pause();
            since = std::chrono::steady_clock::now();
        }
    }
    interface.RebuildMeshes();
}

double WindowedGame::RestBeforeNextFrame() const {
    return scene != nullptr ? Engine::RestBeforeNextFrame(*scene) : 0;
}

bool WindowedGame::Step() {
    if (scene == nullptr || closed) {
        return false;
    }
    Engine::UI::InterfaceSystem& interface = scene->System<Engine::UI::InterfaceSystem>();
    Engine::Sdl::WindowEvents events = window->PumpEvents(&interface.Events());
    for (Engine::Key key : events.keys) {
        scene->System<Engine::Input>().Press(key);
    }
    if (events.pictureLost) {
        interface.Redraw();
    }
    // Closing the window ends the game without another frame; `closed` stays set, so later calls
    // return false at once.
    if (events.quitRequested) {
        closed = true;
        return false;
    }
    scene->Frame();
    closed = application->QuitRequested();
    // Quitting wins over restarting: when the game asked for both in one frame, the restart
    // request is not even taken.
    restartRequested = !closed && application->TakeRestartRequest();
    return !closed && !restartRequested;
}

bool WindowedGame::RestartScene(std::string& error) {
    // Step returns on a closed window without touching this flag, so if it stayed set, RunWindowed
    // would restart the game instead of ending it.
    restartRequested = false;
    // The old scene's components let go of their instance slots before the new ones claim them.
    scene.reset();
    return Load(contentFolder, error);
}

int RunWindowed(const std::filesystem::path& contentFolder, const WindowedOptions& options,
                Engine::Platform platform, std::ostream& err) {
    WindowedGame game(options, std::move(platform));
    if (!game.IsOpen()) {
        err << "caseroll: no display to open a window on (SDL: " << game.Error()
            << "); run with --headless to play without a window\n";
        return 1;
    }
    // When no audio backend opens, the platform keeps the one it was given and the game still
    // runs.
    if (auto openal = Engine::OpenALAudioBackend::Open(game.GetPlatform().log)) {
        game.GetPlatform().audio = std::move(openal);
    }
    std::string error;
    if (!game.Load(contentFolder, error)) {
        err << "caseroll: " << error << "\n";
        return 1;
    }
    Engine::Sdl::SdlFramePacer pacer(game.Window().RefreshRate());
    for (;;) {
        while (game.Step()) {
            // At rest the window waits for input instead of running every refresh.
            if (const double rest = game.RestBeforeNextFrame(); rest > 0) {
                game.Window().WaitForEvents(rest);
                // The wait can last far longer than a refresh, so the pacer starts over instead of
                // counting it as part of a frame.
                pacer.Restart();
            } else {
                pacer.EndFrame();
            }
        }
        if (!game.RestartRequested()) {
            return 0;
        }
        if (!game.RestartScene(error)) {
            err << "caseroll: " << error << "\n";
            return 1;
        }
    }
}
