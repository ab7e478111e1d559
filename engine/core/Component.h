#pragma once

#include "engine/core/CopyMap.h"
#include "engine/core/DeclaredReferences.h"
#include "engine/core/Lifetime.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

struct Platform;
class Scene;
class SceneObject;

// A piece of behaviour or data attached to a scene object. The scene calls the callbacks:
//   OnCreate        once, when the object is made (after the scene builder has set the fields)
//   OnEnable        whenever the component becomes active and enabled
//   OnStart         once, before the component's first frame
//   OnFrame         every frame while active and enabled
//   OnInterfacePass every interface pass (once per frame, after the tasks) while active and enabled
//   OnDisable       whenever it stops being active and enabled
//   OnDestroy       when the object is destroyed
// The base class's OnFrame and OnInterfacePass do nothing, and tell the scene so the first time
// they run: a class that keeps them is not called for them again (an override never calls them).
// An exception escaping a callback is logged with its description and stops only that callback.
class Component : public Lifetime {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner; }
    Scene& GetScene() const;
    // The platform of the scene.
    Platform& GetPlatform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Every reference the component declares (ENGINE_REFERENCES), its base classes' first.
    virtual std::vector<DeclaredReference> ListReferences() const { return {}; }

protected:
    Component() = default;
    // A copy carries the fields but none of the original's place in a scene.
    Component(const Component& other) : Lifetime(other), enabled(other.enabled) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() { idleFrames = true; }
    virtual void OnInterfacePass() { idleInterfacePasses = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // A copy of this component for a copied subtree; see ComponentOf.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Points the copy's references to objects of the copied subtree at their copies; made from
    // the declared references by ReferencesOf.
    virtual void RemapReferences(const CopyMap&) {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* owner = nullptr;
    std::size_t registryIndex = 0;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enableDelivered = false;
    bool destroyed = false;
    // The class keeps the base's OnFrame, OnInterfacePass.
    bool idleFrames = false;
    bool idleInterfacePasses = false;
};

// Base for a component class whose references are declared (ENGINE_REFERENCES in Derived):
// copies remap them and ListReferences reports them, after those of Base.
template <class Derived, class Base = Component> class ReferencesOf : public Base {
public:
    std::vector<DeclaredReference> ListReferences() const override {
        std::vector<DeclaredReference> found = Base::ListReferences();
        if constexpr (DeclaresOwnReferences<Derived>) {
            ListDeclared(static_cast<const Derived&>(*this), found);
        }
        return found;
    }

protected:
    using Base::Base;

    void RemapReferences(const CopyMap& map) override {
        Base::RemapReferences(map);
        if constexpr (DeclaresOwnReferences<Derived>) {
            RemapDeclared(static_cast<Derived&>(*this), map);
        }
    }
};

// Base for concrete components: gives them the copy used when a subtree is copied, and the
// remapping of their declared references.
template <class Derived, class Base = Component>
class ComponentOf : public ReferencesOf<Derived, Base> {
protected:
    using ReferencesOf<Derived, Base>::ReferencesOf;

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Engine
