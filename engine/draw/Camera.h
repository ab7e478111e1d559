#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine::Draw {

// An orthographic view of the world centred on its object's world position: `height` world units
// fill the output from bottom to top, and the width follows the output's aspect. The first active
// camera draws the world sprites over its background colour.
class Camera : public ComponentOf<Camera> {
public:
    float height = 10;
    Engine::Color background{0, 0, 0, 1};

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

} // namespace Engine::Draw
