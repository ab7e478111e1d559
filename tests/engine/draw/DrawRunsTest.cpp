/*
 * Checks how DrawRuns joins neighbouring quads into runs, and that a glyph atlas keeps the white
 * square that such joining depends on. A plain quad can be drawn with a texture if all its corners
 * sample a white pixel, since its colour then comes out unchanged. The table-driven test compares
 * the runs with the expected ones and then follows each run back to the list's commands to check
 * the vertices. The last test fills an atlas until it starts over, looking at the square's pixels
 * after each glyph.
 */
#include "engine/draw/DrawRuns.h"

#include "engine/draw/GlyphAtlas.h"
#include "engine/draw/GlyphRasterizer.h"
#include "engine/draw/Texture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Draw::DrawList;
using Engine::Draw::DrawRuns;
using Engine::Draw::PixelRect;
using Engine::Draw::Texture;

constexpr PixelRect whole{0, 0, 100, 100};
// Lies within `whole` but is a different clip, which is enough to keep quads apart.
constexpr PixelRect corner{0, 0, 50, 50};

// A quad of `texture` (nullptr: plain) in `clip`, its corners' texture coordinates 0.1 and 0.2.
void Quad(DrawList& list, const Texture* texture, const PixelRect& clip) {
    const std::uint32_t base = list.Begin(texture, clip);
    const Engine::Draw::Color32 grey{100, 110, 120, 200};
    list.AddVertex({0, 0, grey, 0.1f, 0.1f});
    list.AddVertex({10, 0, grey, 0.2f, 0.1f});
    list.AddVertex({10, 10, grey, 0.2f, 0.2f});
    list.AddVertex({0, 10, grey, 0.1f, 0.2f});
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        list.AddIndex(base, index);
    }
}

struct Step {
    const char* texture; // "", "atlas" (keeps a white square) or "icon" (does not)
    PixelRect clip;
};

// Runs are expected in the list's order, each with its number of quads. A quad that draws nothing
// is counted in none of them.
struct RunsCase {
    const char* name;
    std::vector<Step> steps;
    // Each run: its texture and the quads it draws.
    std::vector<std::pair<std::string, int>> runs;
};

class DrawRunsCases : public testing::TestWithParam<RunsCase> {};

TEST_P(DrawRunsCases, JoinOnlyWhatTheWhiteSquareLetsJoin) {
    Texture atlas(64, 32, "atlas");
    // The square starts at (1, 1) with a side of 4, so its middle is (3, 3): on this 64 by 32
    // texture, u = 3 / 64 and v = 3 / 32, the values expected below.
    atlas.KeepWhiteSquare({1, 1, 4});
    Texture icon(16, 16, "icon");
    DrawList list;
    for (const Step& step : GetParam().steps) {
        const std::string name = step.texture;
        Quad(list, name == "atlas" ? &atlas : name == "icon" ? &icon : nullptr, step.clip);
    }
    DrawRuns runs;
    runs.Make(list);
    std::vector<std::pair<std::string, int>> made;
    std::uint32_t next = 0;
    for (const Engine::Draw::DrawRun& run : runs.Runs()) {
        made.emplace_back(run.texture != nullptr ? run.texture->Name() : "",
                          static_cast<int>(run.indexCount / 6));
        // A run is a range of the list's indices. Ranges may not overlap or go back, but a gap is
        // allowed, as where a quad with an empty clip is skipped.
        EXPECT_GE(run.firstIndex, next) << "runs keep the list's order";
        next = run.firstIndex + run.indexCount;
    }
    EXPECT_EQ(made, GetParam().runs);

    // Plain quads drawn with the atlas sample the middle of its square; every other vertex is the
    // list's own.
    ASSERT_EQ(runs.Vertices().size(), list.Vertices().size());
    for (const Engine::Draw::DrawRun& run : runs.Runs()) {
        for (const Engine::Draw::DrawCommand& command : list.Commands()) {
            // A command belongs to the run whose range holds its first index; a skipped command
            // belongs to none, so its vertices are not looked at.
            if (command.firstIndex < run.firstIndex ||
                command.firstIndex >= run.firstIndex + run.indexCount) {
                continue;
            }
            // A plain quad in a run without a texture keeps its own coordinates; only one that has
            // joined the atlas is moved to the white square.
            const bool whitened = command.texture == nullptr && run.texture == &atlas;
            for (std::uint32_t i = 0; i < command.indexCount; ++i) {
                const auto at = static_cast<std::size_t>(list.Indices()[command.firstIndex + i]);
                const auto& vertex = runs.Vertices()[at];
                // Exact comparison works here: 3 / 64 and 3 / 32 have exact float values, and the
                // other coordinates are expected to be unchanged copies.
                EXPECT_EQ(vertex.u, whitened ? 3.0f / 64 : list.Vertices()[at].u);
                EXPECT_EQ(vertex.v, whitened ? 3.0f / 32 : list.Vertices()[at].v);
                EXPECT_EQ(vertex.x, list.Vertices()[at].x);
                EXPECT_EQ(vertex.color, list.Vertices()[at].color);
            }
        }
    }
}

// A run can begin plain and take the atlas from a later quad, as in the first case, where five
// quads make one atlas run. In the icon case the plain quad after the icon joins the atlas quad
// that follows it. In the last case the two drawn quads share a clip but stay apart, because one
// range over both would also take in the indices of the skipped quad between them.
INSTANTIATE_TEST_SUITE_P(
    Lists, DrawRunsCases,
    testing::Values(
        RunsCase{"PanelsAndTextsInOneClip",
                 {{"", whole}, {"atlas", whole}, {"", whole}, {"atlas", whole}, {"", whole}},
                 {{"atlas", 5}}},
        RunsCase{"TextFirst", {{"atlas", whole}, {"", whole}}, {{"atlas", 2}}},
        RunsCase{"PlainAlone", {{"", whole}}, {{"", 1}}},
        RunsCase{"AnIconWithoutASquareStandsApart",
                 {{"", whole}, {"icon", whole}, {"", whole}, {"atlas", whole}},
                 {{"", 1}, {"icon", 1}, {"atlas", 2}}},
        RunsCase{"PlainAfterAnIconDoesNotJoinIt",
                 {{"icon", whole}, {"", whole}},
                 {{"icon", 1}, {"", 1}}},
        RunsCase{"AnotherClipStartsARun",
                 {{"", whole}, {"atlas", corner}, {"", corner}, {"atlas", whole}},
                 {{"", 1}, {"atlas", 2}, {"atlas", 1}}},
        RunsCase{"AnEmptyClipDrawsNothingAndJoinsNothing",
                 {{"", whole}, {"atlas", {0, 0, 0, 10}}, {"atlas", whole}},
                 {{"", 1}, {"atlas", 1}}}),
    [](const testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

TEST(GlyphAtlas, KeepsItsWhiteSquareThroughGrowingAndStartingOver) {
    Engine::Draw::GlyphAtlas atlas(32, 16, 32);
    // Asks the atlas for its texture and square anew on each call, so it sees the state after
    // growing or starting over. A missing square, one with a side under 2, or a single channel
    // below 255 makes it false.
    auto white = [&] {
        const Texture& texture = atlas.GetTexture();
        const auto square = texture.KeptWhiteSquare();
        if (!square || square->side < 2) {
            return false;
        }
        for (int y = square->y; y < square->y + square->side; ++y) {
            for (int x = square->x; x < square->x + square->side; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    if (texture.Pixels()[static_cast<std::size_t>((y * texture.Width() + x) * 4 +
                                                                  channel)] != 255) {
                        return false;
                    }
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(white());
    // Glyphs of 6 x 6 transparent pixels: the atlas grows once, then starts over.
    Engine::Draw::GlyphImage glyph;
    glyph.width = 6;
    glyph.height = 6;
    // With no coverage in the glyphs, the white found in the atlas cannot have come from them.
    glyph.coverage.assign(36, 0);
    bool startedOver = false;
    // Forty glyphs of 36 pixels need 1440, more than the 32 * 32 = 1024 of the full-grown atlas,
    // so it has to start over before the loop runs out.
    for (int i = 0; i < 40 && !startedOver; ++i) {
        Engine::Draw::GlyphAtlas::Place place;
        // Pack returns false when the atlas has started over, and the square is checked after that
        // call as well.
        startedOver = !atlas.Pack(glyph, place);
        EXPECT_TRUE(white()) << "after glyph " << i << " at " << place.x << ", " << place.y;
    }
    EXPECT_TRUE(startedOver);
    EXPECT_TRUE(white());
}

} // namespace
