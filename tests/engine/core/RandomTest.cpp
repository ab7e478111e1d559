/*
 * Draws batches of floats from seeded generators and checks the bounds, the spread and the
 * repeatability of Range. Bounds are also passed in descending order, so Range has to accept both
 * orders. Fixed seeds keep the statistical checks from varying between runs.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

using Engine::Random;

std::vector<float> Draws(Random& random, float a, float b, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Range(a, b));
    }
    return values;
}

TEST(Random, BothBoundsComeOutOfATinyRange) {
    const float low = 1.0f;
    // This is the next float above 1, so nothing lies between the bounds and a draw can only be
    // one of them.
    const float high = std::nextafter(low, 2.0f);
    for (auto [a, b] : {std::pair{low, high}, std::pair{high, low}}) {
        Random random(7);
        std::vector<float> values = Draws(random, a, b, 200);
        EXPECT_NE(std::find(values.begin(), values.end(), low), values.end());
        EXPECT_NE(std::find(values.begin(), values.end(), high), values.end());
        EXPECT_TRUE(std::all_of(values.begin(), values.end(),
                                [&](float v) { return v == low || v == high; }));
    }
}

TEST(Random, ValuesNeverLeaveTheRange) {
    constexpr float big = std::numeric_limits<float>::max();
    const std::pair<float, float> ranges[] = {
        {0, 1},      {1, 0},      {-3.5f, -1.25f}, {-1e-30f, 1e-30f}, {5, 5},
        {-big, big}, {big, -big}, {0, big},        {1e7f, 1e7f + 1},
    };
    Random random(11);
    for (auto [a, b] : ranges) {
        SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b));
        for (float v : Draws(random, a, b, 5000)) {
            ASSERT_GE(v, std::min(a, b));
            ASSERT_LE(v, std::max(a, b));
        }
    }
}

TEST(Random, DrawsAreUniform) {
    struct Case {
        float a;
        float b;
    };
    constexpr float big = std::numeric_limits<float>::max();
    // The widest range must not collapse onto one bound because b - a overflows a float.
    for (Case c : {Case{0, 10}, Case{10, 0}, Case{-big, big}}) {
        SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
        Random random(3);
        constexpr int count = 20000;
        int buckets[10] = {};
        for (float v : Draws(random, c.a, c.b, count)) {
            // Widening to double before subtracting keeps the width finite: from -big to big it is
            // twice the largest float.
            double t = (static_cast<double>(v) - std::min(c.a, c.b)) /
                       (static_cast<double>(std::max(c.a, c.b)) - std::min(c.a, c.b));
            // A draw equal to the upper bound gives t = 1 and index 10, which the min puts into
            // the last bucket.
            ++buckets[std::min(9, static_cast<int>(t * 10))];
        }
        for (int bucket : buckets) {
            // 20000 draws over 10 buckets average 2000, and the tolerance is 400, so 1600 to 2400
            // passes.
            EXPECT_NEAR(bucket, count / 10, count / 50);
        }
    }
}

TEST(Random, SameSeedSameDraws) {
    Random first(42);
    Random second(42);
    Random other(43);
    std::vector<float> a = Draws(first, -1, 1, 100);
    EXPECT_EQ(a, Draws(second, -1, 1, 100));
    EXPECT_NE(a, Draws(other, -1, 1, 100));
    // Seeding again after 100 draws must restart the sequence, not continue it.
    first.Seed(42);
    EXPECT_EQ(a, Draws(first, -1, 1, 100));
}

} // namespace
