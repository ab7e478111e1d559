#pragma once

#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// An authored curve: cubic Hermite between keyframes, the first and last value outside them.
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keyframes);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }

private:
    std::vector<Keyframe> keys;
};

} // namespace Engine
