#include "app/WindowedRun.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveFile.h"
#include "tests/game/TemporaryFolder.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::PlatformKind;

// Counts its frames, notes the frames in which Escape went down, and can act during a frame.
class EscapeCounter : public Engine::ComponentOf<EscapeCounter> {
public:
    int frames = 0;
    // The numbers of those frames, each followed by a space: "2 " means frame 2 only.
    std::string escapes;
    // Called at the end of each frame with that frame's number. It may stay empty.
    std::function<void(int frame)> during;

protected:
    void OnFrame() override {
        // Counted first, so frames are numbered from 1 in both the notes and the callback.
        ++frames;
        if (GetScene().System<Engine::Input>().KeyWentDown(Engine::Key::Escape)) {
            escapes += std::to_string(frames) + " ";
        }
        // Calling an empty std::function would throw.
        if (during) {
            during(frames);
        }
    }
};

// SDL copies the event into its queue, so a local one is enough. An event without a key, such as
// SDL_QUIT, just carries SDLK_UNKNOWN.
void Push(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// The game in a window of SDL's dummy video driver (no display), on a fresh data folder.
class WindowedGameTest : public testing::Test {
protected:
    // Must be set before SDL starts its video, which is why it happens here and not after Open.
    WindowedGameTest() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    ~WindowedGameTest() override { unsetenv("SDL_VIDEODRIVER"); }

    void Open(PlatformKind platform = PlatformKind::Desktop,
              std::optional<std::uint32_t> seed = std::nullopt) {
        Engine::Platform given;
        given.culture = Engine::Text::Culture("en-US");
        given.data.SetFolder(data.path);
        game = std::make_unique<WindowedGame>(
            WindowedOptions{.platform = platform, .width = 320, .height = 200, .seed = seed},
            std::move(given));
        ASSERT_TRUE(game->IsOpen()) << game->Error();
        std::string error;
        ASSERT_TRUE(game->Load(CASEROLL_CONTENT_DIR, error)) << error;
        watcher = &game->GetScene().CreateObject("watcher").AddComponent<EscapeCounter>();
    }

    TemporaryFolder data;
    std::unique_ptr<WindowedGame> game;
    EscapeCounter* watcher = nullptr;
};

TEST_F(WindowedGameTest, RunsOneFramePerStepUntilTheWindowIsClosed) {
    Open();
    // The game started on the data folder, and the window is the display.
    EXPECT_TRUE(std::filesystem::exists(data.path / "save.dat"));
    EXPECT_EQ(watcher->GetPlatform().display->Width(), 320);
    EXPECT_EQ(watcher->GetPlatform().display->Height(), 200);

    EXPECT_TRUE(game->Step());
    // No key-up event follows, yet only frame 2 may note the key: a key still held in frame 3 has
    // not gone down again.
    Push(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(game->Step());
    EXPECT_TRUE(game->Step());
    EXPECT_EQ(watcher->frames, 3);
    EXPECT_EQ(watcher->escapes, "2 ");

    // Closing the window takes effect before the next frame, so the count stays at 3.
    Push(SDL_QUIT);
    EXPECT_FALSE(game->Step());
    // Closed stays closed, and no frame runs after it.
    EXPECT_FALSE(game->Step());
    EXPECT_EQ(watcher->frames, 3);
}

// Unlike a closed window, a quit from inside a frame lets that frame finish: the second Step
// returns false, but its frame is counted.
TEST_F(WindowedGameTest, AQuitAskedDuringAFrameEndsTheGameAfterThatFrame) {
    Open();
    watcher->during = [this](int frame) {
        if (frame == 2) {
            watcher->GetPlatform().application->Quit();
        }
    };
    EXPECT_TRUE(game->Step());
    EXPECT_FALSE(game->Step());
    EXPECT_FALSE(game->Step());
    EXPECT_EQ(watcher->frames, 2);
    // The desktop services took the request, not a null application of headless runs.
    EXPECT_EQ(dynamic_cast<Engine::NullApplication*>(watcher->GetPlatform().application.get()),
              nullptr);
}

// A restored backup: the data folder changes under the game, which starts again on it.
TEST_F(WindowedGameTest, ARestartAskedDuringAFrameMakesTheSceneAnewOnTheDataFolder) {
    Open();
    watcher->during = [this](int frame) {
        if (frame == 2) {
            SaveData save = DecodeSaveFile(Engine::Files::ReadAll(data.path / "save.dat"));
            save.currencyManagerSaveData.normalCurrency = 777;
            Engine::Files::WriteAtomically(data.path / "save.dat", EncodeSaveFile(save));
            watcher->GetPlatform().application->Restart();
        }
    };
    EXPECT_TRUE(game->Step());
    EXPECT_FALSE(game->RestartRequested());
    EXPECT_FALSE(game->Step());
    EXPECT_TRUE(game->RestartRequested());
    EXPECT_EQ(watcher->frames, 2);

    std::string error;
    ASSERT_TRUE(game->RestartScene(error)) << error;
    EXPECT_FALSE(game->RestartRequested());
    // The old scene held UC500, a new player's.
    ASSERT_NE(CurrencyManager::instance.Get(), nullptr);
    EXPECT_EQ(CurrencyManager::instance->normalCurrency, 777);
    EXPECT_TRUE(game->Step()) << "the new scene plays on";
}

TEST_F(WindowedGameTest, TellsTheGameThePlatformItWasGiven) {
    for (PlatformKind platform : Engine::platformKinds) {
        SCOPED_TRACE(std::string(Engine::PlatformKindName(platform)));
        Open(platform);
        EXPECT_EQ(watcher->GetPlatform().application->Platform(), platform);
        // Destroys the old window first. Otherwise Open would build the next game while the old
        // one still exists, as the assignment releases it only afterwards.
        game.reset();
    }
}

TEST_F(WindowedGameTest, ContentThatCannotBeReadIsAnErrorNamingIt) {
    // Built without Open, which asserts that loading succeeds. The fixture's fresh folder serves
    // as a content folder without a catalog.
    WindowedGame windowed(WindowedOptions{.width = 320, .height = 200}, Engine::Platform{});
    ASSERT_TRUE(windowed.IsOpen()) << windowed.Error();
    std::string error;
    EXPECT_FALSE(windowed.Load(data.path, error));
    EXPECT_NE(error.find("catalog.json"), std::string::npos) << error;
    // The window is open, but without loaded content there is no frame to run.
    EXPECT_FALSE(windowed.Step());
}

TEST_F(WindowedGameTest, LoadsInStepsTheContentReadAndTheSceneBuiltBeforeItStarts) {
    Engine::Platform given;
    given.culture = Engine::Text::Culture("en-US");
    given.data.SetFolder(data.path);
    WindowedGame windowed(WindowedOptions{.width = 320, .height = 200}, std::move(given));
    ASSERT_TRUE(windowed.IsOpen()) << windowed.Error();
    std::string error;
    Engine::Steps steps = windowed.LoadInSteps(CASEROLL_CONTENT_DIR, error);
    // The save is read, or made for a new player, when the scene starts.
    int beforeTheStart = 0;
    while (steps.RunStep()) {
        ASSERT_EQ(error, "");
        if (!std::filesystem::exists(data.path / "save.dat")) {
            ++beforeTheStart;
        }
    }
    EXPECT_EQ(error, "");
    EXPECT_GT(beforeTheStart, 2) << "the content read and the scene built in steps of their own";
    EXPECT_TRUE(std::filesystem::exists(data.path / "save.dat"));
    EXPECT_TRUE(windowed.Step());

    // Content that cannot be read ends the steps with the reason.
    TemporaryFolder empty;
    steps = windowed.LoadInSteps(empty.path, error);
    steps.RunAll();
    EXPECT_NE(error.find("catalog.json"), std::string::npos) << error;
}

// The next draws of the game's random source, as the opening takes them.
std::vector<float> NextDraws(Engine::Scene& scene) {
    std::vector<float> draws;
    for (int i = 0; i < 4; ++i) {
        draws.push_back(scene.RandomSource().Range(0.0f, 1.0f));
    }
    return draws;
}

TEST_F(WindowedGameTest, EachStartSeedsTheRandomSourceAfreshUnlessGivenASeed) {
    Open();
    const std::vector<float> first = NextDraws(game->GetScene());
    game.reset();
    Open();
    EXPECT_NE(NextDraws(game->GetScene()), first) << "two starts drew the same sequence";
    game.reset();

    // A seed handed in repeats its run: the draws are those of a random source of that seed.
    Engine::Random seeded(77);
    const std::vector<float> expected = {seeded.Range(0.0f, 1.0f), seeded.Range(0.0f, 1.0f),
                                         seeded.Range(0.0f, 1.0f), seeded.Range(0.0f, 1.0f)};
    Open(PlatformKind::Desktop, 77);
    EXPECT_EQ(NextDraws(game->GetScene()), expected);
}

} // namespace
