#pragma once

#include "engine/core/Component.h"

// Keeps the reel in view on any screen shape: the camera shows at least `minimumWidth` world
// units across and `minimumHeight` from bottom to top.
class ReelCamera : public Engine::ComponentOf<ReelCamera> {
public:
    float minimumWidth = 11;
    float minimumHeight = 9;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Fit();
};
