/*
 * Plays the game without a window for a set number of frames and can then drive it with a script.
 * RunHeadless reads and parses the script first, so a bad one costs no game start, and turns
 * exceptions from the run into a message and exit code 1. RunGame puts its own display, audio and
 * application into the platform, builds the scene on it, runs the frames and hands the scene to a
 * ScriptRunner, which acts through HeadlessHost. A summary line closes the run, also after a
 * failed script.
 */
#include "app/HeadlessRun.h"

#include "app/ContentResources.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/app/Input.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/headless/OffscreenDrawDevice.h"
#include "engine/core/Scene.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneSystems.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/rules/Money.h"
#include "game/scene/GameScene.h"
#include "game/widgets/UIManager.h"

#include <fstream>
#include <sstream>

namespace {

// What the script runner can ask of the run around it. It holds references and a raw pointer to
// RunGame's objects and owns none, so it must not outlive them.
class HeadlessHost : public ScriptHost {
public:
    HeadlessHost(Engine::Scene& scene, UIManager* mainSwitcher,
                 Engine::Headless::OffscreenDrawDevice& device,
                 const Engine::NullApplication& application)
        : scene(scene), mainSwitcher(mainSwitcher), device(device), application(application) {}

    UIManager* MainSwitcher() override { return mainSwitcher; }

    // The key goes straight to the scene's input and cannot be refused here, so the error text is
    // left untouched.
    bool PressKey(Engine::Key key, std::string&) override {
        scene.System<Engine::Input>().Press(key);
        return true;
    }

    // Requests are only counted by the application; RunGame's frame loop does not look at them, so
    // a quit does not shorten it.
    bool QuitRequested() const override { return application.quitRequests > 0; }
    bool RestartRequested() const override { return application.restartRequests > 0; }
    std::vector<std::string> OpenedAddresses() const override { return application.openedUrls; }
    void DrawNextFrame(bool drawn) override {
        device.SetDrawing(drawn);
        // The frames not drawn may have left the surface behind the picture.
        if (drawn) {
            scene.System<Engine::UI::InterfaceSystem>().Redraw();
        }
    }

    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) override {
        std::error_code failure;
        // A bare name such as "shot.png" has no parent path, and there is no folder to create.
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), failure);
        }
        // A folder that could not be made skips the PNG. Only that failure has a system message to
        // add, since SavePng reports no more than false.
        if (failure || !device.SavePng(file.string())) {
            error = "cannot write the screenshot " + file.string() +
                    (failure ? ": " + failure.message() : "");
            return false;
        }
        return true;
    }

private:
    Engine::Scene& scene;
    UIManager* mainSwitcher;
    Engine::Headless::OffscreenDrawDevice& device;
    const Engine::NullApplication& application;
};

// Nothing is returned when the file cannot be opened or read. An empty file still gives an empty
// string: inserting no characters sets the fail bit on `text`, not the bad bit tested on `in`.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

// The run itself; a failure that escapes the engine's guards (content that cannot be read
// included) propagates to RunHeadless.
int RunGame(const std::filesystem::path& contentFolder, const HeadlessOptions& options,
            const std::optional<Script>& script, Engine::Platform platform, std::ostream& out,
            std::ostream& errors) {
    AuthoredContent content = LoadAuthoredContent(contentFolder, platform.log);
    // The output cannot change size, so the display offers that one mode.
    auto display = std::make_shared<Engine::FixedDisplay>();
    display->SetResolution(options.width, options.height, false);
    display->resolutions = {{options.width, options.height, 60}};
    platform.display = display;
    platform.audio = std::make_shared<Engine::RecordingAudioBackend>();
    auto application = std::make_shared<Engine::NullApplication>();
    // Copied before the caller's application is replaced on the next line; afterwards the platform
    // kind could no longer be read from it.
    application->platform = platform.application->Platform();
    platform.application = application;
    // Declared before the scene so that it is destroyed after it: the interface system is given a
    // pointer to this device.
    Engine::Headless::OffscreenDrawDevice device{options.width, options.height, platform.log};
    Engine::Scene scene{platform};
    Engine::AddSceneSystems(scene);
    scene.UseFixedStep(1.0f / 60.0f, options.seed);
    scene.System<Engine::UI::InterfaceSystem>().SetDrawDevice(&device);
    SceneResources resources =
        LoadContentResources(contentFolder, SdlContentReaders(platform.log), platform.textures);
    GameManagers managers = BuildGameScene(scene, content, resources);
    scene.Start();
    // Only the frame a screenshot shows is drawn; nothing looks at the others.
    const bool firstShown = script && ScreenshotBeforeNextFrame(*script, 0);
    const int frames = options.frames.value_or(script ? 1 : 60);
    for (int frame = 0; frame < frames; ++frame) {
        // With 5 frames and a script that opens with a screenshot, frames 0 to 3 run undrawn and
        // frame 4 is drawn, as 4 + 1 equals 5.
        device.SetDrawing(firstShown && frame + 1 == frames);
        scene.Frame();
    }
    int status = 0;
    if (script) {
        // A click needs the rectangles of a laid-out frame.
        if (scene.FrameCount() == 0) {
            device.SetDrawing(firstShown);
            scene.Frame();
        }
        HeadlessHost host{scene, managers.mainUIManager, device, *application};
        // The script's path can be read without a test: RunHeadless sets `script` only when the
        // options name one.
        ScriptRunner runner{scene, host, options.script->string(),
                            [&errors](const std::string& line) { errors << line; }};
        // Covers both a script stopped by an error and one that ended with failed expectations;
        // the message tells them apart.
        if (!runner.Run(*script)) {
            status = 1;
            errors << options.script->string() << ": "
                   << (runner.Stopped() ? "stopped by an error" : "finished") << ", "
                   << runner.FailedExpectations() << " expectation"
                   << (runner.FailedExpectations() == 1 ? "" : "s") << " failed\n";
        }
    }
    // Written after the script, so the wallet, the inventory and the frame counts include what it
    // did.
    out << "Caseroll: " << managers.caseManager->casesData.Count() << " cases, wallet "
        << Money::Whole(managers.currencyManager->normalCurrency, platform.culture)
        << ", inventory " << InventoryManager::CountSkins() << "/"
        << managers.inventoryManager->inventoryMaxSize << ", " << scene.FrameCount() << " frames, "
        << scene.System<Engine::UI::InterfaceSystem>().FramesDrawn() << " drawn\n";
    return status;
}

} // namespace

int RunHeadless(const std::filesystem::path& contentFolder, const HeadlessOptions& options,
                Engine::Platform platform, std::ostream& out, std::ostream& errors) {
    std::optional<Script> script;
    if (options.script) {
        const std::string name = options.script->string();
        std::optional<std::string> text = ReadText(*options.script);
        if (!text) {
            errors << "caseroll: cannot read the script " << name << "\n";
            return 1;
        }
        ParsedScript parsed = ParseScript(*text);
        if (parsed.error) {
            errors << name << ":" << parsed.error->line << ": " << parsed.error->message << "\n";
            return 1;
        }
        script = std::move(parsed.script);
    }
    // Both handlers go on to the return of 1 below. The second takes whatever is not a
    // std::exception, which would otherwise leave this function.
    try {
        return RunGame(contentFolder, options, script, std::move(platform), out, errors);
    } catch (const std::exception& error) {
        errors << "caseroll: " << error.what() << "\n";
    } catch (...) {
        errors << "caseroll: the run failed with an unknown error\n";
    }
    return 1;
}
