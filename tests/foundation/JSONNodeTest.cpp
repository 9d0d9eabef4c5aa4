/*
 * Checks the JSON node across its text, binary, base64 and file forms, and how nodes compare and
 * convert. Most tests parse a short text, send it through a save and a load, and compare the
 * printed text or the bytes. The binary form is the common base: base64 and files carry the same
 * bytes, so the exact layout is pinned down first. Malformed input must end in a JSONException,
 * and loaded nodes must not depend on their root or source staying alive.
 */
#include "foundation/JSONNode.h"

#include "foundation/JSON.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBool.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNull.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONString.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using nolt::JSONException;
using nolt::JSONNode;
using nolt::JSONNodePtr;
using nolt::JSONNumber;

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error; each is cast to
// one char.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values) {
        out.push_back(static_cast<char>(v));
    }
    return out;
}

JSONNodePtr load(const std::string& data) {
    nolt::JSONBinaryReader reader(data);
    return JSONNode::Deserialize(reader);
}

// Gives back the message, or "no error" when the load succeeds, so that a failed comparison shows
// which of the two happened. Exceptions of other types pass through and fail the test.
std::string loadError(const std::string& data) {
    try {
        (void)load(data);
    } catch (const JSONException& error) {
        return error.what();
    }
    return "no error";
}

std::string save(const JSONNodePtr& node) {
    std::ostringstream out;
    node->SaveToStream(out);
    return out.str();
}

// Opened as binary so that no line-ending conversion changes the bytes being compared.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(JSONNode, WritesTheBinaryFormLittleEndianWithOneTagPerNode) {
    EXPECT_EQ(save(JSONNode::Parse(R"({"a":1})")),
              bytes({0x02, 0x01, 0, 0, 0, 0x01, 'a', 0x07, 0x01, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(save(JSONNode::Parse(R"(["s",null,true,false,2.5])")),
              bytes({0x01, 5, 0, 0, 0, 0x03, 1, 's', 0x04, 0x05, 1, 0x05, 0, 0x09, 0, 0, 0, 0, 0, 0, 0x04, 0x40}));

    const std::string longText(200, 'x');
    const std::string saved = save(JSONNodePtr(longText));
    // The length 200 does not fit in seven bits: the low seven bits, 0x48, go first with the high
    // bit set as a sign that more follows, giving 0xC8, and then the remaining 1.
    EXPECT_EQ(saved.substr(0, 3), bytes({0x03, 0xC8, 0x01})) << "a 7-bit length prefix";
    EXPECT_EQ(saved.size(), 3u + 200u);
}

TEST(JSONNode, ReadsEveryTag) {
    const JSONNodePtr integer = load(bytes({0x06, 5, 0, 0, 0}));
    EXPECT_TRUE(integer->IsInterger());
    EXPECT_EQ(integer->AsInt(), 5);
    // The narrow number forms are read but not written back: a four-byte integer grows to eight
    // bytes, and below a single is saved under the tag used for doubles.
    EXPECT_EQ(save(integer), bytes({0x07, 5, 0, 0, 0, 0, 0, 0, 0})) << "saved again as a long";

    const JSONNodePtr single = load(bytes({0x08, 0, 0, 0xC0, 0x3F}));
    EXPECT_TRUE(single->IsFloat());
    EXPECT_EQ(single->AsFloat(), 1.5f);
    EXPECT_EQ(save(single).front(), 0x09);

    EXPECT_TRUE(load(bytes({0x05, 0x02}))->AsBool()) << "any non-zero byte is true";
    EXPECT_TRUE(load(bytes({0x04}))->IsNull());
    EXPECT_EQ(load(bytes({0x02, 2, 0, 0, 0, 1, 'k', 0x03, 1, 'a', 1, 'k', 0x03, 1, 'b'}))->ToString(), R"({"k":"b"})")
        << "a repeated name replaces the earlier value";
}

TEST(JSONNode, RoundTripsTextAndBinaryKeepingNumberForms) {
    const std::string text = R"({"i":-12,"big":9007199254740993,"f":2.0,"d":0.1,"s":"t\u00e9xt\n","n":null,"b":false,)"
                             R"("l":[[],{},[1,[2,[3]]]],"o":{"x":{"y":"z"}}})";
    const JSONNodePtr parsed = JSONNode::Parse(text);
    const JSONNodePtr loaded = load(save(parsed));
    EXPECT_EQ(loaded->ToString(), parsed->ToString());
    // This value is one above 2 to the power of 53, which a double cannot hold exactly, so a
    // detour through floating point would show.
    EXPECT_EQ(loaded["big"]->AsLong(), 9007199254740993) << "64-bit integers survive exactly";
    EXPECT_TRUE(loaded["f"]->IsFloat());
    EXPECT_EQ(loaded["f"]->ToString(), "2");
    EXPECT_EQ(JSONNode::Parse(parsed->ToString(0))->ToString(), parsed->ToString()) << "printed text parses back";
    // The bytes are compared too, since 2.0 prints as 2 and the text alone could not tell whether
    // it is still a float.
    EXPECT_EQ(save(loaded), save(parsed));
}

TEST(JSONNode, RefusesBadBinaryData) {
    EXPECT_EQ(loadError(bytes({0x0A})), "Error deserializing JSON. Unknown tag: 10");
    EXPECT_EQ(loadError(bytes({0x00})), "Error deserializing JSON. Unknown tag: 0");
    // The first four run out of data: no tag, a short integer, a short string, a missing member.
    // In the last, the length prefix goes on past the five bytes that a 32-bit value can need.
    const std::string truncated[] = {
        "",
        bytes({0x07, 1, 2}),
        bytes({0x03, 0x05, 'a'}),
        bytes({0x02, 1, 0, 0, 0}),
        bytes({0x03, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
    };
    for (const std::string& data : truncated) {
        EXPECT_THROW((void)load(data), JSONException) << data.size() << " bytes";
    }
    // Counts that the data cannot hold fail before anything is reserved for them.
    EXPECT_EQ(loadError(bytes({0x01, 0xFF, 0xFF, 0xFF, 0x7F})),
              "Error deserializing JSON. Bad count 2147483647 at byte 1");
    EXPECT_EQ(loadError(bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFF})), "Error deserializing JSON. Bad count -1 at byte 1");
    // Each member needs at least a length byte for its name and a tag, so three need six bytes,
    // but only two follow the count.
    EXPECT_EQ(loadError(bytes({0x02, 3, 0, 0, 0, 0, 0x04})), "Error deserializing JSON. Bad count 3 at byte 1");

    std::string deep;
    // The loop runs once more than kMaxDepth, so the data holds 1001 arrays inside one another,
    // just past the limit.
    for (int i = 0; i <= JSONNode::kMaxDepth; ++i) {
        deep += bytes({0x01, 1, 0, 0, 0});
    }
    deep += bytes({0x04});
    EXPECT_EQ(loadError(deep), "Error deserializing JSON. Nesting deeper than 1000 levels");
}

TEST(JSONNode, LoadedTextsOutliveTheRootAndTheBytes) {
    const std::string base64 =
        JSONNode::Parse(R"({"o":{"key with a long name":"a value longer than fifteen bytes"},"l":["x"]})")
            ->SaveToBase64();
    JSONNodePtr inner;
    JSONNodePtr list;
    {
        // The root ends with this block, while inner and list go on holding their parts of it.
        const JSONNodePtr root = JSONNode::LoadFromBase64(base64);
        inner = root["o"];
        list = root["l"];
    }
    EXPECT_EQ(inner->ToString(), R"({"key with a long name":"a value longer than fifteen bytes"})");
    const JSONNodePtr value = inner["key with a long name"];
    (void)inner->Remove("key with a long name");
    // The member has been removed and now its parent is let go, so value has nothing left to lean
    // on but its own text.
    inner = nullptr;
    EXPECT_EQ(value->Value(), "a value longer than fifteen bytes") << "a text taken out is a copy";
    EXPECT_EQ(list[0]->Value(), "x");
}

TEST(JSONNode, SavesAndLoadsBase64) {
    const JSONNodePtr object = JSONNode::Parse(R"({"a":1})");
    EXPECT_EQ(object->SaveToBase64(), "AgEAAAABYQcBAAAAAAAAAA==");
    // A line break inside the text is skipped. The two refusals below are a character outside the
    // alphabet and a length that is not a multiple of four.
    EXPECT_EQ(JSONNode::LoadFromBase64("AgEAAAAB\r\nYQcBAAAAAAAAAA==")->ToString(), R"({"a":1})");
    EXPECT_EQ(JSONNode::LoadFromBase64(JSONNodePtr("ab")->SaveToBase64())->Value(), "ab");
    EXPECT_THROW((void)JSONNode::LoadFromBase64("AgE*"), JSONException);
    EXPECT_THROW((void)JSONNode::LoadFromBase64("AgE"), JSONException);
}

TEST(JSONNode, ComparesLikeTheModel) {
    const JSONNodePtr root = JSONNode::Parse(R"({"s":"x","t":true,"i":5,"f":2.5,"z":null,"o":{}})");
    // A pointer with no node at all; it equals null just as a stored null and a missing member do.
    const JSONNodePtr absent;
    EXPECT_TRUE(absent == nullptr);
    EXPECT_TRUE(root["z"] == nullptr);
    EXPECT_TRUE(root["missing"] == nullptr);
    EXPECT_TRUE(root["missing"] == root["z"]) << "two null sides are equal";
    EXPECT_TRUE(root["z"] == static_cast<const char*>(nullptr));
    EXPECT_FALSE(root["s"] == nullptr);

    EXPECT_TRUE(root["s"] == "x");
    EXPECT_TRUE(root["s"] != "y");
    EXPECT_TRUE(root["s"] == std::string("x"));
    EXPECT_TRUE(root["s"] == JSONNodePtr("x"));
    EXPECT_TRUE(root["t"] == true);
    // A bool is not taken for a number, and further down the text "5" does not equal the number 5
    // either.
    EXPECT_FALSE(root["t"] == 1);
    EXPECT_TRUE(root["i"] == 5);
    EXPECT_TRUE(root["i"] == 5u);
    EXPECT_TRUE(root["i"] == 5.0);
    EXPECT_FALSE(root["i"] == 5.5);
    EXPECT_TRUE(root["f"] == 2.5);
    EXPECT_TRUE(root["i"] == std::make_shared<JSONNumber>(5));
    // A number node compared with a plain 5.0 goes by value, but between two number nodes the
    // integer or float form counts too.
    EXPECT_FALSE(root["i"] == std::make_shared<JSONNumber>(5.0)) << "number nodes of different forms differ";
    EXPECT_FALSE(root["i"] == "5");
    EXPECT_TRUE(root["o"] == root["o"]);
    EXPECT_FALSE(root["o"] == JSONNode::Parse("{}")) << "containers equal only themselves";
    EXPECT_TRUE(JSONNodePtr(static_cast<const char*>(nullptr))->IsNull()) << "an absent string converts to null";
}

TEST(JSONNode, ReadsTypedValuesOfOtherKinds) {
    // Expected readings of one string node. Integer reads give 0 rather than a rounded or cut
    // value: "2.5" is 0, and 3000000000 is 0 as an int but intact as a long. As a bool, text is
    // true unless it is empty or says false, so "0" and "abc" are true.
    struct Case {
        const char* text;
        int asInt;
        std::int64_t asLong;
        double asDouble;
        bool asBool;
    };
    const Case cases[] = {
        {"12", 12, 12, 12, true},  {" -3 ", -3, -3, -3, true},
        {"2.5", 0, 0, 2.5, true},  {"3000000000", 0, 3000000000, 3e9, true},
        {"", 0, 0, 0, false},      {"TRUE", 0, 0, 0, true},
        {"false", 0, 0, 0, false}, {"0", 0, 0, 0, true},
        {"abc", 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const JSONNodePtr node(std::string_view{c.text});
        EXPECT_EQ(node->AsInt(), c.asInt) << c.text;
        EXPECT_EQ(node->AsLong(), c.asLong) << c.text;
        EXPECT_EQ(node->AsDouble(), c.asDouble) << c.text;
        EXPECT_EQ(node->AsBool(), c.asBool) << c.text;
    }

    const JSONNodePtr text("x");
    text->SetAsFloat(0.1f);
    // The text is the short form of the float, not the longer digits that 0.1f shows once widened
    // to a double.
    EXPECT_EQ(text->Value(), "0.1");
    text->SetAsBool(true);
    EXPECT_EQ(text->Value(), "true");

    const auto truth = std::make_shared<nolt::JSONBool>(true);
    // Value and ToString differ in case: the first gives "True", the second the JSON word "true".
    EXPECT_EQ(truth->Value(), "True");
    EXPECT_EQ(truth->ToString(), "true");
    truth->SetValue(" FALSE ");
    EXPECT_FALSE(truth->AsBool());
    truth->SetValue("yes");
    EXPECT_FALSE(truth->AsBool());
    EXPECT_EQ(truth->AsInt(), 0);

    EXPECT_EQ(nolt::JSONNull::CreateOrGet()->Value(), "null");
    EXPECT_FALSE(nolt::JSONNull::CreateOrGet()->AsBool());
    EXPECT_EQ(nolt::JSONNull::CreateOrGet(), nolt::JSONNull::CreateOrGet()) << "one shared null";
    // Quotes, backslashes and the common control characters are escaped, while the byte 0x01 and
    // the UTF-8 bytes of é go out as they are.
    EXPECT_EQ(JSONNodePtr("a\\b\"c\n\r\t\b\f\x01\xC3\xA9")->ToString(), "\"a\\\\b\\\"c\\n\\r\\t\\b\\f\x01\xC3\xA9\"");
    EXPECT_TRUE(nolt::JSON::ParseClass(R"({"a":1})"));
    // An array is valid JSON but not an object, so the result is an empty pointer and not an
    // exception.
    EXPECT_FALSE(nolt::JSON::ParseClass("[1]"));
}

// Runs the file tests in a fresh world, whose data folder holds the files they write.
class JSONNodeFile : public nolt::test::FreshWorld {};

TEST_F(JSONNodeFile, SavesWholeFilesAndLoadsThem) {
    // Nothing in the test creates these folders, so SaveToFile has to.
    const std::filesystem::path path = dataFolder() / "config" / "nested" / "local.conf";
    JSONNode::Parse(R"({"long":"a long old document","n":[1,2,3]})")->SaveToFile(path);
    // The second document is shorter on purpose: writing over the first without replacing the
    // whole file would leave its old end behind.
    const JSONNodePtr shorter = JSONNode::Parse(R"({"a":1})");
    shorter->SaveToFile(path);
    EXPECT_EQ(JSONNode::LoadFromFile(path)->ToString(), R"({"a":1})");
    // Loading alone would not show such a leftover, because LoadFromFile ignores bytes behind the
    // root, so the raw bytes are compared.
    EXPECT_EQ(readFile(path), save(shorter)) << "the file holds exactly the new document";

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(JSONNodeFile, LoadIgnoresBytesBehindTheRootAndFailsOnMissingFiles) {
    const std::filesystem::path path = dataFolder() / "tail.conf";
    {
        std::ofstream file(path, std::ios::binary);
        // The root's own counts say where it ends, so the loader can stop there and leave the rest
        // unread.
        file << save(JSONNode::Parse("[7]")) << "old tail bytes";
    }
    EXPECT_EQ(JSONNode::LoadFromFile(path)->ToString(), "[7]");
    EXPECT_THROW((void)JSONNode::LoadFromFile(dataFolder() / "absent.conf"), JSONException);

    // The same form goes through a stream in memory, with no file involved.
    std::stringstream stream;
    JSONNode::Parse(R"({"k":"v"})")->SaveToStream(stream);
    EXPECT_EQ(JSONNode::LoadFromStream(stream)["k"]->Value(), "v");
}
