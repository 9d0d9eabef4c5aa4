#pragma once
// An axis-aligned box by centre and half-size. Plain value; any thread.

#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    // The squared distance from the point to the nearest point of the box; 0 inside it.
    [[nodiscard]] float SqrDistance(const Vector3& point) const {
        const float dx = std::max(std::abs(point.x - center.x) - extents.x, 0.0f);
        const float dy = std::max(std::abs(point.y - center.y) - extents.y, 0.0f);
        const float dz = std::max(std::abs(point.z - center.z) - extents.z, 0.0f);
        return dx * dx + dy * dy + dz * dz;
    }
};

} // namespace engine
