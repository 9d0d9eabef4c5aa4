/*
 * Feeds texts to JSONNode::Parse and checks the node kinds, the printed tree or the error message.
 * Printing compares a whole tree in one line, but it can hide a node's form, so kinds are asked
 * separately. Failures become plain strings through parseError, and generated member names are
 * checked by isGuid. The tests share one piece of state, the static switch for line comments,
 * which one test turns off and on again. The last test uses JSONNumber::ParseFloating as the
 * reference for decimals.
 */
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"

#include <gtest/gtest.h>

#include <random>

using nolt::JSONException;
using nolt::JSONNode;
using nolt::JSONNodePtr;

namespace {

// Turns the exception into its message so that tests can compare strings. A parse that succeeds
// gives a fixed text, which shows up as a readable mismatch; other exception types pass through
// and fail the test.
std::string parseError(const std::string& text) {
    try {
        (void)JSONNode::Parse(text);
    } catch (const JSONException& error) {
        return error.what();
    }
    return "no error";
}

// 8-4-4-4-12 lower-case hex digits, version 4.
bool isGuid(const std::string& text) {
    // The length is tested first, so index 14 is in range. That index is the first digit of the
    // third group: 8 digits, a dash, 4 digits and a dash come before it.
    if (text.size() != 36 || text[14] != '4') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // Rejects a dash in the wrong place, a missing dash, and any other character outside 0-9
        // and a-f.
        if (dash != (c == '-') || (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(JSONTextParser, ParsesNumbersInTheirFormsAndPrintsTheObjectForm) {
    const JSONNodePtr root = JSONNode::Parse(R"({"a":1,"b":2.5,"c":"x","d":true,"e":null})");
    EXPECT_TRUE(root["a"]->IsInterger());
    EXPECT_TRUE(root["b"]->IsFloat());
    EXPECT_TRUE(root["c"]->IsString());
    EXPECT_TRUE(root["d"]->IsBoolean());
    EXPECT_TRUE(root["e"]->IsNull());
    // An object printed by itself has a space after each comma; the same object printed inside an
    // array, below, has none.
    EXPECT_EQ(root->ToString(), R"({"a":1, "b":2.5, "c":"x", "d":true, "e":null})");

    const JSONNodePtr list = JSONNode::Parse(R"([{"a":1,"b":2.5,"c":"x","d":true,"e":null}])");
    EXPECT_EQ(list->ToString(), R"([{"a":1,"b":2.5,"c":"x","d":true,"e":null}])");
}

TEST(JSONTextParser, ConvertsUnquotedTokens) {
    struct Case {
        const char* token;
        const char* printed;
        bool isString;
    };
    // Literals match in any letter case, but only as whole tokens, so True1 stays text. 1e400 is
    // too large for a double and also stays text, while twenty nines exceed 64-bit integers,
    // become floating and print as the nearest double, 100000000000000000000.
    const Case cases[] = {
        {"TRUE", "true", false},
        {"fAlSe", "false", false},
        {"NULL", "null", false},
        {"True1", "\"True1\"", true},
        {"abc", "\"abc\"", true},
        {"-0", "0", false},
        {"+7", "7", false},
        {"007", "7", false},
        {"1.5e3", "1500", false},
        {".5", "0.5", false},
        {"5.", "5", false},
        {"1e400", "\"1e400\"", true},
        {"NaN", "\"NaN\"", true},
        {"0x10", "\"0x10\"", true},
        {"99999999999999999999", "100000000000000000000", false},
    };
    for (const Case& c : cases) {
        const JSONNodePtr root = JSONNode::Parse(std::string("[") + c.token + "]");
        EXPECT_EQ(root[0]->ToString(), c.printed) << c.token;
        EXPECT_EQ(root[0]->IsString(), c.isString) << c.token;
    }
    // The form has to be asked here, because 1.0 would print as 1 in either form.
    EXPECT_TRUE(JSONNode::Parse("[1.0]")[0]->IsFloat());
    EXPECT_TRUE(JSONNode::Parse(R"(["12"])")[0]->IsString()) << "a quoted token stays text";
    EXPECT_EQ(JSONNode::Parse(R"(["", ,1])")->ToString(), R"(["",1])") << "empty quoted counts, empty unquoted not";
}

TEST(JSONTextParser, IsLenientAboutLayoutAndComments) {
    // The byte order mark EF BB BF is dropped at the start and also within a quoted text. The
    // comment ends at the line break, so the comma after it still separates the two members.
    EXPECT_EQ(JSONNode::Parse("\xEF\xBB\xBF{\"a\" : 1 // the count\n, \"b\":\"x\xEF\xBB\xBFy\"}")->ToString(),
              R"({"a":1, "b":"xy"})");
    EXPECT_EQ(JSONNode::Parse("[\"line\r\nbreak\"]")[0]->Value(), "linebreak");
    EXPECT_EQ(JSONNode::Parse("[\"tab\tkept\", \"sp ace\"]")->ToString(), "[\"tab\\tkept\",\"sp ace\"]");
    EXPECT_EQ(JSONNode::Parse(R"([a b, \x1])")->ToString(), R"(["ab",1])") << "outside quotes: spaces and \\x dropped";
    EXPECT_EQ(JSONNode::Parse(R"(["x":1, "y":2])")->ToString(), "[1,2]") << "names in arrays are ignored";
    EXPECT_EQ(JSONNode::Parse(R"({"a":[1,2}})")->ToString(), R"({"a":[1,2]})") << "closers are interchangeable";

    // The switch is static and affects every later parse, so it is set back before the result is
    // checked. With it on, the closing bracket would belong to the comment.
    nolt::JSONNode::allowLineComments = false;
    const JSONNodePtr plain = JSONNode::Parse("[a//b]");
    nolt::JSONNode::allowLineComments = true;
    EXPECT_EQ(plain[0]->Value(), "a//b");
}

TEST(JSONTextParser, DecodesEscapesWithoutReadingPastTheEnd) {
    const JSONNodePtr root =
        JSONNode::Parse(R"(["a\tb\r\n\b\f\"\\\/\q", "\u0041\u00e9\ud83d\ude00", "\ud800x", "\u12", "\uZZZZ"])");
    EXPECT_EQ(root[0]->Value(), "a\tb\r\n\b\f\"\\/q");
    EXPECT_EQ(root[1]->Value(), "A\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(root[2]->Value(), "\xEF\xBF\xBDx") << "a lone surrogate becomes U+FFFD";
    EXPECT_EQ(root[3]->Value(), "u12");
    EXPECT_EQ(root[4]->Value(), "uZZZZ");

    // The input stops right after the escape letter, then right after the backslash. Both must end
    // as an unclosed quote, without a look at the digits or letter that would follow.
    EXPECT_EQ(parseError(R"(["\u)"), "JSON Parse: Quotation marks seems to be messed up.");
    EXPECT_EQ(parseError(R"(["\)"), "JSON Parse: Quotation marks seems to be messed up.");
    EXPECT_EQ(JSONNode::Parse(R"([1]\)")->ToString(), "[1]");
}

TEST(JSONTextParser, RepeatedNamesReplaceInPlaceAndMissingNamesGetGuids) {
    EXPECT_EQ(JSONNode::Parse(R"({"a":1,"b":2,"a":3})")->ToString(), R"({"a":3, "b":2})");

    // The first two members get generated names. These must differ, or the second would replace
    // the first and the count would be 2.
    const JSONNodePtr root = JSONNode::Parse(R"({1, "":2, "k":{}})");
    ASSERT_EQ(root->Count(), 3);
    const auto members = root->AsObject()->GetEnumerator();
    EXPECT_TRUE(isGuid(members[0].first)) << members[0].first;
    EXPECT_TRUE(isGuid(members[1].first)) << members[1].first;
    EXPECT_NE(members[0].first, members[1].first);
    EXPECT_EQ(members[2].first, "k");

    // Large objects take the indexed path; the rule is the same.
    std::string text = "{";
    // Every member ends with a comma, so the repeated k50 can follow directly. 101 members are
    // written and 100 remain, with the new value still at position 50.
    for (int i = 0; i < 100; ++i) {
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    text += "\"k50\":-1}";
    const JSONNodePtr large = JSONNode::Parse(text);
    EXPECT_EQ(large->Count(), 100);
    EXPECT_EQ(large[50]->AsInt(), -1);
    EXPECT_EQ(large["k99"]->AsInt(), 99);
}

TEST(JSONTextParser, ReturnsTheTokenOrTheCurrentContainer) {
    EXPECT_EQ(JSONNode::Parse("42")->AsInt(), 42);
    EXPECT_TRUE(JSONNode::Parse("42")->IsInterger());
    EXPECT_EQ(JSONNode::Parse(R"("s")")->Value(), "s");
    EXPECT_TRUE(JSONNode::Parse("")->IsString());
    EXPECT_EQ(JSONNode::Parse("1,2")->AsInt(), 2) << "a value before a comma has no container to go to";

    // A value is stored when a comma or a closer follows it. In the second text the comma stores
    // a, but the input ends before anything stores b.
    EXPECT_EQ(JSONNode::Parse(R"([{"a":1})")->ToString(), R"([{"a":1}])") << "innermost still open";
    EXPECT_EQ(JSONNode::Parse(R"([{"a":1,"b":2)")->ToString(), R"({"a":1})") << "a token left at the end is dropped";
    EXPECT_EQ(JSONNode::Parse(R"({} {"b":2})")->ToString(), R"({"b":2})") << "the last closed stays current";
}

TEST(JSONTextParser, FailsWithItsTwoMessagesAndOnDeepNesting) {
    EXPECT_EQ(parseError("[1,2]]"), "JSON Parse: Too many closing brackets");
    EXPECT_EQ(parseError("}"), "JSON Parse: Too many closing brackets");
    EXPECT_EQ(parseError(R"({"a":"b})"), "JSON Parse: Quotation marks seems to be messed up.");

    const int depth = JSONNode::kMaxDepth;
    EXPECT_EQ(JSONNode::Parse(std::string(depth, '[') + std::string(depth, ']'))->Count(), 1);
    // No closers are needed: unclosed containers are accepted elsewhere, so this error can only
    // come from opening level 1001.
    EXPECT_EQ(parseError(std::string(depth + 1, '[')), "JSON Parse: Nesting deeper than 1000 levels");
}

TEST(JSONTextParser, ParsedTextsOutliveTheInputAndTheRoot) {
    JSONNodePtr inner;
    {
        std::string text =
            R"({"outer":{"a long member name":"a long text value \u00e9 here","plain":"a long plain text value"}})";
        const JSONNodePtr root = JSONNode::Parse(text);
        // Overwrites the characters at the same length, so a node that still pointed into the
        // input would show x instead of passing by luck. One value contains an escape and the
        // other does not, which covers decoded and directly taken text.
        text.assign(text.size(), 'x');
        inner = root["outer"];
    }
    EXPECT_EQ(inner["a long member name"]->Value(), "a long text value \xC3\xA9 here");
    EXPECT_EQ(inner->ToString(),
              "{\"a long member name\":\"a long text value \xC3\xA9 here\", \"plain\":\"a long plain text value\"}");
}

TEST(JSONTextParser, MarksContainersWithoutLineBreaksInline) {
    const JSONNodePtr compact = JSONNode::Parse(R"({"a":[1,2]})");
    EXPECT_TRUE(compact->Inline());
    EXPECT_EQ(compact->ToString(2), R"({"a":[1,2]})") << "inline forces the compact form";

    // The line break sits in the inner array, yet it also clears the mark of the object around it.
    const JSONNodePtr broken = JSONNode::Parse("{\"a\":[1,\n2]}");
    EXPECT_FALSE(broken->Inline());
    EXPECT_FALSE(broken["a"]->Inline());
    EXPECT_EQ(broken->ToString(2), "{\n  \"a\" : [\n    1,\n    2\n  ]\n}");
}

TEST(JSONTextParser, ReadsDecimalsExactlyAsTheFloatingRuleDoes) {
    std::vector<std::string> texts = {"0.1", "-0.0", "-0.5", "123456789.012345", "1234567890.1234567", "00.50"};
    // The fixed seed gives the same 5000 texts on every run, so a failure can be repeated.
    std::mt19937_64 random(11);
    for (int i = 0; i < 5000; ++i) {
        // Up to 10 digits before the point and 9 after it make as many as 19 digits. That is more
        // than a double holds exactly, so a shortcut that computes digits divided by a power of
        // ten could round twice.
        const std::size_t whole = 1 + random() % 10;
        const std::size_t fraction = 1 + random() % 9;
        std::string text = random() % 2 ? "-" : "";
        for (std::size_t k = 0; k < whole + fraction; ++k) {
            if (k == whole) {
                text.push_back('.');
            }
            text.push_back(static_cast<char>('0' + random() % 10));
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const JSONNodePtr number = JSONNode::Parse("[" + text + "]")[0];
        const auto* parsed = dynamic_cast<const nolt::JSONNumber*>(number.get());
        ASSERT_NE(parsed, nullptr) << text;
        const double expected = *nolt::JSONNumber::ParseFloating(text);
        // The signs are compared separately because -0.0 == 0.0 is true.
        EXPECT_TRUE(parsed->isFloat && std::signbit(parsed->data) == std::signbit(expected) && parsed->data == expected)
            << text;
    }
}
