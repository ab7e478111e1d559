#pragma once

#include "engine/review/ReviewService.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace EngineTest {

// A store whose requests stay pending until the test ends them; it keeps every request and
// launch it was given, in order.
class FakeReviewStore : public Engine::ReviewService {
public:
    struct Launch {
        Engine::ReviewInfo info;
        std::shared_ptr<Engine::ReviewLaunchRequest> request;
    };

    std::shared_ptr<Engine::ReviewInfoRequest> RequestReviewFlow() override {
        requests.push_back(std::make_shared<Engine::ReviewInfoRequest>());
        return requests.back();
    }
    std::shared_ptr<Engine::ReviewLaunchRequest>
    LaunchReviewFlow(const Engine::ReviewInfo& info) override {
        launches.push_back({info, std::make_shared<Engine::ReviewLaunchRequest>()});
        return launches.back().request;
    }

    // Ends the last request with a new token, and returns it.
    Engine::ReviewInfo Grant() {
        Engine::ReviewInfo info{++lastToken};
        requests.back()->Complete(info);
        return info;
    }

    std::vector<std::shared_ptr<Engine::ReviewInfoRequest>> requests;
    std::vector<Launch> launches;
    std::uint64_t lastToken = 7000;
};

} // namespace EngineTest
