/*
 * Gives an array of weak label references its own type; storage and constructors come from
 * ReorderableArray.
 */
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"
#include "game/data/ReorderableArray.h"

namespace Brackenfold::ReorderableList {

class TextList : public ReorderableArray<Engine::WeakRef<Engine::UI::Label>> {
public:
    using ReorderableArray::ReorderableArray;
};

} // namespace Brackenfold::ReorderableList
