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
    [[nodiscard]] static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Turns +z to forward and +y as near to up as forward allows; forward along up turns the
    // shortest way. A zero forward gives no rotation.
    [[nodiscard]] static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    [[nodiscard]] static Quaternion Inverse(const Quaternion& q);
    // The angles Euler would take to give this rotation, each in 0..360 degrees.
    [[nodiscard]] Vector3 eulerAngles() const;

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend Vector3 operator*(const Quaternion& q, const Vector3& v);
    friend bool operator==(const Quaternion&, const Quaternion&) = default;
};

} // namespace engine
