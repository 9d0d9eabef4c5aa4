/*
 * Builds numbers from decimal parts, handles products and quotients too large for plain 64-bit
 * arithmetic, and writes numbers as text. The inline operators fall back to multiplyWide and
 * divideWide, and both finish in saturate. Both ToString overloads end in fixedText, which uses
 * integers only.
 */
#include "foundation/LNumber.h"

#include "engine/app/Debug.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace nolt {

namespace {

// __extension__ keeps pedantic builds from warning about the non-ISO 128-bit type.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

constexpr Wide kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr Wide kInt64Max = std::numeric_limits<std::int64_t>::max();

// 5^14: one 2^-14 step is 5^14 x 10^-14, so 14 decimal digits hold every fraction exactly.
constexpr std::uint64_t kFractionDigitsScale = 6103515625;
constexpr int kExactDigits = 14;
constexpr int kMaxFormatDigits = 99;

std::uint64_t magnitude(std::int64_t value) {
    // Negating as unsigned keeps the minimum defined: it gives 2^63, which has no signed
    // counterpart.
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? 0 - bits : bits;
}

std::string decimal(Wide value) {
    const bool negative = value < 0;
    UWide rest = negative ? 0 - static_cast<UWide>(value) : static_cast<UWide>(value);
    std::string digits;
    // Digits come out lowest first and are reversed below; do-while makes zero print as "0".
    do {
        digits += static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    if (negative) {
        digits += '-';
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// The exact result when it lies strictly inside the 64-bit range; otherwise the extreme on the
// side of the operands' signs, with the overflow line.
std::int64_t saturate(Wide exact, bool positive, const char* line) {
    if (exact > kInt64Min && exact < kInt64Max) {
        return static_cast<std::int64_t>(exact);
    }
    engine::Debug::LogError(line + decimal(exact));
    return positive ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::uint64_t pow10(int exponent) {
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

// |raw| / 16384 with `digits` fraction digits, rounded half away from zero.
std::string fixedText(std::int64_t raw, int digits) {
    const std::uint64_t bits = magnitude(raw);
    std::uint64_t integer = bits >> LNumber::FRACTION_BITS;
    // At most 16383 x 5^14, just under 10^14, so this fits 64 bits. Raw 24576 (1.5) gives 8192 x
    // 5^14 = 5 x 10^13.
    std::uint64_t fraction = (bits & LNumber::FRACTION_MASK) * kFractionDigitsScale;
    const int kept = std::min(digits, kExactDigits);
    const std::uint64_t dropped = pow10(kExactDigits - kept);
    const std::uint64_t remainder = fraction % dropped;
    fraction /= dropped;
    // From 14 digits up, dropped is 1 and remainder 0, so nothing rounds.
    if (remainder * 2 >= dropped) {
        ++fraction;
    }
    // Rounding can carry: raw 16383 at two digits goes from 99 to 100 and becomes "1.00".
    if (fraction == pow10(kept)) {
        fraction = 0;
        ++integer;
    }
    std::string text;
    // The sign is tested after rounding, so raw -1 at two digits prints "0.00", not "-0.00".
    if (raw < 0 && (integer != 0 || fraction != 0)) {
        text += '-';
    }
    text += std::to_string(integer);
    if (digits == 0) {
        return text;
    }
    const std::string fractionDigits = std::to_string(fraction);
    text += '.';
    // Restores leading zeros: raw 1024 (0.0625) leaves 625, padded to "0625".
    text.append(static_cast<std::size_t>(kept) - fractionDigits.size(), '0');
    text += fractionDigits;
    text.append(static_cast<std::size_t>(digits - kept), '0');
    return text;
}

} // namespace

LNumber LNumber::Create(std::int64_t i, std::int64_t f) {
    // The fraction is scaled exactly; only the sum wraps.
    const auto fraction = static_cast<std::uint64_t>(static_cast<UWide>(magnitude(f)) * FRACTION_RANGE / 10000);
    // Create(1, 5000) gives 8192 + 16384 = 24576, or 1.5. An f of 10000 or more carries into the
    // integer part.
    const std::uint64_t bits = fraction + (magnitude(i) << FRACTION_BITS);
    const bool negative = (i < 0) != (f < 0);
    return Create_Row(wrap(negative ? 0 - bits : bits));
}

std::int64_t LNumber::multiplyWide(std::int64_t a, std::int64_t b) {
    // Adding half a step before the flooring shift rounds to nearest, ties upward. The inline fast
    // path must round identically, or results would depend on operand size.
    const Wide exact = (static_cast<Wide>(a) * b + 8192) >> FRACTION_BITS;
    return saturate(exact, (a > 0) == (b > 0), "LNumber*已越界>");
}

std::int64_t LNumber::divideWide(std::int64_t a, std::int64_t b) {
    // Keeps one extra bit for rounding: 1 / 3 gives q = 10922, then raw 5461. operator/ has
    // already returned for a zero b.
    const Wide q = static_cast<Wide>(a) * 32768 / b;
    return saturate((q + 1) >> 1, (a > 0) == (b > 0), "LNumber/已越界>");
}

bool LNumber::Equals(const std::any& other) const {
    // The pointer form yields null for an empty or differently typed any, so a held plain int
    // compares unequal without throwing.
    const auto* number = std::any_cast<LNumber>(&other);
    return number != nullptr && number->raw == raw;
}

std::string LNumber::ToString() const {
    return fixedText(raw, 4);
}

std::string LNumber::ToString(std::string_view format) const {
    const auto refuse = [&] {
        return std::invalid_argument("LNumber format must be F or f with 0 to 99 digits: \"" + std::string(format) +
                                     "\"");
    };
    if (format.empty() || (format.front() != 'F' && format.front() != 'f')) {
        throw refuse();
    }
    const std::string_view count = format.substr(1);
    if (count.empty()) {
        return fixedText(raw, 2);
    }
    int digits = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), digits);
    // The end check rejects trailing characters as in "F2x"; from_chars accepts a minus sign,
    // hence the test for negatives.
    if (error != std::errc() || end != count.data() + count.size() || digits < 0 || digits > kMaxFormatDigits) {
        throw refuse();
    }
    return fixedText(raw, digits);
}

} // namespace nolt
