/*
 * Checks that a scroll view follows drags, the wheel and positions set in code, keeps its content
 * within reach, and limits drawing and clicks to the viewport. For each test the fixture builds
 * the object tree and runs a first frame; the tests then send pointer events, run frames and read
 * the content's top edge. A vertical normalized position of 1 is the top and 0 the bottom, and the
 * content's top edge rises as it scrolls down.
 */
#include "engine/ui/ScrollView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::ListLayout;
using Engine::UI::Placement;
using Engine::UI::ScrollView;
using EngineTest::InterfaceScene;

// A 200 x 100 viewport at (100, 100) of the canvas over a column of ten rows 30 high: 300 in
// all, so 200 are hidden and the viewport's top edge is at 200.
class ScrollViews : public testing::Test {
protected:
    // Members are initialised in the order declared, and the references below are made through ui,
    // so it has to come first.
    InterfaceScene ui;
    SceneObject& root = ui.Element("scroll", nullptr, 100, 100, 200, 100);
    SceneObject& viewportObject = ui.scene.CreateObject("viewport", &root);
    SceneObject& contentObject = ui.scene.CreateObject("content", &viewportObject);
    ScrollView& scroll = root.AddComponent<ScrollView>();
    Placement* content = nullptr;
    std::vector<int> clicked;

    void SetUp() override {
        root.AddComponent<Image>();
        viewportObject.AddComponent<Placement>().Stretch();
        content = &contentObject.AddComponent<Placement>();
        content->anchorLow = {0, 1};
        content->anchorHigh = {1, 1};
        content->pivot = {0, 1};
        content->size = {0, 0};
        auto& list = contentObject.AddComponent<ListLayout>();
        list.fitToContent = true;
        for (int i = 0; i < 10; ++i) {
            SceneObject& row = ui.scene.CreateObject("row", &contentObject);
            row.AddComponent<Placement>().size = {0, 30};
            row.AddComponent<Image>();
            row.AddComponent<Button>().onClick.Add([this, i] { clicked.push_back(i); });
        }
        // The placements have to exist before they are handed over, and the first frame needs
        // both.
        scroll.viewport = Placement::Of(viewportObject);
        scroll.content = content;
        ui.Frame();
    }

    float ContentTop() const { return content->CanvasRect().YMax(); }
    // Drags in canvas coordinates at x = 150, in four equal moves so that the pointer travels
    // while pressed. The first frame handles the events; the second gives layout a pass after them
    // before a test reads the content's rectangle.
    void Drag(float fromY, float toY) {
        ui.Events().Move(ui.Pixel(150, fromY));
        ui.Events().Press(ui.Pixel(150, fromY));
        for (int step = 1; step <= 4; ++step) {
            ui.Events().Move(ui.Pixel(150, fromY + (toY - fromY) * static_cast<float>(step) / 4));
        }
        ui.Events().Release(ui.Pixel(150, toY));
        ui.Frame();
        ui.Frame();
    }
};

TEST_F(ScrollViews, StartsAtTheTopAndDraggingMovesTheContentWithoutClicking) {
    EXPECT_FLOAT_EQ(ContentTop(), 200);
    EXPECT_FLOAT_EQ(content->CanvasRect().height, 300);
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));

    Drag(120, 200); // up by 80
    EXPECT_FLOAT_EQ(ContentTop(), 280);
    // 80 of the 200 hidden units have gone by: 1 - 80 / 200 = 0.6.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0.6f);
    // The press landed on row 2 (140 down to 110), whose button must not fire once the press has
    // become a drag.
    EXPECT_TRUE(clicked.empty());

    Drag(110, 400); // far beyond the bottom: the content stops with its bottom in view
    EXPECT_FLOAT_EQ(ContentTop(), 400);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0);
}

TEST_F(ScrollViews, ResettingTheNormalizedPositionGoesBackToTheTop) {
    Drag(110, 300);
    ASSERT_LT(scroll.NormalizedPosition().y, 1);
    scroll.SetNormalizedPosition({0, 1});
    // Read before a frame has run: the new position is reported at once, while the rectangle is
    // checked after layout.
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));
    ui.Frame();
    EXPECT_FLOAT_EQ(ContentTop(), 200);
    EXPECT_EQ(scroll.NormalizedPosition(), (Vector2{0, 1}));

    scroll.SetVerticalNormalizedPosition(0.5f);
    ui.Frame();
    EXPECT_FLOAT_EQ(ContentTop(), 300);
}

TEST_F(ScrollViews, TheWheelScrollsWithinReach) {
    scroll.wheelStep = 60;
    ui.Events().Wheel(ui.Pixel(150, 150), {0, -1});
    ui.Frame();
    ui.Frame();
    EXPECT_FLOAT_EQ(ContentTop(), 260);
    // Three steps back ask for 180 with just 60 left to go, so the content stops at its top
    // position.
    for (int i = 0; i < 3; ++i) {
        ui.Events().Wheel(ui.Pixel(150, 150), {0, 1});
    }
    ui.Frame();
    ui.Frame();
    EXPECT_FLOAT_EQ(ContentTop(), 200);
}

TEST_F(ScrollViews, OnlyRowsInsideTheViewportAreDrawnOrHit) {
    // Rows 0 to 3 reach into the viewport (row 3 from 110 down to 80 is partly in), the rest not.
    ui.Click(150, 105);
    EXPECT_EQ(clicked, std::vector<int>{3});
    ui.Click(150, 70); // row 4 lies there, below the viewport
    EXPECT_EQ(clicked, std::vector<int>{3});
    // The viewport's own image and four rows: five quads.
    EXPECT_EQ(ui.System().FrameDrawList().Vertices().size(), 5u * 4);
}

TEST_F(ScrollViews, AContentSmallerThanTheViewportStaysAtTheTop) {
    for (std::size_t i = 2; i < contentObject.ChildCount(); ++i) {
        contentObject.Child(i).SetActive(false);
    }
    // Two rows of 30 leave nothing hidden in a viewport of 100, so asking for the bottom must not
    // move the content.
    scroll.SetNormalizedPosition({0, 0});
    ui.Frame();
    EXPECT_FLOAT_EQ(content->CanvasRect().height, 60);
    EXPECT_FLOAT_EQ(ContentTop(), 200);
    Drag(110, 190);
    EXPECT_FLOAT_EQ(ContentTop(), 200);
}

} // namespace
