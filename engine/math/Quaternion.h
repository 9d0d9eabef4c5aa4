#pragma once
// A rotation as a unit quaternion (x, y, z, w); the default is no rotation. a * b rotates by b
// first, then by a. Plain value; any thread.

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    [[nodiscard]] static Quaternion identity() { return {}; }
    // Rotation of degrees about each axis: z first, then x, then y.
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    [[nodiscard]] static Quaternion Inverse(const Quaternion& q);

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

} // namespace engine
