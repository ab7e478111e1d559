#pragma once

#include "engine/core/DeclaredReferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

#include <string>
#include <vector>

// The copies the pool made for one key. The list screens put gameObjects in a new order, and
// later requests walk that order.
struct ParentPoolItem {
    std::string poolItemName;
    std::vector<Engine::WeakRef<Engine::SceneObject>> gameObjects;
    ENGINE_REFERENCES(gameObjects)
};
