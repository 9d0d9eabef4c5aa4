#pragma once
// A screen rectangle: position of its top-left corner and its size, in pixels.

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
