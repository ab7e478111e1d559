#include "engine/review/ReviewService.h"

namespace Engine {

namespace {
ReviewService* installed = nullptr;

NoStoreReviewService& NoStore() {
    static NoStoreReviewService service;
    return service;
}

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

ReviewService& Review::Service() {
    return installed != nullptr ? *installed : NoStore();
}

void Review::Install(ReviewService* service) {
    installed = service;
}

} // namespace Engine
