#include "engine/backend/headless/OffscreenDrawDevice.h"
#include "engine/backend/sdl/SdlGlyphRasterizer.h"
#include "engine/backend/sdl/SdlImageLoader.h"
#include "engine/core/Scene.h"
#include "engine/draw/Texture.h"
#include "engine/draw/TextureLibrary.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"
#include "tests/game/TemporaryFolder.h"
#include "tests/game/ui/ShowcaseScene.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::Color;
using Engine::Draw::Color32;
using Engine::Headless::OffscreenDrawDevice;
using Engine::UI::Placement;

constexpr int width = 800;
constexpr int height = 450;

std::string Font(const char* file) {
    return std::string(CASEROLL_CONTENT_DIR) + "/fonts/" + file;
}

// Within `tolerance` of the colour on each of red, green and blue.
::testing::AssertionResult Near(Color32 actual, Color expected, int tolerance) {
    Color32 wanted = Engine::Draw::ToColor32(expected);
    auto off = [&](std::uint8_t a, std::uint8_t b) {
        return std::abs(int(a) - int(b)) > tolerance;
    };
    if (off(actual.r, wanted.r) || off(actual.g, wanted.g) || off(actual.b, wanted.b)) {
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << ") is not within " << tolerance << " of (" << int(wanted.r) << ", "
               << int(wanted.g) << ", " << int(wanted.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

class Screenshot : public testing::Test {
protected:
    void SetUp() override {
        scene.platform.culture = Engine::Text::Culture("en-US");
        auto font = Engine::Sdl::SdlGlyphRasterizer::LoadFont(
            Font("DejaVuSans.ttf"), Font("DejaVuSans-Oblique.ttf"), scene.platform.log);
        ASSERT_NE(font, nullptr);
        showcase = std::make_unique<ShowcaseScene>(scene, font);
        scene.System<Engine::UI::InterfaceSystem>().SetDrawDevice(&device);
        scene.Frame();
        scene.Frame();
    }
    // The output pixel of a canvas point (one unit per pixel, y up).
    Color32 At(float x, float y) const {
        return device.PixelAt(static_cast<int>(x), height - 1 - static_cast<int>(y));
    }

    OffscreenDrawDevice device{width, height, Engine::Log()};
    EngineTest::TestScene scene{width, height};
    std::unique_ptr<ShowcaseScene> showcase;
};

TEST_F(Screenshot, TheTestSceneDrawsItsGradientsLabelsAndWorld) {
    const char* path = "interface-test-scene.png";
    ASSERT_TRUE(device.SavePng(path));
    std::cout << "screenshot: " << path << "\n";

    // The two-colour gradient on its white image: color1 at the top, color2 at the bottom, the
    // middle half way. The image spans x 44..244 and y 194..334 of the canvas.
    EXPECT_TRUE(Near(At(144, 331), showcase->gradient->color1, 6));
    EXPECT_TRUE(Near(At(60, 196), showcase->gradient->color2, 6));
    Color middle{(showcase->gradient->color1.r + showcase->gradient->color2.r) / 2,
                 (showcase->gradient->color1.g + showcase->gradient->color2.g) / 2,
                 (showcase->gradient->color1.b + showcase->gradient->color2.b) / 2, 1};
    EXPECT_TRUE(Near(At(60, 264), middle, 6));

    // The four-corner gradient on its white image (x 288..452, y 214..378).
    EXPECT_TRUE(Near(At(290, 376), showcase->corners->topLeftColor, 8));
    EXPECT_TRUE(Near(At(450, 376), showcase->corners->topRightColor, 8));
    EXPECT_TRUE(Near(At(290, 216), showcase->corners->bottomLeftColor, 8));
    EXPECT_TRUE(Near(At(450, 216), showcase->corners->bottomRightColor, 8));

    // The wallet label reads the wallet and is drawn in its rectangle: right-aligned gold ink in
    // the top bar, none left of where the text begins.
    EXPECT_EQ(showcase->wallet->Text(), "UC734");
    const Placement* walletArea = Placement::Of(showcase->wallet->Object());
    const auto& area = walletArea->PixelArea();
    int inkLeft = width;
    int inkRight = -1;
    int inkTop = height;
    int inkBottom = -1;
    for (int y = 0; y < 56; ++y) {
        for (int x = 400; x < width; ++x) {
            Color32 pixel = device.PixelAt(x, y);
            if (pixel.r > 200 && pixel.g > 150 && pixel.b < 140) { // gold
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
    }
    ASSERT_GE(inkRight, 0) << "no wallet text drawn";
    EXPECT_GE(inkLeft, area.x);
    EXPECT_LE(inkRight, area.XMax());
    EXPECT_GE(inkRight, area.XMax() - 4);                                 // right-aligned
    EXPECT_NEAR((inkTop + inkBottom) / 2.0, area.y + area.height / 2, 4); // centred
    // The ink is the laid-out width less the last glyph's side bearing.
    EXPECT_LE(inkRight - inkLeft, showcase->wallet->TextSize().x);
    EXPECT_GE(inkRight - inkLeft, showcase->wallet->TextSize().x - 8);

    // The world behind: the middle card of the reel and the selector line over it.
    // The reel stands 3.3 units below the camera's centre, 45 pixels a unit.
    Color32 cardEdge = device.PixelAt(width / 2 - 50, height / 2 + 148);
    EXPECT_TRUE(Near(cardEdge, showcase->cards[3]->color, 2));
    EXPECT_TRUE(Near(device.PixelAt(width / 2, height / 2 + 148), Color::White(), 2));
    EXPECT_TRUE(Near(device.PixelAt(width / 2 + 20, height / 2 + 148),
                     Color{0.125f, 0.157f, 0.216f, 1}, 2));
}

TEST_F(Screenshot, AnUnchangedFrameDrawsTheSameList) {
    const auto builds = scene.System<Engine::UI::InterfaceSystem>().DrawListBuilds();
    Color32 before = At(144, 331);
    scene.Frame();
    EXPECT_EQ(scene.System<Engine::UI::InterfaceSystem>().DrawListBuilds(), builds);
    EXPECT_EQ(At(144, 331), before);
}

// The world's cards moving make the list again but leave the interface as it was (what the
// screen reader describes); a text changing changes it.
TEST_F(Screenshot, OnlyTheInterfaceChangingCountsAsAnInterfaceChange) {
    const Engine::UI::InterfaceSystem& system = scene.System<Engine::UI::InterfaceSystem>();
    const auto builds = system.DrawListBuilds();
    const auto changes = system.InterfaceChanges();
    Engine::SceneObject& card = showcase->cards[3]->Object();
    card.SetWorldPosition(card.WorldPosition() + Engine::Vector3{0.5f, 0, 0});
    scene.Frame();
    EXPECT_GT(system.DrawListBuilds(), builds);
    EXPECT_EQ(system.InterfaceChanges(), changes);
    // The interface's part kept from the last list is the one made again from the graphics.
    const Engine::Draw::DrawList moved = system.FrameDrawList();
    scene.System<Engine::UI::InterfaceSystem>().DrawingChanged();
    scene.Frame();
    EXPECT_TRUE(system.FrameDrawList().DrawsTheSameAs(moved));
    EXPECT_EQ(system.FrameDrawList().version, moved.version);
    EXPECT_EQ(system.InterfaceChanges(), changes + 1);

    showcase->wallet->SetText("UC1.00");
    scene.Frame();
    EXPECT_GT(system.InterfaceChanges(), changes + 1);
}

TEST(OffscreenImages, ASavedScreenshotReadsBackAsASpriteAndDrawsAsOne) {
    const TemporaryFolder folder;
    const std::string file = (folder.path / "two-halves.png").string();
    {
        // Left half red, right half blue.
        EngineTest::InterfaceScene ui(64, 32);
        ui.Element("left", nullptr, 0, 0, 32, 32)
            .AddComponent<Engine::UI::Image>()
            .SetColor({1, 0, 0, 1});
        ui.Element("right", nullptr, 32, 0, 32, 32)
            .AddComponent<Engine::UI::Image>()
            .SetColor({0, 0, 1, 1});
        OffscreenDrawDevice device(64, 32, ui.scene.platform.log);
        ui.System().SetDrawDevice(&device);
        ui.Frame();
        ASSERT_TRUE(device.SavePng(file));
    }
    Engine::Draw::TextureLibrary textures;
    textures.SetLoader(std::make_shared<Engine::Sdl::SdlImageLoader>(Engine::Log()));
    auto sprite = std::make_shared<Engine::Sprite>(Engine::Sprite{file});
    const Engine::Draw::Texture* texture = textures.Get(sprite.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);

    // Drawn at half size with half the red: the halves stay apart, the colour multiplies.
    EngineTest::InterfaceScene ui(64, 32);
    ui.scene.platform.textures.SetLoader(
        std::make_shared<Engine::Sdl::SdlImageLoader>(ui.scene.platform.log));
    auto& image = ui.Element("sprite", nullptr, 0, 0, 32, 16).AddComponent<Engine::UI::Image>();
    image.SetSprite(sprite);
    image.SetColor({0.5f, 1, 1, 1});
    OffscreenDrawDevice device(64, 32, ui.scene.platform.log);
    ui.System().SetDrawDevice(&device);
    ui.Frame();
    EXPECT_TRUE(Near(device.PixelAt(4, 24), Color{0.5f, 0, 0, 1}, 2));
    EXPECT_TRUE(Near(device.PixelAt(28, 24), Color{0, 0, 1, 1}, 2));
    EXPECT_TRUE(Near(device.PixelAt(40, 8), Color{0, 0, 0, 1}, 0));
    textures.SetLoader(nullptr);
    EXPECT_EQ(textures.Get(sprite.get()), nullptr);
}

} // namespace
