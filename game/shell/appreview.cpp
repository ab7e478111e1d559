/*
 * Runs the store's review flow in a task started with the component: request a token, then launch
 * the review with it.
 */
#include "game/shell/appreview.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

void appreview::OnStart() {
    // Must exist before the task runs, since RequestReview dereferences it.
    _reviewManager.emplace(*GetPlatform().review);
    GetScene().StartTask(Object(), RequestReview());
}

Engine::Task appreview::RequestReview() {
    co_await Engine::WaitSeconds(1);
    std::shared_ptr<Engine::ReviewInfoRequest> request = _reviewManager->RequestReviewFlow();
    co_await Engine::WaitFor(request);
    // The result is read only after a request without error; otherwise the task ends with the
    // token still empty.
    if (request->Error() != Engine::ReviewError::None) {
        co_return;
    }
    _playReviewInfo = request->GetResult();
    std::shared_ptr<Engine::ReviewLaunchRequest> launch =
        _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await Engine::WaitFor(launch);
    // Whatever the launch says, the game goes on the same way.
    _playReviewInfo.reset();
}
