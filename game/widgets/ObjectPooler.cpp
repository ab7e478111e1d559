/*
 * Builds groups of inactive copies, one group per template, and hands them out by name. A copy's
 * own active flag is the only record of its use, so a request looks for an inactive copy,
 * activates it and returns it. When a group has none left, a new copy is made and joins the group
 * for later reuse.
 */
#include "game/widgets/ObjectPooler.h"

#include "engine/core/Scene.h"

void ObjectPooler::OnCreate() {
    SpawnPooledItems();
}

// Finds the group object by the template's name, so SpawnPooledItems has to create it first. The
// result is null when the root or that child is missing.
Engine::SceneObject* ObjectPooler::ParentFor(const PoolItem& item) const {
    if (item.customParent) {
        return item.parentTransform.Get();
    }
    Engine::SceneObject* root = objectPoolerParent.Get();
    return root != nullptr ? root->FindChild(item.gameObjectToPool->Name()) : nullptr;
}

void ObjectPooler::SpawnPooledItems() {
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& root =
        scene.CreateObject("Object Pooler (" + std::to_string(poolItems.Count()) + " items)");
    // Set before the loop, because ParentFor reads it.
    objectPoolerParent = root;
    // Building again starts with empty groups; copies from an earlier build are forgotten here,
    // not destroyed.
    spawnedPoolItems = {};
    for (const PoolItem& item : poolItems) {
        const Engine::SceneObject& original = *item.gameObjectToPool;
        if (!item.customParent) {
            scene.CreateObject(original.Name(), &root);
        }
        ParentPoolItem group{original.Name(), {}};
        Engine::SceneObject* parent = ParentFor(item);
        for (int i = 0; i < item.startingPool; ++i) {
            Engine::SceneObject& copy = scene.Copy(original, parent);
            // Marks the copy as free; left active, it would count as in use.
            copy.SetActive(false);
            group.gameObjects.emplace_back(copy);
        }
        spawnedPoolItems.push_back(std::move(group));
    }
}

// Takes the first free copy in group order, so reordering gameObjects changes which one comes
// next. References whose object is gone are skipped.
Engine::SceneObject* ObjectPooler::GetPooledObject(const std::string& search) {
    for (const ParentPoolItem& group : spawnedPoolItems) {
        if (group.poolItemName != search) {
            continue;
        }
        for (const auto& reference : group.gameObjects) {
            Engine::SceneObject* copy = reference.Get();
            if (copy != nullptr && !copy->ActiveSelf()) {
                copy->SetActive(true);
                return copy;
            }
        }
    }
    return SpawnNewPoolObject(search);
}

Engine::SceneObject* ObjectPooler::SpawnNewPoolObject(const std::string& search) {
    for (const PoolItem& item : poolItems) {
        const Engine::SceneObject* original = item.gameObjectToPool.Get();
        if (original == nullptr || original->Name() != search) {
            continue;
        }
        Engine::SceneObject& copy = GetScene().Copy(*original, ParentFor(item));
        // Without this entry the copy could never be handed out again. It goes last in the first
        // group of that name.
        for (ParentPoolItem& group : spawnedPoolItems) {
            if (group.poolItemName == search) {
                group.gameObjects.emplace_back(copy);
                break;
            }
        }
        return &copy;
    }
    return nullptr;
}

int ObjectPooler::SpawnedCount(const std::string& search) const {
    int count = 0;
    for (const ParentPoolItem& group : spawnedPoolItems) {
        if (group.poolItemName != search) {
            continue;
        }
        for (const auto& reference : group.gameObjects) {
            // Leaves out references whose object no longer exists.
            count += reference ? 1 : 0;
        }
    }
    return count;
}
