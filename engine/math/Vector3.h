#pragma once
// A point or direction in 3D space, in world units. Plain value; any thread.

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    friend Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

} // namespace engine
