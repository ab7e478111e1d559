/*
 * Gives an array of weak button references its own type; storage and constructors come from
 * ReorderableArray.
 */
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"
#include "game/data/ReorderableArray.h"

namespace Brackenfold::ReorderableList {

class ButtonList : public ReorderableArray<Engine::WeakRef<Engine::UI::Button>> {
public:
    using ReorderableArray::ReorderableArray;
};

} // namespace Brackenfold::ReorderableList
