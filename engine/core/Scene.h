#pragma once

#include "engine/core/Clock.h"
#include "engine/core/CopyMap.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskScheduler.h"
#include "engine/tasks/Steps.h"

#include <array>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

struct Platform;

// The stages of a frame that engine services plug into, in the order they run.
enum class FrameStage { Input, Contacts, Layout, Meshes, Draw, Count };

// The scene: the tree of objects, its components' lifecycle, game time, the random source and
// the tasks. One call of Frame() runs one frame:
//   start pending components → input → per-frame updates → tasks → 2D contacts →
//   interface pass → layout → mesh rebuilds → draw → deferred destruction.
// It is made for one platform, which must outlive it, and holds the systems it was given.
class Scene {
public:
    // The scene sits below the platform and knows it only by name: the constructor is a template
    // so that the platform's log is taken where the caller knows the platform whole.
    template <class P>
        requires std::derived_from<P, Platform>
    explicit Scene(P& platform) : Scene(platform, platform.log) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new empty object under `parent` (nullptr: the top of the tree), as its last child.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Copies `original` with all its descendants and components under `parent`. References
    // between components and objects inside the subtree point into the copy; the copy keeps its
    // local position, now relative to `parent`. Its components get their creation callbacks.
    SceneObject& Copy(const SceneObject& original, SceneObject* parent);
    // Marks the object and its subtree for destruction at the end of the frame. Every marked
    // object goes then, wherever it has been moved, with whatever is under it by then.
    void Destroy(SceneObject& object);

    // Ends the building of the scene: every component made so far gets its creation callback
    // and, when active, its enable callback, all in creation order; then every active component
    // is started in creation order. Components added later get their creation callback at once
    // and are started before their first frame.
    void Start();
    // The same in steps, for a caller that does other work in between: a step makes and starts
    // components until `perStep` has passed. Nothing else may touch the scene until the last.
    Steps StartInSteps(std::chrono::nanoseconds perStep);
    bool IsStarted() const { return started; }

    void Frame();
    std::uint64_t FrameCount() const { return frameCount; }
    // How many components the last frame called OnFrame on, and OnInterfacePass on: those with
    // work of their own, not every component that is live.
    std::size_t FrameCallees() const { return frameCallees.size(); }
    std::size_t InterfacePassCallees() const { return interfacePassCallees.size(); }
    // Moves on whenever a component may have become live or stopped being live (added, started,
    // enabled or disabled, its object shown, hidden or moved to another parent, destroyed):
    // whoever looks for live components may keep what it found until then.
    std::uint64_t LiveChanges() const { return liveChanges; }

    // Fixed game-time steps and a seeded random source, for reproducible runs.
    void UseFixedStep(float seconds, std::uint32_t seed);

    void AddFrameStage(FrameStage stage, std::function<void()> action);

    Platform& GetPlatform() const { return *givenPlatform; }
    // The platform's log, for the engine's parts below the platform (the scene's callbacks, the
    // tasks, the systems); game code writes to GetPlatform().log, the same log.
    const Log& GetLog() const { return log; }

    // Makes the scene's system of type T on the hidden tree root and lets it plug its frame
    // stages in (T::PlugInto(Scene&)); systems are made once each, while the scene is built, in
    // the order their stages run.
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        if (FindSystem(typeid(T)) != nullptr) {
            throw std::logic_error(std::string("the scene already has its ") + T::systemName);
        }
        T& system = treeRoot->AddComponent<T>(std::forward<Args>(args)...);
        systems.emplace_back(typeid(T), &system);
        system.PlugInto(*this);
        return system;
    }
    // The scene's system of type T; throws std::logic_error naming it when it was not made.
    template <class T> T& System() const {
        if (Component* found = FindSystem(typeid(T))) {
            return static_cast<T&>(*found);
        }
        throw std::logic_error(std::string("the scene was made without its ") + T::systemName);
    }

    // Asks for a frame within `seconds` of real time even though it may draw nothing (a
    // service's timer falling due). Asked during a frame it holds for the time after that frame;
    // whoever still waits asks again in the next one.
    void WakeWithin(double seconds);
    // Real time, in seconds, until a frame has work to do though nothing is drawn: the earliest
    // of the tasks' waits (at the clock's time scale) and the wake-ups asked for. 0: the next
    // frame; infinity: nothing waits but input. A loop at rest sleeps this long at most.
    double WorkDueIn() const;

    void StartTask(SceneObject& owner, Task task);
    void StopTasks(const SceneObject& owner);
    const TaskScheduler& Tasks() const { return tasks; }

    Clock& Time() { return clock; }
    const Clock& Time() const { return clock; }
    Random& RandomSource() { return random; }

    // The objects at the top of the tree, in sibling order.
    std::size_t RootCount() const;
    SceneObject& Root(std::size_t index) const;
    // The first object with this name, depth first in sibling order, active or not.
    SceneObject* Find(std::string_view name) const;
    // The hidden node that holds the top of the tree.
    SceneObject& TreeRoot() const { return *treeRoot; }

    // Runs destruction now instead of at the end of the frame. Called from inside a callback or
    // a task it does nothing: the destruction then happens at the end of the frame as usual.
    void FlushDestroyed();

private:
    Scene(Platform& platform, const Log& platformLog);
    friend class Component;
    friend class SceneObject;

    // Runs one callback guarded; destruction waits while any callback runs.
    template <class Action> void Invoke(Action&& action);
    void Register(Component& component);
    void Create(Component& component);
    void DeliverEnableState(Component& component);
    // Starts the pending components; when `due` passes, leaves the rest for the next call and
    // answers false.
    bool StartPending(
        std::chrono::steady_clock::time_point due = std::chrono::steady_clock::time_point::max());
    void MarkDestroyPending(SceneObject& object);
    void DestroyNow(SceneObject& object);
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, SceneObject& parent,
                                          CopyMap& map, std::vector<Component*>& made);
    static void RefreshActiveFlags(SceneObject& object);
    // Delivers the enable state of the object's subtree after its active flag or parent changed.
    // A change of the tree asked for by a callback of that walk waits for the walk's end, so that
    // the walk never loses its place among the children it is going through.
    void RefreshActiveInHierarchy(SceneObject& object);
    bool WalkingHierarchy() const { return hierarchyWalks > 0; }
    void AfterWalk(std::function<void()> change);
    void CompactRegistry();
    // The frame's callees: the live components (started, active and enabled) in creation order,
    // without those whose class keeps the base's callback. Made again from the registry when
    // whoever is live may have changed.
    void RefreshCallees();
    void LiveChanged() {
        calleesStale = true;
        ++liveChanges;
    }
    void CallLive(std::vector<Component*>& callees, bool Component::*idle,
                  void (Component::*callback)());
    Component* FindSystem(std::type_index type) const;

    Platform* givenPlatform;
    Log log;
    std::unique_ptr<SceneObject> treeRoot;
    std::vector<std::pair<std::type_index, Component*>> systems;
    std::vector<Component*> registry;
    std::vector<Component*> pendingStart;
    std::vector<WeakRef<SceneObject>> pendingDestroy;
    std::vector<std::function<void()>> afterWalk;
    std::size_t emptyRegistrySlots = 0;
    std::vector<Component*> frameCallees;
    std::vector<Component*> interfacePassCallees;
    bool calleesStale = true;
    std::uint64_t liveChanges = 0;
    std::array<std::deque<std::function<void()>>, static_cast<std::size_t>(FrameStage::Count)>
        stages;
    TaskScheduler tasks;
    Clock clock;
    Random random;
    std::uint64_t frameCount = 0;
    double wakeWithin = std::numeric_limits<double>::infinity();
    int callbackDepth = 0;
    int hierarchyWalks = 0;
    bool runningAfterWalk = false;
    bool started = false;
    bool tearingDown = false;
    // A pending component may have become ready to start since StartPending last looked.
    bool pendingMayStart = false;
};

} // namespace Engine
