#pragma once

#include "engine/core/Component.h"
#include "engine/review/ReviewManager.h"
#include "engine/tasks/Task.h"

#include <optional>

// Asks the app store for its in-app review once per start, a second after the game starts. A
// store that says no (or a platform without one) ends it quietly; what the store then shows, if
// anything, is the store's affair.
class appreview : public Engine::ComponentOf<appreview> {
public:
    // The token of the review flow being launched; empty before and after.
    const std::optional<Engine::ReviewInfo>& PlayReviewInfo() const { return _playReviewInfo; }

protected:
    void OnStart() override;

private:
    Engine::Task RequestReview();

    std::optional<Engine::ReviewManager> _reviewManager;
    std::optional<Engine::ReviewInfo> _playReviewInfo;
};
