/*
 * Sets the camera's height from the display's aspect on creation and again on each frame.
 */
#include "game/scene/ReelCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/draw/Camera.h"
#include "engine/platform/Platform.h"

#include <algorithm>

void ReelCamera::OnCreate() {
    Fit();
}

void ReelCamera::OnFrame() {
    Fit();
}

void ReelCamera::Fit() {
    auto* camera = Object().GetComponent<Engine::Draw::Camera>();
    const int width = GetPlatform().display->Width();
    const int height = GetPlatform().display->Height();
    // A zero height would divide by zero below; the camera keeps its last height instead.
    if (camera == nullptr || width <= 0 || height <= 0) {
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // At 9:16 the width decides: 11 / 0.5625 = 19.6. At 16:9 it needs just 6.2, so the minimum of
    // 9 holds.
    camera->height = std::max(minimumHeight, minimumWidth / aspect);
}
