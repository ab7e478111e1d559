/*
 * Pins down when a scene delivers its components' callbacks and in what order, from start through
 * frames to destruction. Recorder components write a "label:callback" line for each callback into
 * a journal, and their optional action lets a test change the scene from inside one. Most tests
 * build a scene, start it, act, and compare the lines written since the last Take. Two orders
 * recur: frame walks follow the order in which components were added, while activation follows the
 * object tree.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/core/Recorder.h"

#include <chrono>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

using Engine::FrameStage;
using Engine::Scene;
using Engine::SceneObject;
using EngineTest::Journal;
using EngineTest::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;

// Returns what was written since the last call.
std::vector<std::string> Take(Journal& journal) {
    // Empties the journal in place. The Recorders keep a pointer to this very object, so it has to
    // stay the one they write to.
    return std::exchange(journal, {});
}

TEST(SceneLifecycle, SmallSceneRunsTheCallbacksInOrder) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(journal, "a1");
    a.AddComponent<Recorder>(journal, "a2");
    scene.CreateObject("b", &a).AddComponent<Recorder>(journal, "b");

    // Building the scene delivers nothing.
    EXPECT_THAT(journal, IsEmpty());

    // Each phase finishes for the whole scene before the next begins, so by the time a component
    // is enabled the others have been created.
    scene.Start();
    EXPECT_THAT(Take(journal),
                ElementsAre("a1:create", "a2:create", "b:create", "a1:enable", "a2:enable",
                            "b:enable", "a1:start", "a2:start", "b:start"));

    scene.Frame();
    EXPECT_THAT(Take(journal), ElementsAre("a1:frame", "a2:frame", "b:frame", "a1:interface",
                                           "a2:interface", "b:interface"));

    // Disabling is delivered at once, without waiting for a frame, and reaches the child object's
    // component too.
    a.SetActive(false);
    EXPECT_THAT(Take(journal), ElementsAre("a1:disable", "a2:disable", "b:disable"));
    scene.Frame();
    EXPECT_THAT(Take(journal), IsEmpty());

    // Destroy only marks the object; the callbacks come with the next frame. As the components are
    // already disabled, no second disable precedes them. The reference `a` must not be used after
    // that frame.
    scene.Destroy(a);
    EXPECT_THAT(journal, IsEmpty());
    scene.Frame();
    EXPECT_THAT(Take(journal), ElementsAre("a1:destroy", "a2:destroy", "b:destroy"));

    // Start happened once; nothing is delivered again.
    scene.Frame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST(SceneLifecycle, CreationCallbackSeesTheFieldsTheBuilderSet) {
    Journal journal;
    EngineTest::BareScene scene;
    Recorder& recorder = scene.CreateObject("a").AddComponent<Recorder>(journal, "unset");
    std::string seenInCreate;
    recorder.action = [&](Recorder& self, std::string_view callback) {
        if (callback == "create") {
            seenInCreate = self.label;
        }
    };
    // Set after AddComponent but before Start. Were the create callback run inside AddComponent,
    // it would see "unset", and the action would not even be in place yet.
    recorder.label = "set by the builder";
    scene.Start();
    EXPECT_EQ(seenInCreate, "set by the builder");
}

TEST(SceneLifecycle, FrameRunsItsStagesInOrder) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& object = scene.CreateObject("a");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "a");
    // Registered in the reverse of the expected order, so the order seen must come from the stage
    // and not from the registration.
    scene.AddFrameStage(FrameStage::Draw, [&] { journal.push_back("draw"); });
    scene.AddFrameStage(FrameStage::Meshes, [&] { journal.push_back("meshes"); });
    scene.AddFrameStage(FrameStage::Layout, [&] { journal.push_back("layout"); });
    scene.AddFrameStage(FrameStage::Contacts, [&] { journal.push_back("contacts"); });
    scene.AddFrameStage(FrameStage::Input, [&] { journal.push_back("input"); });
    // The journal is a parameter and not a capture because the lambda object dies at the end of
    // this statement, while the coroutine lives on with its own copy of the parameters. It waits
    // before it first writes, so one frame gives one "task".
    scene.StartTask(object, [](Journal& j) -> Engine::Task {
        for (;;) {
            co_await Engine::NextFrame();
            j.push_back("task");
        }
    }(journal));
    recorder.action = [&](Recorder& self, std::string_view callback) {
        if (callback == "frame") {
            // Destroying itself in mid-frame does not cut the frame short for the component: it
            // still gets its interface pass, and disable and destroy follow after the draw stage.
            self.GetScene().Destroy(self.Object());
        }
    };

    // Start was not called, so this first frame does the starting before its own stages.
    scene.Frame();
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start", "input", "a:frame", "task",
                                     "contacts", "a:interface", "layout", "meshes", "draw",
                                     "a:disable", "a:destroy"));
}

TEST(SceneLifecycle, ActivatingAParentDeliversEnableToItsChildren) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& parent = scene.CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    child.AddComponent<Recorder>(journal, "child");
    scene.CreateObject("off", &parent).SetActive(false);
    parent.FindChild("off")->AddComponent<Recorder>(journal, "off");
    Recorder& disabled = child.AddComponent<Recorder>(journal, "disabled");
    // `disabled` is switched off itself, `off` sits on an inactive object, and `child` is only
    // held back by its parent: three different reasons for not being live.
    disabled.SetEnabled(false);
    parent.SetActive(false);

    scene.Start();
    // Creation reaches inactive and disabled components as well. It follows the order of adding,
    // so "off" comes before "disabled" although its object comes later in the tree.
    EXPECT_THAT(Take(journal),
                ElementsAre("parent:create", "child:create", "off:create", "disabled:create"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.Frame();
    EXPECT_THAT(Take(journal), IsEmpty());

    // Only what is now active all the way up and enabled itself hears of this, so "off" and
    // "disabled" stay silent.
    parent.SetActive(true);
    EXPECT_THAT(Take(journal), ElementsAre("parent:enable", "child:enable"));
    // Inactive at the start, they start before their first frame.
    scene.Frame();
    EXPECT_THAT(Take(journal), ElementsAre("parent:start", "child:start", "parent:frame",
                                           "child:frame", "parent:interface", "child:interface"));

    disabled.SetEnabled(true);
    EXPECT_THAT(Take(journal), ElementsAre("disabled:enable"));
    parent.FindChild("off")->SetActive(true);
    EXPECT_THAT(Take(journal), ElementsAre("off:enable"));
    // "disabled" was enabled first, yet "off" starts first: starts follow the order of adding, not
    // of enabling.
    scene.Frame();
    EXPECT_THAT(Take(journal),
                ElementsAre("off:start", "disabled:start", "parent:frame", "child:frame",
                            "off:frame", "disabled:frame", "parent:interface", "child:interface",
                            "off:interface", "disabled:interface"));

    // A second activation enables again but never starts again.
    parent.SetActive(false);
    parent.SetActive(true);
    // Activation walks the tree, so both components of `child` come before "off", unlike in the
    // frame above.
    EXPECT_THAT(Take(journal),
                ElementsAre("parent:disable", "child:disable", "disabled:disable", "off:disable",
                            "parent:enable", "child:enable", "disabled:enable", "off:enable"));
}

// A callback of the enable walk that moves objects around must not make the walk lose its place:
// the move waits for the walk's end, and every sibling still hears of the change.
TEST(SceneLifecycle, TreeChangesFromInsideTheEnableWalkWaitForItsEnd) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& self, SceneObject& elsewhere)> change;
        // Moved out from under the inactive parent, the object is enabled again after the walk.
        bool enabledAgain;
    };
    // The parent's children are mover 0, sibling 1 and last 2, so sibling index 2 sends the mover
    // to the end. It stays under the inactive parent and so gets no new enable.
    const Case cases[] = {
        {"reparent", [](SceneObject& self, SceneObject& elsewhere) { self.SetParent(&elsewhere); },
         true},
        {"to the top", [](SceneObject& self, SceneObject&) { self.SetParent(nullptr); }, true},
        {"sibling order", [](SceneObject& self, SceneObject&) { self.SetSiblingIndex(2); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Journal journal;
        EngineTest::BareScene scene;
        SceneObject& parent = scene.CreateObject("parent");
        SceneObject& elsewhere = scene.CreateObject("elsewhere");
        SceneObject& mover = scene.CreateObject("mover", &parent);
        SceneObject& sibling = scene.CreateObject("sibling", &parent);
        scene.CreateObject("last", &parent).AddComponent<Recorder>(journal, "last");
        Recorder& moving = mover.AddComponent<Recorder>(journal, "mover");
        Recorder& staying = sibling.AddComponent<Recorder>(journal, "sibling");
        scene.Start();
        // Drops the lines of the start, which are not what this test is about.
        Take(journal);

        moving.action = [&](Recorder& self, std::string_view callback) {
            if (callback == "disable") {
                each.change(self.Object(), elsewhere);
                // Asked from inside the walk, the move has not happened yet.
                EXPECT_EQ(self.Object().Parent(), &parent);
            }
        };
        parent.SetActive(false);
        // The walk goes in tree order: "last" was given its Recorder first but is told last. Had
        // the move happened at once, the list of children would have changed under the walk and a
        // sibling could have been missed.
        Journal expected{"mover:disable", "sibling:disable", "last:disable"};
        if (each.enabledAgain) {
            expected.push_back("mover:enable");
        }
        EXPECT_EQ(Take(journal), expected);
        EXPECT_FALSE(sibling.ActiveInHierarchy());
        EXPECT_FALSE(staying.IsActiveAndEnabled());
        scene.Frame();
        // Start runs no frame, so the count was zero before. The sibling is inactive and stays at
        // zero, while a mover that got out is called once.
        EXPECT_EQ(staying.frames, 0);
        moving.action = nullptr;

        // After the walk the move is done, with its own delivery.
        if (each.enabledAgain) {
            EXPECT_NE(mover.Parent(), &parent);
            EXPECT_TRUE(mover.ActiveInHierarchy());
            EXPECT_EQ(moving.frames, 1);
        } else {
            EXPECT_EQ(mover.SiblingIndex(), 2);
        }
    }
}

// Activation asked from inside the walk waits for it too, then delivers its own callbacks.
TEST(SceneLifecycle, ActivationFromInsideTheEnableWalkIsDeliveredAfterIt) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& other = scene.CreateObject("other");
    other.AddComponent<Recorder>(journal, "other");
    other.SetActive(false);
    Recorder& first = scene.CreateObject("first", &parent).AddComponent<Recorder>(journal, "first");
    scene.CreateObject("second", &parent).AddComponent<Recorder>(journal, "second");
    scene.Start();
    Take(journal);

    first.action = [&](Recorder&, std::string_view callback) {
        if (callback == "disable") {
            // The object's own flag changes immediately, as the check below shows. Just the enable
            // callback is put off, until "second" has been disabled.
            other.SetActive(true);
            EXPECT_TRUE(other.ActiveSelf());
        }
    };
    parent.SetActive(false);
    EXPECT_THAT(Take(journal), ElementsAre("first:disable", "second:disable", "other:enable"));
}

TEST(SceneLifecycle, ComponentAddedAtRunTimeIsCreatedAtOnceAndStartedBeforeItsFirstFrame) {
    Journal journal;
    EngineTest::BareScene scene;
    Recorder& a = scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
    scene.Start();
    scene.Frame();
    Take(journal);

    a.action = [&](Recorder& self, std::string_view callback) {
        // The count goes up before the action runs, so 2 means the frame after the one already run
        // above, and the component is added once.
        if (callback == "frame" && self.frames == 2) {
            self.Object().AddComponent<Recorder>(journal, "late");
        }
    };
    scene.Frame();
    // "late" is live at once but not yet started, so this frame gives it neither a frame call nor
    // an interface pass. The next one starts it before any frame callback runs.
    EXPECT_THAT(Take(journal), ElementsAre("a:frame", "late:create", "late:enable", "a:interface"));
    scene.Frame();
    EXPECT_THAT(Take(journal), ElementsAre("late:start", "a:frame", "late:frame", "a:interface",
                                           "late:interface"));

    // Between frames as well: created and enabled at once, started in the next frame.
    scene.CreateObject("b").AddComponent<Recorder>(journal, "between");
    EXPECT_THAT(Take(journal), ElementsAre("between:create", "between:enable"));
    scene.Frame();
    // Only the first line matters: the start comes ahead of the frame callbacks of components that
    // were there before.
    EXPECT_EQ(Take(journal).front(), "between:start");
}

TEST(SceneLifecycle, ComponentsMadeInsideACreationCallbackAtStartAreStartedInCreationOrder) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& object = scene.CreateObject("a");
    Recorder& first = object.AddComponent<Recorder>(journal, "first");
    object.AddComponent<Recorder>(journal, "second");
    first.action = [&](Recorder& self, std::string_view callback) {
        if (callback == "create") {
            // The new Recorder has no action, so it does not make another in turn.
            self.Object().AddComponent<Recorder>(journal, "made");
        }
    };
    scene.Start();
    std::vector<std::string> starts;
    for (const std::string& line : journal) {
        if (line.ends_with(":start")) {
            starts.push_back(line);
        }
    }
    // "made" starts right after the component that made it, even though "second" had been added
    // earlier.
    EXPECT_THAT(starts, ElementsAre("first:start", "made:start", "second:start"));
}

// Started in steps that each run out at once, the scene delivers the same callbacks in the same
// order as Start, a component or more a step, a made component included.
TEST(SceneLifecycle, StartInStepsDeliversWhatStartDoesInItsOrderAFewAtATime) {
    // Both scenes are built by the same code, each with its own journal, so the two journals can
    // be compared line by line.
    auto build = [](EngineTest::BareScene& scene, Journal& journal) {
        SceneObject& a = scene.CreateObject("a");
        Recorder& first = a.AddComponent<Recorder>(journal, "a1");
        a.AddComponent<Recorder>(journal, "a2");
        scene.CreateObject("b", &a).AddComponent<Recorder>(journal, "b");
        scene.CreateObject("hidden").SetActive(false);
        first.action = [&journal](Recorder& self, std::string_view callback) {
            if (callback == "create") {
                self.Object().AddComponent<Recorder>(journal, "made");
            }
        };
    };
    Journal atOnce;
    EngineTest::BareScene whole;
    build(whole, atOnce);
    whole.Start();

    Journal inSteps;
    EngineTest::BareScene stepped;
    build(stepped, inSteps);
    // A budget of zero is used up immediately, so each step does as little as it can.
    Engine::Steps steps = stepped.StartInSteps(std::chrono::nanoseconds(0));
    EXPECT_FALSE(stepped.IsStarted()) << "nothing happens before the first step";
    std::vector<std::size_t> delivered;
    while (steps.RunStep()) {
        // Notes how far the journal had got after each step but the last, for which RunStep
        // returns false. More than two entries therefore mean at least four steps, and a first
        // entry below the full length means the first step did not do everything.
        delivered.push_back(inSteps.size());
    }
    EXPECT_TRUE(stepped.IsStarted());
    EXPECT_EQ(inSteps, atOnce);
    EXPECT_GT(delivered.size(), 2u);
    EXPECT_LT(delivered.front(), atOnce.size());
    stepped.Frame();
    // In the frame walks "made" comes last, having been added after the others.
    EXPECT_EQ(inSteps.back(), "made:interface");
}

// A failure in any callback is logged with its description and stops only that callback: the
// component that threw keeps getting its other callbacks, and the next component gets this one.
TEST(SceneLifecycle, ExceptionInACallbackIsLoggedAndStopsOnlyThatCallback) {
    for (std::string failing :
         {"create", "enable", "start", "frame", "interface", "disable", "destroy"}) {
        SCOPED_TRACE(failing);
        Journal journal;
        EngineTest::BareScene scene;
        Engine::MemoryLogSink log(scene.platform.log);
        SceneObject& object = scene.CreateObject("a");
        Recorder& thrower = object.AddComponent<Recorder>(journal, "x");
        object.AddComponent<Recorder>(journal, "y");
        // Recorder writes its journal line before it runs the action, so the callback that throws
        // is still on record.
        thrower.action = [failing](Recorder&, std::string_view callback) {
            if (callback == failing) {
                throw std::runtime_error("x failed in " + failing);
            }
        };
        // These five calls bring about all seven callbacks: Start gives create, enable and start,
        // the first frame gives frame and interface, SetActive gives disable, and the last frame
        // gives destroy.
        scene.Start();
        scene.Frame();
        object.SetActive(false);
        scene.Destroy(object);
        scene.Frame();

        EXPECT_THAT(log.lines, ElementsAre("x failed in " + failing));
        std::vector<std::string> expected;
        for (const char* callback :
             {"create", "enable", "start", "frame", "interface", "disable", "destroy"}) {
            expected.push_back(std::string("x:") + callback);
        }
        std::vector<std::string> ofX;
        std::vector<std::string> ofY;
        for (const std::string& line : journal) {
            (line.starts_with("x:") ? ofX : ofY).push_back(line);
        }
        // "x" must show the full sequence in order, whichever callback threw. For "y" the count is
        // enough to show that none was lost.
        EXPECT_EQ(ofX, expected);
        EXPECT_EQ(ofY.size(), expected.size());
    }
}

TEST(SceneLifecycle, ExceptionInAFrameStageIsLoggedAndTheFrameGoesOn) {
    Journal journal;
    EngineTest::BareScene scene;
    Engine::MemoryLogSink log(scene.platform.log);
    scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
    scene.AddFrameStage(FrameStage::Input, [] { throw std::logic_error("input broke"); });
    // On the same stage as the action that throws and added after it, so its line shows that the
    // rest of a stage survives a failure, as do the later stages.
    scene.AddFrameStage(FrameStage::Input, [&] { journal.push_back("input"); });
    scene.Start();
    Take(journal);
    scene.Frame();
    EXPECT_THAT(log.lines, ElementsAre("input broke"));
    EXPECT_THAT(journal, ElementsAre("input", "a:frame", "a:interface"));
}

TEST(SceneLifecycle, StageActionMayAddStageActions) {
    EngineTest::BareScene scene;
    int added = 0;
    scene.AddFrameStage(FrameStage::Layout, [&] {
        if (scene.FrameCount() == 1) {
            // As many as 64, so that a growing list would have to move its storage while the
            // action that is adding to it still runs. The frame count keeps the second frame from
            // adding more.
            for (int i = 0; i < 64; ++i) {
                scene.AddFrameStage(FrameStage::Layout, [&added] { ++added; });
            }
        }
    });
    scene.Frame();
    scene.Frame();
    // 64 run in the very frame that adds them and 64 again in the next. If new actions waited a
    // frame, the sum would be 64.
    EXPECT_EQ(added, 128);
}

} // namespace

namespace {
// A component that keeps the base's OnFrame and OnInterfacePass.
class Idle : public Engine::ComponentOf<Idle> {};
} // namespace

TEST(SceneLifecycle, FrameCallsOnlyLiveComponentsWithWorkOfTheirOwn) {
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& shown = scene.CreateObject("shown");
    SceneObject& hidden = scene.CreateObject("hidden");
    for (int i = 0; i < 100; ++i) {
        // Idle overrides neither frame callback, so these should cost the frame nothing, whether
        // their object is active or not.
        shown.AddComponent<Idle>();
        hidden.AddComponent<Idle>();
    }
    shown.AddComponent<Recorder>(journal, "shown");
    hidden.AddComponent<Recorder>(journal, "hidden");
    hidden.SetActive(false);
    scene.Start();
    Take(journal);
    scene.Frame();
    EXPECT_THAT(Take(journal), ElementsAre("shown:frame", "shown:interface"));
    // One callee out of 202 components: the 200 idle ones and the hidden Recorder are left out of
    // the walk instead of being called to no effect.
    EXPECT_EQ(scene.FrameCallees(), 1u);
    EXPECT_EQ(scene.InterfacePassCallees(), 1u);

    hidden.SetActive(true);
    scene.Frame();
    EXPECT_THAT(Take(journal), ElementsAre("hidden:enable", "hidden:start", "shown:frame",
                                           "hidden:frame", "shown:interface", "hidden:interface"));
    // Activating the object adds its Recorder to the callees, but not its hundred idle components.
    EXPECT_EQ(scene.FrameCallees(), 2u);
}

TEST(SceneLifecycle, ComponentsLiveFromInsideAFrameCallbackAreCalledInCreationOrder) {
    // Activated by a callback, a component made later is called in the same walk, one made
    // earlier from the next frame on; one deactivated is not called any more.
    Journal journal;
    EngineTest::BareScene scene;
    SceneObject& early = scene.CreateObject("early");
    early.AddComponent<Recorder>(journal, "early");
    SceneObject& middle = scene.CreateObject("middle");
    Recorder& switcher = middle.AddComponent<Recorder>(journal, "middle");
    SceneObject& late = scene.CreateObject("late");
    late.AddComponent<Recorder>(journal, "late");
    SceneObject& last = scene.CreateObject("last");
    last.AddComponent<Recorder>(journal, "last");
    scene.Start();
    // Gets the starts over with, so that reactivated components below add no start lines.
    scene.Frame();
    early.SetActive(false);
    late.SetActive(false);
    Take(journal);

    // Unlike a change made inside an enable walk, one made in a frame callback is delivered on the
    // spot, in the middle of the frame walk.
    switcher.action = [&](Recorder&, std::string_view callback) {
        if (callback == "frame") {
            early.SetActive(true);
            late.SetActive(true);
            last.SetActive(false);
        }
    };
    scene.Frame();
    // The walk has passed "early", which misses its frame call but is live in time for the
    // interface pass. It has yet to reach "late", which gets both, and "last", which gets neither.
    EXPECT_THAT(Take(journal),
                ElementsAre("middle:frame", "early:enable", "late:enable", "last:disable",
                            "late:frame", "early:interface", "middle:interface", "late:interface"));
}
