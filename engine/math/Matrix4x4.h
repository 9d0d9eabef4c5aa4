#pragma once
// A 4x4 float matrix stored column-major; m(row, column) reads an element. Transforms act on column
// vectors (M * v), so A * B applies B first. Camera space looks down -z, as the render pipeline
// expects. Plain value; any thread.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <array>

namespace engine {

struct Matrix4x4 {
    std::array<float, 16> m{};

    [[nodiscard]] static Matrix4x4 identity();
    [[nodiscard]] static Matrix4x4 zero() { return {}; }
    // Translation, then rotation, then scale, applied to a point as scale first.
    [[nodiscard]] static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    [[nodiscard]] static Matrix4x4 Scale(const Vector3& scale);
    // Vertical field of view in degrees; depth maps to -1..1.
    [[nodiscard]] static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    [[nodiscard]] static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    [[nodiscard]] float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    [[nodiscard]] float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    [[nodiscard]] Vector4 GetRow(int row) const;
    void SetRow(int row, const Vector4& value);
    [[nodiscard]] Vector4 GetColumn(int column) const;

    [[nodiscard]] Matrix4x4 inverse() const;
    [[nodiscard]] Matrix4x4 transpose() const;
    [[nodiscard]] Vector3 MultiplyPoint(const Vector3& point) const;
    [[nodiscard]] Vector3 MultiplyVector(const Vector3& direction) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, const Vector4& v);
    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

} // namespace engine
