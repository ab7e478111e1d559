/*
 * Checks where elements end up: anchors, pivot, size and position give a rectangle, a canvas
 * derives its scale from the output size, and grids and lists place their children. Apart from the
 * scale test, which asks the canvas directly, the tests build a small tree, set its fields, run
 * ui.Frame() to lay it out and then read the rectangles back. A change made after a frame
 * therefore needs another one before it is checked. CanvasRect values are in canvas units with y
 * up, so layouts that fill from the top count down from their upper edge.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Placement.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Draw::Rect;
using Engine::UI::Canvas;
using Engine::UI::CanvasScaling;
using Engine::UI::GridLayout;
using Engine::UI::ListLayout;
using Engine::UI::Placement;
using EngineTest::InterfaceScene;

// Compares field by field without stopping at the first mismatch, so a failure shows each number
// that is off. The float comparison tolerates the last bits of rounding.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The size is added to the span between the anchors. In the margin case the anchors span the
// parent's 400 x 200, so a size of (-20, -10) leaves 380 x 190; where both anchors coincide the
// span is zero and the size is the whole extent.
struct PlacementCase {
    const char* name;
    Vector2 anchorLow;
    Vector2 anchorHigh;
    Vector2 pivot;
    Vector2 size;
    Vector2 position;
    Rect expected; // in the canvas, inside a parent at (100, 50) of 400 x 200
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; otherwise a failing case is not printed by its name.
void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class PlacementRects : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementRects, AnchorsPivotSizeAndPositionGiveTheRectangle) {
    const PlacementCase& c = GetParam();
    InterfaceScene ui;
    SceneObject& parent = ui.Element("parent", nullptr, 100, 50, 400, 200);
    SceneObject& child = ui.scene.CreateObject("child", &parent);
    auto& placement = child.AddComponent<Placement>();
    placement.anchorLow = c.anchorLow;
    placement.anchorHigh = c.anchorHigh;
    placement.pivot = c.pivot;
    placement.size = c.size;
    // The position is set on the object and moves the pivot away from its anchor point. In the
    // top-left case the anchor is (100, 250), the offset (5, -5) puts the pivot at (105, 245), and
    // a pivot on the upper edge makes the 20 high rectangle start at y 225.
    child.SetLocalPosition({c.position.x, c.position.y, 0});
    ui.Frame();

    ExpectRect(placement.CanvasRect(), c.expected);
    // Measured on demand it is the same size, in the element's own coordinates.
    Rect local = placement.LocalRect();
    // Local coordinates have their origin at the pivot: a centred 40 x 20 element starts at (-20,
    // -10) wherever its parent stands.
    EXPECT_FLOAT_EQ(local.width, c.expected.width);
    EXPECT_FLOAT_EQ(local.height, c.expected.height);
    EXPECT_FLOAT_EQ(local.x, -c.pivot.x * c.expected.width);
    EXPECT_FLOAT_EQ(local.y, -c.pivot.y * c.expected.height);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layout, PlacementRects,
    testing::Values(
        PlacementCase{"centred",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {40, 20},
                      {0, 0},
                      {280, 140, 40, 20}},
        PlacementCase{"centred_moved",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {40, 20},
                      {10, -5},
                      {290, 135, 40, 20}},
        PlacementCase{
            "top_left_corner", {0, 1}, {0, 1}, {0, 1}, {40, 20}, {5, -5}, {105, 225, 40, 20}},
        PlacementCase{"stretched_with_margin",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {-20, -10},
                      {0, 0},
                      {110, 55, 380, 190}},
        PlacementCase{"stretched_across_the_top",
                      {0, 1},
                      {1, 1},
                      {0.5f, 1},
                      {0, 30},
                      {0, 0},
                      {100, 220, 400, 30}},
        PlacementCase{
            "right_half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 50, 200, 200}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// For Blend, a heightWeight of 0 follows the width ratio alone and 1 the height ratio alone;
// values between mix the two.
struct ScalingCase {
    int width;
    int height;
    CanvasScaling scaling;
    float heightWeight;
    float scale;
};

void PrintTo(const ScalingCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " mode " << static_cast<int>(c.scaling) << " weight "
         << c.heightWeight;
}

class CanvasScales : public testing::TestWithParam<ScalingCase> {};

TEST_P(CanvasScales, OutputPixelsPerCanvasUnit) {
    const ScalingCase& c = GetParam();
    EngineTest::TestScene scene;
    Canvas& canvas = scene.CreateObject("canvas").AddComponent<Canvas>();
    canvas.referenceSize = {1920, 1080};
    canvas.scaling = c.scaling;
    canvas.heightWeight = c.heightWeight;
    // The output size is passed in, so neither a frame nor a scene of that size is needed.
    EXPECT_NEAR(canvas.ScaleFor(c.width, c.height), c.scale, 1e-5f);
}

// At 720 x 1280 the ratios are 720 / 1920 = 0.375 and 1280 / 1080 = 1.185. Fit takes the smaller
// and Fill the larger, and the weight of 0.5 changes neither.
INSTANTIATE_TEST_SUITE_P(
    Layout, CanvasScales,
    testing::Values(ScalingCase{1920, 1080, CanvasScaling::Blend, 0.5f, 1},
                    ScalingCase{2560, 1440, CanvasScaling::Blend, 0.5f, 2560.0f / 1920},
                    ScalingCase{800, 600, CanvasScaling::Blend, 0, 800.0f / 1920},
                    ScalingCase{800, 600, CanvasScaling::Blend, 1, 600.0f / 1080},
                    // The geometric mean of 0.375 and 1.185...: portrait keeps both in play.
                    ScalingCase{720, 1280, CanvasScaling::Blend, 0.5f, 0.6666667f},
                    ScalingCase{720, 1280, CanvasScaling::Fit, 0.5f, 0.375f},
                    ScalingCase{720, 1280, CanvasScaling::Fill, 0.5f, 1280.0f / 1080}),
    [](const testing::TestParamInfo<ScalingCase>& info) {
        const ScalingCase& c = info.param;
        // The weight is multiplied by ten because a test name cannot hold a decimal point. Mode
        // and weight both belong in the name, since the same output size occurs in several cases.
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "_mode" +
               std::to_string(static_cast<int>(c.scaling)) + "_weight" +
               std::to_string(static_cast<int>(c.heightWeight * 10));
    });

TEST(Layout, TheCanvasCoversTheOutputInItsOwnUnits) {
    InterfaceScene ui(720, 1280);
    // Replaces the reference size that InterfaceScene set equal to the output. Both ratios are now
    // 2/3, so the reference area fills the output exactly and the scaling mode makes no
    // difference.
    ui.canvas.referenceSize = {1080, 1920};
    SceneObject& panel = ui.scene.CreateObject("panel", &ui.root);
    panel.AddComponent<Placement>().Stretch();
    ui.Frame();
    float scale = ui.canvas.ScaleFor(720, 1280);
    EXPECT_FLOAT_EQ(scale, 720.0f / 1080);
    ExpectRect(Placement::Of(panel)->CanvasRect(), {0, 0, 1080, 1920});
    ExpectRect(Placement::Of(panel)->PixelArea(), {0, 0, 720, 1280});
}

TEST(Layout, GridPlacesActiveChildrenInRowsAndFitsItsHeight) {
    InterfaceScene ui;
    SceneObject& content = ui.scene.CreateObject("content", &ui.root);
    auto& area = content.AddComponent<Placement>();
    area.anchorLow = {0, 1};
    area.anchorHigh = {1, 1};
    area.pivot = {0.5f, 1};
    // The width comes from the anchors, 800 in all; the zero height is replaced by the grid
    // because fitHeight is set.
    area.size = {0, 0};
    auto& grid = content.AddComponent<GridLayout>();
    grid.cellSize = {200, 100};
    // The third number is the top padding and the fourth the bottom.
    grid.padding = {10, 10, 20, 30};
    grid.spacing = {5, 7};
    grid.fitHeight = true;
    std::vector<Placement*> cells;
    for (int i = 0; i < 8; ++i) {
        SceneObject& cell = ui.scene.CreateObject("cell", &content);
        cells.push_back(&cell.AddComponent<Placement>());
    }
    // An inactive child takes no cell.
    cells[2]->Object().SetActive(false);
    ui.Frame();

    // 800 wide: 10 + 3 × 200 + 2 × 5 = 620 fits three cells, four would need 825.
    ExpectRect(cells[0]->CanvasRect(), {10, 600 - 20 - 100, 200, 100});
    ExpectRect(cells[1]->CanvasRect(), {215, 480, 200, 100});
    // The third slot goes to cells[3] because cells[2] is inactive: x is 10 + 2 × 205 = 420.
    ExpectRect(cells[3]->CanvasRect(), {420, 480, 200, 100});
    ExpectRect(cells[4]->CanvasRect(), {10, 480 - 107, 200, 100});
    // The seventh active cell opens the third row; each row lies 100 + 7 = 107 below the one
    // before.
    ExpectRect(cells[7]->CanvasRect(), {10, 480 - 2 * 107, 200, 100});
    // Three rows: 20 + 3 × 100 + 2 × 7 + 30.
    EXPECT_FLOAT_EQ(area.CanvasRect().height, 364);
    // With the pivot on the upper edge, the fitted height grows downwards and the top stays at
    // 600.
    EXPECT_FLOAT_EQ(area.CanvasRect().YMax(), 600);

    // Reactivating the child moves the later ones on at the next layout.
    cells[2]->Object().SetActive(true);
    ui.Frame();
    // With cells[2] back in the first row, cells[3] is the fourth active child and wraps to the
    // start of the second.
    ExpectRect(cells[3]->CanvasRect(), {10, 373, 200, 100});
}

TEST(Layout, GridWithFixedColumnsAndAListStacking) {
    InterfaceScene ui;
    SceneObject& gridObject = ui.Element("grid", nullptr, 0, 0, 800, 600);
    auto& grid = gridObject.AddComponent<GridLayout>();
    grid.cellSize = {50, 50};
    // The width of 800 would hold many more cells of 50; the fixed count makes the third one wrap.
    grid.columns = 2;
    std::vector<Placement*> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(&ui.scene.CreateObject("cell", &gridObject).AddComponent<Placement>());
    }
    SceneObject& listObject = ui.Element("list", nullptr, 0, 0, 300, 10);
    auto& list = listObject.AddComponent<ListLayout>();
    list.padding = {5, 5, 4, 6};
    list.spacing = 2;
    list.fitToContent = true;
    std::vector<Placement*> rows;
    for (float h : {20.0f, 30.0f}) {
        auto& row = ui.scene.CreateObject("row", &listObject).AddComponent<Placement>();
        // Only the height of a row counts here: its width comes from the list, 300 - 5 - 5 = 290.
        row.size = {0, h};
        rows.push_back(&row);
    }
    ui.Frame();

    ExpectRect(cells[1]->CanvasRect(), {50, 550, 50, 50});
    ExpectRect(cells[2]->CanvasRect(), {0, 500, 50, 50});
    // The list grew to 4 + 20 + 2 + 30 + 6 = 62 from its bottom edge, rows stretched inside the
    // padding.
    auto* listArea = Placement::Of(listObject);
    EXPECT_FLOAT_EQ(listArea->CanvasRect().height, 62);
    ExpectRect(rows[0]->CanvasRect(), {5, 62 - 4 - 20, 290, 20});
    // This works out at y 6, which is exactly the bottom padding.
    ExpectRect(rows[1]->CanvasRect(), {5, 62 - 4 - 20 - 2 - 30, 290, 30});
}

} // namespace
