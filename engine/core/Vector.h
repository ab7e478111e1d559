/*
 * Defines plain float value types that start at zero; the arithmetic works per component and
 * returns new values.
 */
#pragma once

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend Vector3 operator*(float s, Vector3 v) { return v * s; }
    friend bool operator==(const Vector3&, const Vector3&) = default;

    // Avoids the square root: (1, 2, 2) gives 9, to be compared with a squared distance.
    float SquaredLength() const { return x * x + y * y + z * z; }
};

} // namespace Engine
