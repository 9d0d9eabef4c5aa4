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
#include <cstring>
#include <string>

namespace nolt {
namespace {

// Builds the loaded tree as slots in the store's arena, borrowing texts when the reader has a
// shared source. Counts are checked against the bytes left, and `budget` caps the items taken up
// front over the whole load to the input's size, so counts in the data can never claim memory
// by themselves: a container whose count overdraws it grows as its items actually arrive.
class BinaryLoader {
public:
    BinaryLoader(JSONBinaryReader& reader, JSONStore& store)
        : reader(reader), store(store), budget(reader.Remaining()), borrow(reader.Source() != nullptr) {}

    // Reads one node into `out`, building containers in place.
    void Read(JSONSlot& out, int depth) {
        const std::uint8_t tag = reader.ReadByte();
        switch (static_cast<JSONBinaryTag>(tag)) {
        case JSONBinaryTag::Array:
            out = readArray(depth);
            return;
        case JSONBinaryTag::Class:
            out = readClass(depth);
            return;
        case JSONBinaryTag::Value:
            out = text(reader.ReadStringView());
            return;
        case JSONBinaryTag::NullValue:
            out = JSONSlot();
            return;
        case JSONBinaryTag::BoolValue:
            out = JSONSlot::Bool(reader.ReadByte() != 0);
            return;
        case JSONBinaryTag::IntValue:
            out = JSONSlot::Integer(reader.ReadInt32());
            return;
        case JSONBinaryTag::LongValue:
            out = JSONSlot::Integer(reader.ReadInt64());
            return;
        case JSONBinaryTag::FloatValue:
            out = JSONSlot::Floating(reader.ReadSingle());
            return;
        case JSONBinaryTag::DoubleValue:
            out = JSONSlot::Floating(reader.ReadDouble());
            return;
        }
        throw JSONException("Error deserializing JSON. Unknown tag: " + std::to_string(tag));
    }

private:
    // A block for `count` items in the arena, as far as the budget allows; grown as needed.
    template <class T> struct Block {
        T* items = nullptr;
        std::size_t capacity = 0;
        std::size_t size = 0;
    };

    template <class T> Block<T> reserve(std::size_t count) {
        const std::size_t granted = std::min(count, budget);
        budget -= granted;
        return {store.Allocate<T>(granted), granted, 0};
    }

    template <class T> T& append(Block<T>& block) {
        if (block.size == block.capacity) {
            const std::size_t larger = std::max<std::size_t>(block.capacity * 2, 8);
            T* moved = store.Allocate<T>(larger);
            if (block.size > 0) {
                std::memcpy(static_cast<void*>(moved), block.items, block.size * sizeof(T));
            }
            block.items = moved;
            block.capacity = larger;
        }
        return block.items[block.size++];
    }

    JSONSlot text(std::string_view bytes) {
        return borrow ? JSONSlot::Borrowed(bytes) : JSONSlot::Copied(bytes, store);
    }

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

    JSONSlot readArray(int depth) {
        const std::size_t count = readCount(1, depth);
        Block<JSONSlot> block = reserve<JSONSlot>(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Only this item changes while it is read, so the reference holds.
            JSONSlot& item = append(block);
            item = JSONSlot();
            Read(item, depth + 1);
        }
        return JSONSlot::Array(block.items, block.size, false);
    }

    // A repeated name replaces the earlier value in the earlier position.
    JSONSlot readClass(int depth) {
        // A member is at least a one-byte name length and a tag.
        const std::size_t count = readCount(2, depth);
        Block<JSONMember> block = reserve<JSONMember>(count);
        std::uint64_t seen = 0;
        JSONKeyIndexPtr index;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = reader.ReadStringView();
            JSONSlot* value = existing(block, name, seen, index);
            if (value == nullptr) {
                JSONMember& member = append(block);
                member = JSONMember{text(name), JSONSlot()};
                if (index) {
                    const auto keyAt = [&block](std::size_t k) { return block.items[k].Name(); };
                    index->Append(name, block.size - 1, keyAt);
                }
                value = &member.value;
            }
            Read(*value, depth + 1);
        }
        return JSONSlot::Object(block.items, block.size, false);
    }

    JSONSlot* existing(Block<JSONMember>& block, std::string_view name, std::uint64_t& seen, JSONKeyIndexPtr& index) {
        const std::uint64_t bit = JSONObjectBody::NameBit(name);
        if ((seen & bit) == 0) {
            seen |= bit;
            return nullptr;
        }
        const std::int64_t at = JSONObjectBody::FindIn({block.items, block.size}, name, index);
        return at < 0 ? nullptr : &block.items[at].value;
    }

    JSONBinaryReader& reader;
    JSONStore& store;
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
    return root.TakeNode(store);
}

} // namespace nolt
