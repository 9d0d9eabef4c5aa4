#include "engine/io/AppendFile.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FreshWorld.h"

#include <cerrno>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using engine::AppendFile;
using engine::File;

class AppendFileTest : public nolt::test::FreshWorld {};

TEST_F(AppendFileTest, AppendsAreWholeOrNotThere) {
    const fs::path path = dataFolder() / "day.log";
    AppendFile file(path);
    file.Append("first");
    file.Append(",second");
    EXPECT_EQ(File::ReadAllText(path), "first,second");

    {
        // The kernel takes only part of the bytes, as a nearly full disk does.
        const nolt::test::FileSizeLimit limit(20);
        EXPECT_THROW(file.Append(std::string(100, 'x')), engine::IoError);
    }
    EXPECT_EQ(File::ReadAllText(path), "first,second") << "no part of a record is left behind";

    File::SetWriteFault([&path](const fs::path& target) { return target == path ? ENOSPC : 0; });
    EXPECT_THROW(file.Append("more"), engine::IoError);
    File::SetWriteFault({});
    file.Append(",third");
    EXPECT_EQ(File::ReadAllText(path), "first,second,third") << "the file is usable after a failure";
}

TEST_F(AppendFileTest, StillNamedTellsWhetherThePathStillLeadsToTheOpenFile) {
    const fs::path path = dataFolder() / "day.log";
    const struct {
        void (*change)(const fs::path& path);
        const char* why;
    } cases[] = {
        {[](const fs::path& path) { fs::remove(path); }, "removed"},
        {[](const fs::path& path) { fs::rename(path, path.string() + ".old"); }, "renamed"},
        {[](const fs::path& path) { File::WriteAllText(path, "replaced"); }, "replaced by rename"},
        {[](const fs::path& path) { fs::remove_all(path.parent_path()); }, "its folder removed"},
    };
    for (const auto& c : cases) {
        fs::create_directories(path.parent_path());
        AppendFile file(path);
        file.Append("x");
        EXPECT_TRUE(file.StillNamed()) << c.why;
        c.change(path);
        EXPECT_FALSE(file.StillNamed()) << c.why;
    }
}

TEST_F(AppendFileTest, OpeningWhereNoFileCanBeIsAClearError) {
    try {
        AppendFile file(dataFolder() / "no-such-folder" / "day.log");
        ADD_FAILURE() << "a missing folder must fail the open";
    } catch (const engine::IoError& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-folder"), std::string::npos) << error.what();
    }
}

} // namespace
