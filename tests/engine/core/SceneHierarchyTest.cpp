/*
 * Checks the object tree of a scene: sibling order, reparenting, lookups by name and by component
 * type, and the positions and activity that objects take over from their ancestors. The tests
 * build a small tree in a bare scene and compare what it answers with literal values, flattening
 * the names of one level into a string where the order matters. Only the activity test starts its
 * scene, because it also reads the callbacks that a Recorder writes to its journal; the rest of
 * the structure answers without a start.
 */
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Engine::Scene;
using Engine::SceneObject;
using Engine::Vector3;
using EngineTest::Journal;
using EngineTest::Recorder;
using testing::ElementsAre;

// Joins the names of the direct children without a separator. With one-letter names the place of a
// letter is therefore the sibling index of that child; no children give an empty string.
std::string ChildNames(const SceneObject& parent) {
    std::string names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        names += parent.Child(i).Name();
    }
    return names;
}

// Does the same for the objects without a parent, in the order the scene keeps them.
std::string RootNames(const Scene& scene) {
    std::string names;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        names += scene.Root(i).Name();
    }
    return names;
}

TEST(SceneHierarchy, SetSiblingIndexMovesOneChild) {
    // The index is the place the child has after the move. Moving a to 2 first takes it out of
    // abcde, which leaves bcde, and then puts it in at 2, which gives bcade. An index out of range
    // is clamped: -5 goes to the front and 99 to the end.
    struct Case {
        std::string moved;
        int index;
        std::string order;
    };
    const Case cases[] = {
        {"a", 0, "abcde"}, {"a", 2, "bcade"}, {"a", 4, "bcdea"},  {"e", 0, "eabcd"},
        {"c", 1, "acbde"}, {"c", 3, "abdce"}, {"b", -5, "bacde"}, {"b", 99, "acdeb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved + " to " + std::to_string(c.index));
        EngineTest::BareScene scene;
        SceneObject& parent = scene.CreateObject("parent");
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            scene.CreateObject(name, &parent);
        }
        SceneObject& moved = *parent.FindChild(c.moved);
        moved.SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(parent), c.order);
        // Each name is one letter, so its offset in the expected string is the expected index: c
        // in acbde is at 1.
        EXPECT_EQ(moved.SiblingIndex(), static_cast<int>(c.order.find(c.moved)));
        // The siblings that were passed over have to be renumbered too, not just the moved one.
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            EXPECT_EQ(parent.Child(i).SiblingIndex(), static_cast<int>(i));
        }
    }
}

TEST(SceneHierarchy, TopOfTheTreeKeepsSiblingOrderToo) {
    EngineTest::BareScene scene;
    scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    scene.CreateObject("c");
    EXPECT_EQ(b.Parent(), nullptr);
    EXPECT_EQ(b.SiblingIndex(), 1);
    b.SetSiblingIndex(2);
    EXPECT_EQ(RootNames(scene), "acb");
    b.SetSiblingIndex(0);
    EXPECT_EQ(RootNames(scene), "bac");
    EXPECT_EQ(&scene.Root(0), &b);
    // Three roots have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(scene.Root(3), std::out_of_range);
}

TEST(SceneHierarchy, SetParentAppendsAndRefusesCycles) {
    EngineTest::BareScene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a);
    SceneObject& c = scene.CreateObject("c", &b);
    SceneObject& d = scene.CreateObject("d");
    // A child that is already there shows that b is appended behind it, not put in front.
    scene.CreateObject("x", &d);

    b.SetParent(&d);
    EXPECT_EQ(ChildNames(d), "xb");
    EXPECT_EQ(a.ChildCount(), 0u);
    EXPECT_EQ(b.Parent(), &d);

    // After the move above c is below b and b below d, so d under c would close a loop. An object
    // as its own parent is the shortest such loop.
    EXPECT_THROW(d.SetParent(&c), std::invalid_argument);
    EXPECT_THROW(d.SetParent(&d), std::invalid_argument);
    // A refused move throws before it changes anything, so d is still a root and c still under b.
    EXPECT_EQ(d.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);

    c.SetParent(nullptr);
    EXPECT_EQ(c.Parent(), nullptr);
    // A null parent appends c behind the roots a and d. The object b is absent because it is now a
    // child of d.
    EXPECT_EQ(RootNames(scene), "adc");
}

TEST(SceneHierarchy, ChildLookups) {
    EngineTest::BareScene scene;
    SceneObject& a = scene.CreateObject("a");
    // The inner call makes a1 first, so deep is a grandchild of a, and shallow becomes a's second
    // child.
    SceneObject& deep = scene.CreateObject("target", &scene.CreateObject("a1", &a));
    SceneObject& shallow = scene.CreateObject("target", &a);
    SceneObject& later = scene.CreateObject("target");
    // Inactive, so that the last match below shows that Find does not skip inactive objects.
    later.SetActive(false);
    // FindChild looks at direct children and does not go down into a1.
    EXPECT_EQ(a.FindChild("target"), &shallow);
    EXPECT_EQ(a.FindChild("missing"), nullptr);
    // Depth first in sibling order: the one inside a1 comes before a's own child.
    EXPECT_EQ(scene.Find("target"), &deep);
    deep.SetName("renamed");
    EXPECT_EQ(scene.Find("target"), &shallow);
    shallow.SetName("x");
    EXPECT_EQ(scene.Find("target"), &later);
    EXPECT_EQ(scene.Find("nothing"), nullptr);
    EXPECT_THROW(a.Child(2), std::out_of_range);
}

TEST(SceneHierarchy, WorldPositionIsTheSumOfLocalPositionsUpTheTree) {
    EngineTest::BareScene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a);
    SceneObject& c = scene.CreateObject("c", &b);
    a.SetLocalPosition({1, 2, 3});
    b.SetLocalPosition({10, 0, -1});
    c.SetLocalPosition({0, 5, 0});
    // Per axis: 1+10+0 = 11, 2+0+5 = 7 and 3-1+0 = 2.
    EXPECT_EQ(c.WorldPosition(), (Vector3{11, 7, 2}));
    EXPECT_EQ(c.LocalPosition(), (Vector3{0, 5, 0}));

    // The two ancestors add up to (11, 2, 2), so the local position becomes the negative of that
    // to reach the origin.
    c.SetWorldPosition({0, 0, 0});
    EXPECT_EQ(c.LocalPosition(), (Vector3{-11, -2, -2}));
    EXPECT_EQ(c.WorldPosition(), (Vector3{0, 0, 0}));

    // Moving a parent moves the children with it.
    a.SetLocalPosition({2, 2, 3});
    // The local position of c stays (-11, -2, -2) while its ancestors now add up to (12, 2, 2).
    EXPECT_EQ(c.WorldPosition(), (Vector3{1, 0, 0}));
}

TEST(SceneHierarchy, SetParentKeepsLocalOrWorldPosition) {
    EngineTest::BareScene scene;
    SceneObject& from = scene.CreateObject("from");
    from.SetLocalPosition({5, 0, 0});
    SceneObject& to = scene.CreateObject("to");
    to.SetLocalPosition({0, 3, 0});
    SceneObject& keepsLocal = scene.CreateObject("local", &from);
    keepsLocal.SetLocalPosition({1, 1, 0});
    SceneObject& keepsWorld = scene.CreateObject("world", &from);
    keepsWorld.SetLocalPosition({1, 1, 0});

    // By default the local position is kept, so the object jumps in the world from (6, 1, 0) to
    // (1, 4, 0).
    keepsLocal.SetParent(&to);
    EXPECT_EQ(keepsLocal.LocalPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(keepsLocal.WorldPosition(), (Vector3{1, 4, 0}));

    // With true the world position is kept and the local one worked out from the new parent: 6-0 =
    // 6 and 1-3 = -2.
    keepsWorld.SetParent(&to, true);
    EXPECT_EQ(keepsWorld.WorldPosition(), (Vector3{6, 1, 0}));
    EXPECT_EQ(keepsWorld.LocalPosition(), (Vector3{6, -2, 0}));
}

TEST(SceneHierarchy, ActiveInHierarchyFollowsTheAncestors) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& top = scene.CreateObject("top");
    SceneObject& middle = scene.CreateObject("middle", &top);
    SceneObject& leaf = scene.CreateObject("leaf", &middle);
    leaf.AddComponent<Recorder>(journal, "leaf");
    SceneObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    scene.Start();
    journal.clear();

    middle.SetActive(false);
    // ActiveSelf is the object's own switch; ActiveInHierarchy also needs every ancestor to be
    // active.
    EXPECT_TRUE(leaf.ActiveSelf());
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    // Deactivating an ancestor of an already inactive branch changes nothing below.
    top.SetActive(false);
    middle.SetActive(true);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    top.SetActive(true);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    // Of the four switches only the first and the last change the state of leaf, so it hears of
    // just those two.
    EXPECT_THAT(journal, ElementsAre("leaf:disable", "leaf:enable"));
    journal.clear();

    // Moving under an inactive parent disables; moving out enables again.
    middle.SetParent(&hidden);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    middle.SetParent(nullptr);
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    EXPECT_THAT(journal, ElementsAre("leaf:disable", "leaf:enable"));

    // Made under an inactive parent: inactive in the hierarchy from the start.
    EXPECT_FALSE(scene.CreateObject("new", &hidden).ActiveInHierarchy());
}

TEST(SceneHierarchy, ComponentLookups) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b", &a);
    SceneObject& c = scene.CreateObject("c", &b);
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), nullptr);
    Recorder& deep = c.AddComponent<Recorder>(journal, "deep");
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &deep);
    Recorder& own = a.AddComponent<Recorder>(journal, "own");
    // The object itself is looked at before its descendants, although deep was added earlier.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &own);
    EXPECT_EQ(a.GetComponent<Recorder>(), &own);
    // GetComponent stays on the one object: the Recorder on b's child c does not count.
    EXPECT_EQ(b.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(&deep.Object(), &c);
    EXPECT_EQ(&deep.GetScene(), &scene);
    EXPECT_EQ(a.Components().size(), 1u);
}

} // namespace
