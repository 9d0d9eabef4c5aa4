/*
 * Runs a table of paths through the mapping from packaged asset paths to plain file paths and
 * compares the results as text, with no file needed.
 */
#include "engine/assets/StreamingAssets.h"

#include <gtest/gtest.h>

namespace {

TEST(StreamingAssets, MapsTheBuildInPathIntoThePackageFolder) {
    const struct {
        std::string_view in, out;
    } cases[] = {
        {"jar:file:///opt/game!/assets/b", "/opt/game/StreamingAssets/b"},
        {"jar:file:///opt/game!/assets/en/ui.9", "/opt/game/StreamingAssets/en/ui.9"},
        {"jar:file:///opt/game!/assets/", "/opt/game/StreamingAssets/"},
        {"jar:file:///opt/game!/assets", "/opt/game/StreamingAssets"},
        {"jar:file:///opt/game!/assetsX/b", "jar:file:///opt/game!/assetsX/b"},
        {"file:///data/force/a.9", "/data/force/a.9"},
        {"/data/force/a.9", "/data/force/a.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::StreamingAssets::ToFilePath(c.in), c.out) << c.in;
    }
}

} // namespace
