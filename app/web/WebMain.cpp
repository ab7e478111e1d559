// The game in a browser: the same windowed game as on the desktop, its canvas the window, with
// the data folder kept in the browser's storage, the loop driven by the browser, and the icons,
// music and most languages' texts arriving after the first frame.
#include "app/WindowedRun.h"
#include "app/web/WebHooks.h"
#include "app/web/WebLaterContent.h"
#include "engine/app/Input.h"
#include "engine/backend/web/WebAudioBackend.h"
#include "engine/backend/web/WebLaterFiles.h"
#include "engine/backend/web/WebPage.h"
#include "engine/backend/web/WebScreenReader.h"
#include "engine/backend/web/WebShelf.h"
#include "engine/backend/web/WebStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveLoadManager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Where the page's packed content is mounted, and where the player's data lives.
const std::string contentFolder = "/content";
const std::string dataFolder = "/persistent/Caseroll";

std::unique_ptr<WindowedGame>& Game() {
    static std::unique_ptr<WindowedGame> game;
    return game;
}

void Run() {
    auto& game = Game();
    ShowTextsAsTheyArrive(game->GetScene(), game->GetPlatform().log);
    SetHookedScene(&game->GetScene());
    Engine::Web::OnBack([] {
        if (Game()) {
            Game()->GetScene().System<Engine::Input>().Press(Engine::Key::Escape);
        }
    });
    // An icon or a sound that arrives changes what a still screen shows or plays.
    Engine::Web::OnFileArrived([](const std::string&) { Engine::Web::WakeMainLoop(); });
    // Screen readers read and press the page's mirror of the screen.
    auto reader = std::make_shared<Engine::Web::WebScreenReader>(Game()->GetScene());
    Engine::Web::RunMainLoop([reader, drawn = false, spoken = std::uint64_t{0}]() mutable {
        const bool going = Game()->Step();
        if (going) {
            reader->AfterFrame();
            // The page's own texts follow the game's language, from its first frame on.
            const Engine::Text::Texts& texts = Game()->GetPlatform().texts;
            if (texts.Generation() != spoken) {
                spoken = texts.Generation();
                const PreferencesManager* preferences = PreferencesManager::instance.Get();
                Engine::Web::PageLanguage(texts.Language(),
                                          preferences ? preferences->preferences.language : "");
            }
        }
        if (!drawn) {
            drawn = true;
            Engine::Web::PageStarted();
            PlayMusicAsItArrives(Game()->Content(), Game()->GetPlatform().log);
            return 0.0;
        }
        if (!going) {
            SetHookedScene(nullptr);
            // A restored backup: the page starts again, on the stored data, once it is stored.
            if (Game()->RestartRequested()) {
                Engine::Web::SavePersistentFolder();
                Engine::Web::PageRestart();
            } else {
                Engine::Web::PageEnded();
            }
            return -1.0;
        }
        return Game()->RestBeforeNextFrame();
    });
}

void StartGame(Engine::Platform platform) {
    WindowedOptions options{.platform = Engine::PlatformKind::Web};
    Engine::Web::CanvasSize(options.width, options.height);
    options.loadAudioClip = NoAudioClipYet;
    options.seed = Engine::Web::EntropySeed();
    auto& game = Game();
    game = std::make_unique<WindowedGame>(options, std::move(platform));
    if (!game->IsOpen()) {
        Engine::Web::PageFailed("The browser cannot draw the game (" + game->Error() + ").");
        return;
    }
    // Sound starts at the player's first gesture.
    game->GetPlatform().audio =
        std::make_shared<Engine::Web::WebAudioBackend>(game->GetPlatform().log);
    // Making the window (the WebGL context), reading the content, building the game's scene and
    // starting it each take a while: a task for the window, then one for each step of the rest,
    // so that the page answers in between.
    static std::string error;
    auto steps = std::make_shared<Engine::Steps>(game->LoadInSteps(contentFolder, error));
    Engine::Web::RunInPieces([steps] {
        if (steps->RunStep()) {
            return true;
        }
        if (error.empty()) {
            Run();
        } else {
            Engine::Web::PageFailed(error);
        }
        return false;
    });
    // Another tab takes over: nothing more happens here, and what is kept goes to the storage.
    Engine::Web::OnLetGo([] {
        Engine::Web::StopMainLoop();
        SetHookedScene(nullptr);
        Engine::Web::SavePersistentFolder();
    });
}

} // namespace

int main() {
    static Engine::Web::PageLogSink toPage;
    // The browser's language is the culture (Emscripten hands it on as LANG), unless the page's
    // address names another: ?culture=de-DE.
    auto platform = std::make_shared<Engine::Platform>();
    Engine::Log& log = platform->log;
    log.AddSink(toPage);
    if (std::string culture = Engine::Web::PageParameter("culture"); !culture.empty()) {
        platform->culture = Engine::Text::Culture(culture);
    }
    platform->reducedMotion = Engine::Web::PrefersReducedMotion();
    platform->announcer = std::make_shared<Engine::Web::PageAnnouncer>();
    // ?language=ru shows the game in that language for this visit.
    if (std::string language = Engine::Web::PageParameter("language"); !language.empty()) {
        platform->texts.Choose(language);
    }
    platform->data.SetFolder(dataFolder);
    platform->shelf = std::make_shared<Engine::Web::WebShelf>();
    // The save is read at start, so the stored files must be in the folder before the scene is.
    Engine::Web::LoadPersistentFolder(dataFolder, log, [platform](const std::string& problem) {
        if (!problem.empty()) {
            platform->log.Write("The browser's storage cannot be read (" + problem +
                                "); what is saved now is lost when the page closes.");
        }
        // A save the storage did not take is a failed save to the player: the game says so.
        Engine::Web::OnStorageFailure([](const std::string&) {
            if (SaveLoadManager* saves = SaveLoadManager::instance.Get()) {
                saves->ReportFailedSave();
                // What the game shows for it waits for a frame.
                Engine::Web::WakeMainLoop();
            }
        });
        // Every change to the folder goes back to the storage: a save is kept once written.
        Engine::Files::SetChangeListener([](const std::filesystem::path& file) {
            if (file.string().rfind(dataFolder + "/", 0) == 0) {
                Engine::Web::SavePersistentFolder();
            }
        });
        StartGame(std::move(*platform));
    });
    return 0;
}
