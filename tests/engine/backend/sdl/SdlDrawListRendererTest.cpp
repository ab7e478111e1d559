/*
 * Draws small lists through SDL's software renderer into an 8 by 8 surface and checks the
 * surface's own bytes. The fixture makes a new surface and renderer for each test, and the test
 * puts its drawer on top, so no renderer state passes from one test to the next. Between them the
 * tests check that drawing restores the renderer's state, that preparation leaves the picture
 * alone, that repeated failures give one log line, and that changed texture rows reach the screen.
 */
#include "engine/backend/sdl/SdlDrawListRenderer.h"

#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Texture.h"

#include <SDL.h>
#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

// A software renderer on a small surface: no window or display needed.
class SdlDrawListRendererTest : public testing::Test {
protected:
    // The surface comes from a member initializer, so it is checked here first. A failed ASSERT
    // skips the test body, but TearDown still runs, which is why that checks the renderer for
    // null.
    void SetUp() override {
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        // Freed after the renderer, which draws into it. SDL_FreeSurface accepts null, so this
        // needs no check.
        SDL_FreeSurface(surface);
    }

    // One untextured triangle; with `outOfRange` its last index points past the vertices, which
    // SDL refuses.
    static Engine::Draw::DrawList Triangle(bool outOfRange) {
        Engine::Draw::DrawList list;
        list.width = 8;
        list.height = 8;
        std::uint32_t base = list.Begin(nullptr, {0, 0, 8, 8});
        const Engine::Draw::Color32 red{255, 0, 0, 255};
        list.AddVertex({0, 0, red, 0, 0});
        list.AddVertex({8, 0, red, 0, 0});
        list.AddVertex({0, 8, red, 0, 0});
        list.AddIndex(base, 0);
        list.AddIndex(base, 1);
        // Three vertices give valid indices 0 to 2, so 7 lies outside them.
        list.AddIndex(base, outOfRange ? 7 : 2);
        return list;
    }

    // RGBA32 means the bytes R, G, B, A in memory order on any machine, so byte 0 of a pixel is
    // its red.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SdlDrawListRendererTest, DrawLeavesTheRenderersStateAsItFoundIt) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 40);
    // The clip covers x 1 to 3 and y 2 to 5, which leaves out pixel (0, 0). The red corner checked
    // below therefore also shows that Draw did not draw under the caller's clip.
    SDL_Rect clip{1, 2, 3, 4};
    SDL_RenderSetClipRect(renderer, &clip);

    Engine::Sdl::SdlDrawListRenderer drawer(renderer, Engine::Log());
    drawer.Draw(Triangle(false));

    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_MOD);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    // Widened to int so that a failure prints numbers and not characters.
    EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 40}));
    SDL_Rect after{};
    SDL_RenderGetClipRect(renderer, &after);
    EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer));
    EXPECT_EQ((std::array<int, 4>{after.x, after.y, after.w, after.h}),
              (std::array<int, 4>{1, 2, 3, 4}));

    // The triangle was drawn: its corner pixel is red.
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    // Read straight from the surface with no present or flush in the test, so Draw itself must
    // have got its commands that far.
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
}

// The programs are made a step each (the browser answers the page in between), and neither step
// draws a pixel of the picture or changes what the next draw finds (its target among them).
TEST_F(SdlDrawListRendererTest, PreparingTakesAStepPerProgramAndDrawsNothing) {
    // A background unlike anything a program would plausibly leave, so that a single stray pixel
    // shows.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 1, 2, 3, 4));
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(renderer, 10, 20, 30, 40);
    Engine::Sdl::SdlDrawListRenderer drawer(renderer, Engine::Log());
    Engine::Steps steps = drawer.Prepare();
    int taken = 0;
    bool more = true;
    while (more) {
        // RunStep tells whether more steps remain, and the step that returns false still counts:
        // true, then false, makes two.
        more = steps.RunStep();
        ++taken;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer, &blend);
        EXPECT_EQ(blend, SDL_BLENDMODE_MOD) << "after step " << taken;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{10, 20, 30, 40}));
        // A null target is the renderer's own one, here the surface.
        EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr) << "after step " << taken;
    }
    EXPECT_EQ(taken, 2);
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    // Eight pixels of 4 bytes make a pitch of 32, so the loop visits 8 * 32 / 4 = 64 pixels and
    // meets no row padding.
    for (int i = 0; i < surface->h * surface->pitch; i += 4) {
        ASSERT_EQ((std::array<int, 4>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]}),
                  (std::array<int, 4>{1, 2, 3, 4}))
            << "byte " << i;
    }
}

TEST_F(SdlDrawListRendererTest, AFailedDrawIsLoggedOnce) {
    Engine::Log drawLog;
    Engine::MemoryLogSink log(drawLog);
    Engine::Sdl::SdlDrawListRenderer drawer(renderer, drawLog);
    // A good draw first, so that the line counted below can only come from the failing ones.
    drawer.Draw(Triangle(false));
    EXPECT_TRUE(log.lines.empty());

    drawer.Draw(Triangle(true));
    drawer.Draw(Triangle(true));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Drawing failed"), std::string::npos) << log.lines[0];
}

// A texture whose rows change is drawn changed: the renderer uploads the rows the texture says
// changed since its copy, and the whole texture when it cannot say.
TEST_F(SdlDrawListRendererTest, ATexturesChangedRowsReachThePicture) {
    Engine::Draw::Texture texture(8, 8, "rows");
    // Rows run from `first` up to but not including `end`. Painting changes just the texture's
    // memory; the Touch calls after it are what announce the change.
    auto paint = [&](int first, int end, std::uint8_t red) {
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < 8; ++x) {
                std::uint8_t* pixel =
                    &texture.MutablePixels()[static_cast<std::size_t>(y * 8 + x) * 4];
                pixel[0] = red;
                pixel[1] = 0;
                pixel[2] = 0;
                pixel[3] = 255;
            }
        }
    };
    paint(0, 8, 10);
    texture.Touch();
    Engine::Draw::DrawList list;
    list.width = 8;
    list.height = 8;
    const std::uint32_t base = list.Begin(&texture, {0, 0, 8, 8});
    // White vertices multiply the texture by one, so its red values arrive unchanged.
    const Engine::Draw::Color32 white{255, 255, 255, 255};
    list.AddVertex({0, 0, white, 0, 0});
    list.AddVertex({8, 0, white, 1, 0});
    list.AddVertex({8, 8, white, 1, 1});
    list.AddVertex({0, 8, white, 0, 1});
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        list.AddIndex(base, index);
    }
    // One drawer serves the three draws, since only a drawer that already holds a copy of the
    // texture can update part of it.
    Engine::Sdl::SdlDrawListRenderer drawer(renderer, Engine::Log());
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    // Column 4 of row y: for y = 2 that is byte 2 * 32 + 16 = 80.
    auto red = [&](int y) { return pixels[static_cast<std::size_t>(y * surface->pitch + 4 * 4)]; };
    drawer.Draw(list);
    EXPECT_EQ(red(2), 10);

    paint(2, 4, 200);
    texture.TouchUnsampledRows(2, 4);
    drawer.Draw(list);
    EXPECT_EQ(red(2), 200);
    EXPECT_EQ(red(6), 10);

    paint(0, 8, 90);
    texture.Touch();
    drawer.Draw(list);
    EXPECT_EQ(red(2), 90);
    // Row 6 lies outside the rows announced before, so it turns 90 only if the plain Touch renews
    // the whole copy.
    EXPECT_EQ(red(6), 90);
}

} // namespace
