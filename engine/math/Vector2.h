#pragma once
// A point or direction in 2D, such as a screen position in 0..1. Plain value; any thread.

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    friend bool operator==(const Vector2&, const Vector2&) = default;
};

} // namespace engine
