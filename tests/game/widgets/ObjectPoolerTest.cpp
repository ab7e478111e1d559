/*
 * Checks a pool that copies template objects and hands them out by template name. Each test
 * creates its templates, describes them as pool items and starts the scene, which builds the
 * groups and their starting copies. From then on a copy's own active flag says whether it is free:
 * a request takes the first inactive copy in the group's list and activates it, or makes a new one
 * when there is none. The tests follow this through the group lists, the parents of the copies and
 * the number of objects in the scene.
 */
#include "game/widgets/ObjectPooler.h"

#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Engine::Scene;
using Engine::SceneObject;
using Engine::WeakRef;

// Templates live under an inactive holder, each active itself, as the scene authors them.
class Pool : public testing::Test {
protected:
    SceneObject& Template(const std::string& name) {
        SceneObject& object = scene.CreateObject(name, &templates);
        // An unusual position, so that a copy which lost the template's placement would be
        // noticed.
        object.SetLocalPosition({1, 2, 3});
        return object;
    }
    // The items have to be added before the scene starts, because the pool builds its groups from
    // them at that point. The pool that comes back is ready for requests.
    ObjectPooler& MakePool(std::initializer_list<PoolItem> items) {
        auto& pool = scene.CreateObject("pool").AddComponent<ObjectPooler>();
        for (const PoolItem& item : items) {
            pool.poolItems.Add(item);
        }
        scene.Start();
        return pool;
    }
    // Without a parent, the copies go under the group object that the pool makes for the template;
    // with one, they go directly under that parent.
    static PoolItem Item(SceneObject& object, int startingPool, SceneObject* parent = nullptr) {
        PoolItem item;
        item.gameObjectToPool = object;
        item.startingPool = startingPool;
        item.customParent = parent != nullptr;
        item.parentTransform = parent;
        return item;
    }
    // Counts the whole tree, its root included, so an object created by mistake anywhere in it
    // changes the number. The walk is held in a std::function because it has to call itself.
    std::size_t ObjectCount() const {
        std::size_t count = 0;
        std::function<void(const SceneObject&)> walk = [&](const SceneObject& node) {
            ++count;
            for (std::size_t i = 0; i < node.ChildCount(); ++i) {
                walk(node.Child(i));
            }
        };
        walk(scene.TreeRoot());
        return count;
    }

    EngineTest::TestScene scene;
    // Declared after the scene because its initialiser creates an object in it, and members are
    // initialised in the order of declaration.
    SceneObject& templates = [this]() -> SceneObject& {
        SceneObject& holder = scene.CreateObject("templates");
        holder.SetActive(false);
        return holder;
    }();
};

TEST_F(Pool, BuildingMakesTheRootAGroupPerTemplateAndTheStartingCopies) {
    SceneObject& cases = Template("Case UI_Prefab");
    SceneObject& skins = Template("Preview Skin UI_Prefab");
    ObjectPooler& pool = MakePool({Item(cases, 3), Item(skins, 0)});

    SceneObject* root = scene.Find("Object Pooler (2 items)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    ASSERT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(root->Child(0).Name(), "Case UI_Prefab");
    EXPECT_EQ(root->Child(1).Name(), "Preview Skin UI_Prefab");
    ASSERT_EQ(root->Child(0).ChildCount(), 3u);
    // A template with no starting copies still gets its group, so later copies have a place to go.
    EXPECT_EQ(root->Child(1).ChildCount(), 0u);

    ASSERT_EQ(pool.spawnedPoolItems.size(), 2u);
    EXPECT_EQ(pool.spawnedPoolItems[0].poolItemName, "Case UI_Prefab");
    EXPECT_EQ(pool.spawnedPoolItems[1].poolItemName, "Preview Skin UI_Prefab");
    ASSERT_EQ(pool.spawnedPoolItems[0].gameObjects.size(), 3u);
    EXPECT_TRUE(pool.spawnedPoolItems[1].gameObjects.empty());
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject* copy = pool.spawnedPoolItems[0].gameObjects[i].Get();
        ASSERT_NE(copy, nullptr);
        // The group's list and the children start out in the same order. The copies are inactive
        // although the template itself is active, which marks them as free.
        EXPECT_EQ(copy, &root->Child(0).Child(i));
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->LocalPosition(), (Engine::Vector3{1, 2, 3}));
    }
}

TEST_F(Pool, RequestsTakeFreeCopiesInOrderThenMakeOneThatJoinsTheGroup) {
    SceneObject& card = Template("Skin Game_Prefab");
    SceneObject& reel = scene.CreateObject("reel");
    ObjectPooler& pool = MakePool({Item(card, 3, &reel)});
    // Copied, not referenced, because the group's own list grows when the fourth object is made
    // and the test needs the original three to compare with.
    std::vector<WeakRef<SceneObject>> made = pool.spawnedPoolItems[0].gameObjects;
    ASSERT_EQ(reel.ChildCount(), 3u);

    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject* given = pool.GetPooledObject("Skin Game_Prefab");
        EXPECT_EQ(given, made[i].Get());
        EXPECT_TRUE(given->ActiveSelf());
    }
    // All three starting copies are active by now, so this request has to make one. It goes to the
    // custom parent and to the end of the group's list.
    SceneObject* fourth = pool.GetPooledObject("Skin Game_Prefab");
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(std::none_of(made.begin(), made.end(), [&](const auto& r) { return r == fourth; }));
    EXPECT_TRUE(fourth->ActiveSelf()); // the template's own flag
    EXPECT_EQ(fourth->Parent(), &reel);
    EXPECT_EQ(fourth->LocalPosition(), (Engine::Vector3{1, 2, 3}));
    ASSERT_EQ(pool.spawnedPoolItems[0].gameObjects.size(), 4u);
    EXPECT_EQ(pool.spawnedPoolItems[0].gameObjects[3], fourth);

    // Handing it back is deactivating it; it is then the only free copy.
    fourth->SetActive(false);
    EXPECT_EQ(pool.GetPooledObject("Skin Game_Prefab"), fourth);
    EXPECT_EQ(pool.spawnedPoolItems[0].gameObjects.size(), 4u);
}

// The group's list decides which copy comes first, not the order of the children in the scene,
// which stays as it was. With the list reversed, the last copy made is handed out first.
TEST_F(Pool, ARequestWalksTheOrderAListScreenGaveTheGroup) {
    SceneObject& item = Template("Inventory Skin UI_Prefab");
    ObjectPooler& pool = MakePool({Item(item, 3)});
    auto& group = pool.spawnedPoolItems[0];
    std::vector<WeakRef<SceneObject>> reordered(group.gameObjects.rbegin(),
                                                group.gameObjects.rend());
    group.gameObjects = reordered;
    EXPECT_EQ(pool.GetPooledObject("Inventory Skin UI_Prefab"), reordered[0].Get());
    EXPECT_EQ(pool.GetPooledObject("Inventory Skin UI_Prefab"), reordered[1].Get());
}

// Hiding a parent leaves the copy's own flag set. If the pool asked for visibility in the scene
// instead, a list hidden for a moment would have its copies given out a second time. The second
// request therefore makes a new object, and the group grows to two.
TEST_F(Pool, ACopyIsFreeByItsOwnFlagWhateverItsParents) {
    SceneObject& item = Template("Case UI_Prefab");
    SceneObject& list = scene.CreateObject("list");
    ObjectPooler& pool = MakePool({Item(item, 1, &list)});
    SceneObject* copy = pool.GetPooledObject("Case UI_Prefab");
    list.SetActive(false); // the whole list hidden: the copy is still in use
    EXPECT_NE(pool.GetPooledObject("Case UI_Prefab"), copy);
    EXPECT_EQ(pool.spawnedPoolItems[0].gameObjects.size(), 2u);
}

TEST_F(Pool, UnknownKeysGiveNothingAndEmptyGroupsMakeCopiesOnDemand) {
    SceneObject& item = Template("Case UI_Prefab");
    SceneObject& other = Template("Preview Skin UI_Prefab");
    // A negative starting number counts as none: the group begins empty and is filled by the first
    // request.
    ObjectPooler& pool = MakePool({Item(item, -2), Item(other, 0)});
    std::size_t before = ObjectCount();

    EXPECT_EQ(pool.GetPooledObject("case ui_prefab"), nullptr); // keys are exact
    EXPECT_EQ(pool.SpawnNewPoolObject("Missing"), nullptr);
    // A failed request must not leave a stray object or a new group behind, so the total stays the
    // same.
    EXPECT_EQ(ObjectCount(), before);

    SceneObject* made = pool.GetPooledObject("Case UI_Prefab");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Parent(), scene.Find("Object Pooler (2 items)")->FindChild("Case UI_Prefab"));
    EXPECT_EQ(pool.spawnedPoolItems[0].gameObjects.size(), 1u);
    EXPECT_TRUE(pool.spawnedPoolItems[1].gameObjects.empty());
}

// Making a copy doesn't activate it. The template is switched off here, so the copy comes back
// inactive, and the caller has to activate it before it shows or counts as in use.
TEST_F(Pool, ACopyMadeOnDemandKeepsTheTemplatesOwnFlag) {
    SceneObject& item = Template("Case UI_Prefab");
    item.SetActive(false);
    ObjectPooler& pool = MakePool({Item(item, 0)});
    SceneObject* made = pool.SpawnNewPoolObject("Case UI_Prefab");
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->ActiveSelf());
}

} // namespace
