/*
 * Checks the placeholder that stands for a missing member or element. Looking it up, comparing it
 * or printing it changes nothing, but a typed read or a write through it stores a real node in the
 * parent. After that the same placeholder passes calls on to the stored node, so keeping one in a
 * variable works like keeping the node.
 */
#include "foundation/JSONLazyCreator.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"

#include <gtest/gtest.h>

using nolt::JSONArray;
using nolt::JSONClass;
using nolt::JSONNode;
using nolt::JSONNodePtr;

TEST(JSONLazyCreator, MissingMemberEqualsNullAndStoresTheDefaultItReads) {
    const JSONNodePtr root = JSONNode::Parse(R"({"x":1})");
    const JSONNodePtr missing = root["count"];
    EXPECT_TRUE(missing == nullptr);
    EXPECT_EQ(missing->Value(), "");
    EXPECT_EQ(missing->ToString(), "null");
    EXPECT_FALSE(root->ContainsKey("count")) << "reading alone stores nothing";

    EXPECT_EQ(missing->AsInt(), 0);
    ASSERT_TRUE(root->ContainsKey("count"));
    EXPECT_TRUE(root["count"]->IsInterger());
    EXPECT_EQ(root->ToString(), R"({"x":1, "count":0})");

    // AsBool leaves a false behind, while AsDouble leaves a zero in integer form.
    EXPECT_FALSE(root["flag"]->AsBool());
    EXPECT_EQ(root["flag"]->ToString(), "false");
    EXPECT_EQ(root["f"]->AsDouble(), 0.0);
    EXPECT_TRUE(root["f"]->IsInterger()) << "every typed read stores the integer 0";
}

TEST(JSONLazyCreator, BuildsNestedContainersThroughChains) {
    const auto root = std::make_shared<JSONClass>();
    const JSONNodePtr node = root;
    node["a"]["b"]->SetAsInt(3);
    // The kind of index decides the container: a name makes an object and a number makes an array.
    // Index 5 then appends to the one-element list, giving [7,0.5].
    node["list"][0]->SetAsInt(7);
    node["list"][5]->SetAsDouble(0.5);
    node["items"]->Set(9, JSONNodePtr("z"));
    node["obj"]->AsObject()->Set("k", JSONNodePtr("v"));
    node["arr"]->AsArray()->Add(JSONNodePtr("w"));
    EXPECT_EQ(root->ToString(), R"({"a":{"b":3}, "list":[7,0.5], "items":["z"], "obj":{"k":"v"}, "arr":["w"]})");

    node["names"]->Add("first");
    EXPECT_EQ(node["names"]->Count(), 1) << "Add without a name makes an object with a GUID name";
    EXPECT_EQ(node["names"][0]->Value(), "first");
}

TEST(JSONLazyCreator, ActsAsTheNodeItStoredAfterwards) {
    const auto root = std::make_shared<JSONClass>();
    const JSONNodePtr slot = JSONNodePtr(root)["x"];
    slot->Set("a", JSONNodePtr("1"));
    slot->Set("b", JSONNodePtr("2"));
    EXPECT_EQ(root->ToString(), R"({"x":{"a":"1", "b":"2"}})") << "the second store goes to the same object";
    EXPECT_FALSE(slot == nullptr);
    EXPECT_EQ(slot->Count(), 2);

    const auto list = std::make_shared<JSONArray>();
    const JSONNodePtr past = JSONNodePtr(list)[3];
    // The list is empty, so the first read appends a 0 at position 0, not 3; the second read must
    // find that element and not append another.
    EXPECT_EQ(past->AsInt(), 0);
    EXPECT_EQ(past->AsInt(), 0);
    EXPECT_EQ(list->Count(), 1) << "a read through the same placeholder appends once";
}

TEST(JSONLazyCreator, StoringAPlaceholderStoresNull) {
    const auto root = std::make_shared<JSONClass>();
    const auto other = std::make_shared<JSONClass>();
    // What is stored is a plain null, with no link back to the other object, which therefore gains
    // no member.
    root->Set("copy", JSONNodePtr(other)["missing"]);
    EXPECT_EQ(root->ToString(), R"({"copy":null})");
    EXPECT_FALSE(other->ContainsKey("missing"));
}
