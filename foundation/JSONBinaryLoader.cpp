#include "foundation/JSONBinaryLoader.h"

#include "foundation/JSONArray.h"
#include "foundation/JSONBinaryReader.h"
#include "foundation/JSONBinaryTag.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONSlot.h"
#include "foundation/JSONStore.h"

#include <algorithm>
#include <string>

namespace nolt {
namespace {

// Builds the loaded tree as compact slots, borrowing texts when the reader has a shared source.
// `budget` caps the items reserved up front over the whole load to the input's size, so counts
// in the data can never reserve memory by themselves.
class BinaryLoader {
public:
    // Texts are borrowed from a reader's shared source; without one they are copied.
    BinaryLoader(JSONBinaryReader& reader, JSONStore& store)
        : reader(reader), arena(store.Arena()), budget(reader.Remaining()), borrow(reader.Source() != nullptr) {}

    // Reads one node into `out`, building containers in place.
    void Read(JSONSlot& out, int depth) {
        readPayload(
            reader.ReadByte(), depth,
            [&out](auto type, auto&&... args) { assign(out, type, std::forward<decltype(args)>(args)...); },
            [&out]() -> JSONSlot& { return out; });
    }

private:
    // A count that the remaining bytes can hold, each item taking at least `minBytes`.
    std::size_t readCount(std::size_t minBytes, int depth) {
        if (depth >= JSONNode::kMaxDepth) {
            throw JSONException("Error deserializing JSON. Nesting deeper than " + std::to_string(JSONNode::kMaxDepth) +
                                " levels");
        }
        const std::int32_t count = reader.ReadInt32();
        if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / minBytes) {
            throw JSONException("Error deserializing JSON. Bad count " + std::to_string(count) + " at byte " +
                                std::to_string(reader.Position() - 4));
        }
        return static_cast<std::size_t>(count);
    }

    std::size_t reserve(std::size_t count) {
        const std::size_t granted = std::min(count, budget);
        budget -= granted;
        return granted;
    }

    template <class T, class... Args> static void assign(JSONSlot& slot, std::in_place_type_t<T>, Args&&... args) {
        slot.storage.emplace<T>(std::forward<Args>(args)...);
    }

    // Reads the payload of `tag`. A value is handed to put(type, arguments...) to be made where it
    // is kept; a container is built in the slot that container() gives.
    template <class Put, class Container>
    void readPayload(std::uint8_t tag, int depth, const Put& put, const Container& container) {
        switch (static_cast<JSONBinaryTag>(tag)) {
        case JSONBinaryTag::Array:
            readArray(container(), depth);
            return;
        case JSONBinaryTag::Class:
            readClass(container(), depth);
            return;
        case JSONBinaryTag::Value:
            if (borrow) {
                put(std::in_place_type<std::string_view>, reader.ReadStringView());
            } else {
                put(std::in_place_type<std::string>, reader.ReadStringView());
            }
            return;
        case JSONBinaryTag::NullValue:
            put(std::in_place_type<std::monostate>);
            return;
        case JSONBinaryTag::BoolValue:
            put(std::in_place_type<bool>, reader.ReadByte() != 0);
            return;
        case JSONBinaryTag::IntValue:
            put(std::in_place_type<std::int64_t>, reader.ReadInt32());
            return;
        case JSONBinaryTag::LongValue:
            put(std::in_place_type<std::int64_t>, reader.ReadInt64());
            return;
        case JSONBinaryTag::FloatValue:
            put(std::in_place_type<double>, reader.ReadSingle());
            return;
        case JSONBinaryTag::DoubleValue:
            put(std::in_place_type<double>, reader.ReadDouble());
            return;
        }
        throw JSONException("Error deserializing JSON. Unknown tag: " + std::to_string(tag));
    }

    void readArray(JSONSlot& out, int depth) {
        const std::size_t count = readCount(1, depth);
        auto& items = out.storage.emplace<JSONArrayBody>(arena).m_List;
        items.reserve(reserve(count));
        for (std::size_t i = 0; i < count; ++i) {
            // Only this item's own storage changes while it is read, so the reference holds.
            readPayload(
                reader.ReadByte(), depth + 1,
                [&items](auto type, auto&&... args) {
                    items.emplace_back(type, std::forward<decltype(args)>(args)...);
                },
                [&items]() -> JSONSlot& { return items.emplace_back(); });
        }
    }

    void readClass(JSONSlot& out, int depth) {
        // A member is at least a one-byte name length and a tag.
        const std::size_t count = readCount(2, depth);
        auto& body = out.storage.emplace<JSONObjectBody>(arena);
        body.m_Dict.reserve(reserve(count));
        std::uint64_t seen = 0;
        JSONKeyIndexPtr index;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = reader.ReadStringView();
            JSONKey key = borrow ? JSONKey::Borrowed(name) : JSONKey(name);
            readPayload(
                reader.ReadByte(), depth + 1,
                [&](auto type, auto&&... args) {
                    body.EmplaceValue(std::move(key), seen, index, type, std::forward<decltype(args)>(args)...);
                },
                [&]() -> JSONSlot& { return body.Emplace(std::move(key), seen, index); });
        }
    }

    JSONBinaryReader& reader;
    std::pmr::memory_resource* arena;
    std::size_t budget;
    bool borrow;
};

} // namespace

JSONNodePtr JSONBinaryLoader::Load(JSONBinaryReader& reader) {
    // The reader's source doubles as the document's store; without one the store holds no bytes.
    JSONSource store = reader.Source() ? reader.Source() : std::make_shared<JSONStore>();
    BinaryLoader loader(reader, *store);
    JSONSlot root;
    loader.Read(root, 0);
    store->Seal();
    return root.Node(store);
}

} // namespace nolt
