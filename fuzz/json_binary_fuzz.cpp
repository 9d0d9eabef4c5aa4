// Loads arbitrary bytes as the binary storage form, copying texts and borrowing them from a
// shared source; both must agree, and whatever loads must save to a form that loads and saves
// to the same bytes again.
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONStore.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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
    const std::string first = save(root);
    nolt::JSONBinaryReader shared(
        std::make_shared<nolt::JSONStore>(std::string(reinterpret_cast<const char*>(data), size)));
    nolt::JSONNodePtr borrowed = nolt::JSONNode::Deserialize(shared);
    const std::string text = borrowed->ToString();
    (void)borrowed->ToString(1);
    // Parts of a borrowing document outlive its root.
    const std::vector<nolt::JSONNodePtr> parts = borrowed->Childs();
    borrowed = nullptr;
    for (const nolt::JSONNodePtr& part : parts) {
        (void)part->ToString();
    }
    if (text != root->ToString() || save(root) != first) {
        __builtin_trap();
    }
    nolt::JSONBinaryReader again(first);
    if (save(nolt::JSONNode::Deserialize(again)) != first) {
        __builtin_trap();
    }
    return 0;
}
