/*
 * Checks the description of a screen as a list of items with role, name and state, in reading
 * order. The fixture builds labels and controls on an InterfaceScene, a frame lays them out, and
 * Lines turns what DescribeScreen returns into text that is compared as a whole. An item too many,
 * one missing or one out of order therefore fails the test just as a wrong name does.
 */
#include "engine/ui/ScreenDescription.h"

#include "engine/app/Input.h"
#include "engine/ui/AccessibleName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/BoxGlyphs.h"
#include "tests/engine/ui/InterfaceScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::UI::AccessibleItem;
using Engine::UI::Image;
using Engine::UI::Label;
using EngineTest::InterfaceScene;

// One line per item: its role, its name and what it holds.
std::string Lines(const std::vector<AccessibleItem>& items) {
    std::string lines;
    for (const AccessibleItem& item : items) {
        // Indexed by the numeric value of the role, so the order here must match the enumeration,
        // and a new role needs an entry.
        static const char* roles[] = {"text", "button", "checkbox", "slider"};
        lines += roles[static_cast<int>(item.role)];
        lines += " \"" + item.name + "\"";
        if (item.role == AccessibleItem::Role::Checkbox) {
            lines += item.checked ? " on" : " off";
        }
        if (item.role == AccessibleItem::Role::Slider) {
            // The casts drop any fraction, so sliders described here need whole values, limits and
            // steps.
            lines += " " + std::to_string(static_cast<int>(item.value)) + " of " +
                     std::to_string(static_cast<int>(item.minValue)) + ".." +
                     std::to_string(static_cast<int>(item.maxValue)) + " by " +
                     std::to_string(static_cast<int>(item.step));
        }
        lines += item.focused ? " focused\n" : "\n";
    }
    return lines;
}

class ScreenDescriptionTest : public testing::Test {
protected:
    // The position counts from the lower-left corner of the parent; a null parent means the canvas
    // itself.
    Label& Text(const std::string& text, SceneObject* parent, float x, float y) {
        SceneObject& object = ui.Element("text", parent, x, y, 200, 30);
        auto& label = object.AddComponent<Label>();
        label.SetFont(font);
        label.SetText(text);
        return label;
    }
    template <class T> T& Control(const std::string& name, float x, float y) {
        SceneObject& object = ui.Element(name, nullptr, x, y, 200, 40);
        object.AddComponent<Image>();
        return object.AddComponent<T>();
    }

    // Declared before the scene and so destroyed after it; the labels of a test share this one
    // font.
    std::shared_ptr<Engine::Draw::Font> font = EngineTest::MakeBoxFont();
    InterfaceScene ui;
};

TEST_F(ScreenDescriptionTest, ControlsAndTextsAreToldInReadingOrderWithTheirNamesAndStates) {
    // Laid out bottom first: the description follows the picture, not the tree.
    Engine::UI::Button& play = Control<Engine::UI::Button>("play", 300, 100);
    // Even an empty handler makes the button one that runs something; without it the button would
    // be left out like the blocker below.
    play.onClick.Add([] {});
    Text("\u25b6", &play.Object(), 0, 10);          // a glyph: not read
    Text("Play <i>now</i>", &play.Object(), 0, 10); // the caption, its tag taken out
    auto& toggle = Control<Engine::UI::Toggle>("toggle", 300, 300);
    // The toggle has no label of its own inside it, so its name comes from this component. The
    // visible text beside it is still told as an item of its own.
    toggle.Object().AddComponent<Engine::UI::AccessibleName>().name = "Sound effects";
    toggle.SetIsOnWithoutNotify(true);
    auto& slider = Control<Engine::UI::Slider>("slider", 550, 300);
    slider.Object().AddComponent<Engine::UI::AccessibleName>().name = "Volume";
    // The range is set before the value, so that 40 lies within it. The expected step of 10 is a
    // tenth of this range.
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    slider.SetValueWithoutNotify(40);
    Text("Settings", nullptr, 300, 500);
    Text("\u2190 \u2605", nullptr, 50, 500); // symbols alone: left out
    Text("Sound effects", nullptr, 50, 300);
    // A button that runs nothing is no control to tell of, and holds no text either.
    Control<Engine::UI::Button>("blocker", 300, 200);
    ui.Frame();
    // The frame before has laid the controls out, and the one after handles the key. Tab puts the
    // focus on the first control in reading order, which is the toggle at y 300 and not the button
    // created first at y 100.
    ui.scene.System<Engine::Input>().Press(Engine::Key::Tab);
    ui.Frame();

    // The caption appears only as the name of its button, not as a text item as well.
    EXPECT_EQ(Lines(Engine::UI::DescribeScreen(ui.System())),
              "text \"Settings\"\n"
              "text \"Sound effects\"\n"
              "checkbox \"Sound effects\" on focused\n"
              "slider \"Volume\" 40 of 0..100 by 10\n"
              "button \"Play now\"\n");
}

TEST_F(ScreenDescriptionTest, WhatADialogCoversIsNotTold) {
    Text("Behind", nullptr, 100, 100);
    Control<Engine::UI::Button>("behind", 100, 300).onClick.Add([] {});
    // The dialog's shade over the whole canvas, its own text and button on it.
    SceneObject& shade = ui.Element("shade", nullptr, 0, 0, 800, 600);
    // The image is what covers the canvas. The shade is a later sibling of both elements behind
    // it, so it lies on top of them, while its own children are drawn over it and stay in the
    // description.
    shade.AddComponent<Image>();
    Text("Quit the game?", &shade, 300, 400);
    SceneObject& stay = ui.Element("stay", &shade, 300, 200, 200, 40);
    stay.AddComponent<Image>();
    stay.AddComponent<Engine::UI::Button>().onClick.Add([] {});
    Text("Stay", &stay, 0, 5);
    ui.Frame();

    // The question comes first because it stands higher, at y 400 against 200.
    EXPECT_EQ(Lines(Engine::UI::DescribeScreen(ui.System())), "text \"Quit the game?\"\n"
                                                              "button \"Stay\"\n");
}

} // namespace
