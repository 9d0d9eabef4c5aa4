#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {
glm::quat toGlm(const Quaternion& q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
Quaternion fromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const glm::quat qx = glm::angleAxis(glm::radians(xDegrees), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(yDegrees), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(zDegrees), glm::vec3(0, 0, 1));
    return fromGlm(qy * qx * qz);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    return fromGlm(glm::inverse(toGlm(q)));
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return fromGlm(toGlm(a) * toGlm(b));
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const glm::vec3 r = toGlm(q) * glm::vec3(v.x, v.y, v.z);
    return {r.x, r.y, r.z};
}

} // namespace engine
