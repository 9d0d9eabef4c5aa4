#pragma once
// An RGBA colour with float channels, 0 to 1.

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    // Equal when the squared distance of the channels is below 9.9999994e-11, as colour
    // comparison in the engine works.
    friend bool operator==(const Color& x, const Color& y) {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
    }
};

} // namespace engine
