/*
 * Converts numbers between text and the integer and floating forms, without regard to locale.
 * Reading trims white space, checks floating syntax by hand and leaves the value to
 * std::from_chars; SetValue tries the integer form before the floating one. Writing takes the
 * shortest round-trip digits from std::to_chars, then rounds and lays them out as a string of
 * decimal digits, so no exponent is printed. isFloat tells which of data and data2 is current. The
 * setters leave the other field stale, so a reader has to test isFloat first.
 */
#include "foundation/JSONNumber.h"

#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONBinaryWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace nolt {
namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits], and nothing else; whether the
// value is below 1 in magnitude when it does not fit (an underflow reads as zero).
struct FloatSyntax {
    bool valid = false;
    bool belowOne = false;
};

// Runs before std::from_chars, which would also accept words such as "inf" and "nan", and which
// reports overflow and underflow with the same error code. The order worked out here tells those
// two apart.
FloatSyntax checkFloatSyntax(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // For "250" it ends at 2. For "0.001e2" the three fraction digits give -3 and the exponent
    // raises it to -1, so the value, 0.1, is below one.
    std::int64_t order = 0; // decimal order of the first non-zero digit, roughly
    bool seenNonZero = false;
    std::size_t digits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++digits) {
        if (seenNonZero) {
            ++order;
        } else if (text[i] != '0') {
            seenNonZero = true;
        }
    }
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && isDigit(text[i]); ++i, ++digits) {
            if (!seenNonZero) {
                --order;
                seenNonZero = text[i] != '0';
            }
        }
    }
    if (digits == 0) {
        return {};
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        std::int64_t exponent = 0;
        for (; i < n && isDigit(text[i]); ++i, ++expDigits) {
            // The cap keeps a very long exponent from overflowing; the largest intermediate value,
            // 10,000,000,009, fits easily in 64 bits.
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        }
        if (expDigits == 0) {
            return {};
        }
        order += negative ? -exponent : exponent;
    }
    if (i != n) {
        return {};
    }
    return {true, order < 0};
}

template <class F> std::optional<F> parseFloat(std::string_view text) {
    text = trim(text);
    const FloatSyntax syntax = checkFloatSyntax(text);
    if (!syntax.valid) {
        return std::nullopt;
    }
    const bool negative = !text.empty() && text.front() == '-';
    // std::from_chars does not accept a leading '+', so the sign is taken off and applied at the
    // end. Input such as "+-1" has already failed the syntax check.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    F value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // As a double, "1e-400" is too small and reads as zero, while "1e400" is too large and gives
    // no value.
    if (result.ec == std::errc::result_out_of_range) {
        if (!syntax.belowOne) {
            return std::nullopt;
        }
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Digits and decimal exponent of the shortest round-trip form: value = 0.DIGITS x 10^point.
struct Decimal {
    std::string digits;
    int point = 0;
};

// The magnitude must be finite and not negative, or the text would lack the 'e' or carry a sign
// into the digits. For 1234.5 the text is "1.2345e+03", which gives digits "12345" and point 4.
template <class F> Decimal shortestDecimal(F magnitude) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            decimal.digits.push_back(c);
        }
    }
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // std::from_chars would reject the plus sign that std::to_chars writes, leaving the exponent
    // at 0.
    if (!exp.empty() && exp.front() == '+') {
        exp.remove_prefix(1);
    }
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    decimal.point = exponent + 1;
    return decimal;
}

// Prints 0.DIGITS x 10^point with at most `fraction` digits after the point (negative: all),
// rounding half away from zero, trailing fraction zeros dropped.
void writeDecimal(std::string& sb, bool negative, Decimal decimal, int fraction) {
    std::string& digits = decimal.digits;
    if (fraction >= 0) {
        // The number of leading digits that survive. 9.996 with two fraction digits has digits
        // "9996" and point 1, so three are kept and the '6' rounds up.
        const std::int64_t keep = static_cast<std::int64_t>(decimal.point) + fraction;
        // The value is below a tenth of the last printed place and cannot round up to it. With
        // keep at exactly 0 the first digit still decides: 0.000006 at five places becomes
        // 0.00001.
        if (keep < 0) {
            digits.clear();
        } else if (keep < static_cast<std::int64_t>(digits.size())) {
            // Rounding looks at the shortest decimal digits, not at the binary value: 1.005 at two
            // places gives 1.01, although the stored double lies slightly below 1.005.
            const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                std::size_t i = digits.size();
                while (i > 0 && digits[i - 1] == '9') {
                    digits[--i] = '0';
                }
                // All kept digits were nines, or none were kept, so the carry needs a new leading
                // digit. "999" becomes "1000" and point moves from 1 to 2; with the zeros dropped
                // below, 9.996 prints as 10.
                if (i == 0) {
                    digits.insert(digits.begin(), '1');
                    ++decimal.point;
                } else {
                    ++digits[i - 1];
                }
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    // Tested before the sign is written, so a small negative value that rounds away prints as 0
    // and not as -0.
    if (digits.empty()) {
        sb.push_back('0');
        return;
    }
    if (negative) {
        sb.push_back('-');
    }
    const int point = decimal.point;
    const int count = static_cast<int>(digits.size());
    // No digits stand before the decimal point: 0.05 has digits "5" and point -1, so one zero is
    // put in between.
    if (point <= 0) {
        sb.append("0.");
        sb.append(static_cast<std::size_t>(-point), '0');
        sb.append(digits);
        return;
    }
    // A whole number whose trailing zeros were dropped gets them back: digits "12" with point 4
    // print as 1200.
    if (point >= count) {
        sb.append(digits);
        sb.append(static_cast<std::size_t>(point - count), '0');
        return;
    }
    sb.append(digits, 0, static_cast<std::size_t>(point));
    sb.push_back('.');
    sb.append(digits, static_cast<std::size_t>(point));
}

template <class F> bool writeSpecial(std::string& sb, F value) {
    if (std::isnan(value)) {
        sb.append("NaN");
        return true;
    }
    if (std::isinf(value)) {
        sb.append(value < 0 ? "-Infinity" : "Infinity");
        return true;
    }
    return false;
}

// Keeping the type F matters: the float 0.1f gives "0.1", while the same value widened to double
// would need many more digits. Both zeros print as 0.
template <class F> std::string roundTrip(F value) {
    std::string sb;
    if (writeSpecial(sb, value)) {
        return sb;
    }
    if (value == 0) {
        return "0";
    }
    writeDecimal(sb, std::signbit(value), shortestDecimal(std::fabs(value)), -1);
    return sb;
}

} // namespace

std::optional<std::int64_t> JSONNumber::ParseInteger(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, std::from_chars would read "+-5" as -5.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12.0" and "12x" are refused, and a value beyond 64 bits
    // is refused rather than clamped.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> JSONNumber::ParseFloating(std::string_view text) {
    return parseFloat<double>(text);
}

std::optional<float> JSONNumber::ParseSingle(std::string_view text) {
    return parseFloat<float>(text);
}

void JSONNumber::FormatInteger(std::string& sb, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    sb.append(buffer, result.ptr);
}

void JSONNumber::FormatFloating(std::string& sb, double value, int precision) {
    if (writeSpecial(sb, value)) {
        return;
    }
    if (value == 0) {
        sb.push_back('0');
        return;
    }
    // A negative precision is raised to 0, because writeDecimal takes a negative count as a
    // request for all digits.
    writeDecimal(sb, value < 0, shortestDecimal(std::fabs(value)), std::max(precision, 0));
}

std::string JSONNumber::RoundTripText(double value) {
    return roundTrip(value);
}

std::string JSONNumber::RoundTripText(float value) {
    return roundTrip(value);
}

// Converting an out-of-range double to an integer is undefined in C++, so the limits are tested
// before the cast.
std::int64_t JSONNumber::TruncateToLong(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^63 is exact in a double; anything at or above it saturates.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (value < -9223372036854775808.0) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

int JSONNumber::TruncateToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return std::numeric_limits<int>::max();
    }
    // The bound lies one below the minimum because the cast drops the fraction: -2147483648.5
    // still becomes -2147483648.
    if (value <= -2147483649.0) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

std::string JSONNumber::Value() const {
    std::string text;
    if (isFloat) {
        FormatFloating(text, data, FloatToStringPrecision);
    } else {
        FormatInteger(text, data2);
    }
    return text;
}

void JSONNumber::SetValue(std::string_view value) {
    if (const auto integer = ParseInteger(value)) {
        isFloat = false;
        data2 = *integer;
        return;
    }
    // Whole numbers too large for 64 bits also end up here, so 9223372036854775808 is kept in
    // floating form.
    isFloat = true;
    data = ParseFloating(value).value_or(0.0);
}

int JSONNumber::AsInt() {
    // The two forms treat large values differently: integer 4294967297 keeps its low 32 bits and
    // gives 1, while the floating value saturates at 2147483647.
    return isFloat ? TruncateToInt(data) : static_cast<int>(static_cast<std::uint32_t>(data2));
}

void JSONNumber::SetAsInt(int value) {
    isFloat = false;
    data2 = value;
}

std::int64_t JSONNumber::AsLong() {
    return isFloat ? TruncateToLong(data) : data2;
}

void JSONNumber::SetAsLong(std::int64_t value) {
    isFloat = false;
    data2 = value;
}

float JSONNumber::AsFloat() {
    return isFloat ? static_cast<float>(data) : static_cast<float>(data2);
}

void JSONNumber::SetAsFloat(float value) {
    isFloat = true;
    data = value;
}

double JSONNumber::AsDouble() {
    // Passing through float loses digits even in integer form: 16777217 comes back as 16777216.
    return static_cast<double>(AsFloat());
}

void JSONNumber::SetAsDouble(double value) {
    isFloat = true;
    data = value;
}

void JSONNumber::WriteToStringBuilder(std::string& sb, int, int, JSONTextMode) const {
    if (isFloat) {
        FormatFloating(sb, data, FloatToStringPrecision);
    } else {
        FormatInteger(sb, data2);
    }
}

// Writes the full double, not the rounded text, and leaves FloatToStringPrecision out.
void JSONNumber::Serialize(JSONBinaryWriter& writer) const {
    if (isFloat) {
        writer.WriteByte(static_cast<std::uint8_t>(JSONBinaryTag::DoubleValue));
        writer.WriteDouble(data);
    } else {
        writer.WriteByte(static_cast<std::uint8_t>(JSONBinaryTag::LongValue));
        writer.WriteInt64(data2);
    }
}

} // namespace nolt
