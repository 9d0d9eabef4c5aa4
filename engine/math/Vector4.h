#pragma once
// A four-component vector: homogeneous points, plane equations and shader vectors. Plain value; any thread.

#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    [[nodiscard]] static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    friend Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend bool operator==(const Vector4&, const Vector4&) = default;
};

} // namespace engine
