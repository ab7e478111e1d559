#pragma once

#include "engine/core/DeclaredReferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

// One template of the item pool, authored. The template's object name is its pool key.
struct PoolItem {
    Engine::WeakRef<Engine::SceneObject> gameObjectToPool;
    // Copies go under parentTransform; otherwise under a group object the pool makes.
    bool customParent = false;
    Engine::WeakRef<Engine::SceneObject> parentTransform;
    // Copies made when the pool is built.
    int startingPool = 0;
    ENGINE_REFERENCES(gameObjectToPool, ENGINE_OPTIONAL_REFERENCE(parentTransform))

    friend bool operator==(const PoolItem&, const PoolItem&) = default;
};
