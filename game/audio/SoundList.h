/*
 * A reorderable list of shared sound effects, built with the base array's own constructors.
 */
#pragma once

#include "game/audio/Sound.h"
#include "game/data/ReorderableArray.h"

#include <memory>

class SoundList : public Brackenfold::ReorderableList::ReorderableArray<std::shared_ptr<Sound>> {
public:
    using ReorderableArray::ReorderableArray;
};
