/*
 * A reorderable list of shared cases, built with the base array's own constructors.
 */
#pragma once

#include "game/data/CaseObject.h"
#include "game/data/ReorderableArray.h"

#include <memory>

class CaseList
    : public Brackenfold::ReorderableList::ReorderableArray<std::shared_ptr<CaseObject>> {
public:
    using ReorderableArray::ReorderableArray;
};
