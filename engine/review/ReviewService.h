#pragma once

#include "engine/review/ReviewOperation.h"

#include <memory>

namespace Engine {

// The app store's in-app review service as the platform offers it. Both calls return at once;
// the store completes the request later (or at once), always on the main thread.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    // Asks the store whether a review flow may be shown; a success carries the token for it.
    virtual std::shared_ptr<ReviewInfoRequest> RequestReviewFlow() = 0;
    // Shows the store's review flow, or nothing if the store decides so; ends when it is closed.
    virtual std::shared_ptr<ReviewLaunchRequest> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// A platform without an app store (desktop builds, headless runs, tests): every request ends at
// once with ReviewError::NoStore.
class NoStoreReviewService : public ReviewService {
public:
    std::shared_ptr<ReviewInfoRequest> RequestReviewFlow() override;
    std::shared_ptr<ReviewLaunchRequest> LaunchReviewFlow(const ReviewInfo& info) override;
};

} // namespace Engine
