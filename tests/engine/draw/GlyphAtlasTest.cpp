#include "engine/draw/GlyphAtlas.h"

#include "engine/draw/GlyphRasterizer.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::Draw::GlyphAtlas;
using Engine::Draw::GlyphImage;

GlyphImage AtlasTestGlyph(int width, int height) {
    GlyphImage image;
    image.width = width;
    image.height = height;
    image.coverage.assign(static_cast<std::size_t>(width * height), 200);
    return image;
}

bool Transparent(const GlyphAtlas& atlas) {
    const std::vector<std::uint8_t>& pixels = atlas.GetTexture().Pixels();
    return std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t byte) { return byte == 0; });
}

// A new atlas and one that started over look alike: nothing drawn, the first glyph at the
// corner past the gap, and a generation that a label never built (which holds 0) does not match.
TEST(GlyphAtlas, StartsAndStartsOverEmpty) {
    GlyphAtlas atlas(16, 8, 16);
    EXPECT_TRUE(Transparent(atlas));
    EXPECT_NE(atlas.Generation(), 0u);
    const std::uint64_t first = atlas.Generation();

    GlyphAtlas::Place place;
    ASSERT_TRUE(atlas.Pack(AtlasTestGlyph(4, 4), place));
    EXPECT_EQ(place.x, 1);
    EXPECT_EQ(place.y, 1);
    EXPECT_FALSE(Transparent(atlas));
    EXPECT_EQ(atlas.Generation(), first) << "a glyph packed into free space moves nothing";

    // Rows of 4-pixel glyphs: the atlas grows to 16 rows once, then starts over.
    std::uint64_t generation = first;
    bool startedOver = false;
    for (int i = 0; i < 20 && !startedOver; ++i) {
        const int height = atlas.GetTexture().Height();
        startedOver = !atlas.Pack(AtlasTestGlyph(4, 4), place);
        EXPECT_GE(atlas.Generation(), generation);
        generation = atlas.Generation();
        if (!startedOver && atlas.GetTexture().Height() != height) {
            // Grown: the glyphs packed so far stay, the rows below them are transparent.
            const std::vector<std::uint8_t>& pixels = atlas.GetTexture().Pixels();
            EXPECT_EQ(pixels[(1 * 16 + 1) * 4 + 3], 200);
            EXPECT_TRUE(std::all_of(pixels.begin() + 11 * 16 * 4, pixels.end(),
                                    [](std::uint8_t byte) { return byte == 0; }));
        }
    }
    ASSERT_TRUE(startedOver);
    EXPECT_EQ(atlas.GetTexture().Height(), 16);
    EXPECT_GT(atlas.Generation(), first + 1) << "grown, then started over";
    EXPECT_TRUE(Transparent(atlas));
    ASSERT_TRUE(atlas.Pack(AtlasTestGlyph(4, 4), place));
    EXPECT_EQ(place.x, 1);
    EXPECT_EQ(place.y, 1);
}

} // namespace
