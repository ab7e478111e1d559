#include "engine/ui/KeyboardFocus.h"

#include "engine/app/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::Key;
using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::Control;
using Engine::UI::Image;
using Engine::UI::Placement;
using Engine::UI::Slider;
using Engine::UI::Toggle;
using EngineTest::AddControl;
using EngineTest::InterfaceScene;

// A screen of an 800 x 600 canvas (y up) laid out out of order: a heading row of two buttons at
// the top, a toggle and a slider side by side below it (the slider a little higher, still the
// same row), and a button at the bottom. Reading order: left, right, toggle, slider, bottom.
class KeyboardFocusTest : public testing::Test {
protected:
    void SetUp() override {
        for (Button* button : {&bottom, &right, &left}) {
            button->onClick.Add([this, button] { clicked += button->Object().Name() + " "; });
        }
        slider.maxValue = 10;
        slider.wholeNumbers = true;
        slider.SetValueWithoutNotify(5);
        ui.Frame();
    }

    void Press(Key key) {
        ui.scene.System<Engine::Input>().Press(key);
        ui.Frame();
    }
    Engine::UI::KeyboardFocus& focus() { return ui.Events().Focus(); }
    std::string FocusedName() {
        Control* control = focus().Focused();
        return control != nullptr ? control->Object().Name() : "none";
    }
    // The names of the focused controls after pressing the key `times` times.
    std::string Walk(Key key, int times) {
        std::string seen;
        for (int i = 0; i < times; ++i) {
            Press(key);
            seen += FocusedName() + " ";
        }
        return seen;
    }

    InterfaceScene ui;
    Button& bottom = AddControl<Button>(ui.Element("bottom", nullptr, 350, 50, 100, 40));
    Slider& slider = AddControl<Slider>(ui.Element("slider", nullptr, 400, 310, 200, 40));
    Toggle& toggle = AddControl<Toggle>(ui.Element("toggle", nullptr, 100, 300, 40, 40));
    Button& right = AddControl<Button>(ui.Element("right", nullptr, 500, 500, 100, 40));
    Button& left = AddControl<Button>(ui.Element("left", nullptr, 100, 500, 100, 40));
    std::string clicked;
};

TEST_F(KeyboardFocusTest, TheKeysWalkTheControlsInReadingOrderAndWrap) {
    struct Case {
        Key key;
        const char* seen;
    };
    // Each walk starts with the ring hidden: its first key shows it on the first control.
    const Case cases[] = {
        {Key::Tab, "left right toggle slider bottom left right "},
        {Key::ShiftTab, "left bottom slider toggle right left bottom "},
        {Key::Down, "left right toggle slider bottom left right "},
        {Key::Up, "left bottom slider toggle right left bottom "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        EXPECT_EQ(Walk(c.key, 7), c.seen);
        ui.Click(700, 200); // nothing there: the pointer hides the ring
        EXPECT_FALSE(focus().Shown());
    }
    // Right and Left move on too, except on a slider.
    EXPECT_EQ(Walk(Key::Right, 3), "left right toggle ");
    EXPECT_EQ(Walk(Key::Left, 2), "right left ");
}

TEST_F(KeyboardFocusTest, TheRingShowsOnlyWhileTheKeysAreInUseAndIsDrawnOverTheInterface) {
    ui.Events().Move(ui.Pixel(10, 10));
    ui.Frame();
    EXPECT_FALSE(focus().Shown());
    EXPECT_FALSE(focus().RingArea());
    const std::size_t plain = ui.System().FrameDrawList().Vertices().size();
    const auto version = focus().Version();

    Press(Key::Tab);
    ASSERT_TRUE(focus().RingArea());
    // The ring is round the control's rectangle, in output pixels.
    EXPECT_EQ(*focus().RingArea(), left.Object().GetComponent<Placement>()->PixelArea());
    EXPECT_GT(ui.System().FrameDrawList().Vertices().size(), plain);
    EXPECT_NE(focus().Version(), version);
    EXPECT_EQ(ui.Events().Selected(), &left);

    // A pointer that stands still leaves it; one that moves or presses hides it, and the draw
    // list is made again without it.
    Press(Key::Tab);
    ui.Events().Move(ui.Pixel(10, 10));
    ui.Frame();
    EXPECT_EQ(FocusedName(), "right");
    const auto builds = ui.System().DrawListBuilds();
    ui.Events().Move(ui.Pixel(12, 10));
    ui.Frame();
    EXPECT_FALSE(focus().Shown());
    EXPECT_EQ(ui.System().FrameDrawList().Vertices().size(), plain);
    EXPECT_GT(ui.System().DrawListBuilds(), builds);
    // Back on the keys, the ring starts over at the first control.
    Press(Key::Down);
    EXPECT_EQ(FocusedName(), "left");
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressAndTheSidewaysArrowsStepAFocusedSlider) {
    Press(Key::Enter); // no ring yet: nothing is pressed
    EXPECT_EQ(clicked, "");
    Press(Key::Tab);
    Press(Key::Enter);
    Press(Key::Tab);
    Press(Key::Space);
    EXPECT_EQ(clicked, "left right ");

    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "toggle");
    Press(Key::Space);
    EXPECT_TRUE(toggle.IsOn());
    Press(Key::Enter);
    EXPECT_FALSE(toggle.IsOn());

    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "slider");
    Press(Key::Right);
    Press(Key::Right);
    EXPECT_EQ(slider.Value(), 7);
    Press(Key::Left);
    EXPECT_EQ(slider.Value(), 6);
    Press(Key::Enter); // leaves it
    EXPECT_EQ(slider.Value(), 6);
    EXPECT_EQ(FocusedName(), "slider");
    Press(Key::Down); // up and down still move on
    EXPECT_EQ(FocusedName(), "bottom");
}

TEST_F(KeyboardFocusTest, ControlsThePointerCannotPressArePassedOver) {
    right.SetInteractable(false);
    toggle.Object().SetActive(false);
    // A button that runs nothing, and a panel over the bottom button that catches the pointer.
    AddControl<Button>(ui.Element("blocker", nullptr, 100, 400, 600, 50));
    ui.Element("cover", nullptr, 300, 30, 200, 80).AddComponent<Image>();
    ui.Frame();
    EXPECT_EQ(Walk(Key::Tab, 3), "left slider left ");
}

TEST_F(KeyboardFocusTest, TheRingGoesOnWhenItsControlGoesAway) {
    Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_EQ(FocusedName(), "right");
    // Pressed, the right button hides the whole first row: the ring lands on what is left.
    right.onClick.Add([this] {
        left.Object().SetActive(false);
        right.Object().SetActive(false);
    });
    Press(Key::Enter);
    EXPECT_EQ(FocusedName(), "toggle");
    EXPECT_EQ(*focus().RingArea(), toggle.Object().GetComponent<Placement>()->PixelArea());

    // With nothing left to reach, no ring is drawn; it comes back with the first control.
    for (Control* control : std::vector<Control*>{&toggle, &slider, &bottom}) {
        control->Object().SetActive(false);
    }
    ui.Frame();
    EXPECT_EQ(FocusedName(), "none");
    EXPECT_FALSE(focus().RingArea());
    bottom.Object().SetActive(true);
    ui.Frame();
    EXPECT_EQ(FocusedName(), "bottom");
}

// A 200 x 100 viewport over ten rows 30 high: rows 4 to 9 start out of view.
TEST(KeyboardFocusScrolling, EntriesOutOfViewAreReachedAndScrolledIntoIt) {
    InterfaceScene ui;
    SceneObject& root = ui.Element("scroll", nullptr, 100, 100, 200, 100);
    root.AddComponent<Image>();
    SceneObject& viewport = ui.scene.CreateObject("viewport", &root);
    viewport.AddComponent<Placement>().Stretch();
    SceneObject& contentObject = ui.scene.CreateObject("content", &viewport);
    auto& content = contentObject.AddComponent<Placement>();
    content.anchorLow = {0, 1};
    content.anchorHigh = {1, 1};
    content.pivot = {0, 1};
    content.size = {0, 0};
    contentObject.AddComponent<Engine::UI::ListLayout>().fitToContent = true;
    std::vector<int> clicked;
    for (int i = 0; i < 10; ++i) {
        SceneObject& row = ui.scene.CreateObject("row " + std::to_string(i), &contentObject);
        row.AddComponent<Placement>().size = {0, 30};
        AddControl<Button>(row).onClick.Add([&clicked, i] { clicked.push_back(i); });
    }
    auto& scroll = root.AddComponent<Engine::UI::ScrollView>();
    scroll.viewport = Placement::Of(viewport);
    scroll.content = &content;
    ui.Frame();

    auto& input = ui.scene.System<Engine::Input>();
    for (int i = 0; i < 9; ++i) {
        input.Press(Key::Tab);
        ui.Frame();
    }
    ui.Frame();
    Engine::UI::KeyboardFocus& focus = ui.Events().Focus();
    ASSERT_NE(focus.Focused(), nullptr);
    EXPECT_EQ(focus.Focused()->Object().Name(), "row 8");
    // Row 8 (240 to 270 below the content's top) now ends at the viewport's bottom edge.
    EXPECT_FLOAT_EQ(content.CanvasRect().YMax(), 100 + 270);
    input.Press(Key::Enter);
    ui.Frame();
    // A click where row 8 now stands reaches it.
    ui.Click(150, 110);
    EXPECT_EQ(clicked, (std::vector<int>{8, 8}));
}

} // namespace
