/*
 * Steps the review prompt through its sequence: wait a second, ask the store for a token, launch
 * the review flow with it, and drop the token when the flow ends. The fake store leaves a request
 * open until the test grants or fails it, so the stages in between can be observed. Progress is
 * read from the store's recorded requests and launches, from the token the prompt holds and from
 * the number of tasks running on its object. A refusal at either stage, or a platform with no
 * store, must end the task without a log line or another attempt.
 */
#include "game/shell/appreview.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/engine/TestScene.h"
#include "tests/engine/review/FakeReviewStore.h"

#include <gtest/gtest.h>

namespace {

using Engine::ReviewError;

// The prompt alone in a scene at 60 frames a second, against a store the test answers for.
class ReviewPrompt : public testing::Test {
protected:
    // The members have already created the object and its prompt by now, so the store and the
    // fixed step must be set before Start sets them going.
    void SetUp() override {
        scene.platform.review = review;
        scene.UseFixedStep(1.0f / 60.0f, 1);
        scene.Start();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Frame();
        }
    }
    // Frames until the prompt has asked the store, a little over a second.
    void PastTheFirstSecond() {
        // 58 frames are 58/60 = 0.967 seconds and 4 more make 62/60 = 1.033. The two frames of
        // margin on each side absorb rounding in the summed time.
        Frames(58);
        ASSERT_TRUE(store().requests.empty()) << "asked before a second had passed";
        Frames(4);
        ASSERT_EQ(store().requests.size(), 1u);
    }
    // This is 1 while the prompt's sequence is under way and 0 once it has ended.
    std::size_t Running() const { return scene.Tasks().RunningCount(object); }
    EngineTest::FakeReviewStore& store() { return *review; }

    std::shared_ptr<EngineTest::FakeReviewStore> review =
        std::make_shared<EngineTest::FakeReviewStore>();
    EngineTest::TestScene scene;
    // The log, the object and the prompt are built from the scene, so they are declared after it
    // and, where they own something, are destroyed before it.
    Engine::MemoryLogSink log{scene.platform.log};
    Engine::SceneObject& object = scene.CreateObject("appreview");
    appreview& prompt = object.AddComponent<appreview>();
};

TEST_F(ReviewPrompt, AGrantedRequestLaunchesTheFlowWithItsTokenAndEndsWhenTheLaunchDoes) {
    PastTheFirstSecond();
    // Still waiting for the store's answer.
    Frames(30);
    EXPECT_TRUE(store().launches.empty());
    EXPECT_FALSE(prompt.PlayReviewInfo());

    const Engine::ReviewInfo granted = store().Grant();
    // The answer alone launches nothing: the waiting task goes on in the next frame.
    Frames(1);
    ASSERT_EQ(store().launches.size(), 1u);
    EXPECT_EQ(store().launches[0].info, granted);
    ASSERT_TRUE(prompt.PlayReviewInfo());
    EXPECT_EQ(*prompt.PlayReviewInfo(), granted);
    // Held for as long as the flow is open.
    Frames(120);
    EXPECT_EQ(prompt.PlayReviewInfo(), granted);
    EXPECT_EQ(Running(), 1u);

    store().launches[0].request->Complete({});
    Frames(1);
    EXPECT_FALSE(prompt.PlayReviewInfo());
    EXPECT_EQ(Running(), 0u);
    // Once per start: never asked again.
    Frames(600);
    EXPECT_EQ(store().requests.size(), 1u);
    EXPECT_EQ(store().launches.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ReviewPrompt, AFailedLaunchEndsThePromptAsASuccessfulOneDoes) {
    PastTheFirstSecond();
    store().Grant();
    Frames(1);
    ASSERT_EQ(store().launches.size(), 1u);
    store().launches[0].request->Fail(ReviewError::InvalidToken);
    Frames(1);
    EXPECT_FALSE(prompt.PlayReviewInfo());
    EXPECT_EQ(Running(), 0u);
    Frames(600);
    EXPECT_EQ(store().requests.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

// The parameter comes in through the interface class because the fixture already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class RefusedReviewPrompt : public ReviewPrompt, public testing::WithParamInterface<ReviewError> {};

TEST_P(RefusedReviewPrompt, EndsWithoutALaunchALineOrARetry) {
    PastTheFirstSecond();
    // Index 0 exists because the helper has asserted that there is exactly one request.
    store().requests[0]->Fail(GetParam());
    Frames(1);
    EXPECT_EQ(Running(), 0u);
    Frames(600);
    EXPECT_TRUE(store().launches.empty());
    EXPECT_FALSE(prompt.PlayReviewInfo());
    EXPECT_EQ(store().requests.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

// The results become part of the test names, so they must be unique and free of spaces. With no
// default label, a compiler can warn about an enumerator that is not handled; None leaves the
// switch for the last return.
std::string ErrorName(const testing::TestParamInfo<ReviewError>& info) {
    switch (info.param) {
    case ReviewError::NoStore:
        return "NoStore";
    case ReviewError::ServiceUnavailable:
        return "ServiceUnavailable";
    case ReviewError::InvalidToken:
        return "InvalidToken";
    case ReviewError::None:
        break;
    }
    return "None";
}

// None is left out because this test needs a request that fails.
INSTANTIATE_TEST_SUITE_P(Errors, RefusedReviewPrompt,
                         testing::Values(ReviewError::NoStore, ReviewError::ServiceUnavailable,
                                         ReviewError::InvalidToken),
                         ErrorName);

TEST(ReviewPromptWithoutAStore, EndsQuietlyAfterTheFirstSecond) {
    // No store on the platform, as on the desktop.
    EngineTest::TestScene scene;
    Engine::MemoryLogSink log(scene.platform.log);
    scene.UseFixedStep(1.0f / 60.0f, 1);
    Engine::SceneObject& object = scene.CreateObject("appreview");
    appreview& prompt = object.AddComponent<appreview>();
    scene.Start();
    for (int i = 0; i < 58; ++i) {
        scene.Frame();
    }
    // The delay runs even with no store: at 0.967 seconds the task is still waiting, and ten
    // frames later, at 68/60 = 1.133, it must be gone.
    EXPECT_EQ(scene.Tasks().RunningCount(object), 1u);
    for (int i = 0; i < 10; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(scene.Tasks().RunningCount(object), 0u);
    EXPECT_FALSE(prompt.PlayReviewInfo());
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
