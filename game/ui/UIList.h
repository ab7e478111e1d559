/*
 * Names a reorderable array of screens as a type, adding only the inherited constructors.
 */
#pragma once

#include "game/data/ReorderableArray.h"
#include "game/ui/UI.h"

class UIList : public Brackenfold::ReorderableList::ReorderableArray<UI> {
public:
    using ReorderableArray::ReorderableArray;
};
