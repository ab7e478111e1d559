#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"

#include <cstdint>

// Shows its notice when a save of this run fails, so that the player knows the progress is only
// in memory until the next save; checked on every interface pass.
class SaveFailureNotice : public Engine::ComponentOf<SaveFailureNotice> {
public:
    Engine::WeakRef<Engine::SceneObject> notice;
    ENGINE_REFERENCES(notice)

protected:
    void OnInterfacePass() override;

private:
    std::uint64_t shownFailures = 0;
};
