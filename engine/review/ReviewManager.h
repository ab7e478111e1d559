#pragma once

#include "engine/review/ReviewService.h"

#include <memory>

namespace Engine {

// The game's client of the review service: made once, it talks to the service it was made with
// for as long as it lives.
class ReviewManager {
public:
    explicit ReviewManager(ReviewService& service);

    std::shared_ptr<ReviewInfoRequest> RequestReviewFlow() const;
    std::shared_ptr<ReviewLaunchRequest> LaunchReviewFlow(const ReviewInfo& info) const;

private:
    ReviewService* service;
};

} // namespace Engine
