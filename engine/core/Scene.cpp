#include "engine/core/Scene.h"

#include "engine/core/Failure.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

Scene::Scene() : treeRoot(new SceneObject(*this, "")) {}

Scene::~Scene() {
    tearingDown = true;
    tasks = TaskScheduler();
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

void Scene::RefreshActiveFlags(SceneObject& object) {
    object.activeInHierarchy =
        object.activeSelf && (object.parent == nullptr || object.parent->activeInHierarchy);
    for (auto& child : object.children) {
        RefreshActiveFlags(*child);
    }
}

std::unique_ptr<SceneObject> Scene::CopyTree(const SceneObject& original, SceneObject& parent,
                                             CopyMap& map, std::vector<Component*>& made) {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(*this, original.name));
    copy->tag = original.tag;
    copy->activeSelf = original.activeSelf;
    copy->localPosition = original.localPosition;
    copy->parent = &parent;
    map.Add(original, *copy);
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
    for (Component* component : made) {
        component->RemapReferences(map);
    }
    SceneObject& placed = *copy;
    target->children.push_back(std::move(copy));
    RefreshActiveFlags(placed);
    for (Component* component : made) {
        component->registryIndex = registry.size();
        registry.push_back(component);
    }
    if (started) {
        for (Component* component : made) {
            Create(*component);
        }
        for (Component* component : made) {
            DeliverEnableState(*component);
        }
    }
    return placed;
}

void Scene::Register(Component& component) {
    component.registryIndex = registry.size();
    registry.push_back(&component);
    if (started) {
        Create(component);
        DeliverEnableState(component);
    }
}

void Scene::Create(Component& component) {
    if (component.created) {
        return;
    }
    component.created = true;
    pendingStart.push_back(&component);
    Guarded([&] { component.OnCreate(); });
}

void Scene::DeliverEnableState(Component& component) {
    if (!component.created || tearingDown) {
        return;
    }
    bool shouldBeEnabled = component.IsActiveAndEnabled() && !component.owner->destroyPending;
    if (shouldBeEnabled && !component.enableDelivered) {
        component.enableDelivered = true;
        Guarded([&] { component.OnEnable(); });
    } else if (!shouldBeEnabled && component.enableDelivered) {
        component.enableDelivered = false;
        Guarded([&] { component.OnDisable(); });
    }
}

void Scene::Start() {
    if (started) {
        return;
    }
    started = true;
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = registry[i]) {
            Create(*component);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = registry[i]) {
            DeliverEnableState(*component);
        }
    }
    StartPending();
}

void Scene::StartPending() {
    // Components that are inactive stay pending until they first run.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Component* component = pendingStart[i];
        if (component == nullptr || component->started || !component->IsActiveAndEnabled()) {
            continue;
        }
        component->started = true;
        pendingStart[i] = nullptr;
        Guarded([&] { component->OnStart(); });
    }
    std::erase(pendingStart, nullptr);
}

template <class Callback> void Scene::ForEachLiveComponent(Callback&& callback) {
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = registry[i];
        if (component != nullptr && component->started && component->IsActiveAndEnabled()) {
            callback(*component);
        }
    }
}

void Scene::Frame() {
    if (!started) {
        Start();
    }
    ++frameCount;
    clock.Advance();
    auto runStage = [this](FrameStage stage) {
        for (auto& action : stages[static_cast<std::size_t>(stage)]) {
            Guarded(action);
        }
    };
    StartPending();
    runStage(FrameStage::Input);
    ForEachLiveComponent([](Component& component) { Guarded([&] { component.OnFrame(); }); });
    tasks.Step(frameCount, clock.DeltaTime());
    runStage(FrameStage::Contacts);
    ForEachLiveComponent(
        [](Component& component) { Guarded([&] { component.OnInterfacePass(); }); });
    runStage(FrameStage::Layout);
    runStage(FrameStage::Meshes);
    runStage(FrameStage::Draw);
    FlushDestroyed();
}

void Scene::UseFixedStep(float seconds, std::uint32_t seed) {
    clock.UseFixedStep(seconds);
    random.Seed(seed);
}

void Scene::AddFrameStage(FrameStage stage, std::function<void()> action) {
    stages[static_cast<std::size_t>(stage)].push_back(std::move(action));
}

void Scene::StartTask(SceneObject& owner, Task task) {
    tasks.Start(owner, std::move(task), frameCount);
}

void Scene::StopTasks(const SceneObject& owner) { tasks.StopAll(owner); }

std::size_t Scene::RootCount() const { return treeRoot->children.size(); }

SceneObject& Scene::Root(std::size_t index) const { return treeRoot->Child(index); }

namespace {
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

void MarkForDestruction(SceneObject& object, std::vector<SceneObject*>& marked) {
    marked.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        MarkForDestruction(object.Child(i), marked);
    }
}
} // namespace

SceneObject* Scene::Find(std::string_view name) const { return FindInTree(*treeRoot, name); }

void Scene::Destroy(SceneObject& object) {
    if (object.destroyPending || &object == treeRoot.get()) {
        return;
    }
    std::vector<SceneObject*> marked;
    MarkForDestruction(object, marked);
    for (SceneObject* each : marked) {
        each->destroyPending = true;
    }
    pendingDestroy.emplace_back(object);
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy.empty()) {
        std::vector<WeakRef<SceneObject>> batch;
        batch.swap(pendingDestroy);
        for (auto& reference : batch) {
            if (SceneObject* object = reference.Get()) {
                DestroyNow(*object);
            }
        }
    }
    CompactRegistry();
}

void Scene::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    MarkForDestruction(object, subtree);
    for (SceneObject* each : subtree) {
        for (const auto& component : each->components) {
            DeliverEnableState(*component);
            if (component->created && !tearingDown) {
                Guarded([&] { component->OnDestroy(); });
            }
            registry[component->registryIndex] = nullptr;
            ++emptyRegistrySlots;
            std::replace(pendingStart.begin(), pendingStart.end(), component.get(),
                         static_cast<Component*>(nullptr));
        }
        tasks.StopAll(*each);
    }
    std::erase(pendingStart, nullptr);
    std::unique_ptr<SceneObject> owned = object.Detach();
}

void Scene::CompactRegistry() {
    if (emptyRegistrySlots * 2 < registry.size() || emptyRegistrySlots == 0) {
        return;
    }
    std::erase(registry, nullptr);
    for (std::size_t i = 0; i < registry.size(); ++i) {
        registry[i]->registryIndex = i;
    }
    emptyRegistrySlots = 0;
}

} // namespace Engine
