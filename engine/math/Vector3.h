#pragma once
// A point or direction in 3D space, in world units. Plain value; any thread.

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    [[nodiscard]] static Vector3 up() { return {0, 1, 0}; }
    [[nodiscard]] static Vector3 forward() { return {0, 0, 1}; }
    [[nodiscard]] static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static Vector3 Cross(const Vector3& a, const Vector3& b);
    [[nodiscard]] float magnitude() const;
    // The unit vector of this direction; zero for a vector of length 0.00001 or less.
    [[nodiscard]] Vector3 normalized() const;

    friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, const Vector3& a) { return a * s; }
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

} // namespace engine
