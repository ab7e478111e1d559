/*
 * Marks objects for destruction at awkward moments and checks when they are freed, which callbacks
 * they still receive, and what weak references to them report. Destroy only marks an object and
 * its children; the end of a frame, or FlushDestroyed between frames, does the freeing. Journals
 * written by Recorder components show the order, and root counts show that nothing is left over.
 * The last tests cover empty and expired weak references, and a static instance slot that has to
 * survive its holder's destruction.
 */
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/core/Recorder.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Scene;
using Engine::SceneObject;
using Engine::WeakRef;
using EngineTest::Journal;
using EngineTest::Recorder;
using testing::ElementsAre;

long Count(const Journal& journal, const std::string& line) {
    return std::count(journal.begin(), journal.end(), line);
}

TEST(SceneDestroy, DestructionWaitsForTheEndOfTheFrame) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& victim = scene.CreateObject("victim");
    Recorder& recorder = victim.AddComponent<Recorder>(journal, "v");
    SceneObject& child = scene.CreateObject("child", &victim);
    child.AddComponent<Recorder>(journal, "c");
    Recorder& killer = scene.CreateObject("killer").AddComponent<Recorder>(journal, "k");
    WeakRef<SceneObject> victimRef(victim);
    WeakRef<SceneObject> childRef(child);
    WeakRef<Recorder> recorderRef(recorder);
    scene.Start();
    journal.clear();

    bool stillThereInTheFrame = false;
    killer.action = [&](Recorder& self, std::string_view callback) {
        if (callback == "frame") {
            // The killer was created last, so the victim and its child have already had their
            // frame callbacks when they are marked.
            self.GetScene().Destroy(victim);
        } else if (callback == "interface") {
            // The killer's interface pass comes last in the frame. Both objects must still be
            // found there, and the child must carry the mark although only its parent was passed
            // to Destroy.
            stillThereInTheFrame = victimRef && scene.Find("child") == &child &&
                                   victim.IsBeingDestroyed() && child.IsBeingDestroyed();
        }
    };
    scene.Frame();

    EXPECT_TRUE(stillThereInTheFrame);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(victimRef.Get(), nullptr);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(scene.Find("child"), nullptr);
    EXPECT_EQ(scene.RootCount(), 1u);
    // Marked objects still get the interface pass. Disable and destroy are then delivered as a
    // pair for one object before the next, parent before child.
    EXPECT_THAT(journal,
                ElementsAre("v:frame", "c:frame", "k:frame", "v:interface", "c:interface",
                            "k:interface", "v:disable", "v:destroy", "c:disable", "c:destroy"));
}

TEST(SceneDestroy, DestroyingTwiceOrParentAndChildDeliversOnce) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "p");
    SceneObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "c");
    scene.Start();
    // The child is marked twice, by itself and through its parent, and the parent is passed to
    // Destroy twice as well.
    scene.Destroy(child);
    scene.Destroy(parent);
    scene.Destroy(parent);
    scene.Frame();
    EXPECT_EQ(Count(journal, "p:destroy"), 1);
    EXPECT_EQ(Count(journal, "c:destroy"), 1);
    EXPECT_EQ(scene.RootCount(), 0u);
}

TEST(SceneDestroy, FlushDestroyedBetweenFramesDestroysAtOnce) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& object = scene.CreateObject("a");
    object.AddComponent<Recorder>(journal, "a");
    WeakRef<SceneObject> ref(object);
    scene.Start();
    scene.Destroy(object);
    // Destroy alone leaves the object alive even outside a frame; the flush below is what frees
    // it.
    EXPECT_TRUE(ref);
    scene.FlushDestroyed();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.back(), "a:destroy");
}

TEST(SceneDestroy, ChildMovedOutOfADestroyedParentGoesToo) {
    EngineTest::BareScene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    WeakRef<SceneObject> childRef(child);
    scene.Destroy(parent);
    // The mark was set on the child when its parent was marked, so leaving the parent afterwards
    // does not save it. As a root it must also be gone from the root count.
    child.SetParent(nullptr);
    EXPECT_TRUE(child.IsBeingDestroyed());
    scene.Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.RootCount(), 0u);
}

// Callbacks of dying objects that add components, make children or move children out: every
// component that ever was in the dying subtree gets its destroy callback once, and nothing it
// made outlives it in the frame's registry (the sanitizers catch a dangling one in the next frame).
TEST(SceneDestroy, CallbacksThatGrowOrMoveTheDyingSubtree) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& victim = scene.CreateObject("victim");
    Recorder& recorder = victim.AddComponent<Recorder>(journal, "v");
    SceneObject& keeper = scene.CreateObject("keeper", &victim);
    keeper.AddComponent<Recorder>(journal, "keeper");
    scene.Start();
    recorder.action = [&](Recorder& self, std::string_view callback) {
        if (&self != &recorder) {
            return;
        }
        if (callback == "disable") {
            // These components join the object while it is being disabled. Each of the eight must
            // still get its destroy callback.
            for (int i = 0; i < 8; ++i) {
                self.Object().AddComponent<Recorder>(journal, "added");
            }
        } else if (callback == "destroy") {
            // From here on the dying object gains a new child, loses the keeper, and gains a copy
            // of the keeper.
            SceneObject& made = scene.CreateObject("made", &self.Object());
            made.AddComponent<Recorder>(journal, "made");
            keeper.SetParent(nullptr);
            self.GetScene().Copy(keeper, &self.Object());
        }
    };
    scene.Destroy(victim);
    scene.Frame();
    // The first frame carries out the destruction at its end. The second would run whatever had
    // wrongly stayed registered.
    scene.Frame();

    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(Count(journal, "v:destroy"), 1);
    EXPECT_EQ(Count(journal, "added:destroy"), 8);
    EXPECT_EQ(Count(journal, "made:destroy"), 1);
    // The keeper and the copy made of it inside the dying object.
    EXPECT_EQ(Count(journal, "keeper:destroy"), 2);
    // The copy of the keeper was enabled when it was made, so it owes a disable just as the keeper
    // does.
    EXPECT_EQ(Count(journal, "keeper:disable"), 2);
    EXPECT_EQ(Count(journal, "made:frame"), 0);
}

// Whatever runs in the frame of its destruction has had its enable callback and gets its disable.
TEST(SceneDestroy, ComponentAddedToAnObjectMarkedForDestructionPairsEnableAndDisable) {
    Journal journal;
    EngineTest::BareScene scene;
    Recorder& recorder = scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
    recorder.action = [&](Recorder& self, std::string_view callback) {
        if (callback == "frame" && &self == &recorder) {
            self.GetScene().Destroy(self.Object());
            self.Object().AddComponent<Recorder>(journal, "late");
        }
    };
    // Start is not called here: the first frame delivers the create, enable and start callbacks
    // itself.
    scene.Frame();
    // The late component is created and enabled inside a's frame callback, but its start would
    // come with the next frame, which it does not reach. It therefore has no start, frame or
    // interface line, yet its enable is still matched by a disable.
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start", "a:frame", "late:create",
                                     "late:enable", "a:interface", "a:disable", "a:destroy",
                                     "late:disable", "late:destroy"));
}

TEST(SceneDestroy, DestroyInsideADestroyCallbackIsRunInTheSameFlush) {
    Journal journal;
    EngineTest::BareScene scene;
    Recorder& first = scene.CreateObject("first").AddComponent<Recorder>(journal, "first");
    SceneObject& second = scene.CreateObject("second");
    second.AddComponent<Recorder>(journal, "second");
    first.action = [&](Recorder& self, std::string_view callback) {
        if (callback == "destroy") {
            // The second object is marked while the flush is already running, and the single frame
            // below must remove it too.
            self.GetScene().Destroy(second);
        }
    };
    scene.Start();
    scene.Destroy(first.Object());
    scene.Frame();
    EXPECT_EQ(scene.RootCount(), 0u);
    EXPECT_EQ(Count(journal, "second:destroy"), 1);
}

// Asking for destruction now from inside a callback waits for the end of the frame: the frame is
// still walking the components it would free.
TEST(SceneDestroy, FlushInsideACallbackWaitsForTheEndOfTheFrame) {
    Journal journal;
    EngineTest::BareScene scene;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(&scene.CreateObject("o" + std::to_string(i)));
        objects.back()->AddComponent<Recorder>(journal, "o" + std::to_string(i));
    }
    // Watches o1, one of the three objects marked below, without keeping it alive.
    WeakRef<SceneObject> doomed(*objects[1]);
    bool aliveAfterFlush = false;
    objects[0]->GetComponent<Recorder>()->action = [&](Recorder& self, std::string_view callback) {
        if (callback == "frame") {
            // The first object marks o1 to o3 before the frame has reached them, then asks for a
            // flush while the walk is still under way.
            for (int i = 1; i < 4; ++i) {
                self.GetScene().Destroy(*objects[i]);
            }
            self.GetScene().FlushDestroyed();
            aliveAfterFlush = static_cast<bool>(doomed);
        }
    };
    scene.Frame();
    EXPECT_TRUE(aliveAfterFlush);
    EXPECT_FALSE(doomed);
    // Five roots less three destroyed leaves o0 and o4. The plain pointers to o1 to o3 dangle from
    // here on and must not be used.
    EXPECT_EQ(scene.RootCount(), 2u);
    // Exactly one frame for o4 shows that the walk neither skipped nor repeated what comes after
    // the marked objects.
    EXPECT_EQ(objects[4]->GetComponent<Recorder>()->frames, 1);
    EXPECT_EQ(Count(journal, "o4:frame"), 1);
}

// The first creation callback of a copy destroys the copy at once; the rest of the copy still gets
// its callbacks from live objects, and everything goes at the end of the frame.
TEST(SceneDestroy, DestroyAndFlushInsideACopysCreationCallback) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& original = scene.CreateObject("original");
    original.AddComponent<Recorder>(journal, "root");
    scene.CreateObject("child", &original).AddComponent<Recorder>(journal, "child");
    scene.Start();
    journal.clear();
    // The action is set after the start, when the original has already had its create callback, so
    // only the copy's root destroys itself.
    original.GetComponent<Recorder>()->action = [&](Recorder& self, std::string_view callback) {
        if (callback == "create") {
            self.GetScene().Destroy(self.Object());
            self.GetScene().FlushDestroyed();
        }
    };
    WeakRef<SceneObject> copy = scene.Copy(original, nullptr);
    // Copy is called between frames here, yet the flush inside its callback still waits: the
    // returned object is alive until the next frame ends.
    EXPECT_TRUE(copy);
    scene.Frame();
    EXPECT_FALSE(copy);
    EXPECT_EQ(scene.RootCount(), 1u);
    // The original and the copy run side by side for the rest of the frame.
    EXPECT_THAT(journal,
                ElementsAre("root:create", "child:create", "root:enable", "child:enable",
                            "root:start", "child:start", "root:frame", "child:frame", "root:frame",
                            "child:frame", "root:interface", "child:interface", "root:interface",
                            "child:interface", "root:disable", "root:destroy", "child:disable",
                            "child:destroy"));
}

TEST(WeakRef, EmptyReferences) {
    WeakRef<SceneObject> none;
    WeakRef<SceneObject> null = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(null);
    EXPECT_TRUE(none == null);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none.Required(), Engine::MissingReference);
    // Access through the arrow throws as Required does, instead of following a null pointer.
    EXPECT_THROW((void)none->Name(), Engine::MissingReference);

    EngineTest::BareScene scene;
    SceneObject& object = scene.CreateObject("a");
    WeakRef<SceneObject> ref = object;
    EXPECT_TRUE(ref == &object);
    EXPECT_EQ(&*ref, &object);
    scene.Destroy(object);
    scene.FlushDestroyed();
    // Once its object is gone, a reference compares equal to null and to one that was never set.
    EXPECT_TRUE(ref == nullptr);
    EXPECT_TRUE(ref == none);
    EXPECT_THROW(ref.Required(), Engine::MissingReference);
}

TEST(WeakRef, ReferencesOutliveTheirScene) {
    WeakRef<Recorder> ref;
    Journal journal;
    {
        EngineTest::BareScene scene;
        // The reference lives outside the block, so it is still there when the scene and its
        // component are gone, and must then read as empty.
        ref = scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
        EXPECT_TRUE(ref);
    }
    EXPECT_FALSE(ref);
}

// The instance slot is static, so it is shared by all scenes and outlives them. That is why the
// test below clears it by hand before and after use.
class Manager : public Engine::ComponentOf<Manager> {
public:
    static inline WeakRef<Manager> instance;

protected:
    // Claims the slot when the component is created. As the test shows, a living holder keeps it,
    // and an empty or expired slot goes to the newcomer.
    void OnCreate() override { Engine::ClaimInstanceSlot(instance, *this); }
};

TEST(Singleton, DestroyedSingletonsSlotIsTakenByTheNextOne) {
    Manager::instance = nullptr;
    EngineTest::BareScene scene;
    Manager& first = scene.CreateObject("first").AddComponent<Manager>();
    Manager& second = scene.CreateObject("second").AddComponent<Manager>();
    scene.Start();
    EXPECT_EQ(Manager::instance.Get(), &first);
    (void)second;

    scene.Destroy(first.Object());
    scene.Frame();
    // The second manager is still alive but does not move up: it made its claim on creation, while
    // the first held the slot.
    EXPECT_FALSE(Manager::instance);
    Manager& third = scene.CreateObject("third").AddComponent<Manager>();
    // The scene is already running, so the third manager is created, and claims the slot, inside
    // AddComponent.
    EXPECT_EQ(Manager::instance.Get(), &third);

    // A manager of the next scene takes the slot of the one whose scene is gone.
    Manager::instance = nullptr;
    {
        // The old scene ends with this block and the slot is not cleared afterwards, so the next
        // manager meets an expired reference rather than a null one.
        EngineTest::BareScene old;
        old.CreateObject("old").AddComponent<Manager>();
        old.Start();
    }
    EngineTest::BareScene next;
    Manager& fresh = next.CreateObject("new").AddComponent<Manager>();
    next.Start();
    EXPECT_EQ(Manager::instance.Get(), &fresh);
    Manager::instance = nullptr;
}

} // namespace
