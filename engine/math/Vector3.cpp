/*
 * Computes cross products and lengths through glm, while callers see only plain floats.
 */
#include "engine/math/Vector3.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) {
    const glm::vec3 c = glm::cross(glm::vec3(a.x, a.y, a.z), glm::vec3(b.x, b.y, b.z));
    return {c.x, c.y, c.z};
}

float Vector3::magnitude() const {
    return glm::length(glm::vec3(x, y, z));
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    // The threshold keeps the division away from zero; a NaN length also fails it and gives zero.
    return length > 1e-5f ? Vector3{x / length, y / length, z / length} : Vector3{};
}

} // namespace engine
