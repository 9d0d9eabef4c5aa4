/*
 * Checks how a JSON array treats positions outside its range, names it has no use for, and removal
 * by position or by node.
 */
#include "foundation/JSONArray.h"

#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"

#include <gtest/gtest.h>

using nolt::JSONArray;
using nolt::JSONNode;
using nolt::JSONNodePtr;

TEST(JSONArray, AppendsPastTheEndAndIgnoresNames) {
    const auto array = std::make_shared<JSONArray>();
    array->Add("name", JSONNodePtr("a"));
    array->Set("other", JSONNodePtr("b"));
    // Two elements are present, so index 10 and then index -1 both append, giving four elements
    // with no gaps.
    array->Set(10, JSONNodePtr("c"));
    array->Set(-1, nullptr);
    array->Set(0, JSONNodePtr("A"));
    EXPECT_EQ(array->ToString(), R"(["A","b","c",null])");
    EXPECT_TRUE(array->Get(9) == nullptr) << "past the end reads as a placeholder";
    EXPECT_TRUE(array->Get("x") == nullptr);
    EXPECT_EQ(array->Count(), 4);
}

TEST(JSONArray, RemovesByPositionAndNode) {
    const JSONNodePtr array = JSONNode::Parse("[1,2,3,4]");
    EXPECT_EQ(array->Remove(1)->AsInt(), 2);
    EXPECT_FALSE(array->Remove(9));
    // Removing index 1 has closed the gap and left [1,3,4], so index 2 now holds the 4.
    const JSONNodePtr last = array[2];
    EXPECT_EQ(array->Remove(last).get(), last.get());
    EXPECT_FALSE(array->Remove(JSONNodePtr("x")));
    EXPECT_FALSE(array->Remove("1")) << "arrays have no names";
    EXPECT_EQ(array->ToString(), "[1,3]");

    std::vector<int> values;
    for (const JSONNodePtr& item : array->Childs()) {
        values.push_back(item->AsInt());
    }
    EXPECT_EQ(values, (std::vector<int>{1, 3}));
}
