/*
 * Serves platforms without a store by handing back requests that are already done.
 */
#include "engine/review/ReviewService.h"

namespace Engine {

namespace {
// Fail runs before the request is returned, so the caller never sees it pending.
template <class Request> std::shared_ptr<Request> FailedAtOnce() {
    auto request = std::make_shared<Request>();
    request->Fail(ReviewError::NoStore);
    return request;
}
} // namespace

std::shared_ptr<ReviewInfoRequest> NoStoreReviewService::RequestReviewFlow() {
    return FailedAtOnce<ReviewInfoRequest>();
}

std::shared_ptr<ReviewLaunchRequest> NoStoreReviewService::LaunchReviewFlow(const ReviewInfo&) {
    return FailedAtOnce<ReviewLaunchRequest>();
}

} // namespace Engine
