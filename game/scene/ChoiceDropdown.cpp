/*
 * Makes drop-downs in two steps. MakeChoiceDropdown builds the title button, the hidden list panel
 * and an empty scrolling list, and returns pointers to them. The AddDropdownChoice overloads then
 * put entries into that list, each a button bound to its own DropdownChoice, which knows the
 * drop-down and the number it stands for. Both steps take the entry's size from DropdownEntrySize,
 * which keeps the grid's cells and the buttons alike.
 */
#include "game/scene/ChoiceDropdown.h"

#include "engine/ui/GridLayout.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Placement.h"
#include "game/scene/FittedListPanel.h"
#include "game/scene/SceneStyle.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/DropdownChoice.h"
#include "game/widgets/EqualPadding.h"

using Engine::SceneObject;
using Engine::Draw::HorizontalAlignment;
namespace Style = SceneStyle;

namespace {

constexpr float entryHeight = 46;
constexpr float entryGap = 4;
// Kept free on all four sides of the list, so it counts twice in the panel's width and in its
// height.
constexpr float listInset = 8;

} // namespace

// Takes the panel's width, not the entry's: 300 gives 300 - 2 * 8 = 284.
Engine::Vector2 DropdownEntrySize(float width) {
    return {width - 2 * listInset, entryHeight};
}

ChoiceDropdown MakeChoiceDropdown(InterfaceContext& context, const DropdownNames& names,
                                  SceneObject& parent, const Box& box, float width,
                                  int shownEntries) {
    // With five entries shown this is 5 * 46 + 4 * 4 + 2 * 8 = 262. There is one gap fewer than
    // entries, so shownEntries should be at least 1.
    const float listMaxHeight = static_cast<float>(shownEntries) * entryHeight +
                                static_cast<float>(shownEntries - 1) * entryGap + 2 * listInset;
    SceneBuilder& build = context.build;
    Engine::UI::Button& title =
        build.MakeButton(names.title, parent, box, "", ButtonKind::Secondary);
    SceneObject& root = title.Object();
    auto& dropdown = root.AddComponent<BetterDropdown>();
    // The right margin of 50 keeps the text clear of the arrow, whose column is 44 wide.
    Engine::UI::Label& caption = build.Text(names.titleText, root, Box::Inset(20, 50, 0, 0), "",
                                            Style::bodySize, Style::text);
    dropdown.dropdownTitleText = caption;
    build.Text("Arrow", root, Box::Right(44), "\u25be", Style::bodySize, Style::gold,
               HorizontalAlignment::Center);

    // Made at its tallest; the drop-down puts it right below the title when the scene starts.
    Engine::UI::RoundedRect& panel = build.Panel(
        names.panel, root, Box::Pin({0.5f, 0.5f}, {width, listMaxHeight}), Style::raised, 14);
    Engine::UI::Placement::Of(panel.Object())->overlay = true;
    auto& outline = panel.Object().AddComponent<Engine::UI::Outline>();
    outline.color = Style::line;
    outline.distance = {2, -2};
    // Presses between the entries stop here instead of reaching the title button behind.
    panel.Object().AddComponent<Engine::UI::Button>();
    ScrollingGrid entries = build.MakeScrollingGrid(
        names.scroll, names.list, panel.Object(),
        Box::Inset(listInset, listInset, listInset, listInset), DropdownEntrySize(width));
    // The entries already span the panel's width less both insets, so no padding has to be worked
    // out for them.
    entries.content->GetComponent<Brackenfold::UI::EqualPadding>()->SetEnabled(false);
    auto* grid = entries.content->GetComponent<Engine::UI::GridLayout>();
    grid->columns = 1;
    grid->spacing = {0, entryGap};
    // Sits on the title's object, because the panel itself is made inactive below. It gets the
    // same inset and greatest height that the panel was built with.
    auto& fit = root.AddComponent<FittedListPanel>();
    fit.panel = Engine::UI::Placement::Of(panel.Object());
    fit.list = grid;
    fit.inset = listInset;
    fit.maxHeight = listMaxHeight;
    dropdown.dropdownLayout = panel.Object();
    panel.Object().SetActive(false);
    // The last value is the panel's full width. AddChoice passes it to DropdownEntrySize, which
    // takes off the insets; a width already reduced would lose them twice.
    return {&dropdown, &caption, entries.content, width};
}

namespace {

// A template so that a plain string and a TextKey each reach their own overload of build.Text.
template <typename Caption>
DropdownChoice& AddChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                          const std::string& name, Caption caption, int choice) {
    SceneBuilder& build = context.build;
    Engine::UI::Button& entry = build.MakeButton(
        name, *dropdown.list, Box::Pin({0, 1}, DropdownEntrySize(dropdown.entryWidth)), "",
        ButtonKind::Quiet);
    // The button's own caption is left empty, and this label takes its place so that
    // DropdownChoice can hold it.
    Engine::UI::Label& text = build.Text("Caption", entry.Object(), Box::Inset(16, 16, 0, 0),
                                         caption, Style::bodySize, Style::text);
    auto& chosen = entry.Object().AddComponent<DropdownChoice>();
    chosen.choiceText = text;
    chosen.dropdown = dropdown.dropdown;
    chosen.choice = choice;
    entry.onClick.Bind(chosen, &DropdownChoice::Choose);
    return chosen;
}

} // namespace

// The caption doubles as the object's name.
DropdownChoice& AddDropdownChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                                  const std::string& caption, int choice) {
    return AddChoice(context, dropdown, caption, caption, choice);
}

DropdownChoice& AddDropdownChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                                  const std::string& name, const std::string& caption, int choice) {
    return AddChoice(context, dropdown, name, caption, choice);
}

DropdownChoice& AddDropdownChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                                  const std::string& name, TextKey caption, int choice) {
    return AddChoice(context, dropdown, name, caption, choice);
}
