#include "startup/TextFormat.h"

#include <charconv>
#include <cmath>

namespace nolt {

namespace {
std::string formatArg(const TextFormat::Arg& arg, std::string_view pattern) {
    const bool fixed = pattern.size() >= 1 && (pattern[0] == 'F' || pattern[0] == 'f');
    int decimals = 2;
    if (fixed && pattern.size() > 1) {
        const auto [end, error] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), decimals);
        if (error != std::errc{} || end != pattern.data() + pattern.size() || decimals > 15) {
            decimals = -1;
        }
    }
    if (const auto* text = std::get_if<std::string>(&arg)) {
        return *text;
    }
    const double value =
        std::holds_alternative<double>(arg) ? std::get<double>(arg) : static_cast<double>(std::get<std::int64_t>(arg));
    if (fixed && decimals >= 0) {
        return TextFormat::Fixed(value, decimals);
    }
    if (const auto* whole = std::get_if<std::int64_t>(&arg)) {
        return std::to_string(*whole);
    }
    return TextFormat::Number(value);
}

// The placeholder that starts at pattern[at] == '{': its length and text, or 0 when it is none.
std::size_t placeholder(std::string_view pattern, std::size_t at, std::span<const TextFormat::Arg> args,
                        std::string& out) {
    const auto close = pattern.find('}', at + 1);
    if (close == std::string_view::npos) {
        return 0;
    }
    const auto body = pattern.substr(at + 1, close - at - 1);
    const auto colon = body.find(':');
    const auto digits = body.substr(0, colon);
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || index >= args.size()) {
        return 0;
    }
    out += formatArg(args[index], colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1));
    return close - at + 1;
}
} // namespace

std::string TextFormat::Format(std::string_view pattern, std::span<const Arg> args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            if (const auto length = placeholder(pattern, i, args, out)) {
                i += length;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::string TextFormat::Number(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string TextFormat::Fixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        return Number(value);
    }
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

} // namespace nolt
