#include "engine/io/SafeName.h"
#include "engine/io/UnsafeNameError.h"

#include <gtest/gtest.h>

namespace {

using engine::SafeName;
using namespace std::string_literals;

TEST(SafeName, AcceptsPlainRelativeNames) {
    for (const std::string_view name : {"ui_main", "dc_pkg_926_.bytes", "en/ui_main.9", "a..b", ".9", "x/y/z"}) {
        EXPECT_EQ(SafeName::CheckRelativePath(name), name);
    }
    EXPECT_EQ(SafeName::CheckSegment("r1t3lx"), "r1t3lx");
}

TEST(SafeName, RefusesNamesThatChangeWhatThePathMeans) {
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"", "empty"},           {"..", "\"..\""}, {"a/../../etc", "\"..\""}, {"/etc/passwd", "absolute"},
        {"a\\b", "backslash"},   {"C:x", "colon"}, {"a\0b"s, "NUL"},          {"a//b", "empty segment"},
        {"a/", "empty segment"}, {".", "\".\""},   {"a/./b", "\".\""},
    };
    for (const auto& c : cases) {
        try {
            SafeName::CheckRelativePath(c.name);
            ADD_FAILURE() << "accepted " << c.name;
        } catch (const engine::UnsafeNameError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(SafeName, SegmentsHaveNoSlashAndMessagesEscapeControlBytes) {
    EXPECT_THROW(SafeName::CheckSegment("en/x"), engine::UnsafeNameError);
    try {
        SafeName::CheckSegment("a\nb\0"s);
        ADD_FAILURE();
    } catch (const engine::UnsafeNameError& error) {
        EXPECT_NE(std::string(error.what()).find("\"a\\x0Ab\\x00\""), std::string::npos) << error.what();
    }
}

} // namespace
