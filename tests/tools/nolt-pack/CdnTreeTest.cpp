#include "tools/nolt-pack/CdnTree.h"

#include "engine/io/File.h"
#include "engine/io/UnsafeNameError.h"
#include "foundation/Debuger.h"
#include "startup/NoltServerList.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using nolt::pack::CdnTree;

class CdnTreeTest : public nolt::test::FreshWorld {};

TEST_F(CdnTreeTest, WritesAServerListTheClientReadsWholeAndANotice) {
    const auto folder = CdnTree::Write(dataFolder() / "cdn", "1", "release");
    EXPECT_EQ(folder, dataFolder() / "cdn" / "config" / "1" / "release");
    auto& list = nolt::NoltServerList::Singleton();
    ASSERT_TRUE(list.Parse(engine::File::ReadAllText(folder / CdnTree::kServerListName)));
    EXPECT_TRUE(nolt::Debuger::PendingLines().empty()) << "no member missing or mistyped";
    ASSERT_EQ(list.ServerGroups().size(), 1u);
    EXPECT_EQ(list.ServerGroups()[0]->servers.size(), 2u);
    EXPECT_TRUE(list.GetRandomServer());
    EXPECT_FALSE(engine::File::ReadAllText(folder / CdnTree::kNoticeName).empty());
}

TEST_F(CdnTreeTest, UnsafeChannelOrTagIsRefused) {
    for (const auto& [channel, tag] : {std::pair{"..", "release"}, {"1", "a/b"}, {"", "release"}}) {
        EXPECT_THROW((void)CdnTree::Write(dataFolder() / "cdn", channel, tag), engine::UnsafeNameError)
            << channel << " " << tag;
    }
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "config"));
}

} // namespace
