/*
 * Copies object trees with Scene::Copy and checks two things: what the copy contains, and when its
 * components receive their callbacks. Link components carry references whose targets are compared
 * by address, while Recorder components write callbacks to a shared journal. Since copies share
 * the label, journal and action of their original, the tests clear the journal or compare
 * addresses to tell the two apart. The later tests move the moment of copying: in a running scene,
 * before the start, while inactive, and from inside callbacks.
 */
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/core/Recorder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Scene;
using Engine::SceneObject;
using Engine::Vector3;
using Engine::WeakRef;
using EngineTest::Journal;
using EngineTest::Recorder;
using testing::ElementsAre;

// Holds references of every kind a component can hold: to an object, to a component.
class Link : public Engine::ComponentOf<Link> {
public:
    WeakRef<SceneObject> object;
    WeakRef<Link> link;
    WeakRef<Recorder> recorder;
    int value = 0;
    ENGINE_REFERENCES(object, link, recorder)
};

TEST(SceneCopy, ReferencesIntoTheCopyAreRemappedAndOutsideOnesKept) {
    // Recorders keep a plain pointer to the journal, so it is declared before the scene and
    // outlives it.
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& outside = scene.CreateObject("outside");
    Link& outsideLink = outside.AddComponent<Link>();
    SceneObject& original = scene.CreateObject("card");
    original.SetTag("reel");
    Link& rootLink = original.AddComponent<Link>();
    Recorder& rootRecorder = original.AddComponent<Recorder>(journal, "r");
    SceneObject& child = scene.CreateObject("label", &original);
    Link& childLink = child.AddComponent<Link>();
    // The child refers upwards, to its parent and the parent's components. These targets lie
    // outside the child but inside the copied tree, so they must be remapped.
    childLink.object = original;
    childLink.link = rootLink;
    childLink.recorder = rootRecorder;
    childLink.value = 7;
    // The root refers to objects that are not part of the copy, and its empty recorder must remain
    // empty.
    rootLink.object = outside;
    rootLink.link = outsideLink;
    rootLink.recorder = nullptr;
    scene.Start();

    SceneObject& copy = scene.Copy(original, nullptr);

    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.Name(), "card");
    EXPECT_EQ(copy.Tag(), "reel");
    ASSERT_EQ(copy.ChildCount(), 1u);
    SceneObject& copiedChild = copy.Child(0);
    Link* copiedChildLink = copiedChild.GetComponent<Link>();
    Link* copiedRootLink = copy.GetComponent<Link>();
    ASSERT_NE(copiedChildLink, nullptr);
    ASSERT_NE(copiedRootLink, nullptr);
    EXPECT_NE(copiedChildLink, &childLink);
    EXPECT_EQ(copiedChildLink->value, 7);
    EXPECT_EQ(copiedChildLink->object.Get(), &copy);
    EXPECT_EQ(copiedChildLink->link.Get(), copiedRootLink);
    EXPECT_EQ(copiedChildLink->recorder.Get(), copy.GetComponent<Recorder>());
    EXPECT_EQ(copiedRootLink->object.Get(), &outside);
    EXPECT_EQ(copiedRootLink->link.Get(), &outsideLink);
    EXPECT_FALSE(copiedRootLink->recorder);
    // The copied component must belong to the copied child, not to the object it was copied from.
    EXPECT_EQ(&copiedChildLink->Object(), &copiedChild);

    // The original is untouched.
    EXPECT_EQ(childLink.object.Get(), &original);
    EXPECT_EQ(childLink.link.Get(), &rootLink);
}

TEST(SceneCopy, CopyKeepsItsLocalPositionUnderTheNewParentAndTheActiveFlags) {
    EngineTest::BareScene scene;
    SceneObject& holder = scene.CreateObject("holder");
    holder.SetLocalPosition({10, 20, 0});
    SceneObject& original = scene.CreateObject("original");
    original.SetLocalPosition({1, 2, 3});
    SceneObject& on = scene.CreateObject("on", &original);
    on.SetLocalPosition({0, -1, 0});
    scene.CreateObject("off", &original).SetActive(false);

    SceneObject& copy = scene.Copy(original, &holder);
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.LocalPosition(), (Vector3{1, 2, 3}));
    // The local position is added to the new parent's: (1, 2, 3) + (10, 20, 0) = (11, 22, 3). The
    // child's offset of (0, -1, 0) then gives (11, 21, 3).
    EXPECT_EQ(copy.WorldPosition(), (Vector3{11, 22, 3}));
    EXPECT_EQ(copy.Child(0).WorldPosition(), (Vector3{11, 21, 3}));
    EXPECT_TRUE(copy.Child(0).ActiveSelf());
    EXPECT_FALSE(copy.Child(1).ActiveSelf());
    EXPECT_FALSE(copy.Child(1).ActiveInHierarchy());

    // Under an inactive parent the copy is active itself but not in the hierarchy.
    holder.SetActive(false);
    SceneObject& hidden = scene.Copy(original, &holder);
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveInHierarchy());
    EXPECT_FALSE(hidden.Child(0).ActiveInHierarchy());
    // Appended as the last child.
    EXPECT_EQ(hidden.SiblingIndex(), 1);
}

TEST(SceneCopy, DeepHierarchyIsCopiedLevelByLevel) {
    constexpr int depth = 200;
    EngineTest::BareScene scene;
    SceneObject& top = scene.CreateObject("level0");
    std::vector<SceneObject*> levels{&top};
    for (int i = 1; i < depth; ++i) {
        // Each level hangs under the previous one and is shifted by 1 in x, so level i ends up at
        // world x = i.
        SceneObject& level = scene.CreateObject("level" + std::to_string(i), levels.back());
        level.SetLocalPosition({1, 0, 0});
        // A sibling keeps the order check honest.
        scene.CreateObject("leaf" + std::to_string(i), levels.back());
        levels.push_back(&level);
    }
    for (int i = 0; i < depth; ++i) {
        Link& link = levels[i]->AddComponent<Link>();
        link.object = top;
        link.value = i;
        // Level 0 has no level above it, so its link stays empty; this matches the null that
        // previous holds in the first round of the check below.
        if (i > 0) {
            link.link = *levels[i - 1]->GetComponent<Link>();
        }
    }

    SceneObject& copy = scene.Copy(top, nullptr);
    SceneObject* level = &copy;
    Link* previous = nullptr;
    for (int i = 0; i < depth; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(level->Name(), "level" + std::to_string(i));
        Link* link = level->GetComponent<Link>();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->value, i);
        EXPECT_EQ(link->object.Get(), &copy);
        EXPECT_EQ(link->link.Get(), previous);
        EXPECT_EQ(level->WorldPosition().x, static_cast<float>(i));
        previous = link;
        if (i + 1 < depth) {
            ASSERT_EQ(level->ChildCount(), 2u);
            // The next level was created before its leaf, so it is child 0 and the leaf is child
            // 1. The deepest level has neither.
            EXPECT_EQ(level->Child(1).Name(), "leaf" + std::to_string(i + 1));
            level = &level->Child(0);
        }
    }
}

TEST(SceneCopy, CopyOfARunningSceneIsCreatedAfterTheWholeCopyIsBuilt) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& original = scene.CreateObject("original");
    original.AddComponent<Recorder>(journal, "root");
    SceneObject& child = scene.CreateObject("child", &original);
    Link& link = child.AddComponent<Link>();
    link.object = original;
    child.AddComponent<Recorder>(journal, "child");
    scene.Start();
    // Dropping the originals' start-up lines means that any create, enable or start line seen
    // later comes from the copy.
    journal.clear();

    // When the copy's first creation callback runs, the whole copy exists with its references
    // already pointing into it.
    bool sawWholeCopy = false;
    original.GetComponent<Recorder>()->action = [&](Recorder& self, std::string_view callback) {
        // The copy carries this action too, and its create callback runs it. The address check
        // tells the copy from the original, as their labels are equal.
        if (callback == "create" && &self != original.GetComponent<Recorder>()) {
            SceneObject& copy = self.Object();
            sawWholeCopy = copy.ChildCount() == 1 &&
                           copy.Child(0).GetComponent<Link>()->object.Get() == &copy &&
                           copy.Child(0).GetComponent<Recorder>() != nullptr;
        }
    };
    scene.Copy(original, nullptr);
    EXPECT_TRUE(sawWholeCopy);
    // Creation and enabling happen before Copy returns, and the whole tree is created before any
    // part of it is enabled.
    EXPECT_THAT(journal, ElementsAre("root:create", "child:create", "root:enable", "child:enable"));
    journal.clear();

    scene.Frame();
    // The originals started earlier, so the two start lines belong to the copy, which starts at
    // the beginning of the next frame. Frame and interface lines come twice, once for the
    // original's tree and once for the copy's.
    EXPECT_THAT(journal, ElementsAre("root:start", "child:start", "root:frame", "child:frame",
                                     "root:frame", "child:frame", "root:interface",
                                     "child:interface", "root:interface", "child:interface"));
}

TEST(SceneCopy, CopyMadeBeforeStartIsCreatedWithTheAuthoredScene) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& original = scene.CreateObject("original");
    original.AddComponent<Recorder>(journal, "a");
    // Before the start, copying runs no callbacks, so the new label is in place before the copy
    // writes its first line.
    scene.Copy(original, nullptr).GetComponent<Recorder>()->label = "copy";
    scene.CreateObject("later").AddComponent<Recorder>(journal, "b");
    EXPECT_TRUE(journal.empty());
    scene.Start();
    // Each phase runs over all objects before the next begins, in the order the objects were made:
    // original, copy, later.
    EXPECT_THAT(journal,
                ElementsAre("a:create", "copy:create", "b:create", "a:enable", "copy:enable",
                            "b:enable", "a:start", "copy:start", "b:start"));
}

TEST(SceneCopy, InactiveCopyIsCreatedButStartsOnlyWhenActivated) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& original = scene.CreateObject("original");
    original.AddComponent<Recorder>(journal, "a");
    // The copy takes over the inactive flag. Without an enable callback it is neither started nor
    // given frames.
    original.SetActive(false);
    scene.Start();
    journal.clear();

    SceneObject& copy = scene.Copy(original, nullptr);
    scene.Frame();
    EXPECT_THAT(journal, ElementsAre("a:create"));
    journal.clear();
    copy.SetActive(true);
    scene.Frame();
    // The original is still inactive, so these lines are the copy's: activation leads to enable,
    // then start, then its first frame.
    EXPECT_THAT(journal, ElementsAre("a:enable", "a:start", "a:frame", "a:interface"));
}

// Copies made from inside callbacks: of the object itself, under itself, from a copy's own enable
// callback, and of an object in its destroy callback. Run under the sanitizers, this is where a
// dangling pointer would show.
TEST(SceneCopy, CopyInsideCallbacksIsSafe) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& spawner = scene.CreateObject("spawner");
    Recorder& recorder = spawner.AddComponent<Recorder>(journal, "s");
    SceneObject& doomed = scene.CreateObject("doomed");
    doomed.AddComponent<Recorder>(journal, "d");
    scene.Start();

    std::vector<WeakRef<SceneObject>> copies;
    int copiesFromEnable = 1;
    // Copies carry this action as well. Only the original spawner copies itself from a frame
    // callback, and only in its first frame, which keeps the number of copies finite.
    recorder.action = [&](Recorder& self, std::string_view callback) {
        Scene& s = self.GetScene();
        if (callback == "frame" && &self == &recorder && self.frames == 1) {
            copies.emplace_back(s.Copy(self.Object(), nullptr));
            copies.emplace_back(s.Copy(self.Object(), &self.Object()));
        } else if (callback == "enable" && &self != &recorder && copiesFromEnable > 0) {
            // The counter drops before Copy is called, because the new copy's enable callback runs
            // inside that call and would otherwise copy itself again without end.
            --copiesFromEnable;
            copies.emplace_back(s.Copy(self.Object(), nullptr));
        }
    };
    bool destroyOrdered = false;
    bool copiedOnDestroy = false;
    // The flags live outside the action and are shared with the copy, so the copy made in the
    // destroy callback does not order its own destruction in the next frame.
    doomed.GetComponent<Recorder>()->action = [&](Recorder& self, std::string_view callback) {
        if (callback == "frame" && !destroyOrdered) {
            destroyOrdered = true;
            self.GetScene().Destroy(self.Object());
        } else if (callback == "destroy" && !copiedOnDestroy) {
            copiedOnDestroy = true;
            copies.emplace_back(self.GetScene().Copy(self.Object(), nullptr));
        }
    };
    scene.Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s:frame"), 1);
    scene.Frame();

    // A copy made from an enable callback is stored before the copy that triggered it. The order
    // is therefore the nested copy, the copy at the root, the copy under the spawner, and the copy
    // of the doomed object.
    ASSERT_EQ(copies.size(), 4u);
    for (const auto& copy : copies) {
        EXPECT_TRUE(copy);
    }
    // The copy made under the spawner is its child.
    EXPECT_EQ(copies[2]->Parent(), &spawner);
    // The copies made in frame one ran once in frame two, next to the original.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "s:frame"), 5);
    // The copy of the destroyed object does not inherit its destruction and runs on.
    SceneObject& survivor = *copies.back();
    EXPECT_EQ(survivor.Name(), "doomed");
    EXPECT_FALSE(survivor.IsBeingDestroyed());
    EXPECT_EQ(scene.Find("doomed"), &survivor);
    // One line comes from the doomed object in frame one and one from its copy in frame two.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d:frame"), 2);
}

} // namespace
