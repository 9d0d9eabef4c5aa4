#pragma once
// The lenient single-pass text parser behind JSONNode::Parse. It works on UTF-8 bytes and
// builds the tree as compact slots; the only failures are too many closing brackets, an open
// quotation at the end and nesting deeper than JSONNode::kMaxDepth, each a JSONException.

#include "foundation/JSONNodePtr.h"

#include <string_view>

namespace nolt {

class JSONTextParser {
public:
    [[nodiscard]] static JSONNodePtr Parse(std::string_view text);
};

} // namespace nolt
