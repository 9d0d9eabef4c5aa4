#pragma once
// How a cross-fade's duration is read. FixedSpeed: the duration is that of a fade from nothing to
// full weight, so a state already partly faded in arrives sooner. FixedDuration: the fade takes
// the duration whatever the weights are.

namespace engine {

enum class FadeMode { FixedSpeed, FixedDuration };

} // namespace engine
