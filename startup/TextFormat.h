#pragma once
// Composite formatting of texts that come from servers and the packaged tables: "{0}", "{1}"...
// take the arguments in order, "{1:F2}" gives a number with two decimals, "{{" and "}}" are
// literal braces. A placeholder that names no argument, or is not closed, stays as it is, so a
// stray brace in a server text never aborts. Numbers print in the invariant form (period as
// decimal point; whole numbers without decimals). Any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace nolt {

class TextFormat {
public:
    using Arg = std::variant<std::string, double, std::int64_t>;

    [[nodiscard]] static std::string Format(std::string_view pattern, std::span<const Arg> args);

    template <class... Values>
    [[nodiscard]] static std::string Format(std::string_view pattern, const Values&... values) {
        const std::vector<Arg> args{toArg(values)...};
        return Format(pattern, std::span<const Arg>(args));
    }

    // The shortest text that reads back as the same number.
    [[nodiscard]] static std::string Number(double value);
    [[nodiscard]] static std::string Fixed(double value, int decimals);

private:
    template <class T> static Arg toArg(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return std::string(value ? "True" : "False");
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<std::int64_t>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else {
            return std::string(value);
        }
    }
};

} // namespace nolt
