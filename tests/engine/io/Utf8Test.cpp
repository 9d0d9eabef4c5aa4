#include "engine/io/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Utf8;
using Bytes = std::vector<std::uint8_t>;

TEST(Utf8, DecodeKeepsValidTextAndReplacesEachBrokenSequence) {
    const struct {
        const char* what;
        Bytes bytes;
        std::string text;
    } cases[] = {
        {"plain and three-byte", {'a', 0xE4, 0xB8, 0xAD}, "a\xE4\xB8\xAD"},
        {"stray byte",
         {0xFF, 'b'},
         "\xEF\xBF\xBD"
         "b"},
        {"truncated at the end", {'b', 0xE4, 0xB8}, "b\xEF\xBF\xBD"},
        {"lone continuation", {0x80}, "\xEF\xBF\xBD"},
        {"overlong slash", {0xC0, 0xAF}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong three-byte", {0xE0, 0x80, 0xAF}, "\xEF\xBF\xBD"},
        {"surrogate", {0xED, 0xA0, 0x80}, "\xEF\xBF\xBD"},
        {"past U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, "\xEF\xBF\xBD"},
        {"four-byte", {0xF0, 0x9F, 0x98, 0x80}, "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.text) << c.what;
    }
}

TEST(Utf8, SequenceLengthCoversWholeCharactersAndStopsAtTheEnd) {
    const std::string text = "a\xE4\xB8\xAD\xE4\xB8";
    EXPECT_EQ(Utf8::SequenceLength(text, 0), 1u);
    EXPECT_EQ(Utf8::SequenceLength(text, 1), 3u);
    EXPECT_EQ(Utf8::SequenceLength(text, 4), 2u) << "a truncated character covers what is there";
    EXPECT_EQ(Utf8::SequenceLength(std::string_view("\xFF\x80"), 0), 1u);
}

TEST(Utf8, AppendEncodesEveryLength) {
    std::string out;
    for (const std::uint32_t code : {0x41u, 0xE9u, 0x4E2Du, 0x1F600u}) {
        Utf8::Append(out, code);
    }
    EXPECT_EQ(out, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

} // namespace
