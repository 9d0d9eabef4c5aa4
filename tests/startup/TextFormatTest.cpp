/*
 * Pins down how TextFormat::Format fills numbered placeholders, leaves malformed ones as they are
 * and prints numbers and booleans.
 */
#include "startup/TextFormat.h"

#include <gtest/gtest.h>

namespace {

using nolt::TextFormat;

TEST(TextFormat, FillsPlaceholdersAndLeavesStrayBracesAlone) {
    const struct {
        const char* pattern;
        std::string expected;
    } cases[] = {
        {"config/{0}/{1}/version.json", "config/1/release/version.json"},
        {"{1}{0}{1}", "release1release"},
        {"no placeholders", "no placeholders"},
        {"{2} stays", "{2} stays"},
        {"{x} and {-1} and {} stay", "{x} and {-1} and {} stay"},
        {"open { brace", "open { brace"},
        {"close } brace", "close } brace"},
        {"unclosed {0", "unclosed {0"},
        {"{{0}} is literal", "{0} is literal"},
        {"{0:F2}", "1"},
    };
    // Both arguments are strings, so the F2 in the last pattern has no number to work on and the
    // text "1" comes out unchanged.
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::Format(c.pattern, std::string("1"), std::string("release")), c.expected) << c.pattern;
    }
}

TEST(TextFormat, PrintsNumbersInTheInvariantForm) {
    EXPECT_EQ(TextFormat::Format("{0}|{1}|{2}|{3}", 300.0, 2048.0 / 1024, 0.5, 7), "300|2|0.5|7");
    // The double nearest to 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    EXPECT_EQ(TextFormat::Format("{0:F2}|{0:f1}|{0:F0}|{0:F}", 1.005), "1.00|1.0|1|1.00");
    EXPECT_EQ(TextFormat::Format("{0:F2}", 12), "12.00");
    EXPECT_EQ(TextFormat::Format("{0:Fx}", 1.5), "1.5") << "an unknown format keeps the plain number";
    EXPECT_EQ(TextFormat::Format("{0}", true), "True");
}

} // namespace
