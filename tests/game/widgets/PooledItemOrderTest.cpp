#include "game/widgets/PooledItemOrder.h"

#include "engine/core/Scene.h"
#include "game/widgets/ObjectPooler.h"
#include "tests/engine/TestScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::SceneObject;

// The sort key of a test item, and the order it was handed out in.
struct Keyed : Engine::ComponentOf<Keyed> {
    int key = 0;
    int serial = 0;
};

// Forty items of three keys, enough that an unstable sort would mix up equal keys, and a second
// key whose items the ordering leaves alone.
TEST(PooledItemOrder, OrdersTheKeysCopiesStablyAndStandsThemInThatOrder) {
    EngineTest::TestScene scene;
    SceneObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);
    scene.CreateObject("Item", &templates).AddComponent<Keyed>();
    scene.CreateObject("Other", &templates).AddComponent<Keyed>();
    SceneObject& list = scene.CreateObject("list");
    SceneObject& others = scene.CreateObject("others");
    auto& pool = scene.CreateObject("pool").AddComponent<ObjectPooler>();
    pool.poolItems.Add({*templates.FindChild("Item"), true, list, 0});
    pool.poolItems.Add({*templates.FindChild("Other"), true, others, 0});
    scene.Start();
    for (int i = 0; i < 40; ++i) {
        auto& item = *pool.GetPooledObject("Item")->GetComponent<Keyed>();
        item.key = (i * 7) % 3;
        item.serial = i;
    }
    std::vector<SceneObject*> otherCopies;
    for (int i = 0; i < 5; ++i) {
        otherCopies.push_back(pool.GetPooledObject("Other"));
        otherCopies.back()->GetComponent<Keyed>()->key = -i;
    }

    OrderPooledItems(pool, "Item", [](const SceneObject& a, const SceneObject& b) {
        return a.GetComponent<Keyed>()->key < b.GetComponent<Keyed>()->key;
    });
    const auto& group = pool.spawnedPoolItems[0].gameObjects;
    ASSERT_EQ(group.size(), 40u);
    for (std::size_t i = 0; i < group.size(); ++i) {
        EXPECT_EQ(&list.Child(i), group[i].Get()) << i;
        if (i > 0) {
            const Keyed& before = *group[i - 1]->GetComponent<Keyed>();
            const Keyed& after = *group[i]->GetComponent<Keyed>();
            EXPECT_TRUE(before.key < after.key ||
                        (before.key == after.key && before.serial < after.serial))
                << "at " << i;
        }
    }
    for (std::size_t i = 0; i < otherCopies.size(); ++i) {
        EXPECT_EQ(pool.spawnedPoolItems[1].gameObjects[i].Get(), otherCopies[i]);
        EXPECT_EQ(&others.Child(i), otherCopies[i]);
    }

    // The pool hands out free copies in the new order.
    group[0]->SetActive(false);
    group[7]->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject("Item"), group[0].Get());
    EXPECT_EQ(pool.GetPooledObject("Item"), group[7].Get());
}

} // namespace
