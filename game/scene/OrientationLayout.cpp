/*
 * Chooses one of two boxes by comparing the display's height with its width, on enabling and on
 * each frame, and writes it to the object's placement when the choice changes.
 */
#include "game/scene/OrientationLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"

bool OrientationLayout::IsPortrait() const {
    const Engine::DisplayDevice& display = *GetPlatform().display;
    return display.Height() > display.Width();
}

void OrientationLayout::OnEnable() {
    // -1 equals neither 0 nor 1, so enabling places the element again even if the orientation is
    // the same.
    applied = -1;
    Apply(IsPortrait());
}

void OrientationLayout::OnFrame() {
    Apply(IsPortrait());
}

void OrientationLayout::Apply(bool portraitNow) {
    if (applied == static_cast<int>(portraitNow)) {
        return;
    }
    // Without a placement `applied` is left alone, so the next frame tries again.
    if (auto* placement = Engine::UI::Placement::Of(Object())) {
        (portraitNow ? portrait : landscape).ApplyTo(*placement);
        applied = static_cast<int>(portraitNow);
    }
}

Engine::SceneObject& Oriented(Engine::SceneObject& object, const Box& landscape,
                              const Box& portrait) {
    auto& layout = object.AddComponent<OrientationLayout>();
    layout.landscape = landscape;
    layout.portrait = portrait;
    return object;
}
