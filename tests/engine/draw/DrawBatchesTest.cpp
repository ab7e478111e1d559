/*
 * Builds draw lists out of rectangles and checks what DrawBatches makes of them. The table-driven
 * test writes each batch down as its texture's name and the shapes it draws, then compares that
 * with the expected list, so both the joining and the leaving out of shapes show. The random test
 * draws one list twice with SDL, once by the list's commands and once by the batches, and compares
 * the pixels. Both tests rely on Quad giving each rectangle four vertices and six indices, and on
 * batches indexing the list's own vertices.
 */
#include "engine/draw/DrawBatches.h"

#include "engine/draw/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Draw::Color32;
using Engine::Draw::DrawBatches;
using Engine::Draw::DrawList;
using Engine::Draw::PixelRect;
using Engine::Draw::Texture;

// At least as large as either list below (100 by 100 and 128 by 128), so as a clip it cuts nothing
// off inside them.
constexpr PixelRect whole{0, 0, 128, 128};

// A rectangle of `texture` (nullptr: plain) in `clip`.
void Quad(DrawList& list, const Texture* texture, const PixelRect& clip, float left, float top,
          float right, float bottom, Color32 color) {
    // The indices below count from this quad's own first vertex, and the base turns them into
    // places in the list's vertices.
    const std::uint32_t base = list.Begin(texture, clip);
    list.AddVertex({left, top, color, 0, 0});
    list.AddVertex({right, top, color, 1, 0});
    list.AddVertex({right, bottom, color, 1, 1});
    list.AddVertex({left, bottom, color, 0, 1});
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        list.AddIndex(base, index);
    }
}

// One rectangle of a case. The texture is given by name because the Texture objects exist only
// while the test body runs, after the table of cases has been built. The defaults make a shape
// opaque and unclipped, so a case spells out only what differs.
struct Shape {
    const char* texture; // "", "atlas" or "icon"
    float left, top, right, bottom;
    std::uint8_t alpha = 255;
    PixelRect clip = whole;
};

// The expected batches are compared in order, and so are the shapes within each. A shape that
// should not be drawn appears in none of them.
struct BatchCase {
    const char* name;
    std::vector<Shape> shapes;
    // Each batch: its texture and the shapes it draws, by their place in `shapes`.
    std::vector<std::pair<std::string, std::vector<int>>> batches;
};

class DrawBatchCases : public testing::TestWithParam<BatchCase> {};

TEST_P(DrawBatchCases, JoinWhatNothingBetweenOverlaps) {
    Texture atlas(8, 8, "atlas");
    Texture icon(8, 8, "icon");
    DrawList list;
    list.width = 100;
    list.height = 100;
    for (const Shape& shape : GetParam().shapes) {
        const std::string name = shape.texture;
        Quad(list,
             name == "atlas"  ? &atlas
             : name == "icon" ? &icon
                              : nullptr,
             shape.clip, shape.left, shape.top, shape.right, shape.bottom,
             {200, 100, 50, shape.alpha});
    }
    DrawBatches batches;
    batches.Make(list);
    std::vector<std::pair<std::string, std::vector<int>>> made;
    for (const Engine::Draw::DrawBatch& batch : batches.Batches()) {
        std::vector<int> shapes;
        // A quad has six indices and the first is its top left vertex, so every sixth index
        // divided by 4 gives the shape's place: shape 2 has vertices 8 to 11, and 8 / 4 = 2. This
        // needs each quad's six indices to stay together and in their order within a batch.
        for (std::uint32_t i = 0; i < batch.indexCount; i += 6) {
            // Each shape's four vertices follow the last one's.
            shapes.push_back(batches.Indices()[batch.firstIndex + i] / 4);
        }
        made.emplace_back(batch.texture != nullptr ? batch.texture->Name() : "", shapes);
    }
    EXPECT_EQ(made, GetParam().batches);
}

// In the first case shape 2 starts at x = 50, clear of the text that ends at 30, so it can be
// drawn early, together with shape 0. In the second it starts at (20, 10), inside the text that
// reaches (30, 15), so it has to wait for that text and makes a batch of its own. The inner edge
// case keeps shape 0 because its right edge, 80, is also the cover's, and shape 1 because it
// reaches down to 70, past the cover's 60. GoogleTest needs the names returned at the end to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Lists, DrawBatchCases,
    testing::Values(BatchCase{"PanelsAndTheirTextsSideBySide",
                              {{"", 0, 0, 40, 20},
                               {"atlas", 5, 5, 30, 15},
                               {"", 50, 0, 90, 20},
                               {"atlas", 55, 5, 80, 15}},
                              {{"", {0, 2}}, {"atlas", {1, 3}}}},
                    BatchCase{"APanelOverAText",
                              {{"", 0, 0, 40, 20},
                               {"atlas", 5, 5, 30, 15},
                               {"", 20, 10, 90, 30},
                               {"atlas", 55, 25, 80, 28}},
                              {{"", {0}}, {"atlas", {1}}, {"", {2}}, {"atlas", {3}}}},
                    BatchCase{"TouchingCountsAsOverlapping",
                              {{"", 0, 0, 10, 10}, {"atlas", 10, 0, 20, 10}, {"", 20, 0, 30, 10}},
                              {{"", {0}}, {"atlas", {1}}, {"", {2}}}},
                    BatchCase{"TransparentShapesDrawNothingAndStopNothing",
                              {{"", 0, 0, 40, 20},
                               {"atlas", 5, 5, 30, 15},
                               {"", 0, 0, 100, 100, 0},
                               {"", 50, 0, 90, 20}},
                              {{"", {0, 3}}, {"atlas", {1}}}},
                    BatchCase{"EachIconIsItsOwnTexture",
                              {{"", 0, 0, 100, 30},
                               {"icon", 10, 5, 20, 25},
                               {"atlas", 30, 5, 40, 25},
                               {"", 0, 40, 100, 60}},
                              {{"", {0, 3}}, {"icon", {1}}, {"atlas", {2}}}},
                    BatchCase{"AnotherClipIsAnotherBatch",
                              {{"", 0, 0, 10, 10},
                               {"", 20, 0, 30, 10, 255, {0, 0, 50, 50}},
                               {"", 40, 0, 45, 10}},
                              {{"", {0, 2}}, {"", {1}}}},
                    BatchCase{"ShapesOutsideTheirClipAreLeftOut",
                              {{"", 0, 0, 10, 10}, {"", 60, 60, 70, 70, 255, {0, 0, 50, 50}}},
                              {{"", {0}}}},
                    BatchCase{"WhatAnOpaqueCoverHidesWholeIsLeftOut",
                              {{"", 10, 10, 40, 40},
                               {"atlas", 12, 12, 38, 38},
                               {"", 0, 0, 100, 60},
                               {"atlas", 12, 12, 38, 38}},
                              {{"", {2}}, {"atlas", {3}}}},
                    BatchCase{"ShapesOnACoversInnerEdgeOrPastItStay",
                              {{"", 60, 10, 80, 40}, {"", 20, 10, 50, 70}, {"", 0, 0, 80, 60}},
                              {{"", {0, 1, 2}}}},
                    BatchCase{"NeitherAHalfTransparentNorATexturedNorASmallRectangleCovers",
                              {{"", 10, 10, 12, 12},
                               {"", 0, 0, 100, 100, 254},
                               {"", 20, 20, 22, 22},
                               {"icon", 0, 0, 100, 100},
                               {"", 30, 30, 32, 32},
                               {"", 29, 29, 33, 33}},
                              {{"", {0, 1, 2}}, {"icon", {3}}, {"", {4, 5}}}}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

// Many half-transparent rectangles of three textures, overlapping at random, and a few opaque
// covers: drawn in batches they make the same pixels as drawn in the list's order (the software
// renderer draws them in their colours alone).
TEST(DrawBatches, DrawTheSamePictureAsTheListInItsOrder) {
    Texture atlas(8, 8, "atlas");
    Texture icon(8, 8, "icon");
    const Texture* textures[] = {nullptr, &atlas, &icon};
    // The fixed seed gives the same rectangles on each run of one build, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(0, 120);
    std::uniform_int_distribution<int> size(2, 40);
    std::uniform_int_distribution<int> channel(0, 255);
    DrawList list;
    list.width = 128;
    list.height = 128;
    for (int i = 0; i < 200; ++i) {
        const float left = static_cast<float>(place(random));
        const float top = static_cast<float>(place(random));
        // True for i = 39, 79, 119, 159 and 199: five covers of 70 by 70, their top left corners
        // between 0 and 60.
        if (i % 40 == 39) {
            // Now and then an opaque plain cover over much of what came before.
            Quad(list, nullptr, whole, left / 2, top / 2, left / 2 + 70, top / 2 + 70,
                 {40, 80, 120, 255});
            continue;
        }
        // The index i % 7 % 3 runs 0, 1, 2, 0, 1, 2, 0 and then starts again, so plain comes up
        // three times in seven and twice in a row at each turn. With an alpha of 128, two
        // overlapping rectangles of different colours blend differently when their order is
        // swapped, which is what lets the pixels show a wrong order.
        Quad(list, textures[i % 7 % 3], whole, left, top, left + static_cast<float>(size(random)),
             top + static_cast<float>(size(random)),
             {static_cast<std::uint8_t>(channel(random)),
              static_cast<std::uint8_t>(channel(random)),
              static_cast<std::uint8_t>(channel(random)), 128});
    }
    DrawBatches batches;
    batches.Make(list);
    EXPECT_LT(batches.Batches().size(), list.Commands().size());
    // Joining alone would leave the number of indices as it was; fewer means that whole quads were
    // dropped, so the picture below tests that too.
    EXPECT_LT(batches.Indices().size(), list.Indices().size()) << "no rectangle was covered";

    // Draws the given index ranges, each a pointer to its first index and a count, onto a new
    // black surface and returns its pixels. The vertices are the list's in both uses, so only the
    // indices and their order can make a difference.
    auto draw = [&](const std::vector<std::pair<const std::int32_t*, int>>& calls) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        // Geometry without a texture takes the renderer's own blend mode, which is no blending
        // unless set. Without this line the half-transparent rectangles would simply overwrite
        // each other.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // The cast holds only while the list's vertex has the layout of SDL_Vertex: two floats of
        // position, four bytes of colour, two floats of texture coordinates.
        const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.Vertices().data());
        for (const auto& [first, count] : calls) {
            SDL_RenderGeometry(renderer, nullptr, vertices,
                               static_cast<int>(list.Vertices().size()), first, count);
        }
        // SDL may queue draw calls until the frame is presented, so this has to come before the
        // pixels are read.
        SDL_RenderPresent(renderer);
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        // Taken before the surface is freed. One plain copy is enough because a row is 128 * 4 =
        // 512 bytes, with no padding after it.
        std::vector<std::uint8_t> copy(pixels, pixels + 128 * 128 * 4);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return copy;
    };
    // These pairs point into the list's and the batches' own index arrays, so neither may be
    // changed or made again before the drawing is done.
    std::vector<std::pair<const std::int32_t*, int>> inOrder;
    for (const Engine::Draw::DrawCommand& command : list.Commands()) {
        inOrder.emplace_back(list.Indices().data() + command.firstIndex,
                             static_cast<int>(command.indexCount));
    }
    std::vector<std::pair<const std::int32_t*, int>> batched;
    for (const Engine::Draw::DrawBatch& batch : batches.Batches()) {
        batched.emplace_back(batches.Indices().data() + batch.firstIndex,
                             static_cast<int>(batch.indexCount));
    }
    EXPECT_EQ(draw(batched), draw(inOrder));
}

} // namespace
