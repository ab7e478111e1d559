/*
 * Names the array of pool templates; storage and constructors come from ReorderableArray.
 */
#pragma once

#include "game/data/ReorderableArray.h"
#include "game/widgets/PoolItem.h"

class PoolItemList : public Brackenfold::ReorderableList::ReorderableArray<PoolItem> {
public:
    using ReorderableArray::ReorderableArray;
};
