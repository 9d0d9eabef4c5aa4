#include "engine/tween/EaseCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
enum class Shape { Sine, Power, Expo, Circ };

float easeIn(Shape shape, int power, float t) {
    switch (shape) {
    case Shape::Sine:
        return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
    case Shape::Power:
        return std::pow(t, static_cast<float>(power));
    case Shape::Expo:
        return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Shape::Circ:
        return 1 - std::sqrt(1 - t * t);
    }
    return t;
}

// Out mirrors In in time and value; InOut runs In over the first half and Out over the second.
float shaped(Shape shape, int power, int form, float t) {
    if (form == 0) {
        return easeIn(shape, power, t);
    }
    if (form == 1) {
        return 1 - easeIn(shape, power, 1 - t);
    }
    return t < 0.5f ? easeIn(shape, power, 2 * t) / 2 : 1 - easeIn(shape, power, 2 - 2 * t) / 2;
}
} // namespace

float EaseCurve::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Linear) {
        return t;
    }
    if (t >= 1) {
        return 1;
    }
    // Ease lists each curve as In, Out, InOut in a row after Linear.
    const int index = static_cast<int>(ease) - 1;
    const int family = index / 3;
    const int form = index % 3;
    static constexpr Shape shapes[] = {Shape::Sine,  Shape::Power, Shape::Power, Shape::Power,
                                       Shape::Power, Shape::Expo,  Shape::Circ};
    static constexpr int powers[] = {0, 2, 3, 4, 5, 0, 0};
    return shaped(shapes[family], powers[family], form, t);
}

} // namespace engine
