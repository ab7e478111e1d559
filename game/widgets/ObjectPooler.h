#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/widgets/ParentPoolItem.h"
#include "game/widgets/PoolItemList.h"

#include <string>
#include <vector>

// The pool of reusable list items. For every template it keeps a group of copies and hands out
// a free (inactive) copy by the template's name, making a further copy when all are in use.
// Nothing is ever destroyed and there is no release: a copy is free again once its user
// deactivates it.
class ObjectPooler : public Engine::ComponentOf<ObjectPooler> {
public:
    PoolItemList poolItems;
    // One group per template, in the same order; made when the pool is built.
    std::vector<ParentPoolItem> spawnedPoolItems;
    ENGINE_REFERENCES(poolItems, spawnedPoolItems, objectPoolerParent)

    // Builds the pool; runs when the pool's object is created.
    void SpawnPooledItems();
    // An active copy for the key, or nullptr when no template has that name.
    Engine::SceneObject* GetPooledObject(const std::string& search);
    // One further copy for the key, registered in its group, or nullptr when no template has
    // that name. The copy keeps the template's own active flag.
    Engine::SceneObject* SpawnNewPoolObject(const std::string& search);
    // How many copies of the key's template the pool holds, in use or free.
    int SpawnedCount(const std::string& search) const;

protected:
    void OnCreate() override;

    // The pool's own object, under which it makes the groups of copies without a parent of
    // their own.
    Engine::WeakRef<Engine::SceneObject> objectPoolerParent;

private:
    Engine::SceneObject* ParentFor(const PoolItem& item) const;
};
