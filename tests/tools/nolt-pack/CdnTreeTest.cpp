/*
 * Checks the CDN writers by writing trees into the test's data folder and reading the files back,
 * the server list through the client's own parser. The force and back sets share one root and one
 * version.json, so the last test runs both writers over the same files at two versions and
 * compares what each lists and copies.
 */
#include "tools/nolt-pack/CdnTree.h"

#include "tools/nolt-pack/BackCdnTree.h"
#include "tools/nolt-pack/ForcedCdnTree.h"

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
    // Parse returning true need not mean that the list was complete; the empty log queue is what
    // shows that nothing was reported about its members.
    EXPECT_TRUE(nolt::Debuger::PendingLines().empty()) << "no member missing or mistyped";
    ASSERT_EQ(list.ServerGroups().size(), 1u);
    EXPECT_EQ(list.ServerGroups()[0]->servers.size(), 2u);
    EXPECT_TRUE(list.GetRandomServer());
    EXPECT_FALSE(engine::File::ReadAllText(folder / CdnTree::kNoticeName).empty());
}

TEST_F(CdnTreeTest, UnsafeChannelOrTagIsRefused) {
    // One case each of a parent folder as channel, a separator inside the tag and an empty
    // channel.
    for (const auto& [channel, tag] : {std::pair{"..", "release"}, {"1", "a/b"}, {"", "release"}}) {
        EXPECT_THROW((void)CdnTree::Write(dataFolder() / "cdn", channel, tag), engine::UnsafeNameError)
            << channel << " " << tag;
    }
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "config"));
}

TEST_F(CdnTreeTest, ANewVersionKeepsTheVersionAndCopyOfEveryUnchangedFile) {
    const auto files = dataFolder() / "files";
    const auto root = dataFolder() / "cdn";
    std::filesystem::create_directories(files / "french");
    engine::File::WriteAllText(files / "a.9", "a");
    engine::File::WriteAllText(files / "b.9", "b");
    engine::File::WriteAllText(files / "french" / "c.9", "c");
    // Both sets start at version 1 from the same three files, so the second round has an earlier
    // version to compare with.
    for (auto* write : {&nolt::pack::ForcedCdnTree::Write, &nolt::pack::BackCdnTree::Write}) {
        (void)write(files, root, "1", "release", 1);
    }
    engine::File::WriteAllText(files / "b.9", "b changed");
    for (const auto& [set, write] :
         {std::pair{"force", &nolt::pack::ForcedCdnTree::Write}, std::pair{"back", &nolt::pack::BackCdnTree::Write}}) {
        // The list covers the whole set, not just the changes, in path order: a.9, b.9 and
        // french/c.9 at versions 1, 2 and 1.
        const auto listed = write(files, root, "1", "release", 2);
        ASSERT_EQ(listed.size(), 3u) << set;
        EXPECT_EQ(listed[0].res, "a.9");
        EXPECT_EQ(listed[0].version, 1) << set << ": unchanged, so a device that holds it fetches nothing";
        EXPECT_EQ(listed[1].version, 2) << set << ": changed";
        EXPECT_EQ(listed[2].res, "french/c.9");
        EXPECT_EQ(listed[2].version, 1) << set;
        EXPECT_EQ(engine::File::ReadAllText(root / set / "2" / "b.9"), "b changed") << set;
        EXPECT_FALSE(std::filesystem::exists(root / set / "2" / "a.9")) << set << ": served from version 1";
    }
    // Read after both writers have run, so it also shows that writing the back set keeps the
    // members of the force set.
    const auto version = engine::File::ReadAllText(root / "config" / "1" / "release" / "version.json");
    for (const char* key :
         {"\"forceRes\":2", "\"backRes\":2", "\"forceDownloadUrl\":\"force/\"", "\"backDownloadUrl\":\"back/\""}) {
        EXPECT_NE(version.find(key), std::string::npos) << key << " in " << version;
    }
}

} // namespace
