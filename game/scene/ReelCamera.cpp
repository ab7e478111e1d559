#include "game/scene/ReelCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/display/Display.h"
#include "engine/draw/Camera.h"

#include <algorithm>

void ReelCamera::OnCreate() {
    Fit();
}

void ReelCamera::OnFrame() {
    Fit();
}

void ReelCamera::Fit() {
    auto* camera = Object().GetComponent<Engine::UI::Camera>();
    const int width = Engine::Display::Width();
    const int height = Engine::Display::Height();
    if (camera == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera->height = std::max(minimumHeight, minimumWidth / aspect);
}
