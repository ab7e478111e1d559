/*
 * Checks that a scene takes its services from its own platform, by running two differently
 * configured scenes in one process and comparing what each one's recorders received. World sets up
 * culture, application, audio, textures and data folder for the first test, while LoggingWorld
 * provokes failures in callbacks, tasks and handlers to see which log they reach. In both, the
 * platform is prepared before the scene starts, and the frames of the two scenes alternate. The
 * last tests cover how the data folder is found and what a scene says about missing or repeated
 * systems.
 */
#include "engine/platform/Platform.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/draw/ImageLoader.h"
#include "engine/draw/Texture.h"
#include "engine/draw/WorldView.h"
#include "engine/files/FileError.h"
#include "engine/tasks/Task.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/app/RecordingApplication.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/engine/ui/InterfaceScene.h"
#include "tests/game/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Notes every file it is asked for and reads none.
class RecordingImageLoader : public Engine::Draw::ImageLoader {
public:
    // The null result leaves the sprite without a texture; the tests need only the path that was
    // asked for, and a repeated request would appear twice in the list.
    std::shared_ptr<Engine::Draw::Texture> Load(const std::string& file) override {
        asked.push_back(file);
        return nullptr;
    }
    std::vector<std::string> asked;
};

// One scene on one platform: a full-screen image with a sprite, and a sound source.
struct World {
    World(int width, int height, const char* culture, Engine::PlatformKind kind,
          const std::filesystem::path& data, const std::string& images)
        : scene(width, height) {
        scene.platform.culture = Engine::Text::Culture(culture);
        // The platform shares these recorders with the World, which keeps its own pointers so that
        // a test can look into them afterwards.
        scene.platform.application = application;
        scene.platform.audio = audio;
        scene.platform.textures.SetLoader(loader);
        scene.platform.textures.SetFolder(images);
        scene.platform.data.SetFolder(data);
        // The application is already shared with the platform, so the kind set here is seen
        // through it as well.
        application->platform = kind;
        Engine::SceneObject& root = scene.CreateObject("Canvas");
        root.AddComponent<Engine::UI::Placement>();
        root.AddComponent<Engine::UI::Canvas>();
        Engine::SceneObject& picture = scene.CreateObject("Picture", &root);
        // Stretched over the canvas, the picture takes the output's width, which the test reads
        // back as 720 and 1920 pixels.
        picture.AddComponent<Engine::UI::Placement>().Stretch();
        picture.AddComponent<Engine::UI::Image>().SetSprite(
            std::make_shared<Engine::Sprite>(Engine::Sprite{"icon.png"}));
        sound = &scene.CreateObject("Sound").AddComponent<Engine::AudioSource>();
        sound->SetClip(SilentClip("beep", 1.0));
        // Without this the recorded plays could include one from the start of the scene, and the
        // test counts just its own Play call.
        sound->SetPlayOnCreation(false);
        scene.Start();
    }

    // The recorders are declared before the scene, so they exist when the constructor body hands
    // them over and are destroyed after the scene.
    std::shared_ptr<EngineTest::RecordingApplication> application =
        std::make_shared<EngineTest::RecordingApplication>();
    std::shared_ptr<Engine::RecordingAudioBackend> audio =
        std::make_shared<Engine::RecordingAudioBackend>();
    std::shared_ptr<RecordingImageLoader> loader = std::make_shared<RecordingImageLoader>();
    EngineTest::TestScene scene;
    Engine::AudioSource* sound = nullptr;
};

// Two scenes in one process, each on a platform of its own, run frame for frame side by side:
// nothing one platform holds reaches the other scene.
TEST(Platform, TwoScenesWithTwoPlatformsLiveSideBySide) {
    // Declared before the two worlds, the folder outlives them both.
    TemporaryFolder folder;
    World phone(720, 1280, "de-DE", Engine::PlatformKind::Mobile, folder.path / "phone",
                "/phone-art");
    World desktop(1920, 1080, "en-US", Engine::PlatformKind::Desktop, folder.path / "desktop",
                  "/desktop-art");
    // The second round runs the phone after the desktop has had a frame, so state shared between
    // them would show up in the phone's results.
    for (int frame = 0; frame < 2; ++frame) {
        phone.scene.Frame();
        desktop.scene.Frame();
    }
    // Only the phone plays its sound; the desktop's list of plays must stay empty.
    phone.sound->Play();

    auto& phoneInterface = phone.scene.System<Engine::UI::InterfaceSystem>();
    auto& desktopInterface = desktop.scene.System<Engine::UI::InterfaceSystem>();
    EXPECT_EQ(phoneInterface.OutputWidth(), 720);
    EXPECT_EQ(desktopInterface.OutputWidth(), 1920);
    EXPECT_EQ(phoneInterface.FrameDrawList().height, 1280);
    EXPECT_EQ(desktopInterface.FrameDrawList().height, 1080);
    EXPECT_EQ(Engine::UI::Placement::Of(*phone.scene.Find("Picture"))->PixelArea().width, 720);
    EXPECT_EQ(Engine::UI::Placement::Of(*desktop.scene.Find("Picture"))->PixelArea().width, 1920);

    // One request after two frames: the file is not asked for again although the loader returned
    // nothing. The path is the platform's folder and the sprite's file joined by a slash.
    EXPECT_EQ(phone.loader->asked, std::vector<std::string>{"/phone-art/icon.png"});
    EXPECT_EQ(desktop.loader->asked, std::vector<std::string>{"/desktop-art/icon.png"});

    ASSERT_EQ(phone.audio->Plays().size(), 1u);
    EXPECT_EQ(phone.audio->Plays()[0].source, "Sound");
    EXPECT_TRUE(desktop.audio->Plays().empty());

    // The same number is written with each platform's culture: German uses a decimal comma,
    // American English a point.
    EXPECT_EQ(Engine::Text::FormatFixed(2.5f, 1, phone.scene.GetPlatform().culture), "2,5");
    EXPECT_EQ(Engine::Text::FormatFixed(2.5f, 1, desktop.scene.GetPlatform().culture), "2.5");

    EXPECT_TRUE(Engine::OpenAddress(*phone.scene.GetPlatform().application, "https://a.example",
                                    phone.scene.GetPlatform().log));
    EXPECT_EQ(phone.application->openedUrls, std::vector<std::string>{"https://a.example"});
    EXPECT_TRUE(desktop.application->openedUrls.empty());
    // Here the platform is reached through a component instead of the scene, and it must be the
    // same one.
    EXPECT_EQ(phone.sound->GetPlatform().application->Platform(), Engine::PlatformKind::Mobile);
    EXPECT_EQ(desktop.sound->GetPlatform().application->Platform(), Engine::PlatformKind::Desktop);

    EXPECT_EQ(phone.scene.GetPlatform().data.Folder(), folder.path / "phone");
    EXPECT_EQ(desktop.scene.GetPlatform().data.Folder(), folder.path / "desktop");
}

// Writes to its platform's log as game code does, fails its first frame and starts a task that
// fails in its second step; each line names the scene.
class Noisy : public Engine::ComponentOf<Noisy> {
public:
    std::string name;

protected:
    void OnStart() override {
        GetPlatform().log.Write(name + ": started");
        // The task throws later, in a resumed step, so its failure is reported apart from this
        // callback.
        GetScene().StartTask(Object(), FailLater(name));
    }
    void OnFrame() override {
        if (!failedAFrame) {
            // Set before the throw, since nothing after it runs; otherwise each frame would fail
            // and add another line.
            failedAFrame = true;
            throw std::runtime_error(name + ": a frame failed");
        }
    }

private:
    // The name is taken by value because a coroutine keeps its parameters across a suspension: the
    // copy lives in the task itself, whereas a reference could outlast its string.
    static Engine::Task FailLater(std::string name) {
        co_await Engine::NextFrame();
        throw std::runtime_error(name + ": a task failed");
    }
    bool failedAFrame = false;
};

// One scene on a platform of its own, with a sink on its log, a noisy component and a button
// whose handler fails.
struct LoggingWorld {
    explicit LoggingWorld(const std::string& name) {
        Engine::SceneObject& object = ui.Element("button", nullptr, 0, 0, 100, 50);
        auto& image = object.AddComponent<Engine::UI::Image>();
        auto& button = object.AddComponent<Engine::UI::Button>();
        button.targetGraphic = &image;
        // The handler runs on a click, long after the constructor has returned, so it captures its
        // own copy of the name.
        button.onClick.Add([name] { throw std::runtime_error(name + ": a click failed"); });
        // The name has to be set before the scene starts, because OnStart writes it and passes it
        // on to the task.
        ui.scene.CreateObject("noisy").AddComponent<Noisy>().name = name;
        ui.scene.Start();
    }

    // Order matters here: the sink attaches to the log of the scene inside ui, so ui must be built
    // first. Both are ready before the constructor body runs, so the sink already listens when the
    // scene starts.
    EngineTest::InterfaceScene ui{200, 100};
    Engine::MemoryLogSink log{ui.scene.platform.log};
};

// Two scenes side by side: the lines of each (its callbacks, tasks, handlers, game code and the
// platform's own services) reach the sinks of its platform and no other.
TEST(Platform, EachScenesLinesGoToTheSinksOfItsOwnPlatformOnly) {
    LoggingWorld phone("phone");
    LoggingWorld desktop("desktop");
    // Two frames are needed: the task waits for the next frame before it fails.
    for (int frame = 0; frame < 2; ++frame) {
        phone.ui.Frame();
        desktop.ui.Frame();
    }
    // The middle of the button, which covers 100 by 50 from the corner.
    phone.ui.Click(50, 25);
    desktop.ui.Click(50, 25);
    Engine::Platform& phonePlatform = phone.ui.scene.GetPlatform();
    // The refusal is written to the log passed in, so it adds a fifth line to the phone's list and
    // none to the desktop's.
    EXPECT_FALSE(
        Engine::OpenAddress(*phonePlatform.application, "ftp://a.example", phonePlatform.log));

    auto linesOf = [](const std::string& name) {
        return std::vector<std::string>{name + ": started", name + ": a frame failed",
                                        name + ": a task failed", name + ": a click failed"};
    };
    std::vector<std::string> phoneLines = linesOf("phone");
    phoneLines.push_back("Refused to open the address \"ftp://a.example\": only http, https and "
                         "mailto addresses are opened");
    // Whole lists are compared, so a line from the other scene, a missing one or a changed order
    // fails the test.
    EXPECT_EQ(phone.log.lines, phoneLines);
    EXPECT_EQ(desktop.log.lines, linesOf("desktop"));
}

TEST(Platform, TheDataFolderNeedsAFolderOrTheApplicationsName) {
    Engine::Platform platform;
    // A default platform has neither a folder nor a name to derive one from.
    EXPECT_THROW(platform.data.Folder(), Engine::FileError);

    TemporaryFolder home;
    const char* before = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // the pointer only tells whether the variable was set at all.
    const std::string saved = before != nullptr ? before : "";
    setenv("XDG_DATA_HOME", home.path.c_str(), 1);
    const Engine::PersistentData named("Some Game");
    EXPECT_EQ(named.Folder(), home.path / "Some Game");
    EXPECT_TRUE(std::filesystem::is_directory(home.path / "Some Game"));
    // A variable that was not set is removed again rather than left empty, so later tests in the
    // process find the environment as it was.
    if (before != nullptr) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// A system the scene was not made with is named when it is asked for.
TEST(Platform, ASceneWithoutItsSystemsSaysWhichIsMissing) {
    EngineTest::BareScene scene;
    // The error is caught by hand because its text is checked, not only its type.
    try {
        scene.System<Engine::UI::InterfaceSystem>();
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "the scene was made without its interface system");
    }
    scene.AddSystem<Engine::Draw::WorldView>();
    scene.AddSystem<Engine::UI::InterfaceSystem>();
    // A scene holds one system of a type, so adding the same type again is an error.
    EXPECT_THROW(scene.AddSystem<Engine::UI::InterfaceSystem>(), std::logic_error);
}

} // namespace
