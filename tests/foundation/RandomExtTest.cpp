/*
 * Checks a seeded 48-bit generator against known sequences, then the edges where it refuses input
 * or departs from the published algorithm. Expected values depend on both the seed and the number
 * of draws already made, so most checks build a new generator for a known starting point. Seed 42
 * with bound 10 gives 0 first, and several tests use that value to show that a state is untouched
 * or freshly seeded.
 */
#include "foundation/RandomExt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using nolt::RandomExt;

// Takes the generator by value, so drawing here does not advance the caller's. A bound of 0
// selects Next(32), which is free to serve as a marker because NextInt refuses 0.
std::vector<std::int64_t> draws(RandomExt random, int count, std::int32_t bound) {
    std::vector<std::int64_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(bound == 0 ? random.Next(32) : random.NextInt(bound));
    }
    return values;
}

// The published generator's first values for these seeds (bound 0: next(32) read as unsigned;
// for seed 42 that is the well-known first nextInt() of -1170105035).
TEST(RandomExt, FollowsThePublishedGenerator) {
    // Bounds that are powers of two take another path than the rest. Seed 42's first 31 bits are
    // 1562431130 (3124862261 >> 1): bound 10 gives the remainder 0, but bound 16 gives the top
    // four bits, 11, where the remainder would be 10.
    const struct {
        std::int64_t seed;
        std::int32_t bound;
        // Sixty-four bits wide because the bound 0 rows hold unsigned 32-bit values such as
        // 3124862261, which an int32 cannot hold. The length of the list also sets how many draws
        // are made.
        std::vector<std::int64_t> expected;
    } cases[] = {
        {42, 10, {0, 3, 8, 4, 0}},
        {0, 10, {0, 8, 9, 7, 5}},
        {-1, 10, {3, 5, 9, 9, 4}},
        {123456789, 10, {5, 0, 3, 4, 0}},
        {-9876543210, 10, {5, 7, 0, 5, 9}},
        {42, 16, {11, 0, 10}},
        {0, 16, {11, 13, 3}},
        {-9876543210, 16, {15, 3, 15}},
        {42, 1000, {130, 763, 248}},
        {123456789, 1000, {965, 600, 483}},
        {42, 0, {3124862261, 234785527}},
        {0, 0, {3139482720, 3571011896}},
        {-1, 0, {1155099827, 1887904451}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(draws(RandomExt(c.seed), static_cast<int>(c.expected.size()), c.bound), c.expected)
            << "seed " << c.seed << " bound " << c.bound;
    }
}

TEST(RandomExt, DefaultStateIsOneHundredUnscrambled) {
    RandomExt fresh;
    // Scrambling 100 ^ 0x5DEECE66D gives the state 100 back.
    RandomExt same(100 ^ 0x5DEECE66D);
    EXPECT_EQ(draws(fresh, 5, 10), (std::vector<std::int64_t>{5, 6, 9, 4, 9}));
    EXPECT_EQ(draws(same, 5, 10), draws(RandomExt(), 5, 10));
    RandomExt reseeded(7);
    // Reseeding must replace the state left by seed 7 completely: 0 is what a new generator with
    // seed 42 gives first.
    reseeded.SetSeed(42);
    EXPECT_EQ(reseeded.NextInt(10), 0);
}

TEST(RandomExt, NextReturnsTheTopBitsNeverNegative) {
    RandomExt a(42);
    RandomExt b(42);
    // 48 bits is the whole state, so a narrower draw from the same seed must be its top part: 31
    // bits are the state shifted right by 48 - 31 = 17.
    const std::int64_t all = a.Next(48);
    EXPECT_EQ(b.Next(31), all >> 17);
    // Seed 42's first 32 bits are 3124862261, above the int32 maximum, so a signed 32-bit result
    // would be negative here.
    EXPECT_GE(RandomExt(42).Next(32), 0);
    EXPECT_EQ(RandomExt(42).Next(0), 0);
    RandomExt bad(42);
    EXPECT_THROW(bad.Next(49), std::invalid_argument);
    EXPECT_THROW(bad.Next(-1), std::invalid_argument);
    EXPECT_EQ(bad.NextInt(10), 0) << "a refused call leaves the state";
}

TEST(RandomExt, NextIntRefusesNonPositiveBoundsAndTakesOneDraw) {
    RandomExt random(42);
    try {
        (void)random.NextInt(0);
        FAIL() << "NextInt(0) must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "n must be positive");
    }
    EXPECT_THROW(random.NextInt(-5), std::invalid_argument);
    EXPECT_EQ(random.NextInt(10), 0) << "the state is unchanged";

    // Seed 2401's first 31 bits are 1994311771: the published generator draws again for this
    // bound (its answer is 166079641); this one keeps the first value.
    constexpr std::int32_t bound = 1610612736;
    // 1994311771 lies above the bound, the largest multiple of it below 2^31, which is the range
    // the published generator rejects. Keeping the value gives the plain remainder, 1994311771 -
    // 1610612736 = 383699035.
    EXPECT_EQ(RandomExt(2401).Next(31), 1994311771);
    EXPECT_EQ(RandomExt(2401).NextInt(bound), 1994311771 - bound);
}

} // namespace
