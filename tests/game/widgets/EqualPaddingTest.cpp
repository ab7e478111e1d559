/*
 * Checks how a grid's spacing and padding are worked out from its width and cell width, and when
 * that happens. The parameterised test starts a scene once per case and compares the exact
 * figures. The second test overwrites the padding with a marker and watches which frames replace
 * it.
 */
#include "game/widgets/EqualPadding.h"

#include "engine/ui/GridLayout.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Brackenfold::UI::EqualPadding;
using Engine::SceneObject;
using Engine::UI::GridLayout;
using Engine::UI::Padding;
using EngineTest::InterfaceScene;

// The width left after the whole cells is divided over one gap more than there are cells, and the
// padding is that spacing with its fraction cut off.
struct PaddingCase {
    float width;
    float cell;
    float spacing;
    int padding;
};

void PrintTo(const PaddingCase& c, std::ostream* out) {
    *out << "width " << c.width << ", cells " << c.cell;
}

class EqualPaddingFigures : public testing::TestWithParam<PaddingCase> {};

TEST_P(EqualPaddingFigures, SharesTheWidthLeftAfterTheWholeCells) {
    const PaddingCase& c = GetParam();
    InterfaceScene ui(1920, 1080);
    SceneObject& object = ui.Element("grid", nullptr, 0, 0, c.width, 300);
    auto& grid = object.AddComponent<GridLayout>();
    grid.cellSize = {c.cell, 120};
    object.AddComponent<EqualPadding>();
    ui.scene.Start(); // applied when the object is created

    // Exactly these 32-bit figures; the cell height plays no part.
    EXPECT_EQ(grid.spacing.x, c.spacing);
    EXPECT_EQ(grid.spacing.y, c.spacing);
    EXPECT_EQ(grid.padding, (Padding{c.padding, c.padding, c.padding, c.padding}));
}

// For 1100 and 200, five cells leave 100 for six gaps: 16.67, padding 16. For 1000 and 300, three
// cells leave 100 for four gaps, but 32-bit arithmetic lands just under 25, so the padding is 24.
// When no cell fits, the one gap takes the whole 150; when four fit exactly, nothing is left.
INSTANTIATE_TEST_SUITE_P(Screens, EqualPaddingFigures,
                         testing::Values(PaddingCase{1100, 200, 16.666666f, 16},
                                         PaddingCase{1000, 300, 24.999994f, 24},
                                         PaddingCase{150, 200, 150, 150},
                                         PaddingCase{800, 200, 0, 0}),
                         [](const testing::TestParamInfo<PaddingCase>& info) {
                             // Test names may hold letters, digits and underscores, so the floats
                             // are cut to integers to avoid a decimal point.
                             return "width" + std::to_string(static_cast<int>(info.param.width)) +
                                    "_cells" + std::to_string(static_cast<int>(info.param.cell));
                         });

TEST(EqualPadding, AppliesAgainInTheFirstFrameThatSeesANewScreenSizeOnly) {
    InterfaceScene ui(1920, 1080);
    SceneObject& object = ui.Element("grid", nullptr, 0, 0, 1100, 300);
    auto& grid = object.AddComponent<GridLayout>();
    grid.cellSize = {200, 200};
    object.AddComponent<EqualPadding>();
    ui.Frame();
    ASSERT_EQ(grid.padding.left, 16);

    // Marked so that a new application shows.
    grid.padding = {1, 1, 1, 1};
    for (int frame = 0; frame < 3; ++frame) {
        ui.Frame();
    }
    EXPECT_EQ(grid.padding.left, 1);

    // The element keeps its own width of 1100, so the new screen size leads to the same 16; the
    // marker is what tells a new application from none.
    ui.scene.display->SetResolution(1280, 720, false);
    ui.Frame();
    EXPECT_EQ(grid.padding.left, 16);
    grid.padding = {1, 1, 1, 1};
    ui.Frame();
    EXPECT_EQ(grid.padding.left, 1);
}

} // namespace
