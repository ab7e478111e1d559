#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/StableOrder.h"
#include "game/widgets/ObjectPooler.h"

#include <string>
#include <utility>
#include <vector>

// Puts every copy the pool made for `key` (in use or released) in a new order, stable under
// `less(const SceneObject&, const SceneObject&)`, makes that the group's order for later requests,
// and stands each copy at its position among its siblings, so a list whose children are all
// copies of the key shows them sorted. Only the first group of the key is ordered.
template <class Less>
void OrderPooledItems(ObjectPooler& pool, const std::string& key, Less&& less) {
    for (ParentPoolItem& group : pool.spawnedPoolItems) {
        if (group.poolItemName != key) {
            continue;
        }
        Engine::StableSort(group.gameObjects.begin(), group.gameObjects.end(),
                           [&](const auto& a, const auto& b) { return less(*a.Get(), *b.Get()); });
        for (std::size_t i = 0; i < group.gameObjects.size(); ++i) {
            group.gameObjects[i].Get()->SetSiblingIndex(static_cast<int>(i));
        }
        return;
    }
}
