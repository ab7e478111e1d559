/*
 * Runs the slide as a task tied to the object, so disabling it midway also cancels the switch to
 * the result screen.
 */
#include "game/scene/ReelPreview.h"

#include "engine/core/Scene.h"
#include "game/ui/UIManager.h"

#include <algorithm>

void ReelPreview::OnEnable() {
    GetScene().StartTask(Object(), Slide());
}

void ReelPreview::OnDisable() {
    GetScene().StopTasks(Object());
}

Engine::Task ReelPreview::Slide() {
    Engine::SceneObject* holder = skinsLayout.Get();
    if (holder == nullptr) {
        co_return;
    }
    holder->SetWorldPosition({});
    float elapsed = 0;
    // Ends within about 0.00001 units of the target, so the curve has to reach 1; the clamp keeps
    // it from overshooting.
    while ((holder->WorldPosition() - endPosition).SquaredLength() >= 9.99999944e-11f) {
        elapsed += GetScene().Time().DeltaTime();
        const float progress =
            std::clamp(animationCurve.Evaluate(elapsed / transitionDuration), 0.0f, 1.0f);
        holder->SetWorldPosition(endPosition * progress);
        co_await Engine::NextFrame();
    }
    co_await Engine::WaitSeconds(timeToWaitAtEnd);
    if (UIManager* main = mainUIManager.Get()) {
        main->ChangeUI(10, false);
    }
}
