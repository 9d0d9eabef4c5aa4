// Loads arbitrary bytes as the binary storage form; whatever loads must save to a form that
// loads and saves to the same bytes again.
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

std::string save(const nolt::JSONNodePtr& node) {
    nolt::JSONBinaryWriter writer;
    node->Serialize(writer);
    return writer.TakeBytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nolt::JSONBinaryReader reader(std::span<const std::uint8_t>(data, size));
    nolt::JSONNodePtr root;
    try {
        root = nolt::JSONNode::Deserialize(reader);
    } catch (const nolt::JSONException&) {
        return 0;
    }
    (void)root->ToString();
    (void)root->ToString(1);
    const std::string first = save(root);
    nolt::JSONBinaryReader again(first);
    if (save(nolt::JSONNode::Deserialize(again)) != first) {
        __builtin_trap();
    }
    return 0;
}
