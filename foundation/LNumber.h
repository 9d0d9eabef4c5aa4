#pragma once
// A signed fixed-point number with 14 fraction bits (raw / 16384). Every operation is integer
// arithmetic on the one 64-bit raw value, so the same inputs give the same results on every
// device. Multiplication and division round and saturate at the 64-bit raw range, writing the
// overflow to the engine's error log; addition, subtraction, negation and conversions wrap.
// An immutable value, usable from any thread.

#include <any>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace nolt {

// Plain integers mix with numbers as if converted first (bool and characters excluded).
template <class T>
concept LNumberInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

class LNumber {
public:
    static constexpr int FRACTION_BITS = 14;
    static constexpr int INTEGER_BITS = 50;
    static constexpr std::int64_t FRACTION_MASK = 16383;
    static constexpr std::int64_t INTEGER_MASK = -16384;
    static constexpr std::int64_t FRACTION_RANGE = 16384;
    static constexpr std::int64_t Muti_FACTOR = 16384;
    static constexpr std::int64_t Max = 562949953421311;
    static constexpr std::int64_t FMax = 9999;

    // The range values are meant to stay in (MinValue is -MaxValue), not a limit the
    // operations enforce.
    static const LNumber MaxValue;
    static const LNumber MinValue;
    static const LNumber zero;
    static const LNumber Zero;
    static const LNumber one;
    static const LNumber minus_one;
    static const LNumber epsilon;

    constexpr LNumber() = default;
    // From int, 64-bit or any other integer: value x 16384, wrapping.
    template <LNumberInteger T>
    constexpr LNumber(T value) : raw(wrap(static_cast<std::uint64_t>(value) << FRACTION_BITS)) {}

    // Integer part i and fraction f in ten-thousandths; negative when exactly one of them is.
    [[nodiscard]] static LNumber Create(std::int64_t i, std::int64_t f);
    [[nodiscard]] static constexpr LNumber Create_Row(std::int64_t raw) {
        LNumber number;
        number.raw = raw;
        return number;
    }

    // Truncated toward zero.
    constexpr explicit operator std::int64_t() const { return raw >= 0 ? raw >> 14 : (raw + FRACTION_MASK) >> 14; }
    constexpr explicit operator double() const { return static_cast<double>(raw) / FRACTION_RANGE; }
    // Rounded once, to the nearest float.
    constexpr operator float() const { return static_cast<float>(raw) / static_cast<float>(FRACTION_RANGE); }

    // Toward minus infinity.
    [[nodiscard]] constexpr std::int64_t Floor() const { return raw >> 14; }
    // Toward plus infinity.
    [[nodiscard]] constexpr std::int64_t Ceiling() const { return (raw >> 14) + ((raw & FRACTION_MASK) != 0 ? 1 : 0); }

    [[nodiscard]] constexpr int CompareTo(LNumber other) const { return CompareTo(other.raw); }
    [[nodiscard]] constexpr int CompareTo(std::int64_t otherRaw) const {
        return raw < otherRaw ? -1 : raw > otherRaw ? 1 : 0;
    }
    [[nodiscard]] constexpr bool Equals(LNumber other) const { return raw == other.raw; }
    // True only for a number of equal raw value.
    [[nodiscard]] bool Equals(const std::any& other) const;
    [[nodiscard]] constexpr std::int32_t GetHashCode() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) ^ static_cast<std::uint32_t>(raw >> 32));
    }

    // Four fraction digits, rounded from the exact value, ties away from zero: "1.5000".
    [[nodiscard]] std::string ToString() const;
    // "F" or "f" with an optional digit count 0..99 ("F" alone: two digits). Any other form
    // throws std::invalid_argument.
    [[nodiscard]] std::string ToString(std::string_view format) const;

    friend constexpr LNumber operator+(LNumber a, LNumber b) { return Create_Row(wrap(bitsOf(a) + bitsOf(b))); }
    friend constexpr LNumber operator-(LNumber a, LNumber b) { return Create_Row(wrap(bitsOf(a) - bitsOf(b))); }
    friend constexpr LNumber operator-(LNumber a) { return Create_Row(wrap(0 - bitsOf(a))); }
    friend LNumber operator*(LNumber a, LNumber b);
    friend LNumber operator/(LNumber a, LNumber b);
    friend constexpr LNumber operator%(LNumber a, LNumber b);

    friend constexpr bool operator==(LNumber a, LNumber b) = default;
    friend constexpr std::strong_ordering operator<=>(LNumber a, LNumber b) = default;

    template <LNumberInteger T> friend LNumber operator+(LNumber a, T b) { return a + LNumber(b); }
    template <LNumberInteger T> friend LNumber operator+(T a, LNumber b) { return LNumber(a) + b; }
    template <LNumberInteger T> friend LNumber operator-(LNumber a, T b) { return a - LNumber(b); }
    template <LNumberInteger T> friend LNumber operator-(T a, LNumber b) { return LNumber(a) - b; }
    template <LNumberInteger T> friend LNumber operator*(LNumber a, T b) { return a * LNumber(b); }
    template <LNumberInteger T> friend LNumber operator*(T a, LNumber b) { return LNumber(a) * b; }
    template <LNumberInteger T> friend LNumber operator/(LNumber a, T b) { return a / LNumber(b); }
    template <LNumberInteger T> friend LNumber operator/(T a, LNumber b) { return LNumber(a) / b; }
    template <LNumberInteger T> friend LNumber operator%(LNumber a, T b) { return a % LNumber(b); }
    template <LNumberInteger T> friend LNumber operator%(T a, LNumber b) { return LNumber(a) % b; }
    template <LNumberInteger T> friend bool operator==(LNumber a, T b) { return a == LNumber(b); }
    template <LNumberInteger T> friend std::strong_ordering operator<=>(LNumber a, T b) { return a <=> LNumber(b); }

    std::int64_t raw = 0;

private:
    static constexpr std::uint64_t bitsOf(LNumber value) { return static_cast<std::uint64_t>(value.raw); }
    static constexpr std::int64_t wrap(std::uint64_t bits) { return static_cast<std::int64_t>(bits); }
    // The wide paths: exact 128-bit arithmetic, saturation and the overflow line.
    static std::int64_t multiplyWide(std::int64_t a, std::int64_t b);
    static std::int64_t divideWide(std::int64_t a, std::int64_t b);
};

inline constexpr LNumber LNumber::MaxValue = LNumber::Create_Row(LNumber::Max);
inline constexpr LNumber LNumber::MinValue = LNumber::Create_Row(-LNumber::Max);
inline constexpr LNumber LNumber::zero = LNumber::Create_Row(0);
inline constexpr LNumber LNumber::Zero = LNumber::Create_Row(0);
inline constexpr LNumber LNumber::one = LNumber::Create_Row(LNumber::FRACTION_RANGE);
inline constexpr LNumber LNumber::minus_one = LNumber::Create_Row(-LNumber::FRACTION_RANGE);
inline constexpr LNumber LNumber::epsilon = LNumber::Create_Row(1);

inline LNumber operator*(LNumber a, LNumber b) {
    // Both in [-2^31, 2^31): shifted up by 2^31 they fit 32 bits, and so does their OR.
    constexpr std::uint64_t offset = std::uint64_t{1} << 31;
    if (((LNumber::bitsOf(a) + offset) | (LNumber::bitsOf(b) + offset)) < 2 * offset) [[likely]] {
        return LNumber::Create_Row((a.raw * b.raw + 8192) >> LNumber::FRACTION_BITS);
    }
    return LNumber::Create_Row(LNumber::multiplyWide(a.raw, b.raw));
}

inline LNumber operator/(LNumber a, LNumber b) {
    if (a.raw == 0 || b.raw == 0) {
        return LNumber::zero;
    }
    // -2^48 < a < 2^48; (-2^48 x 32768) / -1 would pass the 64-bit range, so -2^48 is left out.
    constexpr std::uint64_t offset = (std::uint64_t{1} << 48) - 1;
    if (LNumber::bitsOf(a) + offset < 2 * offset + 1) [[likely]] {
        const std::int64_t q = a.raw * 32768 / b.raw;
        return LNumber::Create_Row((q + 1) >> 1);
    }
    return LNumber::Create_Row(LNumber::divideWide(a.raw, b.raw));
}

constexpr LNumber operator%(LNumber a, LNumber b) {
    if (b.raw == 0) {
        return a;
    }
    if (b.raw == -1) {
        return LNumber::zero;
    }
    return LNumber::Create_Row(a.raw % b.raw);
}

} // namespace nolt
