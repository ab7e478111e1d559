/*
 * Names the list type for pool templates, adding only the inherited constructors.
 */
#pragma once

#include "game/data/ReorderableArray.h"
#include "game/ui/PoolItem.h"

class PoolItemList : public Brackenfold::ReorderableList::ReorderableArray<PoolItem> {
public:
    using ReorderableArray::ReorderableArray;
};
