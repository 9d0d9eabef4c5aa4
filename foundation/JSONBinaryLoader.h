#pragma once
// Loads one node of the binary storage form and everything under it: a tag byte per node, counts
// checked against the bytes left, nesting refused past JSONNode::kMaxDepth. Texts are borrowed
// from the reader's shared source when it has one (the document keeps it alive), else copied.
// Throws JSONException on unknown tags, bad counts and data that ends inside a node.

#include "foundation/JSONNodePtr.h"

namespace nolt {

class JSONBinaryReader;

class JSONBinaryLoader {
public:
    [[nodiscard]] static JSONNodePtr Load(JSONBinaryReader& reader);
};

} // namespace nolt
