#include "startup/NoltVersionCompare.h"

#include <gtest/gtest.h>

namespace {

using nolt::NoltVersionCompare;

TEST(NoltVersionCompare, ComparesPartByPartAsIntegers) {
    const struct {
        const char* v1;
        const char* v2;
        int expected;
    } cases[] = {
        {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "", 1},        {"", "2", -1},          {"", "", 0},
        {"1.a", "1.0", 0},  {"1.2", "1.2.5", 0}, {"1.2.5", "1.2", 0}, {"3.0.1", "3.0.2", -1}, {"-1", "0", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoltVersionCompare::CompareVersion(c.v1, c.v2), c.expected) << c.v1 << " vs " << c.v2;
    }
}

TEST(NoltVersionCompare, ConvertingAddsTheNumericParts) {
    const struct {
        const char* version;
        int expected;
    } cases[] = {{"", 0}, {"10.x.5", 15}, {"1.2.3", 6}, {"3.2.1", 6}, {"7", 7}, {"a.b", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(NoltVersionCompare::ConvertToIntVersion(c.version), c.expected) << c.version;
    }
}

} // namespace
