#pragma once

#include "game/scene/Box.h"
#include "game/scene/SceneInterface.h"

#include <string>

class BetterDropdown;
class DropdownChoice;

// A drop-down's objects by name: the title button, its caption, the list panel and the list.
struct DropdownNames {
    std::string title;
    std::string titleText;
    std::string panel;
    std::string scroll;
    std::string list;
};

// A drop-down as the scene makes it: the title button (the current choice and an arrow) and, below
// it, the list panel over what follows, sized to its entries (up to `shownEntries`, then it
// scrolls).
struct ChoiceDropdown {
    BetterDropdown* dropdown = nullptr;
    Engine::UI::Label* titleText = nullptr;
    // The list's container: every entry is its child.
    Engine::SceneObject* list = nullptr;
    float entryWidth = 0;
};
ChoiceDropdown MakeChoiceDropdown(InterfaceContext& context, const DropdownNames& names,
                                  Engine::SceneObject& parent, const Box& box, float width,
                                  int shownEntries = 5);
// The entry button's size in a drop-down `width` wide.
Engine::Vector2 DropdownEntrySize(float width);
// Adds an entry that shows `caption` and hands `choice` to its handlers when pressed.
DropdownChoice& AddDropdownChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                                  const std::string& caption, int choice);
// The same with a caption of its own; `name` names the entry.
DropdownChoice& AddDropdownChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                                  const std::string& name, const std::string& caption, int choice);
// The same with the catalogs' text of `caption`, following the language; `name` names the entry.
DropdownChoice& AddDropdownChoice(InterfaceContext& context, const ChoiceDropdown& dropdown,
                                  const std::string& name, TextKey caption, int choice);
