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

// The review service of the running program. A backend installs its store's service; until then
// the store-less one answers.
class Review {
public:
    static ReviewService& Service();
    // nullptr goes back to the store-less service. The service must outlive its installation.
    static void Install(ReviewService* service);
};

} // namespace Engine
