/*
 * Builds and runs a tree of objects and the lifecycle of their components. Components enter a
 * registry in creation order, and creation, enabling, starting, frame calls and destruction all
 * work from it or from lists drawn from it. User code runs through one guarded wrapper that counts
 * its depth, and destruction is queued and carried out only at depth zero, so objects stay alive
 * under running callbacks. A frame starts pending components, walks the live ones, steps the tasks
 * and runs the plugged-in stages, then frees what was marked. Registry slots of destroyed
 * components are emptied first and closed up later, which keeps stored indices valid in between.
 */
#include "engine/core/Scene.h"

#include "engine/core/Failure.h"

#include <algorithm>
#include <limits>

namespace Engine {

Scene::Scene(Platform& platform, const Log& platformLog)
    : givenPlatform(&platform), log(platformLog), treeRoot(new SceneObject(*this, "")),
      tasks(log) {}

// Guarded catches what the action throws, so the depth comes down again after a failure. The depth
// is a count, not a flag, because a callback may create or enable other components and so nest
// calls.
template <class Action> void Scene::Invoke(Action&& action) {
    ++callbackDepth;
    Guarded(log, std::forward<Action>(action));
    --callbackDepth;
}

Scene::~Scene() {
    // Must come first: with it set, DeliverEnableState and DestroyNow call no component callbacks
    // while the tree goes down.
    tearingDown = true;
    // The old tasks are dropped while the objects they belong to still exist.
    tasks = TaskScheduler(log);
    treeRoot.reset();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* target = parent != nullptr ? parent : treeRoot.get();
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    object->parent = target;
    SceneObject& created = *object;
    target->children.push_back(std::move(object));
    RefreshActiveFlags(created);
    return created;
}

// Sets flags only and calls nothing. An object is settled before its children, since each child
// reads its parent's fresh flag; the tree root has no parent and depends on its own flag alone.
void Scene::RefreshActiveFlags(SceneObject& object) {
    object.activeInHierarchy =
        object.activeSelf && (object.parent == nullptr || object.parent->activeInHierarchy);
    for (auto& child : object.children) {
        RefreshActiveFlags(*child);
    }
}

void Scene::RefreshActiveInHierarchy(SceneObject& object) {
    if (WalkingHierarchy()) {
        // Held weakly because the object may be gone by the time the queued change runs.
        AfterWalk([target = WeakRef<SceneObject>(object), this] {
            if (SceneObject* each = target.Get()) {
                RefreshActiveInHierarchy(*each);
            }
        });
        return;
    }
    ++hierarchyWalks;
    object.RefreshActiveInHierarchy();
    --hierarchyWalks;
    if (runningAfterWalk) {
        // The outer loop below runs what this walk queued, in turn.
        return;
    }
    runningAfterWalk = true;
    // Walked by index because a change may queue more changes, which this same loop then reaches.
    for (std::size_t i = 0; i < afterWalk.size(); ++i) {
        // Moved out before it runs: a push onto the queue during the call could reallocate the
        // vector and move the function being executed.
        std::function<void()> change = std::move(afterWalk[i]);
        Guarded(log, change);
    }
    afterWalk.clear();
    runningAfterWalk = false;
}

void Scene::AfterWalk(std::function<void()> change) {
    afterWalk.push_back(std::move(change));
}

// Builds the copy without adding it to the parent's children; Copy does that afterwards. An object
// can therefore be copied under itself without the recursion meeting its own result. `made`
// receives an object's components before those of its children.
std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& original, SceneObject& parent,
                                             CopyMap& map, std::vector<Component*>& made) {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(*this, original.name));
    copy->tag = original.tag;
    copy->activeSelf = original.activeSelf;
    copy->localPosition = original.localPosition;
    copy->parent = &parent;
    map.Add(original, *copy);
    copy->components.reserve(original.components.size());
    copy->children.reserve(original.children.size());
    for (const auto& component : original.components) {
        std::unique_ptr<Component> cloned = component->Clone();
        cloned->owner = copy.get();
        map.Add(*component, *cloned);
        made.push_back(cloned.get());
        copy->components.push_back(std::move(cloned));
    }
    for (const auto& child : original.children) {
        copy->children.push_back(CopyTree(*child, *copy, map, made));
    }
    return copy;
}

SceneObject& Scene::Copy(const SceneObject& original, SceneObject* parent) {
    SceneObject* target = parent != nullptr ? parent : treeRoot.get();
    CopyMap map;
    std::vector<Component*> made;
    std::unique_ptr<SceneObject> copy = CopyTree(original, *target, map, made);
    // Waits for the complete map, because a component may refer to an object or component that was
    // copied after it.
    for (Component* component : made) {
        component->RemapReferences(map);
    }
    SceneObject& placed = *copy;
    target->children.push_back(std::move(copy));
    RefreshActiveFlags(placed);
    // All copies are registered before the first callback runs. Register is not used here, as it
    // would create and enable each component before the next one was in the registry.
    for (Component* component : made) {
        component->registryIndex = registry.size();
        registry.push_back(component);
    }
    LiveChanged();
    if (started) {
        for (Component* component : made) {
            Create(*component);
        }
        // A second loop, so that every copied component has had OnCreate before any of them gets
        // OnEnable from here.
        for (Component* component : made) {
            DeliverEnableState(*component);
        }
    }
    return placed;
}

void Scene::Register(Component& component) {
    component.registryIndex = registry.size();
    registry.push_back(&component);
    LiveChanged();
    if (started) {
        Create(component);
        DeliverEnableState(component);
    }
}

void Scene::Create(Component& component) {
    if (component.created) {
        return;
    }
    // Set before the callback, so a call that leads back here cannot create the component twice.
    component.created = true;
    pendingStart.push_back(&component);
    pendingMayStart = true;
    Invoke([&] { component.OnCreate(); });
}

// Compares the state the component should have with the one last delivered and calls back only on
// a difference, so repeated calls do nothing and OnEnable and OnDisable alternate. The record
// changes before the callback, so a nested call sees the new state.
void Scene::DeliverEnableState(Component& component) {
    if (!component.created || tearingDown) {
        return;
    }
    // An object marked for destruction runs to the end of the frame like any other; its
    // components are disabled when they are destroyed.
    bool shouldBeEnabled = component.IsActiveAndEnabled() && !component.destroyed;
    if (shouldBeEnabled && !component.enableDelivered) {
        component.enableDelivered = true;
        pendingMayStart = pendingMayStart || !component.started;
        Invoke([&] { component.OnEnable(); });
    } else if (!shouldBeEnabled && component.enableDelivered) {
        component.enableDelivered = false;
        Invoke([&] { component.OnDisable(); });
    }
}

namespace {

// When a step that may last `length` from now ends: never for a length of an hour or more (the
// clock's time plus the longest duration would overflow).
std::chrono::steady_clock::time_point StepEnd(std::chrono::nanoseconds length) {
    return length < std::chrono::hours(1) ? std::chrono::steady_clock::now() + length
                                          : std::chrono::steady_clock::time_point::max();
}

} // namespace

void Scene::Start() {
    // The longest duration becomes the latest time point, so the clock checks never cause a pause;
    // one can still follow when StartPending answers false.
    StartInSteps(std::chrono::nanoseconds::max()).RunAll();
}

Steps Scene::StartInSteps(std::chrono::nanoseconds perStep) {
    if (started) {
        co_return;
    }
    // Set before the loops: a component added by a callback is then created and enabled by
    // Register itself, and lies beyond `count`, which these loops do not pass.
    started = true;
    std::chrono::steady_clock::time_point due = StepEnd(perStep);
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = registry[i]) {
            Create(*component);
        }
        // Checked after the work, so a step creates at least one component however short it is.
        // The enabling loop below has no such check and runs whole within one step.
        if (std::chrono::steady_clock::now() > due) {
            co_await Steps::Pause();
            due = StepEnd(perStep);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = registry[i]) {
            DeliverEnableState(*component);
        }
    }
    while (!StartPending(due)) {
        co_await Steps::Pause();
        due = StepEnd(perStep);
    }
}

bool Scene::StartPending(std::chrono::steady_clock::time_point due) {
    // Components that are inactive stay pending until they first run; only a component made or
    // enabled since the last look can have become ready.
    if (!pendingMayStart) {
        return true;
    }
    // Cleared before the loop, so that a callback which creates or enables a component sets it
    // again. That component may sit at an index already passed, and the next call will find it.
    pendingMayStart = false;
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        if (component == nullptr || component->started || !component->IsActiveAndEnabled()) {
            continue;
        }
        component->started = true;
        LiveChanged();
        // Emptied, not erased, to keep the index right while callbacks append to the list; the
        // empty slots go after the loop.
        pendingStart[i] = nullptr;
        Invoke([&] { component->OnStart(); });
        if (std::chrono::steady_clock::now() > due) {
            pendingMayStart = true;
            break;
        }
    }
    std::erase(pendingStart, nullptr);
    return !pendingMayStart;
}

void Scene::RefreshCallees() {
    if (!calleesStale) {
        return;
    }
    calleesStale = false;
    frameCallees.clear();
    interfacePassCallees.clear();
    for (Component* component : registry) {
        if (component == nullptr || !component->started || !component->IsActiveAndEnabled()) {
            continue;
        }
        if (!component->idleFrames) {
            frameCallees.push_back(component);
        }
        if (!component->idleInterfacePasses) {
            interfacePassCallees.push_back(component);
        }
    }
}

// `idle` selects the flag that excuses a component from this callback. It is read again after the
// call, since it may be set during it, and flagged components are taken out of the list at the
// end.
void Scene::CallLive(std::vector<Component*>& callees, bool Component::*idle,
                     void (Component::*callback)()) {
    RefreshCallees();
    bool idleFound = false;
    for (std::size_t i = 0; i < callees.size();) {
        Component& component = *callees[i++];
        if (component.*idle) {
            idleFound = true;
            continue;
        }
        if (component.started && component.IsActiveAndEnabled()) {
            Invoke([&] { (component.*callback)(); });
            idleFound = idleFound || component.*idle;
        }
        if (calleesStale) {
            // The callback changed who is live (nothing is destroyed before the frame's end):
            // the walk goes on after it, in creation order, as over the whole registry.
            RefreshCallees();
            // Finds the place by registry index, as positions in the rebuilt list may differ. With
            // callees 0, 3 and 7, if 3's callback makes 1 and 5 live, the list becomes 0, 1, 3, 5,
            // 7 and the walk resumes at 5; 1 waits for the next frame.
            auto next = std::upper_bound(callees.begin(), callees.end(), &component,
                                         [](const Component* a, const Component* b) {
                                             return a->registryIndex < b->registryIndex;
                                         });
            i = static_cast<std::size_t>(next - callees.begin());
        }
    }
    if (idleFound) {
        std::erase_if(callees, [idle](const Component* each) { return each->*idle; });
    }
}

void Scene::Frame() {
    if (!started) {
        Start();
    }
    ++frameCount;
    clock.Advance();
    // Reset before any stage runs, so only requests made from here on count towards the wait after
    // this frame.
    wakeWithin = std::numeric_limits<double>::infinity();
    auto runStage = [this](FrameStage stage) {
        // Indexed over a deque: an action may add actions, and the running one must stay put.
        auto& actions = stages[static_cast<std::size_t>(stage)];
        for (std::size_t i = 0; i < actions.size(); ++i) {
            Invoke(actions[i]);
        }
    };
    // Comes before the per-frame calls, so a component started here gets OnFrame in the same
    // frame. One added by a later stage is created at once but waits for a later look to be
    // started.
    StartPending();
    runStage(FrameStage::Input);
    CallLive(frameCallees, &Component::idleFrames, &Component::OnFrame);
    // Stepped inside Invoke, so that a task asking for destruction finds the depth above zero and
    // the objects stay until the flush below.
    Invoke([this] { tasks.Step(frameCount, clock.DeltaTime()); });
    runStage(FrameStage::Contacts);
    CallLive(interfacePassCallees, &Component::idleInterfacePasses, &Component::OnInterfacePass);
    runStage(FrameStage::Layout);
    runStage(FrameStage::Meshes);
    runStage(FrameStage::Draw);
    FlushDestroyed();
}

void Scene::UseFixedStep(float seconds, std::uint32_t seed) {
    clock.UseFixedStep(seconds);
    random.Seed(seed);
}

Component* Scene::FindSystem(std::type_index type) const {
    for (const auto& [made, system] : systems) {
        if (made == type) {
            return system;
        }
    }
    return nullptr;
}

void Scene::AddFrameStage(FrameStage stage, std::function<void()> action) {
    stages[static_cast<std::size_t>(stage)].push_back(std::move(action));
}

void Scene::WakeWithin(double seconds) {
    // The earliest request wins and a negative one counts as zero: 2, then 0.5, leaves 0.5.
    wakeWithin = std::min(wakeWithin, std::max(0.0, seconds));
}

double Scene::WorkDueIn() const {
    double due = wakeWithin;
    const double gameDue = tasks.DueIn();
    // Tested before the time scale, so work due at once counts even when game time stands still.
    if (gameDue == 0) {
        return 0;
    }
    if (clock.TimeScale() > 0) {
        // Turns game time into real time: a wait of 3 game seconds at scale 2 is due in 1.5 real
        // seconds. At scale 0 the waits never fall due and only the wake-ups count.
        due = std::min(due, gameDue / clock.TimeScale());
    }
    return due;
}

void Scene::StartTask(SceneObject& owner, Task task) {
    Invoke([&] { tasks.Start(owner, std::move(task), frameCount); });
}

void Scene::StopTasks(const SceneObject& owner) {
    tasks.StopAll(owner);
}

std::size_t Scene::RootCount() const {
    return treeRoot->children.size();
}

SceneObject& Scene::Root(std::size_t index) const {
    return treeRoot->Child(index);
}

namespace {
// Tests a child, then everything below it, before the next sibling, so a deep match under the
// first child beats a direct second child. The object passed in is not tested itself, which keeps
// the hidden root out of Find.
SceneObject* FindInTree(const SceneObject& object, std::string_view name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.Name() == name) {
            return &child;
        }
        if (SceneObject* found = FindInTree(child, name)) {
            return found;
        }
    }
    return nullptr;
}

void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& subtree) {
    subtree.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectSubtree(object.Child(i), subtree);
    }
}
} // namespace

SceneObject* Scene::Find(std::string_view name) const {
    return FindInTree(*treeRoot, name);
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyPending || &object == treeRoot.get()) {
        return;
    }
    // The subtree is listed first and then marked object by object. The tree root is refused
    // above, since the scene needs it for its whole life.
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    for (SceneObject* each : subtree) {
        MarkDestroyPending(*each);
    }
}

void Scene::MarkDestroyPending(SceneObject& object) {
    if (object.destroyPending) {
        return;
    }
    // Every marked object is queued, so one moved out of a destroyed parent still goes.
    object.destroyPending = true;
    pendingDestroy.emplace_back(object);
}

void Scene::FlushDestroyed() {
    // Inside a callback or a task the destruction waits for the end of the frame: freeing objects
    // now would pull them (or the registry the frame is walking) from under the running code.
    if (callbackDepth > 0) {
        return;
    }
    while (!pendingDestroy.empty()) {
        std::vector<WeakRef<SceneObject>> batch;
        // Swapped out because callbacks may mark more objects while the batch is processed; the
        // outer loop repeats until none are left.
        batch.swap(pendingDestroy);
        for (auto& reference : batch) {
            // Empty for a descendant that was already freed along with its ancestor.
            if (SceneObject* object = reference.Get()) {
                DestroyNow(*object);
            }
        }
    }
    CompactRegistry();
}

void Scene::DestroyNow(SceneObject& object) {
    // The callbacks may add components or children to the dying subtree: walk it again until a
    // pass finds no component left without its destroy callback.
    std::vector<SceneObject*> subtree;
    bool delivered = true;
    while (delivered) {
        delivered = false;
        subtree.clear();
        CollectSubtree(object, subtree);
        for (SceneObject* each : subtree) {
            MarkDestroyPending(*each);
        }
        for (SceneObject* each : subtree) {
            for (std::size_t i = 0; i < each->components.size(); ++i) {
                Component& component = *each->components[i];
                if (component.destroyed) {
                    continue;
                }
                // Set before the callbacks: it makes DeliverEnableState send OnDisable to an
                // enabled component, ahead of OnDestroy, and keeps later passes from repeating
                // either.
                component.destroyed = true;
                delivered = true;
                DeliverEnableState(component);
                if (component.created && !tearingDown) {
                    Invoke([&] { component.OnDestroy(); });
                }
                // The slot is emptied, not removed, so the indices stored in other components stay
                // correct until CompactRegistry renumbers them.
                registry[component.registryIndex] = nullptr;
                LiveChanged();
                ++emptyRegistrySlots;
                std::replace(pendingStart.begin(), pendingStart.end(), &component,
                             static_cast<Component*>(nullptr));
            }
            // Follows the object's callbacks, so tasks they started on it are stopped too.
            tasks.StopAll(*each);
        }
    }
    std::erase(pendingStart, nullptr);
    // Takes ownership from the tree; the object is freed when this goes out of scope, after all
    // callbacks are done.
    std::unique_ptr<SceneObject> owned = object.Detach();
}

void Scene::CompactRegistry() {
    // Compacts once at least half the slots are empty: with 10 slots, 4 empty ones are left alone
    // and 5 are removed. The second test covers an empty registry, where 0 < 0 would not return.
    if (emptyRegistrySlots * 2 < registry.size() || emptyRegistrySlots == 0) {
        return;
    }
    // Erasing keeps the remaining components in creation order, which the search in CallLive
    // relies on.
    std::erase(registry, nullptr);
    for (std::size_t i = 0; i < registry.size(); ++i) {
        registry[i]->registryIndex = i;
    }
    emptyRegistrySlots = 0;
}

} // namespace Engine
