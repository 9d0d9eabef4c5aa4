// Parses arbitrary text; whatever parses must print in every form and survive a binary round
// trip unchanged.
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryWriter.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The text becomes a node tree, goes out through the binary writer and back through the reader,
// and the compact prints of the two trees are compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nolt::JSONNodePtr root;
    try {
        root = nolt::JSONNode::Parse(text);
    } catch (const nolt::JSONException&) {
        // Only a JSONException counts as refused input; any other exception escapes and stops the
        // run.
        return 0;
    }
    const std::string compact = root->ToString();
    (void)root->ToString(2);
    (void)root->ToString("  ");
    nolt::JSONBinaryWriter writer;
    root->Serialize(writer);
    nolt::JSONBinaryReader reader(writer.Bytes());
    // Outside the try, so a reader that refuses the writer's own bytes also stops the run.
    const nolt::JSONNodePtr loaded = nolt::JSONNode::Deserialize(reader);
    if (loaded->ToString() != compact) {
        __builtin_trap();
    }
    return 0;
}
