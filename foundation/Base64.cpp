/*
 * Converts between bytes and Base64 through 24-bit groups: three bytes make four 6-bit symbols,
 * and back. Decode builds its reverse table from the alphabet Encode indexes, so the two always
 * agree.
 */
#include "foundation/Base64.h"

#include <array>
#include <cstdint>

namespace nolt {

namespace {
constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The cast to an unsigned byte keeps values from 0x80 up from sign-extending over the rest
        // of the group.
        const std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                    static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                    static_cast<std::uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) {
            text.push_back(kBase64Alphabet[(group >> shift) & 0x3F]);
        }
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (rest == 2) {
            group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        }
        // The missing bytes count as zero bits: "M" (0x4D) gives symbols 19 and 16, hence "TQ==".
        text.push_back(kBase64Alphabet[(group >> 18) & 0x3F]);
        text.push_back(kBase64Alphabet[(group >> 12) & 0x3F]);
        text.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 0x3F] : '=');
        text.push_back('=');
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i) {
        value[static_cast<std::uint8_t>(kBase64Alphabet[i])] = static_cast<int>(i);
    }
    std::string symbols;
    symbols.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            symbols.push_back(c);
        }
    }
    if (symbols.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    // At most two trailing "=" count as padding; one anywhere else has no table value and fails
    // the decoding.
    while (padding < 2 && padding < symbols.size() && symbols[symbols.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < symbols.size() - padding; ++i) {
        const int v = value[static_cast<std::uint8_t>(symbols[i])];
        if (v < 0) {
            return std::nullopt;
        }
        group = group << 6 | static_cast<std::uint32_t>(v);
        if (i % 4 == 3) {
            bytes.push_back(static_cast<char>(group >> 16));
            bytes.push_back(static_cast<char>(group >> 8));
            bytes.push_back(static_cast<char>(group));
            group = 0;
        }
    }
    // Two symbols carry 12 bits, so the shift by 4 leaves one byte; three carry 18, giving two
    // bytes at shifts 10 and 2.
    if (padding == 2) {
        bytes.push_back(static_cast<char>(group >> 4));
    } else if (padding == 1) {
        bytes.push_back(static_cast<char>(group >> 10));
        bytes.push_back(static_cast<char>(group >> 2));
    }
    return bytes;
}

} // namespace nolt
