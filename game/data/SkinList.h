/*
 * Names the list of shared skin records; its behaviour is the base's own.
 */
#pragma once

#include "game/data/ReorderableArray.h"
#include "game/data/Skin.h"

#include <memory>

class SkinList : public Brackenfold::ReorderableList::ReorderableArray<std::shared_ptr<Skin>> {
public:
    using ReorderableArray::ReorderableArray;
};
