#pragma once
// The one UTF-8 codec of the tree. A sequence is valid when its lead byte, its continuation
// bytes and its value agree (no overlong forms, no surrogates, nothing past U+10FFFF); a broken
// sequence counts as one character of the bytes it covers and decodes as U+FFFD. Any thread.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    // Bytes the character at `at` takes: a valid sequence's length, else the bytes of the broken
    // sequence (at least 1, never past the end). `at` must lie inside the text.
    [[nodiscard]] static std::size_t SequenceLength(std::span<const std::uint8_t> bytes, std::size_t at);
    [[nodiscard]] static std::size_t SequenceLength(std::string_view text, std::size_t at);
    // Valid UTF-8 text: each broken sequence becomes U+FFFD.
    [[nodiscard]] static std::string Decode(std::span<const std::uint8_t> bytes);
    // Appends one code point (at most U+10FFFF) as UTF-8.
    static void Append(std::string& out, std::uint32_t code);
};

} // namespace engine
