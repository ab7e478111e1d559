#include "app/WindowedRun.h"
#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/display/Display.h"
#include "engine/files/PersistentData.h"
#include "tests/engine/text/CultureScope.h"
#include "tests/game/TemporaryFolder.h"

#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Application;
using Engine::PlatformKind;

// Counts its frames, notes the frames in which Escape went down, and can act during a frame.
class Watcher : public Engine::ComponentOf<Watcher> {
public:
    int frames = 0;
    std::string escapes;
    std::function<void(int frame)> during;

protected:
    void OnFrame() override {
        ++frames;
        if (Engine::Input::Of(GetScene()).KeyWentDown(Engine::Key::Escape)) {
            escapes += std::to_string(frames) + " ";
        }
        if (during) {
            during(frames);
        }
    }
};

void Push(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// The game in a window of SDL's dummy video driver (no display), on a fresh data folder.
class WindowedGameTest : public testing::Test {
protected:
    WindowedGameTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Engine::SetPersistentDataFolder(data.path);
    }
    ~WindowedGameTest() override { unsetenv("SDL_VIDEODRIVER"); }

    void Open(PlatformKind platform = PlatformKind::Desktop) {
        game = std::make_unique<WindowedGame>(
            WindowedOptions{.platform = platform, .width = 320, .height = 200});
        ASSERT_TRUE(game->IsOpen()) << game->Error();
        std::string error;
        ASSERT_TRUE(game->Load(CASEROLL_CONTENT_DIR, error)) << error;
        watcher = &game->GetScene().CreateObject("watcher").AddComponent<Watcher>();
    }

    TemporaryFolder data;
    CultureScope culture{"en-US"};
    Engine::MemoryLogSink log;
    std::unique_ptr<WindowedGame> game;
    Watcher* watcher = nullptr;
};

TEST_F(WindowedGameTest, RunsOneFramePerStepUntilTheWindowIsClosed) {
    Open();
    // The game started on the data folder, and the window is the display.
    EXPECT_TRUE(std::filesystem::exists(data.path / "save.dat"));
    EXPECT_EQ(Engine::Display::Width(), 320);
    EXPECT_EQ(Engine::Display::Height(), 200);

    EXPECT_TRUE(game->Step());
    Push(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_TRUE(game->Step());
    EXPECT_TRUE(game->Step());
    EXPECT_EQ(watcher->frames, 3);
    EXPECT_EQ(watcher->escapes, "2 ");

    Push(SDL_QUIT);
    EXPECT_FALSE(game->Step());
    // Closed stays closed, and no frame runs after it.
    EXPECT_FALSE(game->Step());
    EXPECT_EQ(watcher->frames, 3);
}

TEST_F(WindowedGameTest, AQuitAskedDuringAFrameEndsTheGameAfterThatFrame) {
    int nullQuitsBefore = Application::Null().quitRequests;
    Open();
    watcher->during = [](int frame) {
        if (frame == 2) {
            Application::Quit();
        }
    };
    EXPECT_TRUE(game->Step());
    EXPECT_FALSE(game->Step());
    EXPECT_FALSE(game->Step());
    EXPECT_EQ(watcher->frames, 2);
    // The desktop services took the request; the null application of headless runs did not.
    EXPECT_EQ(Application::Null().quitRequests, nullQuitsBefore);
}

TEST_F(WindowedGameTest, TellsTheGameThePlatformItWasGivenAndLeavesNothingInstalled) {
    Engine::NullApplication nullBefore = Application::Null();
    for (PlatformKind platform : Engine::platformKinds) {
        SCOPED_TRACE(std::string(Engine::PlatformKindName(platform)));
        Open(platform);
        EXPECT_EQ(Application::Platform(), platform);
        game.reset();
        // Back to the null application and the fixed display.
        EXPECT_EQ(Application::Platform(), nullBefore.platform);
        EXPECT_EQ(Engine::Display::Width(), Engine::Display::Fixed().Width());
    }
}

TEST_F(WindowedGameTest, ContentThatCannotBeReadIsAnErrorNamingIt) {
    WindowedGame windowed(WindowedOptions{.width = 320, .height = 200});
    ASSERT_TRUE(windowed.IsOpen()) << windowed.Error();
    std::string error;
    EXPECT_FALSE(windowed.Load(data.path, error));
    EXPECT_NE(error.find("catalog.json"), std::string::npos) << error;
    EXPECT_FALSE(windowed.Step());
}

} // namespace
