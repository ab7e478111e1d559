#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/draw/Rect.h"
#include "engine/draw/Vertex.h"

#include <array>

namespace Brackenfold::Gradient {

// The maths of the two gradient effects.
class GradientUtils {
public:
    // Six floats; multiplying a point gives (m00 x − m01 y + m02, m10 x + m11 y + m12): m01
    // enters with a minus sign.
    struct Matrix2x3 {
        float m00;
        float m01;
        float m02;
        float m10;
        float m11;
        float m12;

        Matrix2x3(float m00, float m01, float m02, float m10, float m11, float m12)
            : m00(m00), m01(m01), m02(m02), m10(m10), m11(m11), m12(m12) {}

        friend Engine::Vector2 operator*(const Matrix2x3& m, Engine::Vector2 point) {
            return {m.m00 * point.x - m.m01 * point.y + m.m02,
                    m.m10 * point.x + m.m11 * point.y + m.m12};
        }
    };

    // The corners of the unit square: top-left, top-right, bottom-right, bottom-left.
    static const std::array<Engine::Vector2, 4> ms_verticesPositions;

    // (cos, sin) of an angle in degrees.
    static Engine::Vector2 RotationDir(float angle);
    // (dir.x × height / width, dir.y) normalised; (0, 0) when it is 0.00001 long or less.
    static Engine::Vector2 CompensateAspectRatio(const Engine::Draw::Rect& rect,
                                                 Engine::Vector2 dir);
    // Maps a point of the rectangle to gradient coordinates: with the direction (1, 0), (0, 0)
    // at the lower-left corner and (1, 1) at the upper-right one.
    static Matrix2x3 LocalPositionMatrix(const Engine::Draw::Rect& rect, Engine::Vector2 dir);
    // mix(mix(a1, a2, t.x), mix(b1, b2, t.x), t.y), unclamped.
    static Engine::Color Bilerp(const Engine::Color& a1, const Engine::Color& a2,
                                const Engine::Color& b1, const Engine::Color& b2,
                                Engine::Vector2 t);
    // 0 when a equals b, otherwise (v − a) / (b − a), unclamped.
    static float InverseLerp(float a, float b, float v);
    // Writes into c the interpolation at t (unclamped) of a and b: position, texture coordinate
    // and colour.
    static void Lerp(const Engine::Draw::Vertex& a, const Engine::Draw::Vertex& b, float t,
                     Engine::Draw::Vertex& c);
    static const std::array<Engine::Vector2, 4>& VerticePositions();
};

} // namespace Brackenfold::Gradient
