/*
 * Pins down a fixed-point number kept in a 64-bit integer whose lowest 14 bits are the fraction,
 * so raw 16384 means 1. Tests build operands from raw values and compare raw results, which makes
 * each rounding step visible. Multiplication, division and overflow run on a fixture that records
 * error log lines, since saturation is reported there as well as in the result. Addition,
 * subtraction and negation wrap instead.
 */
#include "foundation/LNumber.h"

#include "engine/app/Debug.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nolt::LNumber;

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The raw value of 1, which is 2^14. Half is 8192 and -1.5 is -24576.
constexpr std::int64_t kOne = 16384;

// Takes the stored integer as it is. The constructor scales instead: LNumber(3) holds 3 x 16384,
// raw(3) holds 3.
LNumber raw(std::int64_t value) {
    return LNumber::Create_Row(value);
}

struct RawCase {
    std::int64_t a;
    std::int64_t b;
    std::int64_t expected;
    const char* name;
};

// Collects what reaches the engine's error log during a test.
class LNumberLog : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::Debug::AddLogMessageReceived(
            engine::Debug::LogMessageHandler([this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) {
                    errors.push_back(text);
                }
            }));
    }

    std::vector<std::string> errors;
};

TEST(LNumber, ConstantsAndClassWideValues) {
    EXPECT_EQ(LNumber::FRACTION_BITS + LNumber::INTEGER_BITS, 64);
    EXPECT_EQ(LNumber::FRACTION_MASK, 16383);
    EXPECT_EQ(LNumber::INTEGER_MASK, ~LNumber::FRACTION_MASK);
    // Max is far below the largest 64-bit integer, so raw values beyond MaxValue exist, and the
    // tests use them for the edges of the arithmetic.
    EXPECT_EQ(LNumber::Max, (std::int64_t{1} << 49) - 1);
    EXPECT_EQ(LNumber::MaxValue.raw, LNumber::Max);
    EXPECT_EQ(LNumber::MinValue.raw, -LNumber::Max) << "the negative of MaxValue, not -2^49";
    EXPECT_EQ(LNumber::one.raw, kOne);
    EXPECT_EQ(LNumber::minus_one.raw, -kOne);
    EXPECT_EQ(LNumber::epsilon.raw, 1);
    EXPECT_EQ(LNumber::zero.raw, 0);
    EXPECT_EQ(LNumber::Zero.raw, 0);
}

TEST(LNumber, CreateNegatesWhenExactlyOneSideIsNegative) {
    // The second argument counts ten-thousandths. Create(2, 2500) is 2 x 16384 + 4096 = 36864, and
    // Create(0, 1) is 1.6384 cut to 1. Values of 10000 and more carry into the whole part. Two
    // negative arguments cancel out, and zero counts as not negative.
    const struct {
        std::int64_t i;
        std::int64_t f;
        std::int64_t expected;
    } cases[] = {
        {-1, 5000, -24576}, {0, -5000, -8192}, {-1, -5000, 24576}, {1, 5000, 24576}, {2, 2500, 36864},
        {0, 1, 1},          {1, 10000, 32768}, {0, 15000, 24576},  {0, 0, 0},        {-3, 0, -3 * kOne},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LNumber::Create(c.i, c.f).raw, c.expected) << "Create(" << c.i << ", " << c.f << ")";
    }
}

// The three conversions differ only when fraction bits are set. Just below -1, at raw -16385,
// truncation and ceiling give -1 but floor gives -2. For the largest raw value the ceiling is
// 2^49, so adding 16383 before the shift would overflow on the way.
TEST(LNumber, ConversionsTruncateFloorAndCeil) {
    const struct {
        std::int64_t raw;
        std::int64_t truncated;
        std::int64_t floor;
        std::int64_t ceiling;
    } cases[] = {
        {0, 0, 0, 0},
        {-1, 0, -1, 0},
        {1, 0, 0, 1},
        {-kOne, -1, -1, -1},
        {-kOne - 1, -1, -2, -1},
        {kOne + 1, 1, 1, 2},
        {kMax, (std::int64_t{1} << 49) - 1, (std::int64_t{1} << 49) - 1, std::int64_t{1} << 49},
        {kMin, -(std::int64_t{1} << 49), -(std::int64_t{1} << 49), -(std::int64_t{1} << 49)},
    };
    for (const auto& c : cases) {
        const LNumber number = raw(c.raw);
        EXPECT_EQ(static_cast<std::int64_t>(number), c.truncated) << "raw " << c.raw;
        EXPECT_EQ(number.Floor(), c.floor) << "raw " << c.raw;
        EXPECT_EQ(number.Ceiling(), c.ceiling) << "raw " << c.raw << " (never overflows)";
    }
    EXPECT_EQ(static_cast<double>(raw(-24576)), -1.5);
    EXPECT_EQ(static_cast<double>(LNumber::epsilon), 1.0 / 16384);
    // The exact value is 2^49 - 1/16384. A float keeps 24 significant bits, so the nearest one is
    // 2^49 itself.
    const float nearest = raw(kMax);
    EXPECT_EQ(nearest, 562949953421312.0f) << "one rounding to the nearest float";
}

TEST(LNumber, IntegersConvertAndWrap) {
    EXPECT_EQ(LNumber(3).raw, 3 * kOne);
    EXPECT_EQ(LNumber(-2).raw, -2 * kOne);
    EXPECT_EQ(LNumber(std::int64_t{1} << 49).raw, kMin) << "2^49 x 16384 wraps";
    // 2^50 x 2^14 is 2^64, whose low 64 bits are all zero.
    EXPECT_EQ(LNumber(std::int64_t{1} << 50).raw, 0);
    // A plain integer on either side is scaled first, so mixed arithmetic works on values and not
    // on raw steps.
    EXPECT_EQ((LNumber(2) * 3).raw, 6 * kOne);
    EXPECT_EQ((7 - LNumber(2)).raw, 5 * kOne);
    EXPECT_EQ((LNumber(7) / 2).raw, 7 * kOne / 2);
    EXPECT_TRUE(LNumber(2) < 3);
    EXPECT_TRUE(3 > LNumber(2));
    EXPECT_TRUE(LNumber(2) == 2);
}

TEST_F(LNumberLog, MultiplicationRoundsHalfUpAndTakesTheExactPathOutside32Bits) {
    // The result is (a x b + 8192) >> 14. For -3 x 8192 that is (-24576 + 8192) >> 14 = -1, so a
    // half goes up, toward the larger value. Operands within 32 bits have products that fit 64
    // bits; beyond that the exact path must give the same rounding.
    const RawCase cases[] = {
        {kOne, kOne, kOne, "one x one"},
        {3, 3, 0, "(9 + 8192) >> 14"},
        {1, 1, 0, "epsilon x epsilon"},
        {-3, 8192, -1, "-1.5 steps rounds up"},
        {3, -8192, -1, "sign on the other side"},
        {-24576, kOne, -24576, "-1.5 x 1"},
        {-24576, -24576, 36864, "-1.5 x -1.5"},
        {(std::int64_t{1} << 31) - 1, (std::int64_t{1} << 31) - 1, 281474976448512, "largest fast pair"},
        {-(std::int64_t{1} << 31), -(std::int64_t{1} << 31), 281474976710656, "smallest fast pair"},
        {std::int64_t{1} << 31, std::int64_t{1} << 31, 281474976710656, "just outside: exact path"},
        {std::int64_t{1} << 40, kOne, std::int64_t{1} << 40, "exact path, 1"},
        {std::int64_t{1} << 40, -3, -201326592, "exact path, negative"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((raw(c.a) * raw(c.b)).raw, c.expected) << c.name;
    }
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LNumberLog, DivisionRoundsTheDoubledQuotientAndTakesTheExactPathFrom2To48) {
    // The quotient is taken with one extra bit, q = a x 32768 / b cut toward zero, and then halved
    // as (q + 1) >> 1. For 2 / 3, q is 21845 and the result 10923; for -2 / 3, q is -21845 and the
    // result -10922. Dividends below 2^48 keep a x 32768 within 64 bits. Dividing by zero gives 0
    // and logs nothing.
    const RawCase cases[] = {
        {kOne, -kOne, -kOne, "1 / -1"},
        {-kOne, -kOne, kOne, "-1 / -1"},
        {kOne, 3 * kOne, 5461, "1 / 3"},
        {2 * kOne, 3 * kOne, 10923, "2 / 3"},
        {-kOne, 3 * kOne, -5461, "-1 / 3"},
        {-2 * kOne, 3 * kOne, -10922, "-2 / 3: (q + 1) >> 1 is not nearest below zero"},
        {5, 2, 40960, "tiny over tiny"},
        {-5, -2, 40960, "both negative"},
        {7, 0, 0, "by zero"},
        {0, 7, 0, "zero dividend"},
        {(std::int64_t{1} << 48) - 1, -1, -4611686018427371520, "largest fast dividend"},
        {-(std::int64_t{1} << 48), -1, std::int64_t{1} << 62, "-2^48 x 32768 / -1 leaves 64 bits"},
        {std::int64_t{1} << 48, 3 * kOne, 93824992236885, "2^48: exact path"},
        {-(std::int64_t{1} << 49), 3 * kOne, -187649984473770, "-2^49 by a small divisor"},
        {std::int64_t{1} << 48, 3, 1537228672809129301, "large quotient in range"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((raw(c.a) / raw(c.b)).raw, c.expected) << c.name;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LNumberLog, OverflowSaturatesAndLogsTheExactResult) {
    // Elements of a braced list are evaluated from left to right, so the log lines arrive in row
    // order and errors[i] belongs to cases[i]. Each line shows the exact result before it is
    // limited. The third row equals the largest 64-bit value and is already reported.
    const struct {
        LNumber result;
        std::int64_t expected;
        const char* line;
    } cases[] = {
        {LNumber::MaxValue * LNumber::MaxValue, kMax, "LNumber*已越界>19342813113833998075822080"},
        {LNumber::MaxValue * LNumber::MinValue, kMin, "LNumber*已越界>-19342813113833998075822080"},
        {raw(kMax) * LNumber::one, kMax, "LNumber*已越界>9223372036854775807"},
        {raw(kMax) / raw(1), kMax, "LNumber/已越界>151115727451828646821888"},
        {raw(kMin) / raw(1), kMin, "LNumber/已越界>-151115727451828646838272"},
        {raw(kMin) / raw(-1), kMax, "LNumber/已越界>151115727451828646838272"},
    };
    // Stops the test on a wrong count, because the loop indexes errors by row.
    ASSERT_EQ(errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result.raw, cases[i].expected) << cases[i].line;
        EXPECT_EQ(errors[i], cases[i].line);
    }
}

TEST(LNumber, RemainderAdditionAndNegation) {
    // The built-in remainder is undefined for a zero divisor and for the smallest value by -1,
    // whose quotient does not fit. The number type must handle both itself: the dividend stays
    // unchanged, or the result is 0.
    const RawCase remainders[] = {
        {7, 0, 7, "by zero: unchanged"}, {7, -1, 0, "by -1"},
        {kMin, -1, 0, "smallest by -1"}, {-7, 3, -1, "sign of dividend"},
        {7, -3, 1, "sign of dividend"},
    };
    for (const auto& c : remainders) {
        EXPECT_EQ((raw(c.a) % raw(c.b)).raw, c.expected) << c.name;
    }
    EXPECT_EQ((raw(kMax) + LNumber::epsilon).raw, kMin) << "addition wraps";
    EXPECT_EQ((raw(kMin) - LNumber::epsilon).raw, kMax) << "subtraction wraps";
    EXPECT_EQ((-raw(kMin)).raw, kMin) << "negation wraps";
    EXPECT_EQ((-LNumber::one).raw, -kOne);
    EXPECT_EQ((LNumber::Create(1, 5000) + LNumber::Create(0, 2500)).raw, LNumber::Create(1, 7500).raw);
}

TEST(LNumber, ComparisonEqualityAndHash) {
    EXPECT_LT(LNumber::minus_one, LNumber::zero);
    EXPECT_GE(LNumber::one, LNumber::one);
    EXPECT_NE(LNumber::one, LNumber::epsilon);
    EXPECT_EQ(LNumber::one.CompareTo(LNumber::zero), 1);
    // The plain integer is compared as a raw value here. Scaled like a constructor argument, 16384
    // would be far larger than one.
    EXPECT_EQ(LNumber::one.CompareTo(kOne), 0) << "against a raw value";
    EXPECT_EQ(LNumber::zero.CompareTo(LNumber::epsilon), -1);
    EXPECT_TRUE(LNumber::one.Equals(LNumber(1)));
    EXPECT_TRUE(LNumber::one.Equals(std::any(LNumber(1))));
    EXPECT_FALSE(LNumber::one.Equals(std::any(kOne))) << "a raw value is not a number";
    EXPECT_FALSE(LNumber::one.Equals(std::any()));
    // The hash joins the upper and lower 32 bits by exclusive or: 1 and 2 give 3, while the two
    // equal halves of -1 cancel to 0.
    EXPECT_EQ(raw(0x100000002).GetHashCode(), 3);
    EXPECT_EQ(raw(-1).GetHashCode(), 0);
}

TEST(LNumber, ToStringRoundsTheExactValueTiesAwayFromZero) {
    // A null format stands for the call without an argument, which prints four decimals; F alone
    // prints two. Raw 512 is exactly 0.03125, a tie that becomes 0.0313, and 2.5 under F0 becomes
    // 3, not the even 2. A result that rounds to zero drops its sign. Raw 1 needs 14 decimals to
    // be exact, and F16 pads with zeros.
    const struct {
        std::int64_t raw;
        const char* format;
        const char* expected;
    } cases[] = {
        {24576, nullptr, "1.5000"},
        {-24576, nullptr, "-1.5000"},
        {0, nullptr, "0.0000"},
        {1, nullptr, "0.0001"},
        {-1, nullptr, "-0.0001"},
        {512, nullptr, "0.0313"},
        {-512, nullptr, "-0.0313"},
        {kOne * 10 - 1, nullptr, "9.9999"},
        {LNumber::Max, nullptr, "34359738367.9999"},
        {kMin, nullptr, "-562949953421312.0000"},
        {24576, "F", "1.50"},
        {2048, "F2", "0.13"},
        {-2048, "f2", "-0.13"},
        {-1, "F2", "0.00"},
        {8192, "F0", "1"},
        {-8192, "F0", "-1"},
        {5 * kOne + 8192, "F0", "6"},
        {2 * kOne + 8192, "F0", "3"},
        {kOne - 1, "F3", "1.000"},
        {1, "F14", "0.00006103515625"},
        {1, "F16", "0.0000610351562500"},
    };
    for (const auto& c : cases) {
        const LNumber number = raw(c.raw);
        EXPECT_EQ(c.format ? number.ToString(c.format) : number.ToString(), c.expected)
            << "raw " << c.raw << " format " << (c.format ? c.format : "(none)");
    }
    // A format outside F with an optional digit count throws instead of falling back to the
    // default. Signs, spaces, trailing letters and three digits are refused too.
    for (const char* refused : {"", "G", "N4", "F-1", "F+2", "F100", "F2x", "f 2", "D"}) {
        EXPECT_THROW((void)LNumber::one.ToString(refused), std::invalid_argument) << refused;
    }
}

} // namespace
