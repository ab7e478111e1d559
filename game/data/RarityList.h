/*
 * A list of shared rarity rows that adds only a name to its base.
 */
#pragma once

#include "game/data/Rarity.h"
#include "game/data/ReorderableArray.h"

#include <memory>

class RarityList : public Brackenfold::ReorderableList::ReorderableArray<std::shared_ptr<Rarity>> {
public:
    using ReorderableArray::ReorderableArray;
};
