// The advertisement components in the built game, on a network whose placements get ready
// within a second or two.
#include "game/services/AdsHandler.h"

#include "engine/ads/Advertising.h"
#include "engine/files/Files.h"
#include "game/economy/CurrencyManager.h"
#include "game/save/SaveFile.h"
#include "game/scene/SceneInterface.h"
#include "game/services/ADManager.h"
#include "game/services/BannerAd.h"
#include "game/services/InterstitialAd.h"
#include "game/services/videoh.h"
#include "game/services/videos.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Engine::Ads::Advertising;
using Engine::Ads::BannerPosition;
using Engine::Ads::PlacementFailure;
using Engine::Ads::PlacementKind;
using Engine::Ads::ShowResult;

// After the kind, each placement gives the seconds until it is ready and the seconds it runs:
// "Rewarded" is ready after 1 and lasts 3. The tests count on these times, and two of them change
// "videos" and "benner" by index, 1 and 4, so the order must stay.
AdvertisingSettings QuickNetwork() {
    AdvertisingSettings settings;
    settings.gameId = "4711";
    settings.bannerPosition = BannerPosition::BottomCenter;
    settings.network.placements = {
        {"video", PlacementKind::Interstitial, 1, 2, PlacementFailure::None},
        {"videos", PlacementKind::Interstitial, 1, 2, PlacementFailure::None},
        {"videoh", PlacementKind::Interstitial, 1, 2, PlacementFailure::None},
        {"Rewarded", PlacementKind::Rewarded, 1, 3, PlacementFailure::None},
        {"benner", PlacementKind::Banner, 0.5, 0, PlacementFailure::None},
    };
    return settings;
}

// The game on a fresh data folder, in steps of a quarter second.
class AdsGame {
public:
    // A quarter is exact in binary, so adding up steps brings no rounding error and a placement
    // gets ready in a predictable frame.
    static constexpr float step = 0.25f;

    // The settings go into a small authored content before the game is built from it. In the
    // initializers `folder` means the parameter, as `game` is built before the member of that
    // name.
    explicit AdsGame(const std::filesystem::path& folder,
                     AdvertisingSettings settings = QuickNetwork())
        : game(folder,
               [&] {
                   AuthoredContent content = SmallContent();
                   content.advertising = std::move(settings);
                   return content;
               }()),
          folder(folder) {
        // Must come before the start, so that the first frame already takes a quarter second.
        game.scene.UseFixedStep(step, 1);
        game.Start();
    }

    void Run(double seconds) {
        // Rounds to the nearest whole number of frames: 2.75 seconds give 11, and anything below
        // 0.125 gives none.
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            game.scene.Frame();
        }
    }
    // All the advertisement components sit on this one object; asking for a type that is not there
    // would dereference null.
    template <class T> T& Component() {
        return *game.scene.Find("Advertisements")->GetComponent<T>();
    }
    AdsHandler& Handler() { return Component<AdsHandler>(); }
    Advertising& Ads() { return game.scene.System<Advertising>(); }
    float Wallet() const { return game.managers.currencyManager->normalCurrency; }
    Engine::SceneObject& Notice() { return *FindIn(*game.managers.canvas, "adsNotAvailable"); }
    // Matches whole lines, not parts of them, so the expected text must be complete.
    long Count(const std::string& line) const {
        return std::count(game.log.lines.begin(), game.log.lines.end(), line);
    }
    // Watches the next save: the file goes, and comes back only when the game writes it.
    void ForgetSave() { Engine::Files::Delete(folder / "save.dat"); }
    bool Saved() const { return Engine::Files::Exists(folder / "save.dat"); }
    // Decodes the file itself and not the game's memory, so it proves that a reward was written.
    // Call it only when a save exists.
    float WalletOnDisk() const {
        return DecodeSaveFile(Engine::Files::ReadAll(folder / "save.dat"))
            .currencyManagerSaveData.normalCurrency;
    }
    // Plays the rewarded video for `seconds` and closes it.
    void Watch(double seconds) {
        // The video must be ready, or this press only brings up the notice; tests therefore run a
        // second first. The last step gives the game one frame after the closing.
        Handler().ShowRewardedAds();
        Run(seconds);
        Ads().Close();
        Run(step);
    }

    GameFixture game;
    std::filesystem::path folder;
};

TEST(AdsHandler, TellsTheServiceEventsInFixedLines) {
    TemporaryFolder folder;
    AdvertisingSettings settings = QuickNetwork();
    // Index 1 is "videos". It fails to load, which leaves four of the five placements to report
    // that they are ready.
    settings.network.placements[1].failure = PlacementFailure::Load;
    AdsGame game(folder.path, settings);
    game.Run(1);
    EXPECT_EQ(game.Count("OnAdsReady"), 4) << "one line for each placement that got ready";
    EXPECT_EQ(game.Count("OnAdsDidError = Placement \"videos\" failed to load (test network "
                         "failure)"),
              1);
    game.Handler().ShowRewardedAds();
    game.Run(0.25);
    EXPECT_EQ(game.Count("OnAdsDidStart"), 1);
}

TEST(AdsHandler, ARewardedVideoThatIsNotReadyShowsTheNoticeAtEachPress) {
    TemporaryFolder folder;
    AdsGame game(folder.path);
    ASSERT_FALSE(game.Notice().ActiveSelf());
    // Pressed before any time has run, while the video needs a second.
    game.Handler().ShowRewardedAds();
    EXPECT_TRUE(game.Notice().ActiveSelf());
    // Put away by hand, so that the next check can only pass if the second press shows it again.
    // Half a second has run by then, still short of the one needed.
    game.Notice().SetActive(false);
    game.Run(0.5);
    game.Handler().ShowRewardedAds();
    EXPECT_TRUE(game.Notice().ActiveSelf());
    EXPECT_EQ(game.Count("Rewarded Ad is not ready"), 2);
    EXPECT_EQ(game.Ads().ShowingPlacement(), "");
}

// One finish event and whether it should pay.
struct Finish {
    const char* placement;
    ShowResult result;
    bool pays;
};

class AdsHandlerFinish : public testing::TestWithParam<Finish> {};

// Whatever showed it, only a rewarded video watched to its end pays, and writes the save.
TEST_P(AdsHandlerFinish, PaysOnlyAFinishedRewardedVideo) {
    const Finish& finish = GetParam();
    TemporaryFolder folder;
    AdsGame game(folder.path);
    const float before = game.Wallet();
    // With the old save gone, a file found afterwards can only come from this event.
    game.ForgetSave();
    // Hands the event straight to the handler, with no video played, so results that are hard to
    // bring about can be tested too.
    game.Handler().OnAdsDidFinish(finish.placement, finish.result);
    EXPECT_EQ(game.Wallet(), before + (finish.pays ? 1080.0f : 0.0f));
    EXPECT_EQ(game.Saved(), finish.pays);
    EXPECT_EQ(game.Count("Player Should be rewarded"), finish.pays ? 1 : 0);
    // Without a payment no save exists, so there is no wallet on disk to read.
    if (finish.pays) {
        EXPECT_EQ(game.WalletOnDisk(), before + 1080);
    }
}

// Besides the three results for "Rewarded", a finished "rewarded" in lower case pays nothing: the
// name is compared by case. The other placements do not pay even when finished.
INSTANTIATE_TEST_SUITE_P(Results, AdsHandlerFinish,
                         testing::Values(Finish{"Rewarded", ShowResult::Finished, true},
                                         Finish{"Rewarded", ShowResult::Skipped, false},
                                         Finish{"Rewarded", ShowResult::Failed, false},
                                         Finish{"rewarded", ShowResult::Finished, false},
                                         Finish{"video", ShowResult::Finished, false},
                                         Finish{"videos", ShowResult::Finished, false},
                                         Finish{"videoh", ShowResult::Finished, false},
                                         Finish{"benner", ShowResult::Finished, false}),
                         [](const auto& info) {
                             // The result's number is part of the name because "Rewarded" appears
                             // three times and test names must be unique.
                             return std::string(info.param.placement) + "_" +
                                    std::to_string(static_cast<int>(info.param.result));
                         });

TEST(AdsHandler, AWatchedVideoPaysOnceAndASecondOnePaysAgain) {
    TemporaryFolder folder;
    AdsGame game(folder.path);
    // One second makes the rewarded video ready.
    game.Run(1);
    const float before = game.Wallet();
    game.Watch(3);
    EXPECT_EQ(game.Wallet(), before + 1080);
    EXPECT_EQ(game.WalletOnDisk(), before + 1080);
    // Together with the next half second this gives the placement its one second to get ready for
    // another showing, and a late second payment would be seen in between.
    game.Run(0.5);
    EXPECT_EQ(game.Wallet(), before + 1080) << "paid once";
    game.Run(0.5);
    // Removes the first reward's save, so the amount read below must have been written by the
    // second.
    game.ForgetSave();
    game.Watch(3);
    EXPECT_EQ(game.Wallet(), before + 2160);
    EXPECT_EQ(game.WalletOnDisk(), before + 2160) << "each reward writes the save";
    EXPECT_EQ(game.Count("Player Should be rewarded"), 2);
}

TEST(AdsHandler, AVideoClosedEarlyPaysNothingAndWritesNothing) {
    TemporaryFolder folder;
    AdsGame game(folder.path);
    game.Run(1);
    const float before = game.Wallet();
    game.ForgetSave();
    // 11 frames where the video's 3 seconds take 12, so it is closed one frame early.
    game.Watch(2.75);
    // Leaves time for a late payment or save to appear before the checks.
    game.Run(2);
    EXPECT_EQ(game.Wallet(), before);
    EXPECT_FALSE(game.Saved());
    EXPECT_EQ(game.Count("Player Should be rewarded"), 0);
}

// A way to show an interstitial, the placement it should bring up and its effect on the banner.
struct InterstitialButton {
    const char* name;
    std::function<void(AdsGame&)> press;
    const char* placement;
    // The components hide the banner; the handler's operations leave it.
    bool hidesBanner;
};

class AdsInterstitials : public testing::TestWithParam<InterstitialButton> {};

TEST_P(AdsInterstitials, ShowTheirPlacementOnlyWhenItIsReady) {
    const InterstitialButton& button = GetParam();
    TemporaryFolder folder;
    AdsGame game(folder.path);
    // At half a second the banner is ready but the interstitials, which take one second, are not.
    // The same press is thus tried on both sides of that moment.
    game.Run(0.5);
    ASSERT_TRUE(game.Ads().IsBannerShown());
    button.press(game);
    EXPECT_EQ(game.Ads().ShowingPlacement(), "") << "not ready yet: nothing";
    EXPECT_TRUE(game.Ads().IsBannerShown());
    game.Run(0.5);
    button.press(game);
    EXPECT_EQ(game.Ads().ShowingPlacement(), button.placement);
    // Checked after the press that failed has left the banner alone, so the hiding comes from a
    // real showing.
    EXPECT_EQ(game.Ads().IsBannerShown(), !button.hidesBanner);
    // Closing the interstitial brings no banner back: it comes once a run.
    game.Run(2);
    game.Ads().Close();
    // Ten times the half second the banner first needed, so it had ample time to come back.
    game.Run(5);
    EXPECT_EQ(game.Ads().IsBannerShown(), !button.hidesBanner);
}

// The first three go through the components, the last three through the handler, and both groups
// cover "video", "videos" and "videoh". The first field becomes the test's name, so it must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, AdsInterstitials,
    testing::Values(
        InterstitialButton{"InterstitialAd",
                           [](AdsGame& game) { game.Component<InterstitialAd>().ShowAdClick(); },
                           "video", true},
        InterstitialButton{"videos", [](AdsGame& game) { game.Component<videos>().ShowAdClick(); },
                           "videos", true},
        InterstitialButton{"videoh", [](AdsGame& game) { game.Component<videoh>().ShowAdClick(); },
                           "videoh", true},
        InterstitialButton{"ShowInterstitialAds",
                           [](AdsGame& game) { game.Handler().ShowInterstitialAds(); }, "video",
                           false},
        InterstitialButton{"ShowInterstitiaDisplaylAds",
                           [](AdsGame& game) { game.Handler().ShowInterstitiaDisplaylAds(); },
                           "videos", false},
        InterstitialButton{"ShowInterstitiaLonglAds",
                           [](AdsGame& game) { game.Handler().ShowInterstitiaLonglAds(); },
                           "videoh", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene's own buttons: leaving the result screen and selling from the inventory.
TEST(AdsScene, TheGamesButtonsShowTheInterstitials) {
    const std::pair<const char*, const char*> buttons[] = {
        {"SellSkin", "video"}, {"es_SaveButton", "videos"}, {"is_SellButton", "videoh"}};
    for (const auto& [name, placement] : buttons) {
        // A new folder and game for each button, as the interstitial from the one before would
        // still be showing.
        TemporaryFolder folder;
        AdsGame game(folder.path);
        game.Run(1);
        // Runs what the scene wired to the button without a pointer, so the test need not open the
        // button's screen first.
        FindIn(*game.game.managers.canvas, name)
            ->GetComponent<Engine::UI::Button>()
            ->onClick.Invoke(game.game.scene.platform.log);
        EXPECT_EQ(game.Ads().ShowingPlacement(), placement) << name;
    }
}

TEST(AdsScene, TheStoresVideoButtonRunsTheRewardedVideo) {
    TemporaryFolder folder;
    AdsGame game(folder.path);
    Engine::UI::Button& button =
        *FindIn(*game.game.managers.canvas, "ShowRewardedAds")->GetComponent<Engine::UI::Button>();
    // The same button is pressed twice: at once, when the video is not ready and the notice
    // appears, and after a second, when it plays.
    button.onClick.Invoke(game.game.scene.platform.log);
    EXPECT_TRUE(game.Notice().ActiveSelf());
    game.Run(1);
    button.onClick.Invoke(game.game.scene.platform.log);
    EXPECT_EQ(game.Ads().ShowingPlacement(), "Rewarded");
}

TEST(BannerAd, AsksEveryFrameUntilTheBannerIsReadyThenShowsItOnceAtItsPosition) {
    TemporaryFolder folder;
    AdvertisingSettings settings = QuickNetwork();
    // Index 4 is the banner. Two seconds at a quarter second a frame make it ready in the eighth
    // frame, which the loop checks as frames + 1.
    settings.network.placements[4].readyAfter = 2;
    AdsGame game(folder.path, settings);
    Advertising& ads = game.Ads();
    EXPECT_TRUE(ads.TestMode()) << "the handler asks without test mode, the banner with it";
    EXPECT_EQ(ads.GameId(), "4711");
    int frames = 0;
    int shows = 0;
    bool shown = false;
    for (; frames < 40; ++frames) {
        game.Run(0.25);
        // Counts only the change from hidden to shown, so a banner that stays up counts once and
        // one that came back later would count again.
        if (ads.IsBannerShown() && !shown) {
            ++shows;
            EXPECT_TRUE(ads.IsReady("benner"));
            EXPECT_EQ(frames + 1, 8) << "shown in the frame it got ready";
        }
        shown = ads.IsBannerShown();
        // By this frame 3.25 seconds have run, so the interstitial is ready and hides the banner.
        // The 27 frames left would reveal a second showing.
        if (frames == 12) {
            game.Component<videoh>().ShowAdClick();
            EXPECT_FALSE(ads.IsBannerShown());
        }
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(ads.GetBannerPosition(), BannerPosition::BottomCenter);
    EXPECT_EQ(ads.BannerPlacement(), "benner");
}

TEST(RemovedAdvertisements, TakeTheBannerAndTheInterstitialsAwayButNotTheRewardedVideo) {
    TemporaryFolder folder;
    {
        // The inner block ends this game before another opens the same folder, as a restart would.
        AdsGame game(folder.path);
        game.Run(1);
        ASSERT_TRUE(game.Ads().IsBannerShown());
        game.game.managers.adManager->RemoveAdvertisements();
        game.Run(0.25);
        EXPECT_FALSE(game.Ads().IsBannerShown());
        // All three interstitial placements are tried, two through components and one through the
        // handler. They have had their second to get ready, so it is the removal that keeps them
        // away.
        game.Component<InterstitialAd>().ShowAdClick();
        game.Component<videos>().ShowAdClick();
        game.Handler().ShowInterstitiaLonglAds();
        EXPECT_EQ(game.Ads().ShowingPlacement(), "");
        const float before = game.Wallet();
        game.Watch(3);
        EXPECT_EQ(game.Wallet(), before + 1080);
    }
    // After a restart on the same folder the banner never comes.
    AdsGame again(folder.path);
    // Nothing sets this in the second game, so the value must have come from the save.
    EXPECT_TRUE(again.game.managers.adManager->removedAdvertisements);
    again.Run(3);
    // Proves that the banner stays away because of the removal and not because it is still
    // loading; three seconds are also enough for the videos tried below.
    EXPECT_TRUE(again.Ads().IsReady("benner"));
    EXPECT_FALSE(again.Ads().IsBannerShown());
    again.Component<videoh>().ShowAdClick();
    EXPECT_EQ(again.Ads().ShowingPlacement(), "");
    again.Handler().ShowRewardedAds();
    EXPECT_EQ(again.Ads().ShowingPlacement(), "Rewarded");
}

} // namespace
