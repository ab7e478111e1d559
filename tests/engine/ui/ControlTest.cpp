/*
 * Drives buttons, a toggle and a slider through an InterfaceScene, by pointer and by direct calls.
 * Events() takes moves, presses and releases at pixels, Frame() runs the scene, and the tests then
 * read states, tints, the selection and the calls that handlers received. The Controls fixture
 * gives its tests two buttons side by side, while the toggle and slider tests each build their own
 * scene. Tints are read after a Frame(), whereas handler calls caused by SetIsOn and SetValue are
 * checked without one.
 */
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::ControlState;
using Engine::UI::Image;
using Engine::UI::Slider;
using Engine::UI::Toggle;
using EngineTest::AddControl;
using EngineTest::InterfaceScene;

// The buttons cover 100 to 200 and 300 to 400 in x and 100 to 150 in y, so (150, 125) and (350,
// 125) are their centres and (10, 10) is off both. The order of the members matters: ui must exist
// before the elements, and those before the buttons.
class Controls : public testing::Test {
protected:
    InterfaceScene ui;
    SceneObject& first = ui.Element("first", nullptr, 100, 100, 100, 50);
    SceneObject& second = ui.Element("second", nullptr, 300, 100, 100, 50);
    Button& button = AddControl<Button>(first);
    Button& other = AddControl<Button>(second);
    int clicks = 0;
    int otherClicks = 0;

    void SetUp() override {
        button.onClick.Add([this] { ++clicks; });
        other.onClick.Add([this] { ++otherClicks; });
        ui.Frame();
    }
    const Color& Tint(const Button& which) { return which.targetGraphic->Tint(); }
};

TEST_F(Controls, AClickRunsTheHandlersOnceAndSelectsTheButton) {
    ui.Click(150, 125);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(ui.Events().Selected(), &button);
}

TEST_F(Controls, APressOnADisabledButtonDoesNothing) {
    ui.Click(350, 125); // select the other button first
    button.SetInteractable(false);
    ui.Frame();
    EXPECT_EQ(Tint(button), button.colors.disabled);

    ui.Events().Move(ui.Pixel(150, 125));
    ui.Events().Press(ui.Pixel(150, 125));
    ui.Frame();
    EXPECT_EQ(button.State(), ControlState::Disabled);
    EXPECT_EQ(Tint(button), button.colors.disabled);
    EXPECT_NE(ui.Events().Selected(), &button);
    ui.Events().Release(ui.Pixel(150, 125));
    ui.Frame();
    EXPECT_EQ(clicks, 0);

    // Enabled again, it works from the next press.
    button.SetInteractable(true);
    ui.Click(150, 125);
    EXPECT_EQ(clicks, 1);
}

// A click needs its press and its release on the same button; here the release comes 200 pixels
// further on.
TEST_F(Controls, PressingOneAndReleasingOverAnotherClicksNeither) {
    ui.Events().Move(ui.Pixel(150, 125));
    ui.Events().Press(ui.Pixel(150, 125));
    ui.Events().Move(ui.Pixel(350, 125));
    ui.Events().Release(ui.Pixel(350, 125));
    ui.Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(Controls, TheTargetGraphicShowsEachState) {
    ui.Events().Move(ui.Pixel(150, 125));
    ui.Frame();
    EXPECT_EQ(button.State(), ControlState::Hovered);
    EXPECT_EQ(Tint(button), button.colors.hovered);
    ui.Events().Press(ui.Pixel(150, 125));
    ui.Frame();
    EXPECT_EQ(Tint(button), button.colors.pressed);
    ui.Events().Release(ui.Pixel(150, 125));
    ui.Frame();
    // The pointer is still over the button, so the release leads back to hovered, not to normal.
    EXPECT_EQ(Tint(button), button.colors.hovered);
    ui.Events().Move(ui.Pixel(10, 10));
    ui.Frame();
    EXPECT_EQ(Tint(button), button.colors.normal);
    // The tint reaches the drawn vertices.
    button.colors.normal = {0.5f, 0.5f, 0.5f, 1};
    // Switching off and on takes the button through a change of state to the new normal colour. In
    // the mesh 0.5 * 255 = 127.5 is rounded up to 128.
    button.SetInteractable(false);
    button.SetInteractable(true);
    ui.Frame();
    EXPECT_EQ(button.targetGraphic->GetMesh().vertices[0].color,
              (Engine::Draw::Color32{128, 128, 128, 255}));
}

// The hover under a pointer that stands still is worked out again only when the interface
// changes under it; each change shows by the second frame after it.
TEST_F(Controls, TheHoverUnderAStillPointerFollowsWhatChangesUnderIt) {
    // The pointer is moved this once; every later change of state comes from the scene.
    ui.Events().Move(ui.Pixel(150, 125));
    ui.Frame();
    ASSERT_EQ(button.State(), ControlState::Hovered);
    auto twoFrames = [&] {
        ui.Frame();
        ui.Frame();
    };
    const Engine::Vector3 home = first.LocalPosition();
    // Each change comes with its undoing, so the next one starts from the hovered button again.
    // The first moves a button 50 high by 200, well clear of the pointer; the last lays the second
    // button over the first, which takes the hover from it.
    const std::pair<std::function<void()>, std::function<void()>> changes[] = {
        {[&] {
             first.SetLocalPosition(home + Engine::Vector3{0, 200, 0});
         },
         [&] { first.SetLocalPosition(home); }},
        {[&] { button.targetGraphic->catchesPointer = false; },
         [&] { button.targetGraphic->catchesPointer = true; }},
        {[&] { button.SetEnabled(false); }, [&] { button.SetEnabled(true); }},
        {[&] { second.SetLocalPosition(first.LocalPosition()); },
         [&] {
             second.SetLocalPosition(home + Engine::Vector3{200, 0, 0});
         }},
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE("change " + std::to_string(i));
        changes[i].first();
        twoFrames();
        EXPECT_NE(button.State(), ControlState::Hovered);
        changes[i].second();
        twoFrames();
        EXPECT_EQ(button.State(), ControlState::Hovered);
        EXPECT_NE(other.State(), ControlState::Hovered);
    }
}

TEST_F(Controls, APressOffAnyControlClearsTheSelection) {
    // Covers (500, 100) to (600, 200). An image without a control still catches the pointer, so it
    // counts as interface although a press on it leaves nothing selected.
    Image& backdrop = ui.Element("backdrop", nullptr, 500, 100, 100, 100).AddComponent<Image>();
    ui.Frame();
    ui.Click(150, 125);
    ASSERT_EQ(ui.Events().Selected(), &button);
    ui.Click(550, 150); // on an image that is no control
    EXPECT_EQ(ui.Events().Selected(), nullptr);
    EXPECT_TRUE(ui.Events().IsPointerOverInterface());
    EXPECT_TRUE(ui.Events().PressedThisFrame());
    ui.Frame();
    EXPECT_FALSE(ui.Events().PressedThisFrame());

    ui.Click(150, 125);
    ui.Click(20, 20); // on nothing at all
    EXPECT_EQ(ui.Events().Selected(), nullptr);
    EXPECT_FALSE(ui.Events().IsPointerOverInterface());
    (void)backdrop;
}

TEST_F(Controls, HandlersFollowTheirComponentIntoCopiesAndSurviveEachOthersFailures) {
    // A component whose method is bound to the button it sits with.
    class Counter : public Engine::ComponentOf<Counter> {
    public:
        int count = 0;
        void Count() { ++count; }
    };
    auto& counter = first.AddComponent<Counter>();
    // Sits between the plain handler of SetUp and the bound one, both of which must still run.
    button.onClick.Add([] { throw std::runtime_error("handler failed"); });
    // Bind ties the handler to a component rather than to a captured object, so the copied button
    // calls Count on the copy's own Counter.
    button.onClick.Bind(counter, &Counter::Count);
    Engine::MemoryLogSink log(ui.scene.platform.log);

    SceneObject& copy = ui.scene.Copy(first, &ui.root);
    copy.SetLocalPosition({100, 300, 0});
    ui.Frame();
    ui.Click(150, 325);
    EXPECT_EQ(copy.GetComponent<Counter>()->count, 1);
    EXPECT_EQ(counter.count, 0);
    EXPECT_TRUE(log.Contains("handler failed"));
    // The plain handler is shared as it is.
    EXPECT_EQ(clicks, 1);

    // Once the copy's counter is gone its binding does nothing.
    ui.scene.Destroy(copy);
    ui.Frame();
    ui.Click(150, 125);
    // Raised from 0 by the original's own binding, which the copy and its end left in place.
    EXPECT_EQ(counter.count, 1);
}

TEST(Toggle, ChangeHandlersRunOnceForEveryChangeOfTheShownValue) {
    InterfaceScene ui;
    SceneObject& object = ui.Element("toggle", nullptr, 0, 0, 40, 40);
    auto& toggle = AddControl<Toggle>(object);
    auto& mark = ui.Element("mark", &object, 5, 5, 30, 30).AddComponent<Image>();
    toggle.checkmark = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&](bool value) { seen.push_back(value); });
    ui.Frame();
    EXPECT_FALSE(mark.Enabled());

    toggle.SetIsOn(true);
    EXPECT_THAT(seen, testing::ElementsAre(true));
    EXPECT_TRUE(mark.Enabled());
    toggle.SetIsOn(true); // the value it shows
    EXPECT_THAT(seen, testing::ElementsAre(true));

    ui.Click(20, 20);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_THAT(seen, testing::ElementsAre(true, false));

    // Changes the value and the mark but calls no handler, so seen keeps its two entries.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_THAT(seen, testing::ElementsAre(true, false));
    EXPECT_TRUE(mark.Enabled());
}

TEST(Slider, ChangeHandlersRunForEveryChangeOfTheClampedValue) {
    InterfaceScene ui;
    SceneObject& object = ui.Element("slider", nullptr, 100, 100, 200, 20);
    auto& slider = AddControl<Slider>(object);
    auto& fill = ui.scene.CreateObject("fill", &object).AddComponent<Engine::UI::Placement>();
    // Stretched over the slider, fill shows the value through its upper x anchor: 0.75 of 200 is
    // 150 wide.
    fill.Stretch();
    slider.fill = &fill;
    std::vector<float> seen;
    slider.onValueChanged.Add([&](float value) { seen.push_back(value); });
    ui.Frame();

    // Clamped to the maximum of 1, so the handler gets 1 and the next call changes nothing.
    slider.SetValue(1.5f);
    slider.SetValue(1.0f); // what it shows after clamping
    EXPECT_THAT(seen, testing::ElementsAre(1.0f));
    EXPECT_FLOAT_EQ(fill.anchorHigh.x, 1);

    // Pressing a quarter of the way along, then dragging to three quarters.
    ui.Events().Move(ui.Pixel(150, 110));
    // The slider runs from 100 to 300: (150 - 100) / 200 = 0.25 and (250 - 100) / 200 = 0.75. The
    // release at the pixel last moved to adds no further value.
    ui.Events().Press(ui.Pixel(150, 110));
    ui.Events().Move(ui.Pixel(250, 110));
    ui.Events().Release(ui.Pixel(250, 110));
    ui.Frame();
    EXPECT_THAT(seen, testing::ElementsAre(1.0f, 0.25f, 0.75f));
    EXPECT_FLOAT_EQ(fill.anchorHigh.x, 0.75f);
    ui.Frame();
    EXPECT_FLOAT_EQ(fill.CanvasRect().width, 150);

    slider.wholeNumbers = true;
    slider.maxValue = 10;
    // Under the old maximum 3.4 would clamp to 1; with a maximum of 10 it stays in range and is
    // rounded to 3.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3);
}

} // namespace
