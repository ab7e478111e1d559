#include "game/scene/OrientationLayout.h"

#include "engine/display/Display.h"

bool OrientationLayout::IsPortrait() {
    return Engine::Display::Height() > Engine::Display::Width();
}

void OrientationLayout::OnEnable() {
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
    if (auto* placement = Engine::UI::Placement::Of(Object())) {
        (portraitNow ? portrait : landscape).ApplyTo(*placement);
        applied = static_cast<int>(portraitNow);
    }
}
