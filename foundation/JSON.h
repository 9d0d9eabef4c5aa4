#pragma once
// Entry points for text documents.

#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"

namespace nolt {

class JSON {
public:
    [[nodiscard]] static JSONNodePtr Parse(std::string_view text) { return JSONNode::Parse(text); }
    // The parsed document when it is an object, else null.
    [[nodiscard]] static std::shared_ptr<JSONClass> ParseClass(std::string_view text) {
        return JSONNode::Parse(text)->AsObject();
    }
};

} // namespace nolt
