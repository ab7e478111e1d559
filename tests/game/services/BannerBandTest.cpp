/*
 * Builds the whole game scene for four pairs of screen size and banner position and checks that
 * the screens and the navigation bar keep clear of the rows the banner takes, and that those rows
 * come back once ads are removed. Each case runs frames until the banner is up, then switches
 * screens and compares pixel areas. The removal comes last, since the earlier checks need a shown
 * banner.
 */
#include "game/services/BannerBand.h"

#include "engine/ads/Advertising.h"
#include "game/services/ADManager.h"
#include "tests/game/scene/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using Engine::Ads::BannerPosition;

struct Case {
    int width;
    int height;
    BannerPosition position;
};

class BannerBandTest : public testing::TestWithParam<Case> {};

Engine::Draw::Rect AreaOf(const Engine::SceneObject& object) {
    return Engine::UI::Placement::Of(object)->PixelArea();
}

// The rows overlap when the larger start is less than the smaller end. Rows 0 to 90 and 90 to 720
// give 90 < 90, which is false, so areas that just touch do not count.
bool RowsOverlap(const Engine::Draw::Rect& a, const Engine::Draw::Rect& b) {
    return std::max(a.y, b.y) < std::min(a.y + a.height, b.y + b.height);
}

// The screens whose titles the banner covered, the main menu, the statistics and the bar.
TEST_P(BannerBandTest, ContentLeavesTheBannersBandFreeUntilAdsAreRemoved) {
    const Case shown = GetParam();
    BuiltScene game(shown.width, shown.height, false, false, {}, [&](AuthoredContent& content) {
        content.advertising.bannerPosition = shown.position;
    });
    const Engine::Ads::Advertising& ads = game.scene.System<Engine::Ads::Advertising>();
    // The banner need not be up at once: the loop stops at the first frame that has it and gives
    // up after 180, when the assertion below ends the case.
    for (int i = 0; i < 180 && !ads.IsBannerShown(); ++i) {
        game.Frames(1);
    }
    ASSERT_TRUE(ads.IsBannerShown());
    const Engine::SceneObject* banner = game.scene.Find("TestBanner");
    ASSERT_NE(banner, nullptr);
    const Engine::SceneObject& bar = *game.Find("NavigationBar");
    for (int screen : {0, 5, 8, 11}) {
        game.Main().ChangeUI(screen, false);
        game.Frames(2);
        const Engine::Draw::Rect band = AreaOf(*banner);
        SCOPED_TRACE("screen " + std::to_string(screen));
        EXPECT_FALSE(RowsOverlap(AreaOf(game.ScreenRoot(screen)), band));
        EXPECT_FALSE(RowsOverlap(AreaOf(bar), band));
        // The content keeps the rest of the screen: it meets the banner's edge.
        const Engine::Draw::Rect root = AreaOf(game.ScreenRoot(screen));
        // A tolerance of one pixel allows for rounding: a band of 90 rows on a screen 720 high
        // needs a root of 629 to 631.
        EXPECT_NEAR(root.height + band.height, static_cast<float>(shown.height), 1);
    }

    game.built.adManager->RemoveAdvertisements();
    game.Frames(2);
    EXPECT_FALSE(ads.IsBannerShown());
    // Screen 11 is the last one the loop opened, so it is still the one on show.
    const Engine::Draw::Rect root = AreaOf(game.ScreenRoot(11));
    EXPECT_EQ(root.height, static_cast<float>(shown.height)) << "the band is given back";
    EXPECT_EQ(root.y, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BannerBandTest,
                         testing::Values(Case{1280, 720, BannerPosition::TopCenter},
                                         Case{720, 1280, BannerPosition::TopCenter},
                                         Case{1280, 720, BannerPosition::BottomRight},
                                         Case{720, 1280, BannerPosition::BottomLeft}),
                         [](const auto& info) {
                             // The position has to be part of the name, as two cases share each
                             // size and GoogleTest needs unique names.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" +
                                    std::to_string(static_cast<int>(info.param.position));
                         });

} // namespace
