#include "engine/net/UrlEscape.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(UrlEscape, KeepsUnreservedCharactersAndEncodesEveryOtherByte) {
    const struct {
        std::string value;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d?e#f/g", "a%20b%26c%3Dd%3Fe%23f%2Fg"},
        {R"({"roleName":"x"})", "%7B%22roleName%22%3A%22x%22%7D"},
        {"%41", "%2541"},
        {"名", "%E5%90%8D"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::UrlEscape::Escape(c.value), c.escaped) << c.value;
    }
}

} // namespace
