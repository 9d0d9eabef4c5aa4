#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FreshWorld.h"

#include <cerrno>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using engine::File;

class FileTest : public nolt::test::FreshWorld {};

std::vector<fs::path> folderEntries(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path().filename());
    }
    return entries;
}

TEST_F(FileTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const fs::path path = dataFolder() / "doc.bin";
    File::WriteAllText(path, "a much longer first version");
    File::WriteAllBytes(path, std::vector<std::uint8_t>{0, 1, 2, 0xFF});
    EXPECT_EQ(File::ReadAllBytes(path), (std::vector<std::uint8_t>{0, 1, 2, 0xFF}));
    EXPECT_EQ(folderEntries(dataFolder()), std::vector<fs::path>{"doc.bin"});
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_read, fs::perms::owner_read);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_read, fs::perms::others_read)
        << "stored files are ordinary files, not private temporary files";
}

TEST_F(FileTest, FailedReplaceLeavesWhatWasThereAndNoTemporaryFile) {
    // A folder in the target's place cannot be replaced by a file, whatever rights the test has.
    const fs::path path = dataFolder() / "kept.txt";
    fs::create_directories(path / "inside");
    try {
        File::WriteAllText(path, "new");
        ADD_FAILURE() << "replacing a folder must fail";
    } catch (const engine::IoError& error) {
        EXPECT_NE(std::string(error.what()).find("kept.txt"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(folderEntries(dataFolder()), std::vector<fs::path>{"kept.txt"});
}

TEST_F(FileTest, MissingFilesAndFoldersAreClearErrors) {
    EXPECT_FALSE(File::Exists(dataFolder() / "absent"));
    EXPECT_FALSE(File::Exists(dataFolder())) << "a folder is not a file";
    EXPECT_THROW((void)File::ReadAllBytes(dataFolder() / "absent"), engine::IoError);
    EXPECT_THROW(File::WriteAllText(dataFolder() / "no-such-folder" / "x", "x"), engine::IoError);
    EXPECT_NO_THROW(File::Delete(dataFolder() / "absent"));
}

TEST_F(FileTest, AnAppendIsWholeOrNotThere) {
    const fs::path path = dataFolder() / "day.log";
    File::AppendAllText(path, "first");
    File::AppendAllText(path, ",second");
    EXPECT_EQ(File::ReadAllText(path), "first,second");

    {
        // The kernel takes only part of the bytes, as a nearly full disk does.
        const nolt::test::FileSizeLimit limit(20);
        EXPECT_THROW(File::AppendAllText(path, std::string(100, 'x')), engine::IoError);
    }
    EXPECT_EQ(File::ReadAllText(path), "first,second") << "no part of a line is left behind";
}

TEST_F(FileTest, TheWriteFaultHookFailsTheWritesItPicksAndNothingElse) {
    const fs::path kept = dataFolder() / "kept.txt";
    File::WriteAllText(kept, "old");
    File::SetWriteFault([&kept](const fs::path& target) { return target == kept ? ENOSPC : 0; });
    const std::uint64_t writes = File::WriteCount();
    try {
        File::WriteAllText(kept, "new");
        ADD_FAILURE() << "the picked write must fail";
    } catch (const engine::IoError& error) {
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos) << error.what();
    }
    EXPECT_THROW(File::WriteAllBytesDeferred(kept, std::vector<std::uint8_t>{1}), engine::IoError);
    EXPECT_THROW(File::AppendAllText(kept, "more"), engine::IoError);
    EXPECT_EQ(File::ReadAllText(kept), "old");
    EXPECT_EQ(File::WriteCount(), writes);
    File::WriteAllText(dataFolder() / "other.txt", "fine");
    EXPECT_EQ(folderEntries(dataFolder()).size(), 2U) << "no temporary file is left";

    File::SetWriteFault({});
    File::WriteAllText(kept, "new");
    EXPECT_EQ(File::ReadAllText(kept), "new");
}

} // namespace
