#pragma once
// A plane as a unit normal and the distance from the origin along it: points p on the plane have
// dot(normal, p) + distance == 0. Plain value; any thread.

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(const Vector3& n, float d) : normal(n.normalized()), distance(d) {}
    // The plane through point with that normal.
    Plane(const Vector3& n, const Vector3& point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}

    [[nodiscard]] float GetDistanceToPoint(const Vector3& point) const {
        return Vector3::Dot(normal, point) + distance;
    }
    [[nodiscard]] Vector4 equation() const { return {normal.x, normal.y, normal.z, distance}; }

    friend bool operator==(const Plane&, const Plane&) = default;
};

} // namespace engine
