/*
 * Finds where UTF-8 characters begin and end, and turns code points into bytes. One private
 * scanner judges the sequence at an offset; both SequenceLength overloads and Decode rest on it,
 * so measuring and decoding agree on every boundary. Append works the other way and uses no
 * scanner.
 */
#include "engine/io/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

struct Sequence {
    std::size_t length = 1;
    bool valid = false;
};

Sequence sequenceAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    const std::uint8_t lead = bytes[at];
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    // C0 and C1 could start only overlong forms, and F5 upwards would pass U+10FFFF. They leave
    // length at 0, as a stray continuation byte does.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
    }
    // The mask keeps the lead's payload bits. For E2 82 AC it is 0x0F, so code goes 0x2, 0x82,
    // 0x20AC.
    std::uint32_t code = length ? lead & (0x7F >> length) : 0;
    std::size_t taken = 1;
    while (length && taken < length && at + taken < bytes.size() && (bytes[at + taken] & 0xC0) == 0x80) {
        code = (code << 6) | (bytes[at + taken] & 0x3F);
        ++taken;
    }
    const bool valid =
        length && taken == length && code >= minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    // A broken sequence ends before the first byte that does not continue it: E2 82 41 gives 2,
    // and 41 is read next as a letter. The minimum of 1 keeps Decode's loop moving.
    return {valid ? length : std::max<std::size_t>(1, taken), valid};
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

std::size_t Utf8::SequenceLength(std::span<const std::uint8_t> bytes, std::size_t at) {
    return sequenceAt(bytes, at).length;
}

std::size_t Utf8::SequenceLength(std::string_view text, std::size_t at) {
    return sequenceAt(bytesOf(text), at).length;
}

std::string Utf8::Decode(std::span<const std::uint8_t> bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string text;
    // Only a first guess: one stray byte grows to the three bytes of U+FFFD.
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence sequence = sequenceAt(bytes, i);
        if (sequence.valid) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), sequence.length);
        } else {
            text += kReplacement;
        }
        i += sequence.length;
    }
    return text;
}

void Utf8::Append(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

} // namespace engine
