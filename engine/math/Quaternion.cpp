/*
 * Converts between angles, directions and unit quaternions, with glm doing the arithmetic. Euler
 * and eulerAngles are a pair: the matrix elements read back depend on the order in which Euler
 * multiplies, so the two must change together.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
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

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    // An exact comparison works because normalized returns exactly zero for a vector too short to
    // have a direction.
    if (f == Vector3{}) {
        return identity();
    }
    const Vector3 right = Vector3::Cross(up, f).normalized();
    // No right axis exists when up is zero or parallel to forward, so this takes the shortest arc
    // from +z.
    if (right == Vector3{}) {
        return fromGlm(glm::quat(glm::vec3(0, 0, 1), glm::vec3(f.x, f.y, f.z)));
    }
    const Vector3 u = Vector3::Cross(f, right);
    // The columns are the images of +x, +y and +z. Crossing in this order keeps the basis
    // right-handed, which quat_cast needs.
    const glm::mat3 basis(glm::vec3(right.x, right.y, right.z), glm::vec3(u.x, u.y, u.z), glm::vec3(f.x, f.y, f.z));
    return fromGlm(glm::normalize(glm::quat_cast(basis)));
}

Vector3 Quaternion::eulerAngles() const {
    // Euler composes y * x * z; read the angles back off the rotation matrix (m[column][row]).
    const glm::mat3 m = glm::mat3_cast(toGlm(*this));
    // Rounding can push the element slightly past 1, where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y
        // takes the whole turn: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const auto degrees = [](float radians) {
        // fmod keeps the sign, so -90 becomes 270.
        const float d = std::fmod(glm::degrees(radians), 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {degrees(x), degrees(y), degrees(z)};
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
