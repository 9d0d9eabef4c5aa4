#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "tests/support/FreshWorld.h"

namespace {

namespace fs = std::filesystem;
using engine::Directory;

class DirectoryTest : public nolt::test::FreshWorld {};

TEST_F(DirectoryTest, DeleteContentsEmptiesTheTreeAndKeepsTheFolder) {
    const fs::path root = dataFolder() / "force";
    Directory::Create(root / "en" / "deep");
    engine::File::WriteAllText(root / "a.9", "a");
    engine::File::WriteAllText(root / "en" / "deep" / "b.9", "b");
    Directory::DeleteContents(root);
    EXPECT_TRUE(Directory::Exists(root));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_NO_THROW(Directory::DeleteContents(dataFolder() / "absent"));
}

TEST_F(DirectoryTest, DeleteRemovesTheFolderAndAFileInTheWayStopsCreate) {
    Directory::Create(dataFolder() / "a" / "b");
    Directory::Delete(dataFolder() / "a");
    EXPECT_FALSE(fs::exists(dataFolder() / "a"));
    EXPECT_NO_THROW(Directory::Delete(dataFolder() / "a"));
    engine::File::WriteAllText(dataFolder() / "file", "x");
    EXPECT_THROW(Directory::Create(dataFolder() / "file"), engine::IoError);
}

} // namespace
