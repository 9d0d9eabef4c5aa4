#pragma once
// A seeded pseudo-random generator: the 48-bit linear congruential generator of the Java
// standard library, so one seed gives the same sequence on every device. The state is the only
// data; an instance is not thread-safe, each user keeps its own. Bad arguments throw
// std::invalid_argument and leave the state unchanged.

#include <cstdint>

namespace nolt {

class RandomExt {
public:
    // Starts from the state 100 as it is (not scrambled).
    RandomExt() = default;
    explicit RandomExt(std::int64_t seed);

    // State = (seed XOR 0x5DEECE66D) AND (2^48 - 1).
    void SetSeed(std::int64_t seed);
    // Advances the state and returns its top `bits` bits (0..48), never negative.
    std::int64_t Next(int bits);
    // A value in [0, n), n > 0; one draw, also where the published generator would draw again.
    std::int32_t NextInt(std::int32_t n);

private:
    std::int64_t seed = 100;
};

} // namespace nolt
