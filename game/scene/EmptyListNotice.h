#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

// Shows its notice while the list has no active item, so that an empty list reads as a message
// instead of a blank grid; checked when its object is shown and on every interface pass after.
class EmptyListNotice : public Engine::ComponentOf<EmptyListNotice> {
public:
    Engine::WeakRef<Engine::SceneObject> list;
    Engine::WeakRef<Engine::SceneObject> notice;
    ENGINE_REFERENCES(list, notice)

protected:
    // A screen shown for the first time has its first pass only in the next frame.
    void OnEnable() override;
    void OnInterfacePass() override;

private:
    void Refresh();
};
