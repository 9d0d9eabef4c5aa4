/*
 * Checks that stripping markup removes known tags and leaves other text alone.
 */
#include "engine/ui/UBBParser.h"

#include <gtest/gtest.h>

namespace {

TEST(UBBParser, StripsKnownTagsAndKeepsOtherBrackets) {
    // Brackets alone do not make a tag: [1] is no known name, and a tag without its closing
    // bracket stays as written.
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"[color=#d7d2c5]150.00[/color]/300K", "150.00/300K"},
        {"[b]bold[/b] [i]it[/i] [u]u[/u] [size=20]big[/size] [url=http://x]link[/url]", "bold it u big link"},
        {"[1] retry [2] quit", "[1] retry [2] quit"},
        {"open [color=#fff", "open [color=#fff"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ui::UBBParser::Strip(c.text), c.plain) << c.text;
    }
}

} // namespace
