#pragma once

#include <string>

namespace Brackenfold::ReorderableList {

// A field annotation for the authoring editor: how it shows a reorderable list (whether
// elements can be added, removed and dragged, on one line, and what names the elements). No
// game behaviour depends on it.
struct ReorderableAttribute {
    bool add = true;
    bool remove = true;
    bool draggable = true;
    bool singleLine = false;
    std::string elementNameProperty;
    std::string elementNameOverride;

    ReorderableAttribute() = default;
    explicit ReorderableAttribute(std::string nameProperty)
        : elementNameProperty(std::move(nameProperty)) {}
    ReorderableAttribute(bool add, bool remove, bool draggable)
        : add(add), remove(remove), draggable(draggable) {}
    ReorderableAttribute(std::string nameProperty, std::string nameOverride)
        : elementNameProperty(std::move(nameProperty)),
          elementNameOverride(std::move(nameOverride)) {}
    ReorderableAttribute(bool add, bool remove, bool draggable, std::string nameProperty,
                         std::string nameOverride)
        : add(add), remove(remove), draggable(draggable),
          elementNameProperty(std::move(nameProperty)),
          elementNameOverride(std::move(nameOverride)) {}
};

} // namespace Brackenfold::ReorderableList
