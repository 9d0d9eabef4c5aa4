/*
 * Checks lenient text-to-number parsing, splitting text into number arrays, and folder creation.
 * Parsing reports no errors: whatever is not a whole number in range reads as 0, and the split
 * functions show the same rule for each piece. Only the folder test needs the world fixture, for
 * its data folder.
 */
#include "foundation/StringExtension.h"

#include "tests/support/FreshWorld.h"

#include <fstream>
#include <limits>

namespace {

using nolt::StringExtension;

// A bad text cannot be told from a real "0" by the result. Blanks may surround the number but not
// follow the sign, and a value one past the maximum gives 0 rather than being clamped.
TEST(StringExtension, ANumberIsBlanksASignAndDigitsThatFitAndAnythingElseIsZero) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  -17 ", -17},
        {"+8", 8},
        {"\t5\n", 5},
        {"", 0},
        {"x", 0},
        {"1x", 0},
        {"1.5", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"2147483648", 0},
        {"0x10", 0},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"1 2", 0},
        {"+", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::IntValue(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(StringExtension::IntValue(static_cast<const char*>(nullptr)), 0);
    // The same text is 0 as an int but fits here; the limit moves to 2^63 - 1, and the next line
    // is one past it.
    EXPECT_EQ(StringExtension::LongValue("2147483648"), 2147483648LL);
    EXPECT_EQ(StringExtension::LongValue("9223372036854775808"), 0);
    EXPECT_EQ(StringExtension::LongValue(static_cast<const char*>(nullptr)), 0);
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
}

TEST(StringExtension, SplittingKeepsEmptyPiecesAsZero) {
    EXPECT_EQ(StringExtension::SplitToIntArray("1,,x,3", ','), (std::vector<int>{1, 0, 0, 3}));
    // Empty text still counts as one empty piece, so the result is never an empty array here.
    EXPECT_EQ(StringExtension::SplitToIntArray("", ','), (std::vector<int>{0}));
    EXPECT_EQ(StringExtension::SplitToIntArray("7,", ','), (std::vector<int>{7, 0}));
    // The closing ';' leaves an empty last group, which splits into one empty piece and becomes
    // {0}. Rows may differ in length.
    EXPECT_EQ(StringExtension::SplitTo2IntArray("1,2;3,4,5;", ';', ','),
              (std::vector<std::vector<int>>{{1, 2}, {3, 4, 5}, {0}}));
}

class StringExtensionFolders : public nolt::test::FreshWorld {};

TEST_F(StringExtensionFolders, CreatesEveryMissingFolderAndLeavesExistingOnesAlone) {
    const auto folder = dataFolder() / "a" / "b";
    // With true the last part is taken as a file name: a and b are created, c.txt is not.
    StringExtension::CreateAsDirectory(folder / "c.txt", true);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(folder / "c.txt"));
    std::ofstream(folder / "keep.txt") << "x";
    StringExtension::CreateAsDirectory(folder);
    EXPECT_TRUE(std::filesystem::exists(folder / "keep.txt"));
}

} // namespace
