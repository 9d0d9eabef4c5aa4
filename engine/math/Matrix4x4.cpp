/*
 * Builds and applies 4x4 transforms by converting to glm, computing there and converting back.
 * Both sides store columns one after another, so the conversions copy 16 floats in order with no
 * transposing. Element, row and column access goes through operator() and needs no glm.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {
glm::mat4 toGlm(const Matrix4x4& a) {
    return glm::make_mat4(a.m.data());
}
Matrix4x4 fromGlm(const glm::mat4& a) {
    Matrix4x4 r;
    std::memcpy(r.m.data(), glm::value_ptr(a), sizeof(r.m));
    return r;
}
} // namespace

Matrix4x4 Matrix4x4::identity() {
    return fromGlm(glm::mat4(1.0f));
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), glm::vec3(position.x, position.y, position.z));
    // glm's quaternion constructor takes w first, unlike the x, y, z, w order of Quaternion.
    const glm::mat4 r = glm::mat4_cast(glm::quat(rotation.w, rotation.x, rotation.y, rotation.z));
    // glm::scale multiplies on the right, so scale acts first. With scale 2, no rotation and
    // position 5, a point at 1 lands at 7.
    return fromGlm(glm::scale(t * r, glm::vec3(scale.x, scale.y, scale.z)));
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return fromGlm(glm::scale(glm::mat4(1.0f), glm::vec3(scale.x, scale.y, scale.z)));
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    return fromGlm(glm::perspective(glm::radians(fovDegrees), aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    return fromGlm(glm::ortho(left, right, bottom, top, zNear, zFar));
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetRow(int row, const Vector4& value) {
    (*this)(row, 0) = value.x;
    (*this)(row, 1) = value.y;
    (*this)(row, 2) = value.z;
    (*this)(row, 3) = value.w;
}

Vector4 Matrix4x4::GetColumn(int column) const {
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

// Needs an invertible matrix: glm divides by the determinant without testing it for zero.
Matrix4x4 Matrix4x4::inverse() const {
    return fromGlm(glm::inverse(toGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const {
    return fromGlm(glm::transpose(toGlm(*this)));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    const glm::vec4 r = toGlm(*this) * glm::vec4(point.x, point.y, point.z, 1.0f);
    // Dividing by w completes a perspective projection. For a TRS matrix w is 1 and changes
    // nothing; a point that maps to w 0 has no finite result.
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& direction) const {
    // With w 0 the translation column adds nothing, so only rotation and scale act on a direction.
    const glm::vec4 r = toGlm(*this) * glm::vec4(direction.x, direction.y, direction.z, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    return fromGlm(toGlm(a) * toGlm(b));
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const glm::vec4 r = toGlm(a) * glm::vec4(v.x, v.y, v.z, v.w);
    return {r.x, r.y, r.z, r.w};
}

} // namespace engine
