#include "app/WindowedRun.h"

#include "app/ContentResources.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/backend/openal/OpenALAudioBackend.h"
#include "engine/backend/sdl/SdlApplication.h"
#include "engine/backend/sdl/SdlFramePacer.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Scene.h"
#include "engine/display/Display.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/TextureLibrary.h"
#include "game/data/ContentLoader.h"
#include "game/scene/GameScene.h"

#include <system_error>

WindowedGame::WindowedGame(const WindowedOptions& options)
    : window(std::make_unique<Engine::Sdl::SdlWindow>("Caseroll", options.width, options.height)),
      application(std::make_unique<Engine::Sdl::SdlApplication>(options.platform)) {
    if (window->IsOpen()) {
        Engine::Display::Install(window.get());
        Engine::Application::Install(application.get());
    }
}

WindowedGame::~WindowedGame() {
    // The scene goes first: its components may still ask the display or the application while
    // they are destroyed.
    scene.reset();
    Engine::UI::TextureLibrary::Clear();
    Engine::Application::Install(nullptr);
    Engine::Display::Install(nullptr);
}

bool WindowedGame::IsOpen() const {
    return window->IsOpen();
}

const std::string& WindowedGame::Error() const {
    return window->Error();
}

bool WindowedGame::Load(const std::filesystem::path& contentFolder, std::string& error) {
    AuthoredContent content;
    try {
        content = LoadAuthoredContent(contentFolder);
    } catch (const ContentError& failure) {
        error = failure.what();
        return false;
    }
    if (std::optional<std::filesystem::path> icon = AppIconFile(contentFolder)) {
        window->SetIcon(icon->string());
    }
    SceneResources resources = LoadContentResources(contentFolder, SdlContentReaders());

    scene = std::make_unique<Engine::Scene>();
    Engine::UI::InterfaceSystem::Of(*scene).SetDrawDevice(window.get());
    Engine::Input::Of(*scene);
    try {
        BuildGameScene(*scene, content, resources);
    } catch (const ContentError& failure) {
        error = failure.what();
        return false;
    }
    scene->Start();
    return true;
}

bool WindowedGame::Step() {
    if (scene == nullptr || closed) {
        return false;
    }
    Engine::UI::InterfaceSystem& interface = Engine::UI::InterfaceSystem::Of(*scene);
    Engine::Sdl::WindowEvents events = window->PumpEvents(&interface.Events());
    if (events.escapePressed) {
        Engine::Input::Of(*scene).Press(Engine::Key::Escape);
    }
    if (events.quitRequested) {
        closed = true;
        return false;
    }
    scene->Frame();
    closed = application->QuitRequested();
    return !closed;
}

int RunWindowed(const std::filesystem::path& contentFolder, const WindowedOptions& options,
                std::ostream& err) {
    WindowedGame game(options);
    if (!game.IsOpen()) {
        err << "caseroll: no display to open a window on (SDL: " << game.Error()
            << "); run with --headless to play without a window\n";
        return 1;
    }
    Engine::UseOpenALAudio();
    std::string error;
    if (!game.Load(contentFolder, error)) {
        err << "caseroll: " << error << "\n";
        return 1;
    }
    Engine::Sdl::SdlFramePacer pacer(game.Window().RefreshRate());
    while (game.Step()) {
        pacer.EndFrame();
    }
    return 0;
}
