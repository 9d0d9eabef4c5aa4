/*
 * Scrambles a seed into a 48-bit state and steps that state once for every draw. The bounded draw
 * takes one 31-bit step and reduces it to its range.
 */
#include "foundation/RandomExt.h"

#include <stdexcept>
#include <string>

namespace nolt {

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66D;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;

} // namespace

RandomExt::RandomExt(std::int64_t seed) {
    SetSeed(seed);
}

void RandomExt::SetSeed(std::int64_t value) {
    seed = static_cast<std::int64_t>((static_cast<std::uint64_t>(value) ^ kMultiplier) & kStateMask);
}

std::int64_t RandomExt::Next(int bits) {
    if (bits < 0 || bits > 48) {
        throw std::invalid_argument("bits must be between 0 and 48: " + std::to_string(bits));
    }
    // The unsigned product may wrap at 64 bits, which changes nothing because the mask keeps only
    // the low 48.
    const std::uint64_t state = (static_cast<std::uint64_t>(seed) * kMultiplier + kIncrement) & kStateMask;
    seed = static_cast<std::int64_t>(state);
    return static_cast<std::int64_t>(state >> (48 - bits));
}

std::int32_t RandomExt::NextInt(std::int32_t n) {
    if (n <= 0) {
        throw std::invalid_argument("n must be positive");
    }
    const std::int64_t r31 = Next(31);
    if ((n & (n - 1)) == 0) {
        // A power of two takes the high bits of r31: n = 8 amounts to r31 >> 28, so 0 to 7.
        return static_cast<std::int32_t>((n * r31) >> 31);
    }
    return static_cast<std::int32_t>(r31 % n);
}

} // namespace nolt
