#include "engine/io/Md5.h"

#include <gtest/gtest.h>

namespace {

TEST(Md5, GivesThirtyTwoUpperCaseDigits) {
    EXPECT_EQ(engine::Md5::Hex(std::string_view{}), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(engine::Md5::Hex("The quick brown fox jumps over the lazy dog"), "9E107D9D372BB6826BD81D3542A419D6");
    const std::vector<std::uint8_t> bytes{0x00, 0xFF};
    EXPECT_EQ(engine::Md5::Hex(bytes), engine::Md5::Hex(std::string_view("\0\xFF", 2)));
}

} // namespace
