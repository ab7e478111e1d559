/*
 * Turns an angle and a rectangle into gradient coordinates and mixes colours at them. RotationDir
 * makes a direction, CompensateAspectRatio optionally bends it to the rectangle's shape, and
 * LocalPositionMatrix builds the mapping applied to each vertex. The functions keep no state, and
 * those that divide by the rectangle's width or height need both to be non-zero.
 */
#include "game/widgets/GradientUtils.h"

#include "engine/draw/Color32.h"

#include <cmath>

namespace Brackenfold::Gradient {

const std::array<Engine::Vector2, 4> GradientUtils::ms_verticesPositions{
    {{0, 1}, {1, 1}, {1, 0}, {0, 0}}};

Engine::Vector2 GradientUtils::RotationDir(float angle) {
    const float radians = angle * 0.017453292f;
    return {static_cast<float>(std::cos(static_cast<double>(radians))),
            static_cast<float>(std::sin(static_cast<double>(radians)))};
}

// For a 200 by 100 rectangle at 45 degrees, (0.707, 0.707) becomes (0.354, 0.707) and, normalised,
// about (0.447, 0.894).
Engine::Vector2 GradientUtils::CompensateAspectRatio(const Engine::Draw::Rect& rect,
                                                     Engine::Vector2 dir) {
    const float x = dir.x * rect.height / rect.width;
    const float y = dir.y;
    const auto length = static_cast<float>(std::sqrt(static_cast<double>(x * x + y * y)));
    // Avoids dividing by a vanishing length. With the (0, 0) returned here, LocalPositionMatrix
    // sends every point to (0.5, 0.5).
    if (!(length > 1e-5f)) {
        return {0, 0};
    }
    return {x / length, y / length};
}

GradientUtils::Matrix2x3 GradientUtils::LocalPositionMatrix(const Engine::Draw::Rect& rect,
                                                            Engine::Vector2 dir) {
    const float cx = rect.x / rect.width + 0.5f;
    const float cy = rect.y / rect.height + 0.5f;
    const float m00 = dir.x / rect.width;
    const float m01 = dir.y / rect.height;
    // The offsets make the rotation turn about the rectangle's centre: (cx, cy) is that centre in
    // units of width and height, and it lands on (0.5, 0.5) for any direction.
    const float m02 = -(cx * dir.x - cy * dir.y - 0.5f);
    const float m10 = dir.y / rect.width;
    const float m11 = dir.x / rect.height;
    const float m12 = -(cy * dir.x + cx * dir.y - 0.5f);
    return {m00, m01, m02, m10, m11, m12};
}

namespace {
Engine::Color Mix(const Engine::Color& p, const Engine::Color& q, float s) {
    return {p.r + (q.r - p.r) * s, p.g + (q.g - p.g) * s, p.b + (q.b - p.b) * s,
            p.a + (q.a - p.a) * s};
}
} // namespace

Engine::Color GradientUtils::Bilerp(const Engine::Color& a1, const Engine::Color& a2,
                                    const Engine::Color& b1, const Engine::Color& b2,
                                    Engine::Vector2 t) {
    // Mixes along x on the a and b edges first, then between them along y: t = (1, 0) gives a2, t
    // = (0, 1) gives b1.
    return Mix(Mix(a1, a2, t.x), Mix(b1, b2, t.x), t.y);
}

float GradientUtils::InverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0;
    }
    // Values outside the range pass through: a = 2, b = 4, v = 5 gives 1.5.
    return (v - a) / (b - a);
}

void GradientUtils::Lerp(const Engine::Draw::Vertex& a, const Engine::Draw::Vertex& b, float t,
                         Engine::Draw::Vertex& c) {
    // Each field is computed from the same field of a and b alone, so c may be either of them.
    c.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    c.uv = {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t};
    c.color = Engine::Draw::ToColor32(
        Mix(Engine::Draw::ToColor(a.color), Engine::Draw::ToColor(b.color), t));
}

const std::array<Engine::Vector2, 4>& GradientUtils::VerticePositions() {
    return ms_verticesPositions;
}

} // namespace Brackenfold::Gradient
