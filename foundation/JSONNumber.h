#pragma once
// A JSON number in one of two forms, chosen when it is created or set: integer form (64-bit,
// data2) or floating form (double, data). Text is always in the invariant format: period as
// decimal point, no exponent, floating values rounded half away from zero to
// FloatToStringPrecision fraction digits with trailing zeros dropped.

#include "foundation/JSONNode.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace nolt {

class JSONNumber final : public JSONNode {
public:
    static constexpr int kDefaultPrecision = 5;

    template <std::integral T>
        requires(!std::is_same_v<T, bool>)
    explicit JSONNumber(T value) : isFloat(false), data2(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T> explicit JSONNumber(T value) : isFloat(true), data(static_cast<double>(value)) {}
    // Integer form when the text is a 64-bit decimal integer, else floating form (0.0 for no number).
    explicit JSONNumber(std::string_view text) { SetValue(text); }
    explicit JSONNumber(const char* text) : JSONNumber(std::string_view(text)) {}

    [[nodiscard]] std::string Value() const override;
    void SetValue(std::string_view value) override;
    [[nodiscard]] bool IsFloat() const override { return isFloat; }
    [[nodiscard]] bool IsInterger() const override { return !isFloat; }
    void SetToStringPrecisionIfFloat(int precision) override { FloatToStringPrecision = precision; }

    [[nodiscard]] int AsInt() override;
    void SetAsInt(int value) override;
    [[nodiscard]] std::int64_t AsLong() override;
    void SetAsLong(std::int64_t value) override;
    [[nodiscard]] float AsFloat() override;
    void SetAsFloat(float value) override;
    // The single-precision value widened back, as AsFloat gives it.
    [[nodiscard]] double AsDouble() override;
    void SetAsDouble(double value) override;

    void WriteToStringBuilder(std::string& sb, int indent, int indentStep, JSONTextMode mode) const override;
    void Serialize(JSONBinaryWriter& writer) const override;

    // Plain numbers of any integer or floating kind (not bool or character types).
    template <class T> [[nodiscard]] static constexpr bool IsNumeric(const T&) {
        using U = std::remove_cvref_t<T>;
        return std::is_arithmetic_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, char> &&
               !std::is_same_v<U, wchar_t> && !std::is_same_v<U, char8_t> && !std::is_same_v<U, char16_t> &&
               !std::is_same_v<U, char32_t>;
    }

    // Text rules shared with the parser. Both accept surrounding white space and a leading sign.
    [[nodiscard]] static std::optional<std::int64_t> ParseInteger(std::string_view text);
    [[nodiscard]] static std::optional<double> ParseFloating(std::string_view text);
    [[nodiscard]] static std::optional<float> ParseSingle(std::string_view text);
    static void FormatInteger(std::string& sb, std::int64_t value);
    static void FormatFloating(std::string& sb, double value, int precision);
    // The shortest text that reads back as the same value, without exponent.
    [[nodiscard]] static std::string RoundTripText(double value);
    [[nodiscard]] static std::string RoundTripText(float value);
    // Truncation toward zero that saturates at the limits (NaN gives 0).
    [[nodiscard]] static std::int64_t TruncateToLong(double value);
    [[nodiscard]] static int TruncateToInt(double value);

    bool isFloat = false;
    double data = 0.0;
    std::int64_t data2 = 0;
    int FloatToStringPrecision = kDefaultPrecision;
};

} // namespace nolt
