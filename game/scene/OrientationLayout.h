#pragma once

#include "engine/core/Component.h"
#include "game/scene/Box.h"

namespace Engine {
class SceneObject;
}

// Places its element by one of two boxes, the landscape one while the screen is at least as wide
// as it is tall and the portrait one otherwise, and follows the screen when it turns.
class OrientationLayout : public Engine::ComponentOf<OrientationLayout> {
public:
    Box landscape;
    Box portrait;

    bool IsPortrait() const;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void Apply(bool portraitNow);

    int applied = -1;
};

// Gives `object` an OrientationLayout with the two boxes; returns the object.
Engine::SceneObject& Oriented(Engine::SceneObject& object, const Box& landscape,
                              const Box& portrait);
