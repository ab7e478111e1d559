/*
 * Checks the two gradient effects by the vertex colours they leave in an image's mesh, and the
 * maths helpers on their own. A small template builds a canvas with one image and one effect; a
 * test sets the colours and then asks for the vertices, which draws a frame and hands back the
 * mesh. Colours go in as floats and come out as 8-bit channels, so the expected values depend on
 * the rounding, with halves going to the even neighbour. Plain images give four vertices, and
 * images with a border give sixteen.
 */
#include "game/widgets/Gradient.h"

#include "engine/draw/Color32.h"
#include "engine/ui/Image.h"
#include "game/widgets/CornersGradient.h"
#include "game/widgets/GradientUtils.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Brackenfold::Gradient::CornersGradient;
using Brackenfold::Gradient::Gradient;
using Brackenfold::Gradient::GradientUtils;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Draw::Color32;
using Engine::Draw::Vertex;
using Engine::UI::Image;
using EngineTest::InterfaceScene;

// The float colours are set on the effects; the 8-bit pair is what the vertices are compared with.
const Color red{1, 0, 0, 1};
const Color blue{0, 0, 1, 1};
const Color32 red8{255, 0, 0, 255};
const Color32 blue8{0, 0, 255, 255};

// The image's quad: lower-left, upper-left, upper-right, lower-right.
enum Corner { LowerLeft, UpperLeft, UpperRight, LowerRight };

// An image with an effect in a canvas with one unit per pixel; the pivot sits off-centre so
// that the rectangle in the graphic's own coordinates does not start at the origin.
template <class Effect> class EffectOnImage {
public:
    explicit EffectOnImage(float width = 300, float height = 100) {
        SceneObject& object = ui.Element("image", nullptr, 100, 100, width, height);
        Engine::UI::Placement::Of(object)->pivot = {0.25f, 0.75f};
        image = &object.AddComponent<Image>();
        effect = &object.AddComponent<Effect>();
    }
    // Marks the image dirty and runs a frame, so changes made to the effect since the last call
    // reach the mesh. The result refers to the image's mesh, so finish reading it before calling
    // again.
    const std::vector<Vertex>& Vertices() {
        image->SetDirty();
        ui.Frame();
        return image->GetMesh().vertices;
    }

    InterfaceScene ui;
    Image* image = nullptr;
    Effect* effect = nullptr;
};

// Expected colours stand in the order of the quad's corners.
struct AngleCase {
    float angle;
    bool ignoreRatio;
    Color32 lowerLeft;
    Color32 upperLeft;
    Color32 upperRight;
    Color32 lowerRight;
};

void PrintTo(const AngleCase& c, std::ostream* out) {
    *out << c.angle << " degrees" << (c.ignoreRatio ? ", ratio ignored" : "");
}

class GradientAngles : public testing::TestWithParam<AngleCase> {};

// The gradient starts with color2 and ends with color1. At 0 degrees it runs from bottom to top,
// at 90 from left to right, and at 180 and 270 the other way round. Multiples of 90 follow the
// edges, so the four corners hold pure end colours whether or not the ratio is ignored.
TEST_P(GradientAngles, RunsFromColor2ToColor1AlongTheAngle) {
    const AngleCase& c = GetParam();
    EffectOnImage<Gradient> scene;
    scene.effect->color1 = red;
    scene.effect->color2 = blue;
    scene.effect->angle = c.angle;
    scene.effect->ignoreRatio = c.ignoreRatio;
    const auto& vertices = scene.Vertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[LowerLeft].color, c.lowerLeft);
    EXPECT_EQ(vertices[UpperLeft].color, c.upperLeft);
    EXPECT_EQ(vertices[UpperRight].color, c.upperRight);
    EXPECT_EQ(vertices[LowerRight].color, c.lowerRight);
}

// At 45 degrees the ratio matters: ignored, the upper-left corner lies half way (t = 0.5, so
// 127.5 rounds to the even 128 on both channels); corrected for a 3:1 rectangle the direction
// tilts to (0.316, 0.949) and that corner has t = 0.184 (47 red, 208 blue).
INSTANTIATE_TEST_SUITE_P(
    Screens, GradientAngles,
    testing::Values(AngleCase{0, false, blue8, red8, red8, blue8},
                    AngleCase{180, false, red8, blue8, blue8, red8},
                    AngleCase{90, false, blue8, blue8, red8, red8},
                    AngleCase{270, true, red8, red8, blue8, blue8},
                    AngleCase{45, true, blue8, {128, 0, 128, 255}, red8, {128, 0, 128, 255}},
                    AngleCase{45, false, blue8, {47, 0, 208, 255}, red8, {208, 0, 47, 255}}),
    [](const testing::TestParamInfo<AngleCase>& info) {
        return std::to_string(static_cast<int>(info.param.angle)) + "_degrees" +
               (info.param.ignoreRatio ? "_ratio_ignored" : "");
    });

TEST(Gradient, MultipliesTheVertexColourAndRoundsHalvesToEven) {
    EffectOnImage<Gradient> scene;
    // 0x1.111112p-5 × 255 is 8.5 exactly, 0x1.414142p-7 × 255 is 2.5: halves go to the even
    // neighbour, 8 and 2 (not 9 and 3).
    scene.effect->color2 = {0x1.111112p-5f, 0x1.414142p-7f, 1, 1};
    scene.effect->color1 = {1, 1, 1, 0.5f};
    // The tint halves blue: 1 × 0.5 × 255 = 127.5, which becomes 128 at both corners. The alpha of
    // 0.5 in color1 gives 128 the same way. The angle is left at its default, where the lower-left
    // corner takes color2 in full and the upper-right color1.
    scene.image->SetColor({1, 1, 0.5f, 1});
    const auto& vertices = scene.Vertices();
    EXPECT_EQ(vertices[LowerLeft].color, (Color32{8, 2, 128, 255}));
    EXPECT_EQ(vertices[UpperRight].color, (Color32{255, 255, 128, 128}));
}

TEST(Gradient, EveryVertexTakesItsPlaceInTheWholeRectangle) {
    EffectOnImage<Gradient> scene(100, 100);
    scene.image->SetBorder({10, 10, 10, 40}); // rows at 0, 10, 60, 100 from the bottom
    scene.effect->color1 = {1, 1, 1, 1};
    scene.effect->color2 = {0, 0, 0, 1};
    const auto& vertices = scene.Vertices();
    // The border cuts the image into a grid of four by four vertices, stored row by row from the
    // bottom, so indices 0, 4, 9 and 15 fall in rows 0, 1, 2 and 3. An effect that coloured each
    // patch on its own, instead of by its place in the whole, would miss the two middle values.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_EQ(vertices[0].color.r, 0);
    EXPECT_EQ(vertices[4].color.r, 26);  // about 0.1 × 255
    EXPECT_EQ(vertices[9].color.r, 153); // 0.6 × 255
    EXPECT_EQ(vertices[15].color.r, 255);
}

TEST(CornersGradient, EachCornerTakesItsColourTimesTheTint) {
    EffectOnImage<CornersGradient> scene;
    scene.effect->topLeftColor = {1, 0, 0, 1};
    scene.effect->topRightColor = {0, 1, 0, 1};
    scene.effect->bottomLeftColor = {0, 0, 1, 1};
    scene.effect->bottomRightColor = {1, 1, 1, 0.5f};
    const auto& white = scene.Vertices();
    EXPECT_EQ(white[UpperLeft].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(white[UpperRight].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(white[LowerLeft].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(white[LowerRight].color, (Color32{255, 255, 255, 128}));

    // Upper-left red becomes 1 × 0.5 × 255 = 127.5, so 128. In the lower-right corner the 0.2
    // gives a blue of 51, while the alpha of 128 comes from the corner colour, since the tint's
    // own alpha is 1.
    scene.image->SetColor({0.5f, 1, 0.2f, 1});
    const auto& tinted = scene.Vertices();
    EXPECT_EQ(tinted[UpperLeft].color, (Color32{128, 0, 0, 255}));
    EXPECT_EQ(tinted[LowerRight].color, (Color32{128, 255, 51, 128}));
}

TEST(CornersGradient, AVertexInTheMiddleGetsTheAverageOfTheCorners) {
    EffectOnImage<CornersGradient> scene(100, 50);
    // Borders of 50 on each side and 25 at top and bottom use up the full 100 by 50, so vertex 5,
    // the second of the second row, lies at the exact centre.
    scene.image->SetBorder({50, 25, 50, 25}); // the inner vertices meet in the middle
    scene.effect->topLeftColor = {1, 0, 0, 1};
    scene.effect->topRightColor = {0, 1, 0, 1};
    scene.effect->bottomLeftColor = {0, 0, 1, 1};
    scene.effect->bottomRightColor = {1, 1, 1, 1};
    const auto& vertices = scene.Vertices();
    ASSERT_EQ(vertices.size(), 16u);
    // (1 + 0 + 0 + 1) / 4 = 0.5 of red and of green, 0.5 of blue: 127.5 each, to the even 128.
    EXPECT_EQ(vertices[5].color, (Color32{128, 128, 128, 255}));
}

// Covers two ways to do nothing: at 300 by 100 the effects are switched off, while at zero width
// or height they stay on and must leave the mesh as it is. Dividing by a zero side would give
// infinite or undefined numbers, hence the check for finite positions.
TEST(GradientEffects, LeaveTheMeshAloneWhenDisabledOrOnAFlatRectangle) {
    for (Vector2 size : {Vector2{300, 100}, Vector2{0, 100}, Vector2{300, 0}}) {
        EffectOnImage<Gradient> gradient(size.x, size.y);
        gradient.effect->color1 = red;
        gradient.effect->color2 = blue;
        EffectOnImage<CornersGradient> corners(size.x, size.y);
        if (size.x > 0 && size.y > 0) {
            gradient.effect->SetEnabled(false);
            corners.effect->SetEnabled(false);
        }
        for (const auto* vertices : {&gradient.Vertices(), &corners.Vertices()}) {
            ASSERT_EQ(vertices->size(), 4u);
            for (const Vertex& vertex : *vertices) {
                EXPECT_EQ(vertex.color, Color32::White());
                EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
            }
        }
    }
}

TEST(GradientUtils, MatrixMapsTheRectangleAndSubtractsM01) {
    // The rectangle reaches from (-50, -20) to (150, 60), so its corners map to (0, 0) and (1, 1),
    // and its centre (50, 20) to a half.
    const Engine::Draw::Rect rect{-50, -20, 200, 80};
    const auto m = GradientUtils::LocalPositionMatrix(rect, {1, 0});
    const Vector2 lowerLeft = m * Vector2{-50, -20};
    const Vector2 upperRight = m * Vector2{150, 60};
    const Vector2 middle = m * Vector2{50, 20};
    EXPECT_FLOAT_EQ(lowerLeft.x, 0);
    EXPECT_FLOAT_EQ(lowerLeft.y, 0);
    EXPECT_FLOAT_EQ(upperRight.x, 1);
    EXPECT_FLOAT_EQ(upperRight.y, 1);
    EXPECT_FLOAT_EQ(middle.x, 0.5f);

    // The second entry is subtracted: x is 10 - 200 + 3 = -187, where an ordinary matrix product
    // would give 213. Whoever fills such a matrix has to store that entry with its sign turned.
    // The second row adds as usual, giving 546.
    const GradientUtils::Matrix2x3 plain(1, 2, 3, 4, 5, 6);
    const Vector2 product = plain * Vector2{10, 100};
    EXPECT_FLOAT_EQ(product.x, 10 - 200 + 3);
    EXPECT_FLOAT_EQ(product.y, 40 + 500 + 6);
}

TEST(GradientUtils, SmallHelpers) {
    EXPECT_FLOAT_EQ(GradientUtils::RotationDir(0).x, 1);
    // Compared with a tolerance because the cosine of 90 degrees doesn't come out as exactly zero
    // in floating point.
    EXPECT_NEAR(GradientUtils::RotationDir(90).x, 0, 1e-6f);
    EXPECT_FLOAT_EQ(GradientUtils::RotationDir(90).y, 1);
    // A direction that vanishes stays (0, 0) instead of dividing by zero.
    EXPECT_EQ(GradientUtils::CompensateAspectRatio({0, 0, 100, 10}, {0.00001f, 0}),
              (Vector2{0, 0}));
    // The x part is scaled by height over width, 50 / 100 = 0.5, and the result is brought back to
    // length 1 by dividing by sqrt(0.25 + 1): about (0.447, 0.894).
    const Vector2 corrected = GradientUtils::CompensateAspectRatio({0, 0, 100, 50}, {1, 1});
    EXPECT_FLOAT_EQ(corrected.x, 0.5f / std::sqrt(1.25f));
    EXPECT_FLOAT_EQ(corrected.y, 1 / std::sqrt(1.25f));

    // Equal ends give 0 instead of a division by zero. Values beyond the ends aren't clamped: 15
    // between 0 and 10 gives 1.5, and the blend below likewise runs on to 2.
    EXPECT_EQ(GradientUtils::InverseLerp(2, 2, 5), 0);
    EXPECT_FLOAT_EQ(GradientUtils::InverseLerp(0, 10, 15), 1.5f);
    const Color extrapolated =
        GradientUtils::Bilerp({0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0.5f});
    EXPECT_FLOAT_EQ(extrapolated.r, 2);

    Vertex a{{0, 0}, {0, 0}, {0, 0, 0, 255}};
    Vertex b{{10, 20}, {1, 1}, {255, 255, 255, 255}};
    Vertex c;
    // Position, texture coordinates and colour are all blended into the last argument. A quarter
    // of 255 is 63.75, which rounds to 64.
    GradientUtils::Lerp(a, b, 0.25f, c);
    EXPECT_EQ(c.position, (Vector2{2.5f, 5}));
    EXPECT_EQ(c.uv, (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(c.color, (Color32{64, 64, 64, 255}));

    const auto& corners = GradientUtils::VerticePositions();
    // The addresses are compared to show that the shared table itself is returned, not a copy. Its
    // first corner is the upper left and its third the lower right.
    EXPECT_EQ(&corners, &GradientUtils::ms_verticesPositions);
    EXPECT_EQ(corners[0], (Vector2{0, 1}));
    EXPECT_EQ(corners[2], (Vector2{1, 0}));
}

} // namespace
