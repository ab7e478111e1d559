#pragma once

#include "engine/tasks/AsyncRequest.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

// How a request to the in-app review service ended.
enum class ReviewError {
    None,
    // No app store on this platform (desktop builds): there is nothing to rate the game in.
    NoStore,
    // The store is there but did not answer (offline, busy, the player is not signed in).
    ServiceUnavailable,
    // A launch with a token the service did not hand out, or one already used.
    InvalidToken,
};

// The token a successful review request hands out; it allows one launch of the review flow.
struct ReviewInfo {
    std::uint64_t token = 0;
    friend bool operator==(const ReviewInfo&, const ReviewInfo&) = default;
};

// One asynchronous request to the review service: pending until the service completes it, once,
// with a result or an error. Tasks wait on it with WaitFor.
template <class Result> class ReviewOperation : public AsyncRequest {
public:
    bool IsDone() const override { return done; }
    // ReviewError::None while pending and after a success.
    ReviewError Error() const { return error; }
    // The result of a request that succeeded.
    const Result& GetResult() const {
        if (!result) {
            throw std::logic_error("the review request has no result: it is pending or failed");
        }
        return *result;
    }

    // For services: end the request. A request ends once; a second end is a fault of the service.
    void Complete(Result value) {
        Finish();
        result = std::move(value);
    }
    void Fail(ReviewError reason) {
        if (reason == ReviewError::None) {
            throw std::logic_error("a review request cannot fail without a reason");
        }
        Finish();
        error = reason;
    }

private:
    void Finish() {
        if (done) {
            throw std::logic_error("the review request has already ended");
        }
        done = true;
    }

    bool done = false;
    ReviewError error = ReviewError::None;
    std::optional<Result> result;
};

// What a launch of the review flow gives back: nothing but its end. Whether the player was shown
// anything, or rated, the store does not tell.
struct ReviewFlowEnded {};

using ReviewInfoRequest = ReviewOperation<ReviewInfo>;
using ReviewLaunchRequest = ReviewOperation<ReviewFlowEnded>;

} // namespace Engine
