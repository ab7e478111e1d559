#include "engine/core/AnimationCurve.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

struct Point {
    float time;
    float value;
};

void ExpectValues(const AnimationCurve& curve, std::initializer_list<Point> points) {
    for (const Point& point : points) {
        SCOPED_TRACE("at " + std::to_string(point.time));
        EXPECT_NEAR(curve.Evaluate(point.time), point.value, 1e-5f);
    }
}

// The expected values below are the Hermite basis worked out by hand:
//   h00 = 2s³ - 3s² + 1, h10 = s³ - 2s² + s, h01 = -2s³ + 3s², h11 = s³ - s²,
//   value = h00·v0 + h10·span·out0 + h01·v1 + h11·span·in1, with s = (t - t0) / span.

TEST(AnimationCurve, FlatTangentsGiveTheSmoothStep) {
    AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // s = 0.25: h01 = -2/64 + 3/16 = 0.15625.
    ExpectValues(curve, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}});
}

TEST(AnimationCurve, TangentsAreScaledByTheSpanBetweenKeys) {
    // Slope one on both ends of a span of two is the straight line.
    AnimationCurve line({{0, 0, 0, 1}, {2, 2, 1, 0}});
    ExpectValues(line, {{0.5f, 0.5f}, {1, 1}, {1.5f, 1.5f}});

    // Keys (1, 2, out 4) and (3, 0, in -1), span 2.
    //   t = 2,   s = 0.5:  0.5·2 + 0.125·2·4 + 0.5·0 + (-0.125)·2·(-1) = 2.25
    //   t = 1.5, s = 0.25: 0.84375·2 + 0.140625·2·4 + (-0.046875)·2·(-1) = 2.90625
    AnimationCurve bent({{1, 2, 0, 4}, {3, 0, -1, 0}});
    ExpectValues(bent, {{1, 2}, {1.5f, 2.90625f}, {2, 2.25f}, {3, 0}});
}

TEST(AnimationCurve, EachSegmentUsesTheOutTangentOfItsFirstKeyAndTheInTangentOfItsLast) {
    // The middle key has in 5 and out 0.
    //   t = 0.5 (first segment):  h01·1 + h11·1·5 = 0.5 - 0.625 = -0.125
    //   t = 1.5 (second segment): h00·1 + h01·3 = 0.5 + 1.5 = 2
    AnimationCurve curve({{0, 0, 0, 0}, {1, 1, 5, 0}, {2, 3, 0, 0}});
    ExpectValues(curve, {{0.5f, -0.125f}, {1, 1}, {1.5f, 2}, {2, 3}});
}

TEST(AnimationCurve, KeysAreSortedByTime) {
    AnimationCurve curve({{2, 3, 0, 0}, {0, 0, 0, 0}, {1, 1, 5, 0}});
    EXPECT_EQ(curve.Keys().front().time, 0);
    EXPECT_EQ(curve.Keys().back().time, 2);
    ExpectValues(curve, {{0.5f, -0.125f}, {1.5f, 2}});
}

TEST(AnimationCurve, OutsideTheKeysTheValueIsClamped) {
    // Steep tangents at both ends would carry on if the curve extrapolated.
    AnimationCurve curve({{1, 10, 50, 50}, {2, 20, -50, -50}});
    ExpectValues(curve, {{-100, 10}, {0.999f, 10}, {2.001f, 20}, {1e6f, 20}});
    EXPECT_EQ(curve.Evaluate(-std::numeric_limits<float>::infinity()), 10);
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 20);
}

TEST(AnimationCurve, SingleKeyAndNoKey) {
    AnimationCurve single({{0.5f, 7, 3, 3}});
    ExpectValues(single, {{-1, 7}, {0.5f, 7}, {2, 7}});
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    AnimationCurve steps({{0, 1, 0, inf}, {1, 2, inf, 0}, {2, 4, 0, 0}});
    ExpectValues(steps, {{0.5f, 1}, {0.99f, 1}, {1, 2}, {1.5f, 3}});
}

} // namespace
