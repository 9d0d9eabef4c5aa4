// test-labels: threads
#include "foundation/IllegalWordDetection.h"

#include "engine/app/PlayerPrefs.h"
#include "foundation/Debuger.h"
#include "foundation/XBuffer.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using nolt::Debuger;
using nolt::IllegalWordDetection;
using nolt::XBuffer;
using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::string>;
using Found = IllegalWordDetection::FindResult;

// Writes a packed table with XBuffer; the buffer is trimmed to what was written.
class TableWriter {
public:
    // These one-field writers return the writer itself, so a row can be chained as
    // Int(1).String("ab").Long(5). The order of the calls is the order of the bytes.
    TableWriter& Int(std::int32_t value) {
        return put([&] { XBuffer::WriteInt(value, buffer, offset); });
    }
    TableWriter& Long(std::int64_t value) {
        return put([&] { XBuffer::WriteLong(value, buffer, offset); });
    }
    TableWriter& Short(std::int16_t value) {
        return put([&] { XBuffer::WriteShort(value, buffer, offset); });
    }
    TableWriter& Byte(std::uint8_t value) {
        return put([&] { XBuffer::WriteByte(value, buffer, offset); });
    }
    TableWriter& String(const std::string& value) {
        return put([&] { XBuffer::WriteString(value, buffer, offset); });
    }
    // Column count, types and names.
    TableWriter& Header(const Bytes& types) {
        // The types of the whole table come before the first name, so two loops are needed.
        // Header({0, 2, 1}) writes the int 3, the bytes 0, 2, 1 and then the strings column0,
        // column1 and column2.
        Int(static_cast<std::int32_t>(types.size()));
        for (const std::uint8_t type : types) {
            Byte(type);
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            String("column" + std::to_string(i));
        }
        return *this;
    }
    // Copies the first offset bytes, less dropLast, and leaves the writer as it was, so a second
    // call gives the same table. A dropLast above zero cuts the table off inside its last field;
    // it must not exceed what was written.
    [[nodiscard]] Bytes Take(std::size_t dropLast = 0) const {
        return Bytes(buffer.begin(), buffer.begin() + offset - static_cast<std::int32_t>(dropLast));
    }

private:
    // The lambdas capture this and pass buffer and offset on, so Take depends on each XBuffer
    // write moving offset to the end of what it wrote.
    TableWriter& put(const std::function<void()>& write) {
        write();
        return *this;
    }
    // The class itself never enlarges this buffer, so a table built here has to fit in 65536
    // bytes.
    Bytes buffer = Bytes(1 << 16);
    std::int32_t offset = 0;
};

// Three columns: id (int), word (string), time (long); one row per word.
Bytes wordTable(const Words& words) {
    // Ids start at 1: {"ab", "cd"} gives the rows (1, "ab", 1001) and (2, "cd", 1002). Callers
    // pass 1 as the word column, since columns count from 0.
    TableWriter writer;
    writer.Header({0, 2, 1});
    std::int32_t id = 0;
    for (const std::string& word : words) {
        ++id;
        writer.Int(id).String(word).Long(1000 + id);
    }
    return writer.Take();
}

// Gives each test a fresh world with logging switched on. Logging matters because many tests judge
// an initialisation by the lines that Debuger holds, which initLines and errorLines search.
class IllegalWordDetectionTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        engine::PlayerPrefs::SetInt("Debuger_doDebug", 1);
        Debuger::SetEnabled(true);
        // Without working logging, a check that expects no success line would pass for the wrong
        // reason, so the set-up stops here instead.
        ASSERT_TRUE(Debuger::IsWorking());
    }

    // A fresh world for the next case of a table.
    void freshCase() {
        // Words add up over initialisations and log lines stay pending, so a table of cases must
        // start over each time. The word "a" left from one case would otherwise be found in the
        // texts of the next.
        TearDown();
        SetUp();
    }

    // With false as the last argument the words are loaded before Init returns, so a test can
    // search right away.
    static void init(const Words& words) { IllegalWordDetection::Init(words, false); }

    // Collects the finds of the whole text. With false as the second argument DetectIllegalWords
    // returns false even when it finds something, so the answer lies in the list and not in the
    // return value.
    static Found found(std::string_view text) {
        Found result;
        EXPECT_FALSE(IllegalWordDetection::DetectIllegalWords(text, false, result));
        return result;
    }

    // Copies the matching texts and leaves the pending lines in place, so counts taken later in a
    // test include the lines of earlier initialisations.
    static std::vector<std::string> linesWhere(const std::function<bool(std::string_view)>& matches) {
        std::vector<std::string> lines;
        for (const auto& line : Debuger::PendingLines()) {
            if (matches(line.text)) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    // "it takes time to initialize sensitive words:{ms}ms, effective quantity:{quantity}"; a
    // negative quantity matches any.
    static std::vector<std::string> initLines(int quantity = -1) {
        // With quantity 2 the tail ends in "quantity:2" and nothing may follow it, so a line for
        // 20 does not match. With a negative quantity the tail stops at the colon and the digits
        // behind it become the rest.
        return linesWhere([quantity](std::string_view text) {
            constexpr std::string_view head = "it takes time to initialize sensitive words:";
            const std::string tail = "ms, effective quantity:" + (quantity < 0 ? "" : std::to_string(quantity));
            const std::size_t at = text.find(tail);
            // An elapsed time with no digits is refused here, because the digits check below
            // accepts an empty part.
            if (!text.starts_with(head) || at == std::string_view::npos || at == head.size()) {
                return false;
            }
            const std::string_view elapsed = text.substr(head.size(), at - head.size());
            const std::string_view rest = text.substr(at + tail.size());
            const auto digits = [](std::string_view part) {
                return part.find_first_not_of("0123456789") == std::string_view::npos;
            };
            return digits(elapsed) && digits(rest) && (quantity < 0 || rest.empty());
        });
    }

    // Looks for the part anywhere in a line, so callers can give just the stable piece of a
    // message.
    static std::vector<std::string> errorLines(const std::string& part) {
        return linesWhere([&](std::string_view text) { return text.find(part) != std::string_view::npos; });
    }
};

TEST_F(IllegalWordDetectionTest, FindsAndMasksByTheScanRules) {
    // Expected finds are pairs of start and length in UTF-16 units. In "a-b，c" the three letters
    // and the two skipped characters between them make {0, 5}. A one-letter find is provisional:
    // with "a" and "abc" the scan goes on to {0, 3}, but with "ab" and "abc" it settles at {0, 2}
    // and leaves the c.
    const struct {
        Words words;
        std::string text;
        Found expected;
        std::string filtered;
        const char* name;
    } cases[] = {
        {{"ab"}, "xaby", {{1, 2}}, "x**y", "inside a text"},
        {{"ab"}, "a b", {{0, 3}}, "***", "a skipped space counts in the span"},
        {{"abc"}, "a-b，c", {{0, 5}}, "*****", "skipped punctuation, wide and narrow"},
        {{"ab"}, "ab.", {{0, 2}}, "**.", "a trailing skipped character is not masked"},
        {{"a", "abc"}, "abc", {{0, 3}}, "***", "a longer find replaces the one-letter find"},
        {{"ab", "abc"}, "abc", {{0, 2}}, "**c", "the shortest word of two or more wins"},
        {{"a"}, "banana", {{1, 1}, {3, 1}, {5, 1}}, "b*n*n*", "one-letter words"},
        {{"ab", "bc"}, "abcbc", {{0, 2}, {3, 2}}, "**c**", "no overlaps: scanning resumes after a find"},
        {{"ab"}, "AB", {{0, 2}}, "**", "upper case is found"},
        {{"AB"}, "xAbY", {{1, 2}}, "x**Y", "words are lower-cased; the mask keeps the rest as given"},
        {{"abcdefghi"}, "abcdefghi", {{0, 9}}, "*********", "nine letters"},
        {{"abcdefghijkl"}, "abcdefghijkl", {}, "abcdefghijkl", "abandoned at the tenth letter"},
        {{"坏蛋"}, "你是坏蛋！", {{2, 2}}, "你是**！", "positions count UTF-16 units, not bytes"},
        {{"😀"}, "a😀b", {{1, 2}}, "a**b", "a surrogate pair spans two units"},
        {{"a\xEF\xBF\xBF"}, "xa\xEF\xBF\xBF", {{1, 2}}, "x**", "U+FFFF is an ordinary unit"},
        {{"ab"},
         "\xFF"
         "ab\xC3",
         {{1, 2}},
         "\xFF**\xC3",
         "bad bytes outside a find stay as given"},
        {{"\xFEx"}, "\xC0x", {{0, 2}}, "**", "bad bytes in words and text read as U+FFFD"},
        {{"ab"}, "", {}, "", "empty text"},
    };
    for (const auto& c : cases) {
        freshCase();
        init(c.words);
        // The same text goes through the three entry points, so the list of finds, the masked text
        // and the yes or no answer are held to one another.
        EXPECT_EQ(found(c.text), c.expected) << c.name;
        EXPECT_EQ(IllegalWordDetection::Filter(c.text), c.filtered) << c.name;
        EXPECT_EQ(IllegalWordDetection::HasBlockWords(c.text), !c.expected.empty()) << c.name;
    }
}

// The first find is the earliest in the text, not the first in the word list: "cd" at 3 is
// reported although "ab" was listed before it. Here the call returns true.
TEST_F(IllegalWordDetectionTest, StopsAtTheFirstFindOnlyWhenAsked) {
    init({"ab", "cd"});
    Found first;
    EXPECT_TRUE(IllegalWordDetection::DetectIllegalWords("xx cd ab", true, first));
    EXPECT_EQ(first, (Found{{3, 2}}));
    EXPECT_EQ(found("xx cd ab"), (Found{{3, 2}, {6, 2}}));
    EXPECT_EQ(IllegalWordDetection::Filter("ab cd", u'#'), "## ##");
    // The mask is put in once per UTF-16 unit, so two letters become two wide asterisks, although
    // each of those takes three bytes in UTF-8.
    EXPECT_EQ(IllegalWordDetection::Filter("ab", u'＊'), "＊＊");
    EXPECT_EQ(IllegalWordDetection::Filter("nothing here"), "nothing here");
}

// Covers three ways of having no words: no initialisation at all, an empty list, and a list of
// empty strings. An empty word must not count as a match at every position.
TEST_F(IllegalWordDetectionTest, FindsNothingBeforeAnyWords) {
    EXPECT_FALSE(IllegalWordDetection::HasBlockWords("ab"));
    EXPECT_TRUE(found("ab").empty());
    EXPECT_EQ(IllegalWordDetection::Filter("ab"), "ab");
    IllegalWordDetection::Init(Words{}, false);
    IllegalWordDetection::Init(Words{"", ""}, false);
    EXPECT_FALSE(IllegalWordDetection::HasBlockWords("ab"));
}

// EnsuranceLower returns true when the text holds an ASCII capital, as in "abC", and false when
// there is nothing to lower. The letter Ä does not count as a capital and passes through
// OriginalToLower unchanged.
TEST(IllegalWordDetectionText, LowerCasesAsciiOnly) {
    EXPECT_EQ(IllegalWordDetection::OriginalToLower("AbC-Ä-Z"), "abc-Ä-z");
    EXPECT_FALSE(IllegalWordDetection::EnsuranceLower("abc-Ä"));
    EXPECT_TRUE(IllegalWordDetection::EnsuranceLower("abC"));
    EXPECT_FALSE(IllegalWordDetection::EnsuranceLower(""));
}

TEST(IllegalWordDetectionText, SkipListHoldsTheIgnorableCharacters) {
    const std::u16string_view list = IllegalWordDetection::SkipList;
    ASSERT_EQ(list.size(), 348u);
    // Sum and 32-bit FNV-1a of the units, computed apart from this code.
    std::uint64_t sum = 0;
    std::uint32_t hash = 0x811c9dc5;
    // The sum would miss two units that changed places, while the hash depends on their order. The
    // hash takes in a whole 16-bit unit per step, not single bytes, and wraps at 32 bits by
    // unsigned arithmetic.
    for (const char16_t unit : list) {
        sum += unit;
        hash = (hash ^ unit) * 0x01000193;
    }
    EXPECT_EQ(sum, 4401128u);
    EXPECT_EQ(hash, 0x5fcead43u);
    EXPECT_EQ(list.substr(0, 4), u" \t\r\n");
    EXPECT_TRUE(nolt::IllegalWordTables::IsSkipped(u'"'));
    EXPECT_FALSE(nolt::IllegalWordTables::IsSkipped(u'a'));
}

TEST_F(IllegalWordDetectionTest, InitialisationsAddUpAndCountOnlyNewWords) {
    init({"ab", "cd"});
    // Only "EF" is new here: "cd" is already known and the empty word is dropped. The first call
    // therefore logs a quantity of 2 and this one a quantity of 1.
    init({"cd", "", "EF"});
    EXPECT_EQ(found("ab cd ef"), (Found{{0, 2}, {3, 2}, {6, 2}}));
    EXPECT_EQ(initLines(2).size(), 1u);
    EXPECT_EQ(initLines(1).size(), 1u) << "the duplicate is not counted again";
}

TEST_F(IllegalWordDetectionTest, ReadsTheWordColumnOfAPackedTable) {
    TableWriter writer;
    // The rows below hold four bytes' worth of int for the column of type 3 and nothing for the
    // one of type 9. The reader must step over both correctly, or the next row starts at the wrong
    // byte and "CD" is lost.
    writer.Header({0, 2, 1, 3, 9});
    writer.Int(1).String("ab").Long(5).Int(0);
    writer.Int(2).String("").Long(6).Int(0);
    writer.Int(3).String("CD").Long(7).Int(1);
    IllegalWordDetection::Init(writer.Take(), 1, false);
    EXPECT_EQ(found("ab cd"), (Found{{0, 2}, {3, 2}}));
    EXPECT_EQ(initLines(2).size(), 1u) << "the empty word is skipped";

    IllegalWordDetection::Init(writer.Take(), 0, false);
    EXPECT_EQ(initLines(0).size(), 1u) << "a word column that is not a string column yields no words";

    // The count of 2 below comes from the two initialisations before; this short input adds no
    // line, neither success nor error.
    IllegalWordDetection::Init(Bytes{0, 0, 1}, 0, false);
    EXPECT_EQ(initLines().size(), 2u) << "three bytes or less: nothing happens";
}

TEST_F(IllegalWordDetectionTest, BadTablesAreLoggedAndKeepTheWordsBeforeTheFault) {
    const Bytes twoRows = wordTable({"ab", "cd"});
    // keepsFirstWord is true where the fault lies in the second row, after "ab" has been read. A
    // bad count, bad names or a bad column stop the reading before the first row. Short(90) stands
    // where a word's length belongs, announcing 90 bytes that do not follow.
    const struct {
        Bytes table;
        std::int32_t column;
        std::string error;
        bool keepsFirstWord;
        const char* name;
    } cases[] = {
        {Bytes(twoRows.begin(), twoRows.end() - 1), 1, "XBufferOutOfIndexException", true, "last row cut short"},
        {TableWriter().Header({0, 2, 1}).Int(1).String("ab").Long(0).Int(2).Short(90).Take(), 1,
         "XBufferOutOfIndexException", true, "a word longer than the data"},
        {twoRows, 3, "word column 3 is outside a table of 3 columns", false, "column past the end"},
        {twoRows, -1, "word column -1 is outside a table of 3 columns", false, "negative column"},
        {TableWriter().Int(-1).Int(0).Take(), 0, "column count -1 does not fit", false, "negative count"},
        {TableWriter().Int(0x7fffffff).Int(0).Take(), 0, "column count 2147483647 does not fit", false,
         "count beyond the data"},
        {TableWriter().Header({0, 2}).Take(1), 1, "XBufferOutOfIndexException", false, "names cut short"},
    };
    for (const auto& c : cases) {
        // Several cases expect the same exception name, so lines left over from an earlier case
        // would spoil the count of one.
        freshCase();
        IllegalWordDetection::Init(c.table, c.column, false);
        EXPECT_EQ(errorLines(c.error).size(), 1u) << c.name;
        EXPECT_EQ(IllegalWordDetection::HasBlockWords("ab"), c.keepsFirstWord) << c.name;
        EXPECT_TRUE(initLines().empty()) << c.name << ": no success line";
    }
}

TEST_F(IllegalWordDetectionTest, ATableOfTypesThatOccupyNoBytesEnds) {
    TableWriter writer;
    // Neither column takes bytes, so reading a row does not move forward while the int stays
    // unread. A loop that waits for the end of the data would never finish; the reader has to
    // notice this and end with no words.
    writer.Header({7, 9}).Int(12345);
    IllegalWordDetection::Init(writer.Take(), 1, false);
    EXPECT_EQ(initLines(0).size(), 1u);
}

// A background initialisation swaps its tables in whole: detection racing it sees either none
// of the new words or all of them.
TEST_F(IllegalWordDetectionTest, DetectionRacingABackgroundInitialisationNeverSeesHalfASet) {
    init({"seed"});
    Words words;
    for (int i = 0; i < 20000; ++i) {
        // The numbers run from 100000 to 119999, so the words have equal length and none is the
        // beginning of another. A find of one can't hide another.
        words.push_back("w" + std::to_string(100000 + i));
    }
    // The text holds the old word and the first and last new ones: one find means before the swap,
    // three means after, and two would mean a half-loaded set.
    const std::string text = "seed " + words.front() + " " + words.back();
    IllegalWordDetection::Init(words, true);
    std::size_t partial = 0;
    const bool complete = nolt::test::WaitUntil([&] {
        const Found result = found(text);
        partial += result.size() == 2 ? 1 : 0;
        return result.size() == 3;
    });
    EXPECT_TRUE(complete);
    EXPECT_EQ(partial, 0u) << "detection saw the first new word without the last";
    // The success line is waited for separately, since the test does not assume it has been logged
    // by the time the words can be found.
    EXPECT_TRUE(nolt::test::WaitUntil([] { return initLines(20000).size() == 1; }));
}

// Six sets of distinct words are loaded from two threads, as lists and as tables, in the
// background and directly. If one initialisation built on old tables and overwrote another's
// result, a set would go missing.
TEST_F(IllegalWordDetectionTest, ConcurrentInitialisationsLoseNoWords) {
    std::vector<Words> sets(6);
    for (std::size_t set = 0; set < sets.size(); ++set) {
        for (int i = 0; i < 2000; ++i) {
            sets[set].push_back("s" + std::to_string(set) + "w" + std::to_string(1000 + i));
        }
    }
    std::thread other([&] {
        IllegalWordDetection::Init(sets[0], true);
        IllegalWordDetection::Init(sets[1], false);
        IllegalWordDetection::Init(wordTable(sets[2]), 1, true);
    });
    IllegalWordDetection::Init(sets[3], true);
    IllegalWordDetection::Init(wordTable(sets[4]), 1, false);
    IllegalWordDetection::Init(sets[5], true);
    // The join only ends the calls made on that thread. Background loads may still be running,
    // which is why the check below waits.
    other.join();
    std::string text;
    for (const Words& set : sets) {
        // The first and last word of each set stand for the whole set, so six sets should give 12
        // finds.
        text += set.front() + " " + set.back() + " ";
    }
    EXPECT_TRUE(nolt::test::WaitUntil([&] { return found(text).size() == 2 * sets.size(); })) << found(text).size();
}

TEST_F(IllegalWordDetectionTest, ABackgroundInitialisationLogsItsErrors) {
    // The fault arises away from the calling thread, so the log is where the test can see it, and
    // it has to wait for the line.
    IllegalWordDetection::Init(wordTable({"ab"}), 5, true);
    EXPECT_TRUE(
        nolt::test::WaitUntil([] { return errorLines("word column 5 is outside a table of 3 columns").size() == 1; }));
}

} // namespace
