/*
 * Checks Base64 in both directions, including padding, and which malformed texts decoding refuses.
 */
#include "foundation/Base64.h"

#include <gtest/gtest.h>

namespace {

using nolt::Base64;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
    // The length is given because the last byte is zero and would otherwise end the string. The 24
    // bits split into 63, 63, 56 and 0, giving //4A.
    EXPECT_EQ(Base64::Encode(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(Base64, DecodingSkipsLineBreaksAndRefusesOtherText) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), "foobar");
    // In turn: an incomplete group, a foreign character, text after the padding, and padding with
    // no data.
    for (const char* bad : {"Zm9", "Zm9*", "Zg=\n=x", "===="}) {
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
    }
}

} // namespace
