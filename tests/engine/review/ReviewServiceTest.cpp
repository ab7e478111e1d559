/*
 * Checks how review requests end: at once when there is no store, otherwise when the service calls
 * Complete or Fail, and only once. Some tests go through a ReviewManager and the service it was
 * built on, others end a ReviewInfoRequest by hand. The last test ties a request to a task, which
 * stays suspended until the request is done.
 */
#include "engine/review/ReviewService.h"

#include "engine/core/Scene.h"
#include "engine/review/ReviewManager.h"
#include "engine/tasks/Task.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/review/FakeReviewStore.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Engine::ReviewError;
using Engine::ReviewInfo;
using Engine::ReviewInfoRequest;

TEST(ReviewService, WithoutAStoreEveryRequestEndsAtOnceWithNoStore) {
    Engine::NoStoreReviewService noStore;
    Engine::ReviewManager manager(noStore);
    auto request = manager.RequestReviewFlow();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewError::NoStore);
    EXPECT_THROW(request->GetResult(), std::logic_error);
    auto launch = manager.LaunchReviewFlow(ReviewInfo{1});
    ASSERT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewError::NoStore);
}

TEST(ReviewService, ARequestEndsOnceWithAResultOrAReason) {
    ReviewInfoRequest granted;
    EXPECT_FALSE(granted.IsDone());
    // Error() is None both while a request is pending and after a success, so IsDone() has to be
    // asked first.
    EXPECT_EQ(granted.Error(), ReviewError::None);
    EXPECT_THROW(granted.GetResult(), std::logic_error);
    granted.Complete(ReviewInfo{42});
    ASSERT_TRUE(granted.IsDone());
    EXPECT_EQ(granted.Error(), ReviewError::None);
    EXPECT_EQ(granted.GetResult(), ReviewInfo{42});
    // A service that ends a request twice is at fault; the first end stands.
    EXPECT_THROW(granted.Complete(ReviewInfo{43}), std::logic_error);
    EXPECT_THROW(granted.Fail(ReviewError::ServiceUnavailable), std::logic_error);
    // The calls that threw must leave the request as it was: still 42, not 43, and still without
    // an error.
    EXPECT_EQ(granted.GetResult(), ReviewInfo{42});
    EXPECT_EQ(granted.Error(), ReviewError::None);

    ReviewInfoRequest refused;
    // None cannot serve as a reason: the call throws and leaves the request pending, so a real
    // Fail still goes through afterwards.
    EXPECT_THROW(refused.Fail(ReviewError::None), std::logic_error);
    EXPECT_FALSE(refused.IsDone());
    refused.Fail(ReviewError::ServiceUnavailable);
    ASSERT_TRUE(refused.IsDone());
    EXPECT_EQ(refused.Error(), ReviewError::ServiceUnavailable);
    EXPECT_THROW(refused.GetResult(), std::logic_error);
    EXPECT_THROW(refused.Complete(ReviewInfo{1}), std::logic_error);
}

TEST(ReviewService, AManagerTalksToTheServiceItWasMadeWith) {
    EngineTest::FakeReviewStore store;
    Engine::NoStoreReviewService noStore;
    Engine::ReviewManager madeWithStore(store);
    Engine::ReviewManager madeWithout(noStore);

    auto request = madeWithStore.RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    ASSERT_EQ(store.requests.size(), 1u);
    madeWithStore.LaunchReviewFlow(ReviewInfo{5});
    ASSERT_EQ(store.launches.size(), 1u);
    EXPECT_EQ(store.launches[0].info, ReviewInfo{5});

    EXPECT_EQ(madeWithout.RequestReviewFlow()->Error(), ReviewError::NoStore);
    // Still 1: the other manager's request did not reach this store.
    EXPECT_EQ(store.requests.size(), 1u);
}

// Holds its own share of the request, while scene and resumedIn are references that must outlive
// the task.
Engine::Task WaitForRequest(std::shared_ptr<ReviewInfoRequest> request, Engine::Scene& scene,
                            std::uint64_t& resumedIn) {
    co_await Engine::WaitFor(request);
    resumedIn = scene.FrameCount();
}

TEST(ReviewService, ATaskWaitingOnARequestGoesOnInTheFirstFrameAfterItEnds) {
    EngineTest::TestScene scene;
    scene.Start();
    auto request = std::make_shared<ReviewInfoRequest>();
    std::uint64_t resumedIn = 0;
    scene.StartTask(scene.CreateObject("waiter"), WaitForRequest(request, scene, resumedIn));
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(resumedIn, 0u);
    // The request ends between frames 2 and 3, so 3 is recorded; a failure is enough to wake the
    // task.
    request->Fail(ReviewError::ServiceUnavailable);
    scene.Frame();
    EXPECT_EQ(resumedIn, 3u);
}

} // namespace
