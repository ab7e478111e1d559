#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/tasks/Task.h"

class UIManager;

// Stands in for the opening's reel task until GameLogic is built: while the reel screen is shown
// it slides the reel holder along the authored curve onto `endPosition`, waits the authored pause
// and shows the result screen without the click.
class ReelPreview : public Engine::ComponentOf<ReelPreview> {
public:
    Engine::WeakRef<Engine::SceneObject> skinsLayout;
    Engine::WeakRef<UIManager> mainUIManager;
    Engine::AnimationCurve animationCurve;
    float transitionDuration = 1;
    float timeToWaitAtEnd = 0;
    Engine::Vector3 endPosition;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task Slide();
};
