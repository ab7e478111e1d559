/*
 * Sorts the keys once, then evaluates by finding the two keys around a time and blending their
 * values and tangents.
 */
#include "engine/core/AnimationCurve.h"

#include "engine/core/StableOrder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
    StableSort(keys.begin(), keys.end(),
               [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0;
    }
    // Written as a negation so that a NaN time also ends here.
    if (!(time > keys.front().time)) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The checks above leave a time from the first key up to before the last, so both `next` and
    // the key before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float span = k1.time - k0.time;
    if (span <= 0) {
        return k1.value;
    }
    // An infinite tangent holds the value until the next key, as a step.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    float s = (time - k0.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor `span`. Halfway between values 0 and
    // 10 with flat tangents, h01 is 0.5 and the result 5.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

} // namespace Engine
