#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

// Shows its notice while the list has no active item, so that an empty list reads as a message
// instead of a blank grid; checked on every interface pass while its object is active.
class EmptyListNotice : public Engine::ComponentOf<EmptyListNotice> {
public:
    Engine::WeakRef<Engine::SceneObject> list;
    Engine::WeakRef<Engine::SceneObject> notice;

protected:
    void OnInterfacePass() override;
    void RemapReferences(const Engine::CopyMap& map) override;
};
