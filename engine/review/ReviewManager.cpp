/*
 * Forwards both review calls to the service given at construction; the manager only points to it,
 * so the service must outlive it.
 */
#include "engine/review/ReviewManager.h"

namespace Engine {

ReviewManager::ReviewManager(ReviewService& reviewService) : service(&reviewService) {}

std::shared_ptr<ReviewInfoRequest> ReviewManager::RequestReviewFlow() const {
    return service->RequestReviewFlow();
}

std::shared_ptr<ReviewLaunchRequest> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) const {
    return service->LaunchReviewFlow(info);
}

} // namespace Engine
