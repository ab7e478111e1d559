/*
 * Drives the advertising service in a headless scene where time moves in quarter-second frames.
 * Tests give it placements with a load delay, a play time and an optional failure, run frames up
 * to a moment of interest, then show or close something. Outcomes are read from two places: the
 * service's own state, which changes within the call, and the listener's log, which fills in a
 * later frame. So a frame has to run before events are compared, and the log is emptied where
 * earlier events don't matter. The advertisement's objects are found by name in the scene.
 */
#include "engine/ads/Advertising.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Ads::Advertising;
using Engine::Ads::BannerPosition;
using Engine::Ads::PlacementFailure;
using Engine::Ads::PlacementKind;
using Engine::Ads::PlacementSettings;
using Engine::Ads::ShowResult;

// Writes down every event it is told, one line each.
class RecordingListener : public Engine::ComponentOf<RecordingListener>,
                          public Engine::Ads::AdListener {
public:
    // Grows in order of delivery, so comparing it with a list checks the order as well. The
    // fixture's Events() takes the content and leaves it empty.
    std::vector<std::string> events;

    void OnAdsReady(const std::string& placementId) override {
        events.push_back("ready " + placementId);
    }
    void OnAdsDidError(const std::string& message) override {
        events.push_back("error " + message);
    }
    void OnAdsDidStart(const std::string& placementId) override {
        events.push_back("start " + placementId);
    }
    void OnAdsDidFinish(const std::string& placementId, ShowResult result) override {
        // The result is logged as its number; the tests expect 0 where a show was refused or
        // failed.
        events.push_back("finish " + placementId + " " + std::to_string(static_cast<int>(result)));
    }
};

// Both times are in seconds. The braces fill PlacementSettings by position, so the values must
// stay in the order of its fields.
PlacementSettings Placement(std::string id, PlacementKind kind, double readyAfter,
                            double duration = 5,
                            PlacementFailure failure = PlacementFailure::None) {
    return {std::move(id), kind, readyAfter, duration, failure};
}

// The service of a scene that runs in steps of a quarter second, with a listener; the network
// has the placements a test gives it.
class AdvertisingTest : public testing::Test {
protected:
    // A quarter is exact in binary, so frame times add up without rounding error and a limit such
    // as 15 s is met on an exact frame. Times in the tests are multiples of it.
    static constexpr float step = 0.25f;

    // The listener's object exists from here on, but it hears nothing until a test adds it to the
    // service, through Start() or by itself.
    AdvertisingTest() {
        scene.UseFixedStep(step, 1);
        listener = &scene.CreateObject("Listener").AddComponent<RecordingListener>();
    }

    // Runs no frame, so even a placement with delay 0 is still not ready on return, and the
    // listener, though added last, hears its ready event.
    Advertising& Start(std::vector<PlacementSettings> placements) {
        ads.Configure({std::move(placements)});
        ads.Initialize("4711", true);
        ads.AddListener(*listener);
        return ads;
    }
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count: 4.75 s gives 19 frames,
        // and 0 s gives none.
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            scene.Frame();
        }
    }
    // The events told since the last call.
    std::vector<std::string> Events() { return std::exchange(listener->events, {}); }
    // Throws rather than returning null, so a missing object fails the test with its name. Hidden
    // objects are looked up this way too, to check that they are inactive.
    Engine::SceneObject& Named(const std::string& name) {
        Engine::SceneObject* object = scene.Find(name);
        if (object == nullptr) {
            throw std::runtime_error("no object named " + name);
        }
        return *object;
    }
    // The object must have a label on itself or below it; the result is used without a null check.
    std::string TextOf(const std::string& name) {
        return Named(name).GetComponentInChildren<Engine::UI::Label>()->Text();
    }
    // Presses the pointer at the centre of where the last frame drew the object.
    void ClickAt(const std::string& name) {
        const Engine::Draw::Rect& area = Engine::UI::Placement::Of(Named(name))->PixelArea();
        const Engine::Vector2 centre{area.x + area.width / 2, area.y + area.height / 2};
        auto& events = scene.System<Engine::UI::InterfaceSystem>().Events();
        // The whole click is queued before one frame handles it. That frame also moves a running
        // advertisement on by 0.25 s, which tests with a countdown have to include in their sums.
        events.Move(centre);
        events.Press(centre);
        events.Release(centre);
        scene.Frame();
    }

    EngineTest::TestScene scene{1280, 720};
    // Must stay below scene: members are initialised in order of declaration, and this one asks
    // the scene for its service.
    Advertising& ads = scene.System<Advertising>();
    // Belongs to its scene object. Events() goes through this pointer, so it can't be called once
    // that object is destroyed.
    RecordingListener* listener = nullptr;
};

TEST_F(AdvertisingTest, EachPlacementGetsReadyAfterItsOwnDelayAndSaysSoOnce) {
    Start({Placement("slow", PlacementKind::Interstitial, 2),
           Placement("quick", PlacementKind::Rewarded, 0.5),
           Placement("strip", PlacementKind::Banner, 0)});
    EXPECT_FALSE(ads.IsReady("strip")) << "nothing is ready before the service's first update";
    Run(0.25);
    EXPECT_TRUE(ads.IsReady("strip"));
    EXPECT_FALSE(ads.IsReady("quick"));
    Run(0.25);
    EXPECT_TRUE(ads.IsReady("quick"));
    // Brings the total to 1.75 s, one frame short of the slow placement's 2 s.
    Run(1.25);
    EXPECT_FALSE(ads.IsReady("slow"));
    Run(0.25);
    EXPECT_TRUE(ads.IsReady("slow"));
    // Gives a repeated ready event time to appear; the list below allows one for each placement.
    Run(5);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ready strip", "ready quick", "ready slow"}));
    EXPECT_FALSE(ads.IsReady("unknown"));
}

// With delay 0 the placement would be ready after one frame, so staying unready for 3 s comes from
// the missing initialisation alone.
TEST_F(AdvertisingTest, NothingLoadsBeforeInitialisationAndShowingThenFails) {
    ads.Configure({{Placement("video", PlacementKind::Interstitial, 0)}});
    ads.AddListener(*listener);
    Run(3);
    EXPECT_FALSE(ads.IsReady("video"));
    ads.Show("video");
    Run(0.25);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "error Placement \"video\" cannot be shown: advertising is not "
                            "initialized",
                            "finish video 0"}));
    EXPECT_EQ(ads.ShowingPlacement(), "");
}

TEST_F(AdvertisingTest, TheFirstGameIdWinsAndTestModeStaysOnOnceAsked) {
    ads.AddListener(*listener);
    ads.Initialize("", true);
    EXPECT_FALSE(ads.IsInitialized());
    ads.Initialize("4711", false);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_FALSE(ads.TestMode());
    // The same ID again is no error and can turn test mode on, but the following call with false
    // doesn't turn it off. Only the differing ID further down is reported.
    ads.Initialize("4711", true);
    ads.Initialize("4711", false);
    EXPECT_TRUE(ads.TestMode());
    ads.Initialize("9999", false);
    EXPECT_EQ(ads.GameId(), "4711");
    Run(0.25);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  "error Initialization failed: the game ID is empty",
                  "error Already initialized with game ID 4711; game ID 9999 is ignored"}));
}

TEST_F(AdvertisingTest, APlacementThatFailsToLoadNeverGetsReady) {
    Start({Placement("video", PlacementKind::Interstitial, 1, 5, PlacementFailure::Load)});
    // Far beyond the delay of 1 s: the single error expected below also shows that the failure
    // isn't reported again.
    Run(30);
    EXPECT_FALSE(ads.IsReady("video"));
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "error Placement \"video\" failed to load (test network failure)"}));
}

TEST_F(AdvertisingTest, APlacementThatFailsToShowReportsAnErrorAndFailedThenLoadsAgain) {
    Start({Placement("video", PlacementKind::Interstitial, 1, 5, PlacementFailure::Show)});
    Run(1);
    ASSERT_TRUE(ads.IsReady("video"));
    // Drops the ready event, so that the later comparison holds only what the failed show told.
    Events();
    ads.Show("video");
    EXPECT_FALSE(ads.IsReady("video"));
    EXPECT_EQ(ads.ShowingPlacement(), "");
    Run(0.25);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "error Placement \"video\" failed to show (test network failure)",
                            "finish video 0"}));
    EXPECT_FALSE(Named("TestAdOverlay").ActiveSelf());
    // The failed show starts a new load: with the frame above, 1.25 s have passed since, more than
    // the delay of 1 s.
    Run(1);
    EXPECT_TRUE(ads.IsReady("video"));
}

struct ShowCase {
    const char* name;
    PlacementKind kind;
    double duration;
    // When the player tries to close it, in seconds after the start; the last try succeeds.
    std::vector<double> closeTries;
    ShowResult result;
};

// Combines the fixture with a ShowCase parameter, so one test body runs for each case listed
// below.
class AdvertisingShows : public AdvertisingTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(AdvertisingShows, StartThenFinishWithTheResultOfHowItWasClosed) {
    const ShowCase& show = GetParam();
    Start({Placement("ad", show.kind, 1, show.duration)});
    Run(1);
    Events();
    ads.Show("ad");
    EXPECT_TRUE(Events().empty()) << "events wait for the service's next update";
    EXPECT_EQ(ads.ShowingPlacement(), "ad");
    EXPECT_FALSE(ads.IsReady("ad"));
    double at = 0;
    for (std::size_t i = 0; i < show.closeTries.size(); ++i) {
        // The tries are counted from the start of the show, so only the difference is run: {2,
        // 4.75, 5} runs 2, 2.75 and 0.25 s. A try at 0 closes before any frame.
        Run(show.closeTries[i] - at);
        at = show.closeTries[i];
        ads.Close();
        const bool last = i + 1 == show.closeTries.size();
        EXPECT_EQ(ads.ShowingPlacement(), last ? "" : "ad") << "close at " << at << " s";
    }
    Run(0.25);
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  "start ad", "finish ad " + std::to_string(static_cast<int>(show.result))}));
    EXPECT_FALSE(Named("TestAdOverlay").ActiveSelf());
    // Together with the frame before, this is 1 s since the close, exactly the placement's load
    // delay.
    Run(0.75);
    EXPECT_TRUE(ads.IsReady("ad")) << "a placement loads again after its show";
}

// The cases sit on both sides of each limit. An interstitial of 5 s refuses to close at 4.75 s and
// closes at 5 s. A rewarded video closes at any of the tried times, but the result depends on
// when: skipped at 14.75 s of 15, finished from 15 s on.
INSTANTIATE_TEST_SUITE_P(
    Closes, AdvertisingShows,
    testing::Values(
        ShowCase{"InterstitialAfterItsCountdown",
                 PlacementKind::Interstitial,
                 5,
                 {2, 4.75, 5},
                 ShowResult::Finished},
        ShowCase{"InterstitialWithoutCountdown",
                 PlacementKind::Interstitial,
                 0,
                 {0},
                 ShowResult::Finished},
        ShowCase{"RewardedClosedEarly", PlacementKind::Rewarded, 15, {4}, ShowResult::Skipped},
        ShowCase{
            "RewardedJustBeforeItsEnd", PlacementKind::Rewarded, 15, {14.75}, ShowResult::Skipped},
        ShowCase{"RewardedWatched", PlacementKind::Rewarded, 15, {15}, ShowResult::Finished},
        ShowCase{"RewardedLeftOpenLong", PlacementKind::Rewarded, 15, {40}, ShowResult::Finished}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertisingTest, WhatCannotBeShownReportsWhyAndFinishesFailed) {
    Start({Placement("video", PlacementKind::Interstitial, 1),
           Placement("later", PlacementKind::Rewarded, 60),
           Placement("strip", PlacementKind::Banner, 0)});
    // Enough for the video and the banner, while the 60 s placement stays unready through the
    // whole test.
    Run(1);
    Events();
    const std::pair<const char*, const char*> refusals[] = {
        {"later", "error Placement \"later\" is not ready"},
        {"nowhere", "error Placement \"nowhere\" does not exist"},
        {"strip", "error Placement \"strip\" is a banner; it is shown as a banner"},
    };
    for (const auto& [placement, error] : refusals) {
        ads.Show(placement);
        Run(0.25);
        EXPECT_EQ(Events(),
                  (std::vector<std::string>{error, std::string("finish ") + placement + " 0"}));
    }
    ads.Show("video");
    // The finish with 0 expected below answers this second request; the first show goes on without
    // a finish.
    ads.Show("video");
    Run(0.25);
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "start video",
                            "error Placement \"video\" cannot be shown while Placement \"video\" "
                            "is showing",
                            "finish video 0"}));
    EXPECT_EQ(ads.ShowingPlacement(), "video") << "the advertisement on screen plays on";
}

TEST_F(AdvertisingTest, TheCloseButtonCountsDownAndClosesTheAdvertisementWhenPressed) {
    // A button of the game under the advertisement: the advertisement takes every press.
    Engine::SceneObject& game = scene.CreateObject("Game");
    game.AddComponent<Engine::UI::Placement>();
    game.AddComponent<Engine::UI::Canvas>();
    Engine::SceneObject& under = scene.CreateObject("UnderTheAd", &game);
    under.AddComponent<Engine::UI::Placement>().Stretch();
    under.AddComponent<Engine::UI::Image>();
    int gamePresses = 0;
    under.AddComponent<Engine::UI::Button>().onClick.Add([&] { ++gamePresses; });

    Start({Placement("video", PlacementKind::Interstitial, 0, 2)});
    Run(0.25);
    ads.Show("video");
    Run(1);
    EXPECT_EQ(TextOf("TestAdCountdown"), "You can close this ad in 1 s");
    EXPECT_EQ(TextOf("TestAdCloseText"), "1");
    EXPECT_FALSE(Named("TestAdClose").GetComponent<Engine::UI::Button>()->Interactable());
    // The press is refused, but its frame counts: 1 s before, 0.25 s here and 0.75 s after make up
    // the 2 s of the countdown.
    ClickAt("TestAdClose");
    EXPECT_EQ(ads.ShowingPlacement(), "video");
    Run(0.75);
    EXPECT_EQ(TextOf("TestAdCountdown"), "You can close this ad now");
    EXPECT_EQ(TextOf("TestAdCloseText"), "\u2715");
    ClickAt("TestAdStage");
    ClickAt("TestAdClose");
    EXPECT_EQ(ads.ShowingPlacement(), "");
    EXPECT_FALSE(Named("TestAdOverlay").ActiveSelf());
    EXPECT_EQ(gamePresses, 0);
    // Drops what the click's own frame has told, so a second finish in the next frame would stand
    // out.
    Events();
    Run(0.25);
    EXPECT_TRUE(Events().empty()) << "one finish for one show";
}

TEST_F(AdvertisingTest, ARewardedVideoCountsDownToItsReward) {
    Start({Placement("Rewarded", PlacementKind::Rewarded, 0, 3)});
    Run(0.25);
    ads.Show("Rewarded");
    // Leaves 2.5 s of 3, shown as 3: the countdown rounds up.
    Run(0.5);
    EXPECT_EQ(TextOf("TestAdCountdown"), "Reward in 3 s");
    EXPECT_EQ(TextOf("TestAdHint"), "Closing now skips the reward");
    EXPECT_TRUE(ads.CanClose());
    Run(2.5);
    EXPECT_EQ(TextOf("TestAdCountdown"), "Reward earned");
    EXPECT_EQ(TextOf("TestAdHint"), "Close the ad to collect it");
    EXPECT_EQ(TextOf("TestAdKind"), "Rewarded video");
    EXPECT_EQ(TextOf("TestAdPlacement"), "Placement Rewarded \u00b7 test mode");
}

TEST_F(AdvertisingTest, TheBannerShowsAtItsPositionAndHidesWithoutBeingForgotten) {
    Start({Placement("benner", PlacementKind::Banner, 1),
           Placement("video", PlacementKind::Interstitial, 0),
           Placement("broken", PlacementKind::Banner, 0, 0, PlacementFailure::Show)});
    // Asked before the first frame, so it is refused as not ready.
    ads.ShowBanner("benner");
    Run(0.25);
    ads.ShowBanner("video");
    ads.ShowBanner("broken");
    Run(0.75);
    // The placement is ready by now, yet the refused request was not kept; it takes a new call to
    // show it.
    EXPECT_FALSE(ads.IsBannerShown());
    EXPECT_FALSE(Named("TestBanner").ActiveSelf());
    std::vector<std::string> events = Events();
    // Counted rather than compared as a list, because ready events are mixed in.
    EXPECT_EQ(std::count(events.begin(), events.end(), "error Placement \"benner\" is not ready"),
              1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "error Placement \"video\" is not a banner"),
              1);
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         "error Placement \"broken\" failed to show (test network failure)"),
              1);

    ads.SetBannerPosition(BannerPosition::BottomRight);
    ads.ShowBanner("benner");
    EXPECT_TRUE(ads.IsBannerShown());
    auto* strip = Engine::UI::Placement::Of(Named("TestBanner"));
    EXPECT_TRUE(Named("TestBanner").ActiveSelf());
    // The anchor is a fraction of the parent, with x to the right and y upwards: (1, 0) is bottom
    // right, (0.5, 1) top centre.
    EXPECT_EQ(strip->anchorLow, (Engine::Vector2{1, 0}));
    ads.SetBannerPosition(BannerPosition::TopCenter);
    EXPECT_EQ(strip->anchorLow, (Engine::Vector2{0.5f, 1}));
    Run(0.25);
    EXPECT_EQ(strip->size, (Engine::Vector2{468, 60})) << "a full banner on a wide screen";

    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
    EXPECT_FALSE(Named("TestBanner").ActiveSelf());
    // Plain hiding keeps the placement and its loaded state; passing true clears the name as well.
    EXPECT_EQ(ads.BannerPlacement(), "benner");
    EXPECT_TRUE(ads.IsReady("benner"));
    ads.HideBanner(true);
    EXPECT_EQ(ads.BannerPlacement(), "");
}

TEST_F(AdvertisingTest, TheBannerTurnsIntoAHalfBannerWhenTheScreenTurns) {
    Start({Placement("benner", PlacementKind::Banner, 0)});
    Run(0.25);
    ads.ShowBanner("benner");
    auto* strip = Engine::UI::Placement::Of(Named("TestBanner"));
    EXPECT_EQ(strip->size, (Engine::Vector2{468, 60}));
    scene.display->SetResolution(720, 1280, false);
    // The new size reaches the banner in the next frame, on the same object, so the pointer taken
    // earlier still serves.
    Run(0.25);
    EXPECT_EQ(strip->size, (Engine::Vector2{234, 60}));
    EXPECT_FALSE(Named("TestBannerAction").ActiveSelf());
}

TEST_F(AdvertisingTest, AListenerIsForgottenWithItsObject) {
    auto& other = scene.CreateObject("Other").AddComponent<RecordingListener>();
    Start({Placement("video", PlacementKind::Interstitial, 1)});
    ads.AddListener(other);
    ads.AddListener(other);
    // Destroyed before the load is done, so the ready event at 1 s has to go out without it.
    scene.Destroy(listener->Object());
    listener = nullptr;
    Run(1);
    EXPECT_EQ(other.events, (std::vector<std::string>{"ready video"}))
        << "told once, though added twice";
}

} // namespace
