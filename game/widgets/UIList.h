/*
 * Names the array of switcher screens, with ReorderableArray's storage and constructors.
 */
#pragma once

#include "game/data/ReorderableArray.h"
#include "game/widgets/UI.h"

class UIList : public Brackenfold::ReorderableList::ReorderableArray<UI> {
public:
    using ReorderableArray::ReorderableArray;
};
