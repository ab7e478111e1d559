/*
 * Drives the quit confirmation and the rating button through the built scene and checks what
 * reaches the platform. Keys and clicks go in through the scene; a recording audio backend and a
 * recording application, put into its platform, take down the sounds, quit requests and opened
 * addresses. Each test gets a fixture of its own, so click totals start from nothing and grow over
 * the test.
 */
#include "game/shell/ApplicationFunctions.h"

#include "engine/app/Input.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/engine/app/RecordingApplication.h"
#include "tests/game/scene/SceneFixture.h"

#include <memory>

namespace {

// The game's scene on the desktop, with a recording application and sound.
class QuitConfirmation : public testing::Test {
protected:
    // How often the click has been played.
    int Clicks() const {
        // The total covers all plays since the backend was made, so a test must compare with
        // everything it has clicked so far or with a count taken earlier.
        int count = 0;
        for (const auto& play : sound->Plays()) {
            count += play.source == "UIClick" ? 1 : 0;
        }
        return count;
    }
    // The Back key goes down and one frame runs.
    void Back() {
        game.scene.System<Engine::Input>().Press(Engine::Key::Escape);
        game.scene.Frame();
    }
    bool Shown() const { return game.Find("quitWarningUI")->ActiveSelf(); }

    // Members are built in the order they are declared. Both recorders must stay above the scene,
    // whose callback copies these pointers into the platform; below it they would not be
    // constructed yet.
    std::shared_ptr<Engine::RecordingAudioBackend> sound =
        std::make_shared<Engine::RecordingAudioBackend>();
    std::shared_ptr<EngineTest::RecordingApplication> application =
        std::make_shared<EngineTest::RecordingApplication>();
    BuiltScene game{1280, 720, false, false, [this](Engine::Platform& platform) {
                        platform.audio = sound;
                        platform.application = application;
                    }};
};

TEST_F(QuitConfirmation, BackOnTheMainMenuShowsItWithAClickEveryTime) {
    ASSERT_EQ(game.Screen(), 0);
    ASSERT_FALSE(Shown());
    Back();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Clicks(), 1);
    // Back again leaves it shown, and clicks again.
    Back();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Clicks(), 2);
    // Three frames without a new press leave the count at 2: a press gives one click, not one for
    // each frame the warning is shown.
    game.Frames(3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(application->quitRequests, 0);
}

TEST_F(QuitConfirmation, BackOnEveryOtherScreenDoesNothing) {
    // Starts at 1 because screen 0 is the main menu, the one place where Back asks.
    for (int screen = 1; screen < game.Main().uiObjects.Count(); ++screen) {
        SCOPED_TRACE("screen " + std::to_string(screen));
        game.Main().ChangeUI(screen, false);
        game.Frames(1);
        // Taken just before the key goes down, so that sounds from the screen change or earlier
        // rounds do not matter.
        const int before = Clicks();
        Back();
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Clicks(), before);
        EXPECT_EQ(game.Screen(), screen);
    }
    // And on the main menu again it asks.
    game.Main().ChangeUI(0, false);
    Back();
    EXPECT_TRUE(Shown());
}

TEST_F(QuitConfirmation, StayHidesItAndQuitAsksThePlatformAfterTheClick) {
    Back();
    ASSERT_TRUE(game.Click("HideQuitWarningUI"));
    EXPECT_FALSE(Shown());
    // One click came from Back and one from the button that hides the warning.
    EXPECT_EQ(Clicks(), 2);
    EXPECT_EQ(application->quitRequests, 0);

    ASSERT_TRUE(game.Click("ShowQuitWarningUI")); // the menu's own Quit tile
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Clicks(), 3);
    // No count can be -1, so the check below also fails if the callback never runs.
    int clicksWhenAsked = -1;
    application->onRequest = [&] { clicksWhenAsked = Clicks(); };
    ASSERT_TRUE(game.Click("Quit"));
    EXPECT_EQ(application->quitRequests, 1);
    // Back, stay, the menu's tile and Quit make four. The count is read inside the request, so 4
    // shows that the last click was played before the platform was asked; 3 would mean it came
    // after.
    EXPECT_EQ(clicksWhenAsked, 4);
    EXPECT_TRUE(application->openedUrls.empty());
}

TEST_F(QuitConfirmation, RateUsOpensTheRatingPageAfterTheClick) {
    int clicksWhenAsked = -1;
    application->onRequest = [&] { clicksWhenAsked = Clicks(); };
    ASSERT_TRUE(game.Click("RateUrl"));
    // Comparing the whole list also proves that the page was opened just once.
    EXPECT_EQ(application->openedUrls, std::vector<std::string>{game.content.links.rateURL});
    EXPECT_EQ(clicksWhenAsked, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(application->quitRequests, 0);
}

} // namespace
