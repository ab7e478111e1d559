/*
 * Checks in which frame a scene resumes its tasks, and when stopping, throwing or destroying the
 * owner ends them. StartTask runs a task to its first suspension at once; later steps run in the
 * task stage of a frame, which comes after the per-frame updates and before the interface pass.
 * The tests write frame numbers and lines into vectors and compare them whole, so a step too many,
 * too few or out of order shows. Flags held in the coroutine frames show when those frames are
 * destroyed.
 */
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tasks/Task.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/core/Recorder.h"

#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Engine::NextFrame;
using Engine::Scene;
using Engine::SceneObject;
using Engine::Task;
using Engine::WaitFor;
using Engine::WaitSeconds;
using Engine::WaitUntil;
using EngineTest::Journal;
using EngineTest::Recorder;
using testing::ElementsAre;
using Frames = std::vector<std::uint64_t>;

constexpr float step = 1.0f / 60;

// Sets a flag for as long as the coroutine frame that holds it exists. A test declares its flags
// before its scene: the scene destroys the frames of the tasks still running, which clear them.
struct Alive {
    explicit Alive(bool& flag) : flag(flag) { flag = true; }
    ~Alive() { flag = false; }
    // A copy would clear the flag when it died, while the coroutine frame that set it still
    // existed.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    bool& flag;
};

// One wait of a Walk, as data, so that a table of cases can list them; `seconds` and `frame` are
// each read for one kind only.
struct Await {
    enum class Kind { NextFrame, Seconds, UntilFrame };
    Kind kind;
    double seconds = 0;
    std::uint64_t frame = 0;
};

Await Next() {
    return {Await::Kind::NextFrame};
}
Await Seconds(double seconds) {
    return {Await::Kind::Seconds, seconds};
}
Await UntilFrame(std::uint64_t frame) {
    return {Await::Kind::UntilFrame, 0, frame};
}

// Records the frame of its first step and of every resumption.
Task Walk(Scene& scene, std::vector<Await> awaits, Frames& resumed) {
    // Written before the first wait, so the list starts with the frame the task was started in, 0
    // when no frame has run. The waits are passed by value because the coroutine outlives the call
    // that made it; the scene and the list are references and must outlive the task.
    resumed.push_back(scene.FrameCount());
    for (const Await& await : awaits) {
        switch (await.kind) {
        case Await::Kind::NextFrame:
            co_await NextFrame();
            break;
        case Await::Kind::Seconds:
            co_await WaitSeconds(await.seconds);
            break;
        case Await::Kind::UntilFrame:
            co_await WaitUntil(
                [&scene, frame = await.frame] { return scene.FrameCount() >= frame; });
            break;
        }
        resumed.push_back(scene.FrameCount());
    }
}

// Where a task is started: before any frame, in frame 3 before its task stage (a per-frame
// update), in frame 3 after it (the interface pass), or between frames 3 and 4.
enum class StartPoint { BeforeFrames, BeforeTaskStage, AfterTaskStage, BetweenFrames };

// Runs one Walk in a scene of its own and returns the frames it ran in. The fixed step makes the
// frame numbers independent of the real clock.
Frames RunWalk(StartPoint start, const std::vector<Await>& awaits, float timeScale = 1) {
    EngineTest::BareScene scene;
    scene.UseFixedStep(step, 1);
    scene.Time().SetTimeScale(timeScale);
    Journal journal;
    SceneObject& owner = scene.CreateObject("owner");
    Recorder& starter = owner.AddComponent<Recorder>(journal, "starter");
    Frames resumed;
    auto startNow = [&] { scene.StartTask(owner, Walk(scene, awaits, resumed)); };
    starter.action = [&](Recorder&, std::string_view callback) {
        // The recorder gets each of these callbacks once a frame, so the frame number and the
        // callback's name together pick one moment and the task starts once.
        if (scene.FrameCount() == 3 &&
            ((callback == "frame" && start == StartPoint::BeforeTaskStage) ||
             (callback == "interface" && start == StartPoint::AfterTaskStage))) {
            startNow();
        }
    };
    if (start == StartPoint::BeforeFrames) {
        startNow();
    }
    // 200 frames leave room beyond the longest wait that ends, 120 frames at half speed, so an
    // extra or late resumption would be recorded as well.
    for (int frame = 1; frame <= 200; ++frame) {
        scene.Frame();
        if (frame == 3 && start == StartPoint::BetweenFrames) {
            startNow();
        }
    }
    return resumed;
}

TEST(Tasks, EachAwaitResumesInItsFrame) {
    struct Case {
        const char* name;
        StartPoint start;
        std::vector<Await> awaits;
        Frames resumed;
    };
    // A wait never ends in the frame it began in, even for zero seconds or a condition already
    // true, and it makes no difference on which side of the task stage the task was started. A
    // second is 60 steps, so a start in frame 3 resumes in 63. For the waits in a row, 0.5 s ends
    // in frame 30, the next frame is 31, and 0.1 s is 6 steps more, 37. A wait of 1.01 steps isn't
    // over after one step and takes two.
    const Case cases[] = {
        {"next frame", StartPoint::BeforeFrames, {Next()}, {0, 1}},
        {"three next frames", StartPoint::BeforeFrames, {Next(), Next(), Next()}, {0, 1, 2, 3}},
        {"next frame, started before the task stage",
         StartPoint::BeforeTaskStage,
         {Next()},
         {3, 4}},
        {"next frame, started after the task stage", StartPoint::AfterTaskStage, {Next()}, {3, 4}},
        {"next frame, started between frames", StartPoint::BetweenFrames, {Next()}, {3, 4}},
        {"one second", StartPoint::BeforeFrames, {Seconds(1)}, {0, 60}},
        {"one second, started before the task stage",
         StartPoint::BeforeTaskStage,
         {Seconds(1)},
         {3, 63}},
        {"one second, started after the task stage",
         StartPoint::AfterTaskStage,
         {Seconds(1)},
         {3, 63}},
        {"one step", StartPoint::BeforeFrames, {Seconds(step)}, {0, 1}},
        {"zero seconds", StartPoint::BeforeFrames, {Seconds(0)}, {0, 1}},
        {"a little over one step", StartPoint::BeforeFrames, {Seconds(step * 1.01)}, {0, 2}},
        {"waits in a row",
         StartPoint::BeforeFrames,
         {Seconds(0.5), Next(), Seconds(0.1)},
         {0, 30, 31, 37}},
        {"condition true at once", StartPoint::BeforeFrames, {UntilFrame(0)}, {0, 1}},
        {"condition true in frame five", StartPoint::BeforeFrames, {UntilFrame(5)}, {0, 5}},
        {"condition already true when resumed",
         StartPoint::BeforeFrames,
         {Next(), UntilFrame(1)},
         {0, 1, 2}},
        {"condition true at once, started after the task stage",
         StartPoint::AfterTaskStage,
         {UntilFrame(3)},
         {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunWalk(c.start, c.awaits), c.resumed);
    }
}

TEST(Tasks, TimeScaleScalesTheWait) {
    // At double speed a frame counts for 1/30 s, so a second takes 30 frames; at half speed it
    // takes 120. At zero the wait never ends, and the Next() behind it is never reached.
    EXPECT_EQ(RunWalk(StartPoint::BeforeFrames, {Seconds(1)}, 2), (Frames{0, 30}));
    EXPECT_EQ(RunWalk(StartPoint::BeforeFrames, {Seconds(1)}, 0.5f), (Frames{0, 120}));
    EXPECT_EQ(RunWalk(StartPoint::BeforeFrames, {Seconds(1), Next()}, 0), (Frames{0}));
}

TEST(Tasks, LongWaitEndsOnItsFrameDespiteRoundedSteps) {
    // 0.7 has no exact float; a thousand rounded steps fall short of 700 by about 1e-5.
    EngineTest::BareScene scene;
    scene.UseFixedStep(0.7f, 1);
    SceneObject& owner = scene.CreateObject("owner");
    Frames resumed;
    scene.StartTask(owner, Walk(scene, {Seconds(700)}, resumed));
    // Ten frames more than needed: a wait that compared the sum exactly would end in frame 1001,
    // and the list would show it.
    for (int i = 0; i < 1010; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(resumed, (Frames{0, 1000}));
}

TEST(Tasks, ConditionIsTestedOncePerFrameFromTheNextFrame) {
    EngineTest::BareScene scene;
    SceneObject& owner = scene.CreateObject("owner");
    Frames tested;
    bool resumed = false;
    // The lambda object is gone by the time the task resumes, so what the coroutine needs comes in
    // as parameters, which live in its frame, and not as captures. The condition inside may
    // capture by reference, since that frame stays alive while it waits.
    scene.StartTask(owner, [](Scene& s, Frames& t, bool& r) -> Task {
        co_await WaitUntil([&] {
            t.push_back(s.FrameCount());
            return s.FrameCount() == 4;
        });
        r = true;
    }(scene, tested, resumed));
    EXPECT_TRUE(tested.empty());
    for (int i = 0; i < 6; ++i) {
        scene.Frame();
    }
    EXPECT_TRUE(resumed);
    // Starting the task tests nothing, and once the condition has held it isn't tested again in
    // frames 5 and 6.
    EXPECT_EQ(tested, (Frames{1, 2, 3, 4}));
}

class FakeRequest : public Engine::AsyncRequest {
public:
    bool IsDone() const override { return done; }
    bool done = false;
};

TEST(Tasks, WaitForResumesOnceTheRequestIsDone) {
    EngineTest::BareScene scene;
    SceneObject& owner = scene.CreateObject("owner");
    auto request = std::make_shared<FakeRequest>();
    std::uint64_t resumedIn = 0;
    // The request is passed as a shared_ptr by value, so the waiting task keeps it alive too.
    scene.StartTask(owner, [](Scene& s, std::shared_ptr<FakeRequest> r, std::uint64_t& in) -> Task {
        co_await WaitFor(r);
        in = s.FrameCount();
    }(scene, request, resumedIn));
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(resumedIn, 0u);
    // Set between frames 2 and 3, so the third frame is the first that can find the request done,
    // and it resumes the task in that same frame.
    request->done = true;
    scene.Frame();
    EXPECT_EQ(resumedIn, 3u);
}

Task Forever(Scene& scene, Journal& journal, std::string name, bool& alive) {
    // The loop has no end, so the flag is cleared only when the coroutine frame is destroyed from
    // outside. The first step writes nothing to the journal; lines begin with the first
    // resumption.
    Alive guard(alive);
    for (;;) {
        co_await NextFrame();
        journal.push_back(name + ":" + std::to_string(scene.FrameCount()));
    }
}

TEST(Tasks, StopFromInsideEndsEveryTaskOfTheObjectAtItsNextSuspension) {
    bool earlierAlive = false;
    bool selfAlive = false;
    bool laterAlive = false;
    bool otherAlive = false;
    EngineTest::BareScene scene;
    Journal journal;
    SceneObject& x = scene.CreateObject("x");
    SceneObject& y = scene.CreateObject("y");
    scene.StartTask(x, Forever(scene, journal, "earlier", earlierAlive));
    scene.StartTask(x, [](Scene& s, SceneObject& owner, Journal& j, bool& alive) -> Task {
        Alive guard(alive);
        co_await NextFrame();
        // The caller is one of the tasks being stopped. A coroutine can't be destroyed while it
        // runs, so it goes on to its next co_await and ends there, which is why "after stop" is
        // written and the line behind the wait is not.
        s.StopTasks(owner);
        j.push_back("after stop");
        co_await NextFrame();
        j.push_back("resumed after stop");
    }(scene, x, journal, selfAlive));
    scene.StartTask(x, Forever(scene, journal, "later", laterAlive));
    scene.StartTask(y, Forever(scene, journal, "other", otherAlive));
    EXPECT_EQ(scene.Tasks().RunningCount(x), 3u);

    scene.Frame();
    // Tasks resume in the order they were started: "earlier" had its turn before the stop, "later"
    // lost its turn in this very frame, and the task of the other object is untouched.
    EXPECT_THAT(journal, ElementsAre("earlier:1", "after stop", "other:1"));
    EXPECT_FALSE(earlierAlive);
    EXPECT_FALSE(selfAlive);
    EXPECT_FALSE(laterAlive);
    EXPECT_TRUE(otherAlive);
    EXPECT_EQ(scene.Tasks().RunningCount(x), 0u);
    EXPECT_EQ(scene.Tasks().RunningCount(y), 1u);

    scene.Frame();
    EXPECT_THAT(journal, ElementsAre("earlier:1", "after stop", "other:1", "other:2"));
}

TEST(Tasks, StopInsideTheFirstStepEndsBeforeStartTaskReturns) {
    EngineTest::BareScene scene;
    Journal journal;
    SceneObject& owner = scene.CreateObject("owner");
    bool alive = false;
    scene.StartTask(owner, [](Scene& s, SceneObject& o, Journal& j, bool& a) -> Task {
        Alive guard(a);
        // This runs inside StartTask, before that call has returned. The task still reaches its
        // first co_await, where it is destroyed, so the flag is already clear when StartTask comes
        // back.
        s.StopTasks(o);
        j.push_back("first step ran on");
        co_await NextFrame();
        j.push_back("resumed");
    }(scene, owner, journal, alive));
    EXPECT_FALSE(alive);
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
    scene.Frame();
    EXPECT_THAT(journal, ElementsAre("first step ran on"));
}

TEST(Tasks, StopInsideThenStartAFreshOneOnTheSameObject) {
    bool oldAlive = false;
    bool freshAlive = false;
    EngineTest::BareScene scene;
    Journal journal;
    SceneObject& owner = scene.CreateObject("owner");
    scene.StartTask(owner, [](Scene& s, SceneObject& o, Journal& j, bool& a, bool& f) -> Task {
        Alive guard(a);
        co_await NextFrame();
        s.StopTasks(o);
        // The stop covers the tasks the object had when it was called, not one started afterwards,
        // although the old task is still running its step here.
        s.StartTask(o, Forever(s, j, "fresh", f));
        co_await NextFrame();
        j.push_back("old resumed");
    }(scene, owner, journal, oldAlive, freshAlive));
    for (int i = 0; i < 3; ++i) {
        scene.Frame();
    }
    EXPECT_FALSE(oldAlive);
    EXPECT_TRUE(freshAlive);
    // The fresh task took its silent first step in frame 1, so its lines start in frame 2.
    EXPECT_THAT(journal, ElementsAre("fresh:2", "fresh:3"));
}

TEST(Tasks, StopFromOutside) {
    EngineTest::BareScene scene;
    Journal journal;
    SceneObject& owner = scene.CreateObject("owner");
    Recorder& stopper = scene.CreateObject("stopper").AddComponent<Recorder>(journal, "stopper");
    bool first = false;
    bool second = false;
    scene.StartTask(owner, Forever(scene, journal, "first", first));
    scene.Frame();
    scene.StopTasks(owner);
    // Between frames no task is running, so the stop destroys the coroutine at once and the flag
    // is clear without another frame.
    EXPECT_FALSE(first);

    // From a per-frame update, which runs before the task stage of the same frame.
    scene.StartTask(owner, Forever(scene, journal, "second", second));
    scene.Frame();
    stopper.action = [&](Recorder&, std::string_view callback) {
        if (callback == "frame") {
            scene.StopTasks(owner);
        }
    };
    scene.Frame();
    EXPECT_FALSE(second);
    scene.Frame();
    // Task lines fall between the stopper's "frame" and "interface" of the same frame. The stop
    // comes in the "frame" callback of frame 3, so "second:3" is missing.
    EXPECT_THAT(journal,
                ElementsAre("stopper:create", "stopper:enable", "stopper:start", "stopper:frame",
                            "first:1", "stopper:interface", "stopper:frame", "second:2",
                            "stopper:interface", "stopper:frame", "stopper:interface",
                            "stopper:frame", "stopper:interface"));
}

TEST(Tasks, TaskThatThrowsIsLoggedAndEnds) {
    bool otherAlive = false;
    bool thrower = false;
    bool conditionAlive = false;
    EngineTest::BareScene scene;
    Engine::MemoryLogSink log(scene.platform.log);
    Journal journal;
    SceneObject& owner = scene.CreateObject("owner");
    scene.StartTask(owner, [](bool& alive) -> Task {
        Alive guard(alive);
        co_await NextFrame();
        throw std::runtime_error("task broke in its second step");
    }(thrower));
    scene.StartTask(owner, [](bool throwNow) -> Task {
        // The co_await below makes this lambda a coroutine, so the exception is raised in the
        // task's first step and not while the Task is being made. StartTask logs it and returns
        // normally, and the tasks after it still start.
        if (throwNow) {
            throw std::runtime_error("task broke in its first step");
        }
        co_await NextFrame();
    }(true));
    scene.StartTask(owner, [](bool& alive) -> Task {
        Alive guard(alive);
        // The return type has to be written out: a body that only throws would be deduced as void,
        // which is no condition.
        co_await WaitUntil([]() -> bool { throw std::logic_error("condition broke"); });
    }(conditionAlive));
    scene.StartTask(owner, Forever(scene, journal, "other", otherAlive));
    EXPECT_THAT(log.lines, ElementsAre("task broke in its first step"));

    scene.Frame();
    // A second frame shows that the tasks that failed are gone: a condition still being tested
    // would log its line again.
    scene.Frame();
    EXPECT_THAT(log.lines, ElementsAre("task broke in its first step",
                                       "task broke in its second step", "condition broke"));
    EXPECT_FALSE(thrower);
    EXPECT_FALSE(conditionAlive);
    EXPECT_TRUE(otherAlive);
    EXPECT_EQ(scene.Tasks().RunningCount(owner), 1u);
    EXPECT_THAT(journal, ElementsAre("other:1", "other:2"));
}

TEST(Tasks, TasksOfADestroyedObjectEnd) {
    bool parentAlive = false;
    bool childAlive = false;
    EngineTest::BareScene scene;
    Journal journal;
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& child = scene.CreateObject("child", &parent);
    scene.StartTask(parent, Forever(scene, journal, "parent", parentAlive));
    scene.StartTask(child, Forever(scene, journal, "child", childAlive));
    Recorder& killer = scene.CreateObject("killer").AddComponent<Recorder>(journal, "killer");
    killer.action = [&](Recorder& self, std::string_view callback) {
        // Destroys the parent only; the child and its task have to go with it.
        if (callback == "frame" && self.frames == 2) {
            scene.Destroy(parent);
        }
    };
    scene.Frame();
    scene.Frame();
    EXPECT_FALSE(parentAlive);
    EXPECT_FALSE(childAlive);
    scene.Frame();
    // Drops the killer's own lines, the only ones that start with "k", to leave those of the
    // tasks.
    journal.erase(std::remove_if(journal.begin(), journal.end(),
                                 [](const std::string& line) { return line.starts_with("k"); }),
                  journal.end());
    // Destruction is at the end of the frame: the tasks still ran in frame two.
    EXPECT_THAT(journal, ElementsAre("parent:1", "child:1", "parent:2", "child:2"));
    EXPECT_EQ(scene.Tasks().RunningCount(), 0u);
}

TEST(Tasks, TaskStartedInsideATaskRunsItsFirstStepAtOnce) {
    EngineTest::BareScene scene;
    Journal journal;
    SceneObject& a = scene.CreateObject("a");
    SceneObject& b = scene.CreateObject("b");
    auto inner = [](Scene& s, Journal& j) -> Task {
        j.push_back("inner first step in " + std::to_string(s.FrameCount()));
        co_await NextFrame();
        j.push_back("inner resumed in " + std::to_string(s.FrameCount()));
    };
    scene.StartTask(a, [](Scene& s, SceneObject& other, Journal& j, auto makeInner) -> Task {
        co_await NextFrame();
        j.push_back("outer before");
        // The inner task runs up to its first wait before this call returns, so its line stands
        // between the two outer ones. It isn't resumed again in frame 1, although it was started
        // during that frame's task stage.
        s.StartTask(other, makeInner(s, j));
        j.push_back("outer after");
        co_await NextFrame();
        j.push_back("outer resumed in " + std::to_string(s.FrameCount()));
    }(scene, b, journal, inner));
    for (int i = 0; i < 3; ++i) {
        scene.Frame();
    }
    EXPECT_THAT(journal, ElementsAre("outer before", "inner first step in 1", "outer after",
                                     "outer resumed in 2", "inner resumed in 2"));
}

// A playlist that, at its end, starts itself again as a fresh task.
Task Playlist(Scene& scene, SceneObject& owner, Journal& journal, int& runs) {
    // Keeps this run's number, because `runs` is shared and a later run raises it.
    int run = ++runs;
    journal.push_back("run " + std::to_string(run) + " in " + std::to_string(scene.FrameCount()));
    co_await NextFrame();
    co_await WaitSeconds(step);
    // The new run starts inside the last step of the old one. A run begun in frame 0 passes its
    // first wait in frame 1 and its second in frame 2, so runs follow each other two frames apart;
    // the fourth ends without a successor.
    if (run < 4) {
        scene.StartTask(owner, Playlist(scene, owner, journal, runs));
    }
}

TEST(Tasks, PlaylistRestartsItselfAsAFreshTask) {
    EngineTest::BareScene scene;
    scene.UseFixedStep(step, 1);
    Journal journal;
    SceneObject& owner = scene.CreateObject("player");
    int runs = 0;
    scene.StartTask(owner, Playlist(scene, owner, journal, runs));
    std::vector<std::size_t> running;
    for (int i = 0; i < 9; ++i) {
        scene.Frame();
        running.push_back(scene.Tasks().RunningCount(owner));
    }
    EXPECT_THAT(journal, ElementsAre("run 1 in 0", "run 2 in 2", "run 3 in 4", "run 4 in 6"));
    // The count stays at 1 in frames 2, 4 and 6, where one run ends and the next begins. The
    // fourth run starts in frame 6 and ends in frame 8, which leaves none.
    EXPECT_THAT(running, ElementsAre(1, 1, 1, 1, 1, 1, 1, 0, 0));

    // Stopping the object ends the chain.
    scene.StartTask(owner, Playlist(scene, owner, journal, runs = 0));
    scene.Frame();
    // The run is in its second wait here and would have started the next one a frame later, so
    // `runs` stays at 1 only if the stop reached it.
    scene.StopTasks(owner);
    for (int i = 0; i < 5; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(runs, 1);
}

} // namespace
