/*
 * Builds, edits and prints JSON objects to pin down how members are stored. A member can be
 * reached by name, by position or as a node, and these views must agree after each edit. Insertion
 * order decides both the positions and the printed text, so replacing a value must not move it.
 * Objects that come from parsing or loading are held to the same rules as those built by hand.
 */
#include "foundation/JSONClass.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONNull.h"
#include "foundation/JSONNumber.h"
#include "foundation/JSONString.h"

#include <gtest/gtest.h>

using nolt::JSONClass;
using nolt::JSONNode;
using nolt::JSONNodePtr;

TEST(JSONClass, AddsReplacesAndReadsByPosition) {
    const auto object = std::make_shared<JSONClass>();
    object->Add("a", JSONNodePtr("1"));
    object->Add("b", nullptr);
    // Replacing keeps the place of the first "a", so it still prints ahead of "b".
    object->Add("a", JSONNodePtr("2"));
    object->Set("", JSONNodePtr("empty"));
    object->Set("", JSONNodePtr("replaced"));
    EXPECT_EQ(object->ToString(), R"({"a":"2", "b":null, "":"replaced"})") << "an empty name is a name like any";
    EXPECT_TRUE(object->Get("b")->IsNull()) << "an absent node is stored as the null node";

    object->Set(1, JSONNodePtr("B"));
    // Unlike an array, an object does not append on a position past its end; without a name the
    // value is dropped.
    object->Set(7, JSONNodePtr("ignored"));
    EXPECT_EQ(object->Get(1)->Value(), "B");
    EXPECT_FALSE(object->Get(3)) << "an object gives nothing past its end";
    EXPECT_FALSE(object->Get(-1));
    EXPECT_EQ(object->Get(0).get(), object->Get("a").get()) << "a child keeps its identity";
}

TEST(JSONClass, RemovesByNamePositionAndNode) {
    const JSONNodePtr object = JSONNode::Parse(R"({"a":1,"b":2,"c":3,"d":4})");
    EXPECT_EQ(object->Remove("b")->AsInt(), 2);
    EXPECT_FALSE(object->Remove("b"));
    EXPECT_EQ(object->Remove(0)->AsInt(), 1);
    EXPECT_FALSE(object->Remove(5));
    const JSONNodePtr d = object["d"];
    EXPECT_EQ(object->Remove(d).get(), d.get());
    EXPECT_FALSE(object->Remove(JSONNodePtr("3"))) << "only the very node is removed";
    EXPECT_EQ(object->ToString(), R"({"c":3})");
}

TEST(JSONClass, LargeObjectsStayConsistentThroughEdits) {
    const auto object = std::make_shared<JSONClass>();
    for (int i = 0; i < 2000; ++i) {
        object->Set("key" + std::to_string(i), std::make_shared<nolt::JSONNumber>(i));
    }
    // Takes out key0, key3 and so on up to key1998, 667 of the 2000 members, so name lookup has to
    // stay right while positions shift.
    for (int i = 0; i < 2000; i += 3) {
        (void)object->Remove("key" + std::to_string(i));
    }
    // key1 is the first member left once key0 is gone, and giving it a new value must not move it
    // to the end.
    object->Set("key1", std::make_shared<nolt::JSONNumber>(-1));
    int present = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string key = "key" + std::to_string(i);
        ASSERT_EQ(object->ContainsKey(key), i % 3 != 0) << key;
        if (i % 3 != 0) {
            ++present;
            EXPECT_EQ(object->Get(key)->AsInt(), i == 1 ? -1 : i) << key;
        }
    }
    EXPECT_EQ(object->Count(), present);
    EXPECT_EQ(object->GetEnumerator().front().first, "key1") << "members keep insertion order";
}

TEST(JSONClass, ParsedAndLoadedObjectsKeepGrowingAfterwards) {
    const JSONNodePtr parsed = JSONNode::Parse(R"({"a":{"b":1}})");
    const JSONNodePtr loaded = JSONNode::LoadFromBase64(parsed->SaveToBase64());
    for (const JSONNodePtr& root : {parsed, loaded}) {
        const JSONNodePtr inner = root["a"];
        // The inner object starts with "b", gains 500 members and loses "b", ending at 500. The
        // root keeps "a" and gains 500 unnamed additions, each under a name of its own, ending at
        // 501.
        for (int i = 0; i < 500; ++i) {
            inner->Set("k" + std::to_string(i), std::make_shared<nolt::JSONNumber>(i));
            root->Add(std::make_shared<nolt::JSONNumber>(i));
        }
        (void)inner->Remove("b");
        EXPECT_EQ(inner->Count(), 500);
        EXPECT_EQ(inner["k499"]->AsInt(), 499);
        EXPECT_EQ(root->Count(), 501);
    }
}

TEST(JSONClass, PrintsItsOwnForms) {
    const JSONNodePtr object = JSONNode::Parse(R"({"a":1,"b":{"c":[1,{"d":2}]},"q\"":"x\\y"})");
    EXPECT_EQ(object->ToString(), R"({"a":1, "b":{"c":[1,{"d":2}]}, "q\"":"x\\y"})");
    // With a text prefix, each nested object member gets its own line, behind the prefix and three
    // more spaces per level, while an array stays on one line with its contents.
    EXPECT_EQ(object->ToString("> "), "{ \n>    \"a\" : 1, \n>    \"b\" : { \n>       \"c\" : [1,{\"d\":2}]\n>    }, "
                                      "\n>    \"q\\\"\" : \"x\\\\y\"\n> }");

    const auto built = std::make_shared<JSONClass>();
    built->Set("a", std::make_shared<nolt::JSONNumber>(1));
    const auto list = std::make_shared<nolt::JSONArray>();
    list->Add(std::make_shared<nolt::JSONNumber>(2.5));
    list->Add(std::make_shared<JSONClass>());
    built->Set("l", list);
    // With a number the text is indented by that many spaces per level, arrays are spread over
    // lines too, and an empty object still takes two lines.
    EXPECT_EQ(built->ToString(2), "{\n  \"a\" : 1,\n  \"l\" : [\n    2.5,\n    {\n    }\n  ]\n}");
    std::string compact;
    built->WriteToStringBuilder(compact, 0, 0, nolt::JSONTextMode::Compact);
    EXPECT_EQ(compact, R"({"a":1,"l":[2.5,{}]})");
}
